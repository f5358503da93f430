#pragma once
// Scenes from ".tessel" assets: the file loads through the resource component, then the engine builds the
// scene over the following frames. Progress, success and failure arrive as the scene events; one load or
// unload of an asset at a time. docs/ui-forms-and-scenes.md.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/SceneAsset.h"
#include "platform/framework/FrameworkComponent.h"
#include "platform/framework/UserData.h"

namespace framework {

class GameEventArgs;

class SceneComponent : public FrameworkComponent {
  ENGINE_COMPONENT(SceneComponent, FrameworkComponent)

  SceneComponent() = default;
  SceneComponent(const SceneComponent& other) : FrameworkComponent(other) {}

  // priority is kept and has no effect.
  void LoadScene(const std::string& sceneAssetName, int priority = 0, UserData userData = {});
  void UnloadScene(const std::string& sceneAssetName, UserData userData = {});

  // In load order.
  std::vector<std::string> GetLoadedSceneAssetNames() const;
  std::vector<std::string> GetLoadingSceneAssetNames() const;
  std::vector<std::string> GetUnloadingSceneAssetNames() const;
  bool SceneIsLoaded(std::string_view sceneAssetName) const;
  bool SceneIsLoading(std::string_view sceneAssetName) const;
  bool SceneIsUnloading(std::string_view sceneAssetName) const;
  // Loaded, loading or unloading.
  bool HasScene(std::string_view sceneAssetName) const;
  // The engine scene of a loaded asset; nullptr otherwise.
  engine::Scene* GetScene(std::string_view sceneAssetName) const;

  // The file stem: "Assets/Scenes/DemoGround.tessel" is "DemoGround", also the engine scene's name; "" for a
  // name without one.
  static std::string GetSceneName(std::string_view sceneAssetName);

  void OnFrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;
  void OnShutdown() override;

  static void RegisterType();

 private:
  struct Load {
    std::string assetName;
    UserData userData;
    std::shared_ptr<engine::SceneAsset> asset;
    std::shared_ptr<engine::SceneLoadOperation> op;
    double startedAt = 0;
    std::uint64_t id = 0;
  };
  struct Loaded {
    std::string assetName;
    int sceneHandle = 0;  // by handle: the scene may have gone another way
  };
  struct Unload {
    std::string assetName;
    UserData userData;
    std::shared_ptr<engine::AsyncOperation> op;
  };

  Load* FindLoad(std::uint64_t id);
  void OnFileLoaded(std::uint64_t id, const std::shared_ptr<engine::Asset>& asset);
  void OnFileFailed(std::uint64_t id, const std::string& errorMessage);
  void FireEvent(GameEventArgs* e, std::string_view what);
  void ReleaseAsset(std::shared_ptr<engine::SceneAsset>& asset);

  std::vector<Load> m_Loading;
  std::vector<Loaded> m_Loaded;
  std::vector<Unload> m_Unloading;
  std::uint64_t m_NextLoadId = 1;
  bool m_ShutDown = false;
};

}  // namespace framework
