#pragma once
// The headless engine: scenes, lifecycle, the fixed frame order, routines and deferred destruction.
// One engine is current at a time; the static facades (Time, Random, Debug, Application, SceneManager,
// Preferences) use it. Main thread only, except the log and the preferences.
#include <cstdint>
#include <exception>
#include <string_view>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefRemap.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace engine {

class PreferencesStore;
class LayerTable;
class RandomSource;

// Slots that later layers fill, in frame order.
enum class EFramePhase {
  Input,            // 2
  Network,          // 3
  PhysicsStep,      // 4, after each FixedUpdate pass
  Tweens,           // 8
  Animators,        // 8
  Timelines,        // 8
  NavigationCrowd,  // 8
  Render,           // 10
};

struct EngineOptions {
  std::filesystem::path persistentDataPath;
  std::filesystem::path temporaryCachePath;
  std::filesystem::path dataPath;
  std::uint32_t seed = 0;
};

struct RoutineRecord {
  std::uint64_t id = 0;
  Routine::Handle handle;
  Behaviour* owner = nullptr;
  std::string ownerType;
  std::string ownerName;
  detail::WaitKind wait = detail::WaitKind::None;
  double waitStart = 0;
  double waitSeconds = 0;
  std::int64_t waitFrame = 0;
  std::function<bool()> predicate;
  AsyncOperation* async = nullptr;
  std::uint64_t child = 0;   // routine this one waits for
  std::uint64_t parent = 0;  // routine waiting for this one
  bool running = false;
  bool done = false;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();

  // One frame in the fixed order; dt is the unscaled frame time.
  void Step(double dt);
  bool quitRequested() const { return m_App.quitRequested; }
  // OnApplicationQuit; the quitting event; preferences saved; scenes unloaded; log flushed. Runs once.
  void Shutdown();

  int AddPhaseHook(EFramePhase phase, int order, std::string name, std::function<void()> fn);
  void RemovePhaseHook(int id);

  // A subsystem's state for this engine (the physics worlds), made on first use from the engine and freed
  // with it, after its scenes, newest first.
  template <class T>
  T& Service() {
    for (auto& s : m_Services)
      if (*s.type == typeid(T)) return *static_cast<T*>(s.object.get());
    auto made = std::make_shared<T>(*this);
    T& ref = *made;
    m_Services.push_back({&typeid(T), std::move(made)});
    return ref;
  }

  TimeState& time() { return m_Time; }
  ApplicationState& app() { return m_App; }
  PreferencesStore& preferences() { return *m_Preferences; }
  LayerTable& layers() { return *m_Layers; }
  RandomSource& random() { return *m_Random; }
  // Changes whenever a behaviour turns on or off (enabled, activated, added or destroyed): caches of what is
  // active compare it.
  std::uint32_t behaviourStateSerial() const { return m_NextSerial; }

