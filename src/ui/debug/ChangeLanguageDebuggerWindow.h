#pragma once
// A debugger window with three buttons that switch the framework's language: the choice is stored as the
// setting "Setting.Language" (which the framework's localization reads when it starts) and the game restarts
// at the window's next update. LocalizationRead is left alone.
#include <string>
#include <vector>

#include "platform/engine/Vector.h"
#include "platform/framework/DebuggerComponent.h"
#include "platform/framework/Language.h"

namespace HuntGame {

class ChangeLanguageDebuggerWindow : public framework::IDebuggerWindow {
 public:
  static constexpr const char* kLanguageSetting = "Setting.Language";

  void Initialize(const std::vector<std::string>& args) override;
  void Shutdown() override;
  void OnEnter() override;
  void OnLeave() override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
  void OnDraw() override;

  engine::Vector2 m_ScrollPosition;
  bool m_NeedRestart = false;

 private:
  void ChangeLanguage(framework::Language language);
};

}  // namespace HuntGame
