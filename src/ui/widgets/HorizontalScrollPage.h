#pragma once
// Paging for a horizontal scroll view on the same object: the content's children are grouped into pages at
// fixed normalized positions, and after a drag or a call the view glides (or jumps) to the chosen page.
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Image.h"
#include "platform/engine/Ref.h"
#include "platform/engine/events/EventInterfaces.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/UIBehaviour.h"

namespace HuntGame {

class HorizontalScrollPage : public engine::UIBehaviour,
                             public engine::IBeginDragHandler,
                             public engine::IEndDragHandler {
  ENGINE_COMPONENT(HorizontalScrollPage, engine::UIBehaviour)

  HorizontalScrollPage() = default;

 private:
  float NormalSmooting = 10;
  float MaxSmooting = 1000;

 public:
  float Smooting = 0;
  int PageCount = 1;

 private:
  float Sensitivity = 0.1f;
  float BeginDragPos = 0;
  engine::Ref<engine::ScrollRect> Srect;
  engine::Ref<engine::RectTransform> Content;
  std::vector<engine::Ref<engine::Image>> ItemList;
  float PageIndex = -1;
  bool IsDrag = false;
  std::vector<float> PageValueList;
  float TargetPos = 0;

 public:
  float NowIndex = 0;
  bool IsUseAni = true;
  engine::Event<> StartEvent;
  engine::Event<> EndEvent;
  bool EventFinish = false;

  void Awake() override;
  void Update() override;

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

  void BtnLeftGo();
  void BtnRightGo();
  void NormalSmootingTurningTo(int num);
  void SetSmootingTurningTo(int num, float speed);
  void MaxSmootingTurningTo(int num);
  void TurningToNoAnima(int num);

  // Read-back for tests and tools.
  const std::vector<float>& pageValues() const { return PageValueList; }
  float targetPos() const { return TargetPos; }
  bool isDrag() const { return IsDrag; }

 private:
  void RaiseStart();
  // NowIndex = num clamped to the pages, then TargetPos = that page's position.
  void TurnClamped(int num);
  // Throws engine::IndexError when NowIndex names no page; NowIndex is already written then.
  float PageValueAt(float index) const;
};

}  // namespace HuntGame
