#pragma once
// Opens and closes UI forms for the scripts. The framework's UI component is a shell in this build, so Init
// has no form events to subscribe to yet.
#include "platform/framework/FrameworkComponent.h"

namespace HuntGame {

class UIFormLoader : public framework::FrameworkComponent {
  ENGINE_COMPONENT(UIFormLoader, framework::FrameworkComponent)

  UIFormLoader() = default;
  UIFormLoader(const UIFormLoader& other) : framework::FrameworkComponent(other) {}

  void Init();
  bool initialized() const { return m_Initialized; }

 private:
  bool m_Initialized = false;
};

}  // namespace HuntGame
