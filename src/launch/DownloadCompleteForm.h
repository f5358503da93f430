#pragma once
// A small form the scripts open by asset name once a download is done; it closes itself 6 seconds of game
// time after its first open, and sorts its canvases above the rest of its group (FormCanvas).
#include <memory>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Font.h"
#include "platform/framework/UIFormLogic.h"

class DownloadCompleteForm : public framework::UIFormLogic {
  ENGINE_COMPONENT(DownloadCompleteForm, framework::UIFormLogic)

 public:
  static constexpr int DepthFactor = 100;
  static constexpr float kCloseSeconds = 6.0f;
  static inline std::shared_ptr<engine::Font> s_MainFont;  // kept for the form's content; unused here

  DownloadCompleteForm() = default;
  DownloadCompleteForm(const DownloadCompleteForm& other) : framework::UIFormLogic(other) {}

  int OriginalDepth = 0;

  engine::Canvas* CachedCanvas() const { return m_CachedCanvas.Get(); }
  engine::CanvasGroup* CachedCanvasGroup() const { return m_CanvasGroup.Get(); }

  void OnInit(const framework::UserData& userData) override;
  void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;
  void OnDestroy() override;

  static void RegisterType();

 private:
  engine::Ref<engine::Canvas> m_CachedCanvas;
  engine::Ref<engine::CanvasGroup> m_CanvasGroup;
  std::vector<engine::Canvas*> m_CachedCanvasContainer;
  int m_CloseTimer = 0;
};
