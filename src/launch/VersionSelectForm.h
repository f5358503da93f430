#pragma once
// A two-button form that reports an A/B choice to onVersionSelected and closes. Its canvases sort like
// DownloadCompleteForm's (FormCanvas); it has no timer.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Font.h"
#include "platform/framework/UIFormLogic.h"

class VersionSelectForm : public framework::UIFormLogic {
  ENGINE_COMPONENT(VersionSelectForm, framework::UIFormLogic)

 public:
  static constexpr int DepthFactor = 100;
  static inline std::shared_ptr<engine::Font> s_MainFont;  // kept for the form's content; unused here

  VersionSelectForm() = default;
  // The buttons come from the template; the callback is code and stays with its copy.
  VersionSelectForm(const VersionSelectForm& other)
      : framework::UIFormLogic(other), m_ButtonA(other.m_ButtonA), m_ButtonB(other.m_ButtonB) {}

  engine::Ref<engine::Button> m_ButtonA;
  engine::Ref<engine::Button> m_ButtonB;
  std::function<void(const std::string&)> onVersionSelected;
  int OriginalDepth = 0;

  engine::Canvas* CachedCanvas() const { return m_CachedCanvas.Get(); }
  engine::CanvasGroup* CachedCanvasGroup() const { return m_CanvasGroup.Get(); }

  void VersionSelect(const std::string& version);

  void OnInit(const framework::UserData& userData) override;
  void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

  static void RegisterType();

 private:
  engine::Ref<engine::Canvas> m_CachedCanvas;
  engine::Ref<engine::CanvasGroup> m_CanvasGroup;
  std::vector<engine::Canvas*> m_CachedCanvasContainer;
};
