/*
 * Prepares its canvas and starts its closing timer when initialised, then follows the depth
 * changes of its UI group. FormCanvas does the canvas work, and the order that Setup returns is
 * kept in OriginalDepth for later ApplyDepth calls. The timer holds a Ref and may find the form
 * gone; OnDestroy cancels it.
 */
#include "launch/DownloadCompleteForm.h"

#include "launch/FormCanvas.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/FrameworkEntry.h"
#include "platform/framework/Timer.h"
#include "platform/framework/UIComponent.h"

void DownloadCompleteForm::OnInit(const framework::UserData& userData) {
  UIFormLogic::OnInit(userData);
  OriginalDepth = HuntGame::FormCanvas::Setup(*gameObject(), m_CachedCanvas, m_CanvasGroup);
  // Counted from the first open only: a copy reopened from the pool keeps the first timer.
  m_CloseTimer = framework::Timer::Once(kCloseSeconds, [self = engine::Ref<DownloadCompleteForm>(this)] {
    DownloadCompleteForm* form = self.Get();
    if (form == nullptr || !form->Available()) return;  // gone, or closed by the scripts already
    if (auto* ui = framework::FrameworkEntry::GetComponent<framework::UIComponent>())
      ui->CloseUIForm(form->GetUIForm());
  });
}

void DownloadCompleteForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
  // Must be read before the base call, which may change the order that the offsets are measured
  // from.
  const int remembered = HuntGame::FormCanvas::OwnOrder(m_CachedCanvas.Get());
  UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
  HuntGame::FormCanvas::ApplyDepth(*gameObject(), remembered, OriginalDepth, DepthFactor, uiGroupDepth,
                                   depthInUIGroup, m_CachedCanvasContainer);
}

void DownloadCompleteForm::OnDestroy() {
  if (m_CloseTimer != 0) framework::Timer::Cancel(m_CloseTimer);
  // 0 means that no timer is held, so a second call cancels nothing.
  m_CloseTimer = 0;
  UIFormLogic::OnDestroy();
}

void DownloadCompleteForm::RegisterType() {
  engine::ComponentTypes::Register<DownloadCompleteForm>("DownloadCompleteForm");
}
