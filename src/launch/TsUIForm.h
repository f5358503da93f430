#pragma once
// The form logic of every script-driven form: it fits the form over its group, keeps "FrontPanel" inside the
// safe area, shows the form one frame after it opens and forwards recycle, update and destroy to script
// callbacks. onInit, onOpen and onClose are kept for the scripts and never run: the scripts were written
// against that lifecycle.
#include <functional>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/framework/UIFormLogic.h"

namespace HuntGame {

class TsUIForm : public framework::UIFormLogic {
  ENGINE_COMPONENT(TsUIForm, framework::UIFormLogic)

  TsUIForm() = default;
  TsUIForm(const TsUIForm& other) : framework::UIFormLogic(other) {}

  // Fetched or added on first use, then kept.
  engine::CanvasGroup* SelfCanvasGroup();
  const engine::WaitForEndOfFrame& WaitForFrameEnd() const { return _WaitForFrameEnd; }

  std::function<void()> onInit;
  std::function<void()> onOpen;
  std::function<void()> onRecycle;
  std::function<void()> onClose;
  std::function<void()> onDestroy;
  std::function<void(float elapseSeconds, float realElapseSeconds)> onUpdate;

  void OnInit(const framework::UserData& userData) override;
  void OnRecycle() override;
  void OnOpen(const framework::UserData& userData) override;
  void OnClose(bool isShutdown, const framework::UserData& userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
  void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;
  void OnDestroy() override;

 private:
  engine::Routine ShowAtFrameEnd();

  engine::Ref<engine::CanvasGroup> _SelfCanvasGroup;
  engine::WaitForEndOfFrame _WaitForFrameEnd;
};

}  // namespace HuntGame
