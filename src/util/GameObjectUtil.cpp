/*
 * Finds scene objects by path and empties the active scene. A path goes to the engine's global
 * lookup first, and only a miss falls back to walking down from a root of the active scene.
 * Without an active scene, the root lookup gives null and the clearing does nothing.
 */
#include "util/GameObjectUtil.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

namespace HuntGame {

engine::GameObject* GameObjectUtil::FindGameObject(std::string_view path) {
  if (engine::GameObject* found = engine::GameObject::Find(path)) return found;
  const std::size_t slash = path.find('/');
  // A path that starts with '/' has no root name before the slash, so the whole text is compared
  // with the root names.
  if (slash == std::string_view::npos || slash == 0) return FindRootGameObject(path);
  engine::GameObject* root = FindRootGameObject(path.substr(0, slash));
  if (root == nullptr) return nullptr;
  // For "A/B/C" the root is "A" and "B/C" is looked up below it.
  engine::Transform* found = root->transform()->Find(path.substr(slash + 1));
  return found != nullptr ? found->gameObject() : nullptr;
}

engine::GameObject* GameObjectUtil::FindRootGameObject(std::string_view path) {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  if (scene == nullptr) return nullptr;
  for (engine::GameObject* root : scene->GetRootGameObjects())
    if (root->name == path) return root;
  return nullptr;
}

void GameObjectUtil::DestroyAllGameObject() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  if (scene == nullptr) return;
  // The roots are taken first: destroying one leaves the list.
  for (engine::GameObject* root : scene->GetRootGameObjects()) engine::DestroyImmediate(root);
}

}  // namespace HuntGame