  // Scenes.
  Scene* CreateScene(std::string name);
  Scene* activeScene();
  bool SetActiveScene(Scene* scene);
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return m_Scenes; }
  Scene* persistentScene();
  Scene* templateSpace() { return m_TemplateSpace.get(); }
  void RegisterSceneBuilder(std::string name, SceneManager::Builder builder);
  void LoadScene(std::string name, LoadSceneMode mode);
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string name, std::shared_ptr<const SceneAsset> asset);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
  Event<Scene*, LoadSceneMode>& sceneLoaded() { return m_SceneLoaded; }
  Event<Scene*>& sceneUnloaded() { return m_SceneUnloaded; }
  // Visits active objects in search order: scenes in load order, persistent last, roots, pre-order.
  // The visitor answers true to stop.
  void VisitActiveObjects(const std::function<bool(GameObject*)>& visit) const;

  // Lifecycle, used by GameObject and the free functions.
  void Destroy(Object* object, float delay);
  void DestroyImmediate(Object* object);
  void OnComponentAttached(Component* component);
  void RefreshActive(GameObject* object);
  void OnBehaviourEnabledChanged(Behaviour* behaviour);
  GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays,
                          const Vector3* position, const Quaternion* rotation);
  void DontDestroyOnLoad(GameObject* object);
  // Moves an object and its subtree into another scene's ownership (hierarchy links unchanged).
  void MoveToScene(GameObject* object, Scene* target);

  // Routines.
  Coroutine StartRoutine(Behaviour* owner, Routine routine);
  void StopRoutine(Behaviour* owner, Coroutine routine);
  void StopRoutinesOf(Behaviour* owner);
  bool IsRoutineRunning(std::uint64_t id) const;
  detail::WaitAwaiter BeginWait(RoutineRecord* r, detail::WaitKind kind, double seconds, std::function<bool()> pred);
  detail::WaitAwaiter BeginWaitAsync(RoutineRecord* r, AsyncOperation* op);
  detail::WaitAwaiter BeginWaitRoutine(RoutineRecord* r, Routine child);
  detail::WaitAwaiter BeginWaitCoroutine(RoutineRecord* r, Coroutine child);

  // Application events.
  void SetFocus(bool focus);
  void SetPaused(bool paused);
  Event<>& quitting() { return m_Quitting; }
  Event<bool>& pauseChanged() { return m_PauseChanged; }

  // Runs fn, turning an escaping exception into one Error entry of type Exception with the context
  // `<Type>.<Callback> on "<object name>"`.
  template <class F>
  static void Guard(const char* callback, const Component* component, F&& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      ReportException(callback, component, e.what());
    } catch (...) {
      ReportException(callback, component, "unknown exception");
    }
  }
  static void ReportException(const char* callback, const Component* component, const char* what);
  static void ReportException(std::string_view context, const char* what);

 private:
  struct Hook {
    int id;
    bool removed = false;
    EFramePhase phase;
    int order;
    std::string name;
    std::function<void()> fn;
  };
  struct PhaseEntry {
    Behaviour* behaviour;
    std::uint32_t serial;
  };
  struct DelayedDestroy {
    Ref<Object> object;
    double due;
  };

  void RunHooks(EFramePhase phase);
  void RunFixedSteps();
  void RunPendingStarts();
  void RunPhase(std::vector<PhaseEntry>& list, std::uint32_t bit);
  void RunGuiPass();
  void RunRoutines(bool endOfFrame);
  void RunDeferredDestroys();
  void RunSceneLoads();
  void RunAsyncSceneLoads();
  void FreeGraveyard();
  void CompactPhaseLists();

  void DestroyTree(GameObject* object);
  void DestroyComponentNow(Component* component);
  void DisableForDestroy(GameObject* object);
  void KillTree(GameObject* object);
  void DetachFromHierarchy(GameObject* object);
  void SetActiveAndEnabled(Behaviour* b, bool value);
  void Awaken(Component* c);
  void UnloadScene(Scene* scene);
  GameObject* InstantiateTree(const GameObject* original, Scene* scene);
  using CloneJobs = std::vector<std::pair<const Component*, Component*>>;
  // Copies a subtree into the scene, the root held inactive; the copies' handles are remapped by the caller.
  GameObject* CopyTree(const GameObject* original, Scene* scene, RefRemap& remap, CloneJobs& jobs);

  RoutineRecord* FindRoutine(std::uint64_t id) const;
  void ResumeRoutine(RoutineRecord* r);
  void FinishRoutine(RoutineRecord* r);
  void PurgeRoutines();

  TimeState m_Time;
  ApplicationState m_App;
  std::unique_ptr<PreferencesStore> m_Preferences;
  std::unique_ptr<LayerTable> m_Layers;
  std::unique_ptr<RandomSource> m_Random;

  std::vector<std::unique_ptr<Scene>> m_Scenes;
  std::unique_ptr<Scene> m_PersistentScene;
  std::unique_ptr<Scene> m_TemplateSpace;
  Scene* m_ActiveScene = nullptr;
  int m_NextSceneHandle = 1;
  std::unordered_map<std::string, SceneManager::Builder> m_SceneBuilders;
  std::vector<std::pair<std::string, LoadSceneMode>> m_PendingLoads;
  Event<Scene*, LoadSceneMode> m_SceneLoaded;
  Event<Scene*> m_SceneUnloaded;
  struct AsyncSceneLoad;
  std::vector<std::unique_ptr<AsyncSceneLoad>> m_AsyncLoads;
  std::vector<std::pair<std::shared_ptr<AsyncOperation>, Scene*>> m_AsyncUnloads;
  Event<> m_Quitting;
  Event<bool> m_PauseChanged;

  std::vector<std::shared_ptr<Hook>> m_Hooks;
  std::vector<std::shared_ptr<Hook>> m_DueHooks;
  int m_NextHookId = 1;

  std::vector<PhaseEntry> m_FixedList;
  std::vector<PhaseEntry> m_UpdateList;
  std::vector<PhaseEntry> m_LateList;
  std::vector<PhaseEntry> m_GuiList;
  std::vector<PhaseEntry> m_PendingStarts;
  std::size_t m_StaleEntries = 0;
  std::uint32_t m_NextSerial = 1;

  std::vector<std::unique_ptr<RoutineRecord>> m_Routines;
  std::uint64_t m_NextRoutineId = 1;

  std::vector<DelayedDestroy> m_DestroyQueue;
  std::vector<std::unique_ptr<Object>> m_Graveyard;
  std::vector<std::unique_ptr<Scene>> m_DeadScenes;

  struct ServiceEntry {
    const std::type_info* type;
    std::shared_ptr<void> object;
  };
  std::vector<ServiceEntry> m_Services;

  bool m_ShutDown = false;
  Engine* m_Previous = nullptr;
};

}  // namespace engine
