#pragma once
// The guide's pointing hands: they find a target by scene path, sit over it every frame (a UI element, or a
// world object through the main camera) and report a tap on the hand to the scripts. GuideTargetHand and
// PassEvent hand a tap on the overlay down to the real control under it.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Ref.h"
#include "platform/engine/events/EventInterfaces.h"
#include "platform/engine/events/EventSystem.h"
#include "platform/engine/events/ExecuteEvents.h"
#include "platform/engine/events/PointerEventData.h"
#include "platform/engine/events/RaycastResult.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/packages/Tween.h"
#include "platform/script/Delegate.h"

namespace HuntGame {

using GuideClick = script::Delegate<void()>;

// The simple hand; the overlay opens its world-object holes where this hand shows.
class GuideHintUiTarget : public engine::Behaviour {
  ENGINE_COMPONENT(GuideHintUiTarget, engine::Behaviour)

  GuideHintUiTarget() = default;

  std::string targetPath;
  engine::Ref<engine::GameObject> target;
  bool isWorldObject = false;
  engine::Ref<engine::GameObject> put;
  engine::Ref<engine::Image> handImage;
  float putDelay = 0.3f;
  GuideClick clickAction;
  float putTime = 0;

  void SetClickAction(GuideClick act) { clickAction = std::move(act); }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;
};

// The hand with an optional shrinking spotlight mask, revealed once on the first frame that finds the target.
class GuideHintUITargetAnimat : public engine::Behaviour {
  ENGINE_COMPONENT(GuideHintUITargetAnimat, engine::Behaviour)

  GuideHintUITargetAnimat() = default;

  std::string targetPath;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::RectTransform> tarCanvas;
  engine::Ref<engine::RectTransform> parentCanvas;
  engine::Ref<engine::GameObject> put;
  engine::Ref<engine::GameObject> hand;
  engine::Ref<engine::Image> handImage;
  float putDelay = 0.3f;
  float putTime = 0;
  engine::Ref<engine::GameObject> mask;
  GuideClick clickAction;
  bool _init = false;
  bool showHint = false;
  bool showMask = false;
  float maskSize = 1;
  engine::Ref<engine::Canvas> _canvas;
  engine::Ref<engine::Camera> _uiCamera;
  engine::Vector3 _screenPos3;
  engine::Vector2 _screenPos;
  engine::Vector2 _uiPos;

  void SetClickAction(GuideClick act) { clickAction = std::move(act); }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Follow(engine::GameObject* follower);
};

// A tap on the hand presses the frontmost button below it.
class GuideTargetHand : public engine::Behaviour, public engine::IPointerClickHandler {
  ENGINE_COMPONENT(GuideTargetHand, engine::Behaviour)

  GuideTargetHand() = default;

  void OnPointerClick(engine::PointerEventData& eventData) override;
  template <class T, class F>
  void PassEvent(engine::PointerEventData& data, F&& function);

 private:
  std::vector<engine::RaycastResult> m_Results;
};

// A tap passed on to the first object below it that the scripts allowed.
class PassEvent : public engine::Behaviour, public engine::IPointerClickHandler {
  ENGINE_COMPONENT(PassEvent, engine::Behaviour)

  PassEvent() = default;

  std::vector<engine::Ref<engine::GameObject>> ValidObject;
  bool hasPassedEvent = false;
  std::vector<engine::RaycastResult> results;

  void OnPointerClick(engine::PointerEventData& eventData) override;
  template <class T, class F>
  void Psss(engine::PointerEventData& data, F&& function);
};

template <class T, class F>
void GuideTargetHand::PassEvent(engine::PointerEventData& data, F&& function) {
  engine::EventSystem* system = engine::EventSystem::current();
  if (system == nullptr) return;
  m_Results.clear();
  system->RaycastAll(data, m_Results);
  // The list is this component's own, so a nested tap from the handler cannot refill it under us.
  std::vector<engine::RaycastResult> hits;
  hits.swap(m_Results);
  const engine::GameObject* landed = data.pointerCurrentRaycast.gameObject.Get();
  for (const engine::RaycastResult& hit : hits) {
    engine::GameObject* go = hit.gameObject.Get();
    if (go == nullptr || go == landed) continue;
    if (go->GetComponent<engine::Button>() == nullptr) continue;
    engine::ExecuteEvents::Execute<T>(go, data, function);
    break;
  }
}

template <class T, class F>
void PassEvent::Psss(engine::PointerEventData& data, F&& function) {
  if (hasPassedEvent) return;
  hasPassedEvent = true;
  results.clear();
  if (engine::EventSystem* system = engine::EventSystem::current()) system->RaycastAll(data, results);
  for (const engine::RaycastResult& hit : results) {
    engine::GameObject* go = hit.gameObject.Get();
    if (go == nullptr) continue;
    bool valid = false;
    for (const engine::Ref<engine::GameObject>& v : ValidObject) valid = valid || v.Get() == go;
    if (!valid) continue;
    engine::ExecuteEvents::Execute<T>(go, data, function);
    break;
  }
  results.clear();
  hasPassedEvent = false;
}

}  // namespace HuntGame
