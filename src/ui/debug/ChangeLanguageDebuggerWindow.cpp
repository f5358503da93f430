/*
 * Draws the language buttons and turns a click into a stored setting and a restart. The click only
 * raises m_NeedRestart; OnUpdate consumes it, so the shutdown request is made outside the drawing
 * code.
 */
#include "ui/debug/ChangeLanguageDebuggerWindow.h"

#include "platform/engine/Gui.h"
#include "platform/framework/FrameworkEntry.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/Log.h"
#include "platform/framework/SettingComponent.h"

namespace HuntGame {

void ChangeLanguageDebuggerWindow::Initialize(const std::vector<std::string>&) {}
void ChangeLanguageDebuggerWindow::Shutdown() {}
void ChangeLanguageDebuggerWindow::OnEnter() {}
void ChangeLanguageDebuggerWindow::OnLeave() {}

void ChangeLanguageDebuggerWindow::OnUpdate(float, float) {
  if (!m_NeedRestart) return;
  // Cleared before the request, so one choice asks for one restart even if updates continue
  // afterwards.
  m_NeedRestart = false;
  framework::FrameworkEntry::RequestShutdown(framework::ShutdownType::Restart);
}

void ChangeLanguageDebuggerWindow::OnDraw() {
  // The returned position is kept for the next draw; without it the scroll view would not hold its
  // place.
  m_ScrollPosition = engine::Gui::BeginScroll(m_ScrollPosition);
  engine::Gui::Label("<b>Change Language</b>");
  engine::Gui::BeginRow("box");
  if (engine::Gui::Button("Chinese Simplified", 30)) ChangeLanguage(framework::Language::ChineseSimplified);
  if (engine::Gui::Button("Chinese Traditional", 30)) ChangeLanguage(framework::Language::ChineseTraditional);
  if (engine::Gui::Button("English", 30)) ChangeLanguage(framework::Language::English);
  engine::Gui::EndRow();
  engine::Gui::EndScroll();
}

// Looks up both components before touching either, so a failure leaves language and setting as
// they were. The flag is raised last, after Save, because the restarted game has to find the new
// choice stored.
void ChangeLanguageDebuggerWindow::ChangeLanguage(framework::Language language) {
  auto* localization = framework::FrameworkEntry::GetComponent<framework::LocalizationComponent>();
  auto* settings = framework::FrameworkEntry::GetComponent<framework::SettingComponent>();
  // Without both, a restart would come back in the old language.
  if (localization == nullptr || settings == nullptr) {
    framework::Log::Error("Change language needs the localization and setting components; nothing is changed.");
    return;
  }
  localization->SetLanguage(language);
  settings->SetString(kLanguageSetting, framework::LanguageName(language));
  settings->Save();
  m_NeedRestart = true;
}

}  // namespace HuntGame
