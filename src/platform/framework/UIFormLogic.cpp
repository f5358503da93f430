/*
 * Default behaviour of a form: opening makes it available and shows its object, closing hides it
 * and ends availability, and pausing and resuming hide and show it in between.
 */
#include "platform/framework/UIFormLogic.h"

#include "platform/engine/GameObject.h"
#include "platform/framework/UIForm.h"

namespace framework {

UIForm* UIFormLogic::GetUIForm() const { return gameObject()->GetComponent<UIForm>(); }

bool UIFormLogic::Visible() const { return m_Available && gameObject()->activeSelf(); }

void UIFormLogic::SetVisible(bool visible) {
  if (!m_Available) return;  // a closed form stays hidden
  if (gameObject()->activeSelf() == visible) return;
  InternalSetVisible(visible);
}

// Both SetVisible and the open and close hooks come through here, so one override changes how a
// form is shown and hidden.
void UIFormLogic::InternalSetVisible(bool visible) { gameObject()->SetActive(visible); }

void UIFormLogic::OnInit(const UserData&) {}
void UIFormLogic::OnRecycle() {}

void UIFormLogic::OnOpen(const UserData&) {
  m_Available = true;
  if (!gameObject()->activeSelf()) InternalSetVisible(true);
}

void UIFormLogic::OnClose(bool, const UserData&) {
  if (gameObject()->activeSelf()) InternalSetVisible(false);
  m_Available = false;
}

void UIFormLogic::OnPause() { SetVisible(false); }
void UIFormLogic::OnResume() { SetVisible(true); }
// Covering alone hides nothing: a covered form that is not paused stays visible.
void UIFormLogic::OnCover() {}
void UIFormLogic::OnReveal() {}
void UIFormLogic::OnRefocus(const UserData&) {}
void UIFormLogic::OnUpdate(float, float) {}
void UIFormLogic::OnDepthChanged(int, int) {}

}  // namespace framework
