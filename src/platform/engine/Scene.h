#pragma once
// Scenes own their objects; the scene manager loads them by registered builder at the end of a frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"

namespace engine {

class GameObject;
class Engine;
class AsyncOperation;
class SceneAsset;
class SceneLoadOperation;

enum class LoadSceneMode { Single, Additive };

class Scene {
 public:
  const std::string& name() const { return m_Name; }
  int handle() const { return m_Handle; }
  bool isLoaded() const { return m_Loaded; }
  bool isPersistent() const { return m_Persistent; }
  // All roots, in order.
  std::vector<GameObject*> GetRootGameObjects() const { return m_Roots; }
  int rootCount() const { return static_cast<int>(m_Roots.size()); }

 private:
  friend class Engine;
  friend class GameObject;
  friend class Transform;
  Scene(std::string name, int handle) : m_Name(std::move(name)), m_Handle(handle) {}

  void Own(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> Disown(GameObject* object);
  void AddRoot(GameObject* object) { m_Roots.push_back(object); }
  void RemoveRoot(GameObject* object);

  std::string m_Name;
  int m_Handle = 0;
  bool m_Loaded = true;
  bool m_Persistent = false;
  bool m_TemplateSpace = false;
  std::vector<std::unique_ptr<GameObject>> m_Owned;
  std::vector<GameObject*> m_Roots;
};

// Facade over the current engine's scenes.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  static Scene* CreateScene(std::string name);
  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static int sceneCount();
  static Scene* GetSceneAt(int index);
  static Scene* GetSceneByName(std::string_view name);

  static void RegisterSceneBuilder(std::string name, Builder builder);
  // Queued; performed at the end of the frame. Single unloads every other scene but the persistent one.
  static void LoadScene(std::string name, LoadSceneMode mode = LoadSceneMode::Single);

  // Builds an additive scene from the asset over the following scene-load steps: at most objectsPerFrame
  // objects a frame (whole roots, at least one), held inactive, unfindable and unlisted; progress is built ÷
  // total × 0.9. The step after the last root lists the scene, wakes its roots in order, fires sceneLoaded
  // and completes. The active scene stays.
  static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string name,
                                                            std::shared_ptr<const SceneAsset> asset);
  // Destroys a listed scene in the next scene-load step; nullptr, logged, for one that is not listed.
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
  static inline int objectsPerFrame = 256;

  static Event<Scene*, LoadSceneMode>& sceneLoaded();
  static Event<Scene*>& sceneUnloaded();
};

}  // namespace engine
