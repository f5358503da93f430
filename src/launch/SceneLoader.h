#pragma once
// Loads scenes by short name for the scripts and reports to the callbacks of the latest LoadScene: an
// earlier load still running reports to the newer ones.
#include <functional>
#include <string>

#include "platform/framework/FrameworkComponent.h"
#include "platform/framework/GameEventArgs.h"

namespace HuntGame {

class SceneLoader : public framework::FrameworkComponent {
  ENGINE_COMPONENT(SceneLoader, framework::FrameworkComponent)

  SceneLoader() = default;
  SceneLoader(const SceneLoader& other) : framework::FrameworkComponent(other) {}

  // Subscribes to load success, failure and update.
  void Init();
  bool initialized() const { return m_Initialized; }

  void LoadScene(const std::string& sceneName, std::function<void()> success,
                 std::function<void(const std::string&)> fail = {}, std::function<void(float)> progress = {});
  // Every loaded scene, in the order the scene component gives.
  void UnloadScenes();

  void OnDestroy() override;

 private:
  void OnLoadSceneSuccess(const void* sender, framework::GameEventArgs& e);
  void OnLoadSceneFailure(const void* sender, framework::GameEventArgs& e);
  void OnLoadSceneUpdate(const void* sender, framework::GameEventArgs& e);

  std::function<void()> m_Success;
  std::function<void(float)> m_Progress;
  std::function<void(const std::string&)> m_Fail;
  bool m_Initialized = false;
};

}  // namespace HuntGame
