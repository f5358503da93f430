/*
 * Wires two buttons to the choices "A" and "B", reports the pressed one through a callback and
 * then asks the UI component to close the form. OnInit records the depth that OnDepthChanged later
 * hands to the canvas sorting.
 */
#include "launch/VersionSelectForm.h"

#include "launch/FormCanvas.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/FrameworkEntry.h"
#include "platform/framework/UIComponent.h"

void VersionSelectForm::OnInit(const framework::UserData& userData) {
  UIFormLogic::OnInit(userData);
  OriginalDepth = HuntGame::FormCanvas::Setup(*gameObject(), m_CachedCanvas, m_CanvasGroup);
  // The listeners hold this reference instead of a bare pointer, so a click that comes after the
  // form is gone finds null and does nothing.
  const engine::Ref<VersionSelectForm> self(this);
  for (auto [button, version] : {std::pair{m_ButtonA.Get(), "A"}, std::pair{m_ButtonB.Get(), "B"}}) {
    if (button == nullptr) continue;
    button->onClick().AddListener([self, choice = std::string(version)] {
      if (VersionSelectForm* form = self.Get()) form->VersionSelect(choice);
    });
  }
}

void VersionSelectForm::VersionSelect(const std::string& version) {
  const engine::Ref<VersionSelectForm> self(this);
  // A copy: the callback may replace itself.
  if (const auto callback = onVersionSelected) callback(version);
  // It may also have closed or destroyed the form.
  VersionSelectForm* form = self.Get();
  if (form == nullptr || !form->IsAlive() || !form->Available()) return;
  if (auto* ui = framework::FrameworkEntry::GetComponent<framework::UIComponent>()) ui->CloseUIForm(form->GetUIForm());
}

void VersionSelectForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
  // Taken before the base class handles the change, because ApplyDepth needs the canvas order as
  // it stood until now.
  const int remembered = HuntGame::FormCanvas::OwnOrder(m_CachedCanvas.Get());
  UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
  HuntGame::FormCanvas::ApplyDepth(*gameObject(), remembered, OriginalDepth, DepthFactor, uiGroupDepth,
                                   depthInUIGroup, m_CachedCanvasContainer);
}

void VersionSelectForm::RegisterType() {
  engine::ComponentTypes::Register<VersionSelectForm>("VersionSelectForm")
      .Field("m_ButtonA", &VersionSelectForm::m_ButtonA)
      .Field("m_ButtonB", &VersionSelectForm::m_ButtonB);
}
