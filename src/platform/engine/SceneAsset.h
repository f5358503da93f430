#pragma once
// A scene file (".tessel"): roots in the object-template grammar, with ids and references that reach across
// roots. The roots are held as hidden originals; SceneManager::LoadSceneAsync builds a scene from them.
//
// {"format": "hunt-scene/1", "roots": [{"id": 1, "name": "Main Camera", ...}, {"name": "Target", ...}]}
#include <string_view>
#include <vector>

#include "platform/engine/AssetTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"

namespace engine {

// What LoadSceneAsync answers: the scene it builds, set once the scene is listed.
class SceneLoadOperation : public AsyncOperation {
 public:
  Scene* scene() const { return m_Scene; }

 private:
  friend class Engine;
  Scene* m_Scene = nullptr;
};

class SceneAsset : public Asset {
  ENGINE_ASSET(SceneAsset, Asset)

  SceneAsset() = default;
  ~SceneAsset() override;

  // The hidden originals, in file order; a root reads empty once the asset is gone.
  const std::vector<Ref<GameObject>>& roots() const { return m_Roots; }
  // Objects under each root, itself included, in root order.
  const std::vector<int>& rootSizes() const { return m_RootSizes; }
  int objectCount() const { return m_ObjectCount; }

  static AssetResult FromJson(std::string_view json, std::string_view name, AssetLoadContext& context);
  static AssetResult FromJson(std::string_view json, std::string_view name);

 private:
  std::vector<Ref<GameObject>> m_Roots;
  std::vector<int> m_RootSizes;
  int m_ObjectCount = 0;
};

}  // namespace engine
