#pragma once
// Loads scenes by short name for the scripts. The framework's scene component is a shell in this build, so
// Init has no scene events to subscribe to yet.
#include "platform/framework/FrameworkComponent.h"

namespace HuntGame {

class SceneLoader : public framework::FrameworkComponent {
  ENGINE_COMPONENT(SceneLoader, framework::FrameworkComponent)

  SceneLoader() = default;
  SceneLoader(const SceneLoader& other) : framework::FrameworkComponent(other) {}

  void Init();
  bool initialized() const { return m_Initialized; }

 private:
  bool m_Initialized = false;
};

}  // namespace HuntGame
