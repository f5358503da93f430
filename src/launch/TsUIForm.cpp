/*
 * Lays out and fades a form in step with the framework's lifecycle calls. OnInit sets the anchors
 * and makes the form transparent, OnOpen starts a coroutine that makes it opaque at the end of the
 * frame, and OnClose hides it again. Visibility is carried by the alpha of one CanvasGroup, and
 * each override calls its base before its own work.
 */
#include "launch/TsUIForm.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/UIAdapter.h"

namespace HuntGame {

namespace {

// Anchors on the parent's corners with a zero size delta make the rectangle exactly as large as
// the parent and let it follow the parent's size.
void Stretch(engine::RectTransform& rt) {
  rt.SetAnchorMin({0, 0});
  rt.SetAnchorMax({1, 1});
  rt.SetAnchoredPosition({0, 0});
  rt.SetSizeDelta({0, 0});
}

}  // namespace

engine::CanvasGroup* TsUIForm::SelfCanvasGroup() {
  if (engine::CanvasGroup* group = _SelfCanvasGroup.Get()) return group;
  engine::CanvasGroup* group = gameObject()->GetComponent<engine::CanvasGroup>();
  if (group == nullptr) group = gameObject()->AddComponent<engine::CanvasGroup>();
  _SelfCanvasGroup = engine::Ref<engine::CanvasGroup>(group);
  return group;
}

void TsUIForm::OnInit(const framework::UserData& userData) {
  UIFormLogic::OnInit(userData);
  if (transform()->IsA<engine::RectTransform>()) Stretch(static_cast<engine::RectTransform&>(*transform()));
  for (engine::Transform* child : transform()->children()) {
    if (child->gameObject()->name != "FrontPanel" || !child->IsA<engine::RectTransform>()) continue;
    auto& panel = static_cast<engine::RectTransform&>(*child);
    // x and y are the lower-left anchor, z and w the upper-right. Without an adapter the panel
    // spans the whole form.
    const engine::Vector4 anchor =
        UIAdapter::Instance.Get() != nullptr ? UIAdapter::Instance.Get()->GetAnchor() : engine::Vector4(0, 0, 1, 1);
    panel.SetAnchorMin({anchor.x, anchor.y});
    panel.SetAnchorMax({anchor.z, anchor.w});
    // Only the first matching direct child is fitted.
    break;
  }
  if (engine::CanvasGroup* group = SelfCanvasGroup()) group->alpha = 0;
}

void TsUIForm::OnRecycle() {
  UIFormLogic::OnRecycle();
  if (onRecycle) onRecycle();
}

void TsUIForm::OnOpen(const framework::UserData& userData) {
  // A form that is inactive or disabled starts no coroutine here and so keeps alpha 0.
  UIFormLogic::OnOpen(userData);
  // Shown once the frame's layout has settled.
  if (isActiveAndEnabled()) StartCoroutine(ShowAtFrameEnd());
}

engine::Routine TsUIForm::ShowAtFrameEnd() {
  co_await _WaitForFrameEnd;
  if (engine::CanvasGroup* group = SelfCanvasGroup()) group->alpha = 1;
}

void TsUIForm::OnClose(bool isShutdown, const framework::UserData& userData) {
  UIFormLogic::OnClose(isShutdown, userData);
  // Back to transparent, so a form opened again is also hidden until its first frame ends.
  if (engine::CanvasGroup* group = SelfCanvasGroup()) group->alpha = 0;
}

void TsUIForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  UIFormLogic::OnUpdate(elapseSeconds, realElapseSeconds);
  if (onUpdate) onUpdate(elapseSeconds, realElapseSeconds);
}

void TsUIForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
  UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);  // the order lives on the group's canvas
}

void TsUIForm::OnDestroy() {
  UIFormLogic::OnDestroy();
  if (onDestroy) onDestroy();
}

}  // namespace HuntGame
