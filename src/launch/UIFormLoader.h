#pragma once
// Opens and closes UI forms for the scripts and hands each opened form to the callback its sender gave.
// A request waits under its path and sender until the form opens; a failed open drops it, so the sender may
// try again.
#include <functional>
#include <map>
#include <string>

#include "platform/framework/FrameworkComponent.h"
#include "platform/framework/GameEventArgs.h"

namespace HuntGame {

class TsUIForm;

class UIFormLoader : public framework::FrameworkComponent {
  ENGINE_COMPONENT(UIFormLoader, framework::FrameworkComponent)

  using Complete = std::function<void(TsUIForm*)>;

  UIFormLoader() = default;
  UIFormLoader(const UIFormLoader& other) : framework::FrameworkComponent(other) {}

  // Subscribes to the open success, open failure and close complete events.
  void Init();
  bool initialized() const { return m_Initialized; }

  // Nothing when (assetPath, sender) is waiting already. Without a sender the form opens and the callback
  // is dropped with a warning.
  void OpenUIForm(const std::string& assetPath, const std::string& groupName, bool pauseCoveredUIForm,
                  const std::string& sender, Complete complete);
  // A null or destroyed form is logged.
  void CloseUIForm(TsUIForm* form);
  bool IsWaiting(const std::string& assetPath, const std::string& sender) const;

  void OnDestroy() override;

 private:
  void OnOpenUIFormSuccess(const void* sender, framework::GameEventArgs& e);
  void OnOpenUIFormFailure(const void* sender, framework::GameEventArgs& e);
  void OnCloseUIFormComplete(const void* sender, framework::GameEventArgs& e);

  std::map<std::string, std::map<std::string, Complete>> _HandlerDict;
  bool m_Initialized = false;
};

}  // namespace HuntGame
