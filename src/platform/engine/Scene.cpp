/*
 * Keeps a scene's objects in an unordered owning list, where each object carries its own slot
 * number so that it can be given up without a search. Roots are a separate list of plain pointers
 * whose order matters, and a change to one list leaves the other as it was. The static calls hold
 * no state: they forward to the current engine, which must exist.
 */
#include "platform/engine/Scene.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneAsset.h"

namespace engine {

void Scene::Own(std::unique_ptr<GameObject> object) {
  object->m_OwnerIndex = m_Owned.size();
  m_Owned.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Disown(GameObject* object) {
  // The stored slot may be stale or refer to another scene's list, so both range and pointer are
  // checked; a mismatch answers nullptr and changes nothing.
  const std::size_t i = object->m_OwnerIndex;
  if (i >= m_Owned.size() || m_Owned[i].get() != object) return nullptr;
  std::unique_ptr<GameObject> out = std::move(m_Owned[i]);
  if (i + 1 != m_Owned.size()) {
    // Fills the gap with the last object, so removal needs no shifting but reorders the list: with
    // five owned and slot 1 leaving, the object from slot 4 moves to 1 and its index must follow.
    m_Owned[i] = std::move(m_Owned.back());
    m_Owned[i]->m_OwnerIndex = i;
  }
  m_Owned.pop_back();
  return out;
}

void Scene::RemoveRoot(GameObject* object) { std::erase(m_Roots, object); }

Scene* SceneManager::CreateScene(std::string name) { return Engine::Current()->CreateScene(std::move(name)); }
Scene* SceneManager::GetActiveScene() { return Engine::Current()->activeScene(); }
bool SceneManager::SetActiveScene(Scene* scene) { return Engine::Current()->SetActiveScene(scene); }
int SceneManager::sceneCount() { return static_cast<int>(Engine::Current()->scenes().size()); }

Scene* SceneManager::GetSceneAt(int index) {
  const auto& scenes = Engine::Current()->scenes();
  if (index < 0 || index >= static_cast<int>(scenes.size())) return nullptr;
  return scenes[static_cast<std::size_t>(index)].get();
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
  for (auto& s : Engine::Current()->scenes())
    if (s->name() == name) return s.get();
  return nullptr;
}

void SceneManager::RegisterSceneBuilder(std::string name, Builder builder) {
  Engine::Current()->RegisterSceneBuilder(std::move(name), std::move(builder));
}

void SceneManager::LoadScene(std::string name, LoadSceneMode mode) {
  Engine::Current()->LoadScene(std::move(name), mode);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string name,
                                                                 std::shared_ptr<const SceneAsset> asset) {
  return Engine::Current()->LoadSceneAsync(std::move(name), std::move(asset));
}
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
  return Engine::Current()->UnloadSceneAsync(scene);
}
Event<Scene*, LoadSceneMode>& SceneManager::sceneLoaded() { return Engine::Current()->sceneLoaded(); }
Event<Scene*>& SceneManager::sceneUnloaded() { return Engine::Current()->sceneUnloaded(); }

}  // namespace engine
