/*
 * Passes each form event on to the UIFormLogic on the same object, through one guarded call, so
 * that an exception from a hook ends in the error log and the walk or request that raised the
 * event carries on.
 */
#include "platform/framework/UIForm.h"

#include <exception>

#include "platform/engine/GameObject.h"
#include "platform/framework/Log.h"
#include "platform/framework/UIFormLogic.h"

namespace framework {

UIFormLogic* UIForm::Logic() const { return gameObject()->GetComponent<UIFormLogic>(); }

template <class F>
void UIForm::Call(const char* hook, F&& fn) {
  // Looked up anew on each call, so no pointer to a removed logic is kept; a form without a logic
  // skips the hook silently.
  UIFormLogic* logic = Logic();
  if (logic == nullptr) return;
  try {
    fn(*logic);
  } catch (const std::exception& e) {
    Log::Error("UI form '{0}' {1} failed: {2}", m_UIFormAssetName, hook, e.what());
  } catch (...) {
    // Catches what does not derive from std::exception and so has no message to log.
    Log::Error("UI form '{0}' {1} failed: {2}", m_UIFormAssetName, hook, "unknown exception");
  }
}

void UIForm::OnInit(const UserData& userData) {
  Call("OnInit", [&](UIFormLogic& l) { l.OnInit(userData); });
}
void UIForm::OnRecycle() {
  Call("OnRecycle", [](UIFormLogic& l) { l.OnRecycle(); });
}
void UIForm::OnOpen(const UserData& userData) {
  Call("OnOpen", [&](UIFormLogic& l) { l.OnOpen(userData); });
}
void UIForm::OnClose(bool isShutdown, const UserData& userData) {
  Call("OnClose", [&](UIFormLogic& l) { l.OnClose(isShutdown, userData); });
}
void UIForm::OnPause() {
  Call("OnPause", [](UIFormLogic& l) { l.OnPause(); });
}
void UIForm::OnResume() {
  Call("OnResume", [](UIFormLogic& l) { l.OnResume(); });
}
void UIForm::OnCover() {
  Call("OnCover", [](UIFormLogic& l) { l.OnCover(); });
}
void UIForm::OnReveal() {
  Call("OnReveal", [](UIFormLogic& l) { l.OnReveal(); });
}
void UIForm::OnRefocus(const UserData& userData) {
  Call("OnRefocus", [&](UIFormLogic& l) { l.OnRefocus(userData); });
}
void UIForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  Call("OnUpdate", [&](UIFormLogic& l) { l.OnUpdate(elapseSeconds, realElapseSeconds); });
}
// UIGroup::Refresh stores both depths on the form before this call, so the hook already reads the
// new DepthInUIGroup(), and a throw does not make the next walk repeat it.
void UIForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
  Call("OnDepthChanged", [&](UIFormLogic& l) { l.OnDepthChanged(uiGroupDepth, depthInUIGroup); });
}

}  // namespace framework
