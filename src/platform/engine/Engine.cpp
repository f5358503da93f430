/*
 * Runs the whole object world: frame steps, component callbacks, destruction, copying, scenes and
 * coroutines. Step drives the phases in a fixed order, and callbacks may change the world at any
 * point, so loops work on snapshots, handles or serial numbers instead of live lists. Destroyed
 * objects are first marked dead and parked in m_Graveyard, and freed at the end of a step, which
 * keeps raw pointers readable until then. Free functions at the end forward to the current engine,
 * which must exist for most of them.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Gui.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneAsset.h"

namespace engine {
namespace {

// Engines nest like a stack: the constructor saves the current one and the destructor restores it,
// so they must be destroyed in reverse order of creation.
Engine* g_Current = nullptr;

// Beyond this many steps in one frame the surplus is dropped, so a long stall cannot spiral.
constexpr int kMaxFixedSteps = 8;
// Tolerates the rounding of a fixed step that is not exact in binary (0.02).
constexpr double kFixedEpsilon = 1e-9;

const char* PhaseName(EFramePhase phase) {
  switch (phase) {
    case EFramePhase::Input: return "Input";
    case EFramePhase::Network: return "Network";
    case EFramePhase::PhysicsStep: return "PhysicsStep";
    case EFramePhase::Tweens: return "Tweens";
    case EFramePhase::Animators: return "Animators";
    case EFramePhase::Timelines: return "Timelines";
    case EFramePhase::NavigationCrowd: return "NavigationCrowd";
    case EFramePhase::Render: return "Render";
  }
  return "Hook";
}

// Passes null through, so the result of a handle's Get() can go straight in.
Behaviour* AsBehaviour(Component* c) {
  return c != nullptr && c->IsA<Behaviour>() ? static_cast<Behaviour*>(c) : nullptr;
}

template <class T>
std::vector<Ref<T>> RefsOf(const std::vector<T*>& items) {
  return std::vector<Ref<T>>(items.begin(), items.end());
}

// A snapshot of handles: callbacks run while looping may add or destroy components, which would
// upset a loop over the live list, and a component destroyed meanwhile reads as null.
std::vector<Ref<Component>> ComponentRefs(const GameObject* go) {
  std::vector<Ref<Component>> out;
  out.reserve(go->components().size());
  for (auto& c : go->components()) out.emplace_back(c.get());
  return out;
}

std::vector<Ref<GameObject>> ChildRefs(const GameObject* go) {
  std::vector<Ref<GameObject>> out;
  out.reserve(go->transform()->children().size());
  for (Transform* t : go->transform()->children()) out.emplace_back(t->gameObject());
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction

Engine::Engine(EngineOptions options) {
  m_Previous = g_Current;
  g_Current = this;
  detail::SetCurrentTimeState(&m_Time);
  m_App.persistentDataPath = options.persistentDataPath.string();
  m_App.temporaryCachePath = options.temporaryCachePath.string();
  m_App.dataPath = options.dataPath.string();

  m_Preferences = std::make_unique<PreferencesStore>(options.persistentDataPath / "preferences.json");
  m_Layers = std::make_unique<LayerTable>();
  auto random = std::make_unique<XoshiroRandom>();
  random->InitState(options.seed);
  m_Random = std::move(random);

  m_TemplateSpace.reset(new Scene("(templates)", 0));
  // Marks the scene whose objects stay inactive: RefreshActive tests this flag, so templates get
  // no Awake or OnEnable.
  m_TemplateSpace->m_TemplateSpace = true;

  Preferences::SetCurrent(m_Preferences.get());
  LayerMask::SetCurrent(m_Layers.get());
  Random::SetSource(m_Random.get());
  Log::SetFrame(0);
}

Engine::~Engine() {
  // Comes first because the quit, disable and destroy callbacks still need the services, lists and
  // current-engine pointers torn down below. If Shutdown was already called, this returns at once.
  Shutdown();
  // Templates and anything left over go without callbacks.
  for (auto& scene : m_Scenes) scene->m_Owned.clear();
  m_Scenes.clear();
  if (m_PersistentScene) m_PersistentScene->m_Owned.clear();
  m_TemplateSpace->m_Owned.clear();
  m_FixedList.clear();
  m_UpdateList.clear();
  m_LateList.clear();
  m_GuiList.clear();
  m_PendingStarts.clear();
  for (auto& r : m_Routines)
    if (r->handle) r->handle.destroy();
  m_Routines.clear();
  m_Graveyard.clear();
  m_DeadScenes.clear();
  while (!m_Services.empty()) m_Services.pop_back();

  // Switched back last, so that destructors run above still find this engine and its time through
  // the globals.
  g_Current = m_Previous;
  detail::SetCurrentTimeState(m_Previous != nullptr ? &m_Previous->m_Time : nullptr);
  if (m_Previous != nullptr) {
    Preferences::SetCurrent(m_Previous->m_Preferences.get());
    LayerMask::SetCurrent(m_Previous->m_Layers.get());
    Random::SetSource(m_Previous->m_Random.get());
  } else {
    Preferences::SetCurrent(nullptr);
    LayerMask::SetCurrent(nullptr);
    Random::SetSource(nullptr);
  }
}

Engine* Engine::Current() { return g_Current; }

// ---------------------------------------------------------------------------------------------
// Exceptions

void Engine::ReportException(const char* callback, const Component* component, const char* what) {
  std::string context;
  if (component != nullptr) {
    const GameObject* go = component->gameObject();
    context = std::string(component->TypeName()) + "." + callback + " on \"" + (go ? go->name : std::string()) + "\"";
  } else {
    context = callback;
  }
  Log::WriteException(ELogSource::Engine, what, context);
}

void Engine::ReportException(std::string_view context, const char* what) {
  Log::WriteException(ELogSource::Engine, what, context);
}

// ---------------------------------------------------------------------------------------------
// Frame

void Engine::Step(double dt) {
  // 1. Time.
  TimeState& t = m_Time;
  // Raised before anything runs, so that waits begun in the previous step count as older and
  // become due in RunRoutines.
  ++t.frameCount;
  Log::SetFrame(t.frameCount);
  t.unscaledDeltaTime = static_cast<float>(dt);
  // timeScale affects deltaTime and what is summed from it. At 0 the game clock and fixed steps
  // stand still, while Update still runs and the unscaled clocks go on.
  t.deltaTime = static_cast<float>(dt * t.timeScale);
  t.time += t.deltaTime;
  t.unscaledTime += dt;
  t.realtimeSinceStartup += dt;
  t.timeSinceLevelLoad += t.deltaTime;

  RunHooks(EFramePhase::Input);     // 2
  RunHooks(EFramePhase::Network);   // 3
  // Runs before the pending starts, so a behaviour still waiting for Start is skipped here and
  // gets its first FixedUpdate in a later step.
  RunFixedSteps();                  // 4
  RunPendingStarts();               // 5
  RunPhase(m_UpdateList, detail::kUpdate);  // 6
  RunRoutines(false);               // 7
  RunHooks(EFramePhase::Tweens);    // 8
  RunHooks(EFramePhase::Animators);
  RunHooks(EFramePhase::Timelines);
  RunHooks(EFramePhase::NavigationCrowd);
  RunPhase(m_LateList, detail::kLateUpdate);  // 9
  RunHooks(EFramePhase::Render);    // 10
  RunGuiPass();
  RunRoutines(true);                // 11
  // Near the end of the step, so an object passed to Destroy during Update still gets LateUpdate,
  // the render hooks and end-of-frame routines.
  RunDeferredDestroys();            // 12
  RunSceneLoads();                  // 13
  RunAsyncSceneLoads();
}

int Engine::AddPhaseHook(EFramePhase phase, int order, std::string name, std::function<void()> fn) {
  auto hook = std::make_shared<Hook>(Hook{m_NextHookId++, false, phase, order, std::move(name), std::move(fn)});
  // upper_bound places a hook after those of equal order, so ties run in the order they were
  // added.
  auto pos = std::upper_bound(m_Hooks.begin(), m_Hooks.end(), hook, [](const auto& a, const auto& b) {
    return a->order < b->order;
  });
  m_Hooks.insert(pos, hook);
  return hook->id;
}

void Engine::RemovePhaseHook(int id) {
  // Erasing alone is not enough: a running RunHooks may still hold this hook on m_DueHooks, and
  // the flag makes it skip the call.
  for (auto& h : m_Hooks)
    if (h->id == id) h->removed = true;
  std::erase_if(m_Hooks, [id](const auto& h) { return h->id == id; });
}

void Engine::RunHooks(EFramePhase phase) {
  if (m_Hooks.empty()) return;
  // The due hooks go on a stack kept across frames, so a steady frame allocates nothing here; a hook that
  // steps hooks again stacks its own above.
  const std::size_t base = m_DueHooks.size();
  for (auto& h : m_Hooks)
    if (h->phase == phase) m_DueHooks.push_back(h);
  const std::size_t end = m_DueHooks.size();
  struct Unwind {
    // Cuts the stack back to where this call began, so that the caller of a nested run finds its
    // own entries untouched.
    std::vector<std::shared_ptr<Hook>>& due;
    std::size_t base;
    ~Unwind() { due.resize(base); }
  } unwind{m_DueHooks, base};
  for (std::size_t i = base; i < end; ++i) {
    // Copied, because a nested run can grow m_DueHooks and move its elements. The copy also keeps
    // the function alive if the hook removes itself while running.
    const std::shared_ptr<Hook> h = m_DueHooks[i];
    if (h->removed) continue;
    try {
      h->fn();
    } catch (const std::exception& e) {
      ReportException(std::string("Hook.") + PhaseName(phase) + " on \"" + h->name + "\"", e.what());
    } catch (...) {
      ReportException(std::string("Hook.") + PhaseName(phase) + " on \"" + h->name + "\"", "unknown exception");
    }
  }
}

void Engine::RunFixedSteps() {
  TimeState& t = m_Time;
  // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over to the next frame.
  const double step = t.fixedDeltaTime;
  t.fixedAccumulator += t.deltaTime;
  const float frameDelta = t.deltaTime;
  int steps = 0;
  while (t.fixedAccumulator + kFixedEpsilon >= step && steps < kMaxFixedSteps) {
    ++steps;
    t.fixedAccumulator -= step;
    t.fixedTime += step;
    t.inFixedStep = true;
    // FixedUpdate and the physics hooks read the fixed step as deltaTime. The frame's own value is
    // put back after each step, so the later phases see it again.
    t.deltaTime = t.fixedDeltaTime;
    RunPhase(m_FixedList, detail::kFixedUpdate);
    RunHooks(EFramePhase::PhysicsStep);
    t.inFixedStep = false;
    t.deltaTime = frameDelta;
  }
  // Reached when the step cap was hit. With a step of 0.02, a stall of 0.25 runs 8 steps, leaving
  // 0.09; fmod drops whole steps and keeps 0.01.
  if (t.fixedAccumulator >= step) t.fixedAccumulator = std::fmod(t.fixedAccumulator, step);
  // The epsilon can admit a step a hair early, which leaves a tiny negative remainder.
  if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;
}

void Engine::RunPendingStarts() {
  // Repeats until the queue is empty, so a behaviour enabled from another's Start is itself
  // started before this step's Update. The swap lets callbacks append to the queue while the batch
  // is walked.
  while (!m_PendingStarts.empty()) {
    std::vector<PhaseEntry> batch;
    batch.swap(m_PendingStarts);
    for (const PhaseEntry& e : batch) {
      Behaviour* b = e.behaviour;
      // A changed serial means the behaviour was switched off since it was queued. If it came back
      // on, it queued a newer entry that serves instead, so Start runs once.
      if (b->m_EnableSerial != e.serial || b->m_Started || !b->m_ActiveAndEnabled) continue;
      b->m_Started = true;
      Guard("Start", b, [b] { b->Start(); });
    }
  }
}

void Engine::RunPhase(std::vector<PhaseEntry>& list, std::uint32_t bit) {
  // Entries added during the pass wait for the next one.
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Copied, because a callback that enables a behaviour can grow the list and move its storage.
    const PhaseEntry e = list[i];
    Behaviour* b = e.behaviour;
    // Disabling also changes the serial, so this one comparison rejects disabled behaviours as
    // well as outdated entries of re-enabled ones.
    if (b->m_EnableSerial != e.serial || !b->m_Started) continue;
    switch (bit) {
      case detail::kFixedUpdate: Guard("FixedUpdate", b, [b] { b->FixedUpdate(); }); break;
      case detail::kUpdate: Guard("Update", b, [b] { b->Update(); }); break;
      case detail::kGuiPass: Guard("OnGuiPass", b, [b] { b->OnGuiPass(); }); break;
      default: Guard("LateUpdate", b, [b] { b->LateUpdate(); }); break;
    }
  }
}

void Engine::RunGuiPass() {
  // Without a behaviour that draws, the pass opens no record.
  if (m_GuiList.empty()) return;
  detail::GuiState& gui = Service<detail::GuiState>();
  gui.BeginPass();
  RunPhase(m_GuiList, detail::kGuiPass);
  gui.EndPass();
}

void Engine::CompactPhaseLists() {
  // Reads through the stored pointers, so it must run before the behaviours are freed. It also
  // shifts entries, which RunPhase addresses by index, so it must not run inside a phase.
  auto stale = [](const PhaseEntry& e) { return e.behaviour->m_EnableSerial != e.serial; };
  std::erase_if(m_FixedList, stale);
  std::erase_if(m_UpdateList, stale);
  std::erase_if(m_LateList, stale);
  std::erase_if(m_GuiList, stale);
  std::erase_if(m_PendingStarts, stale);
  m_StaleEntries = 0;
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Engine::Awaken(Component* c) {
  if (c->m_Awoken) return;
  // Set before the callback, so that Awake cannot be entered twice when it activates or enables
  // its own object. The flag also decides later whether OnDestroy is due.
  c->m_Awoken = true;
  if (Behaviour* b = AsBehaviour(c)) Guard("Awake", b, [b] { b->Awake(); });
}

// The one place where a behaviour's effective state changes. Calls that change nothing return at
// once, so OnEnable and OnDisable alternate. The state and serial are written before the callback,
// which may itself switch the behaviour again.
void Engine::SetActiveAndEnabled(Behaviour* b, bool value) {
  if (b->m_ActiveAndEnabled == value) return;
  b->m_ActiveAndEnabled = value;
  Transform::NoteHierarchyChange();
  const std::uint32_t serial = m_NextSerial++;
  // A fresh serial outdates all earlier list entries of this behaviour without searching for them.
  b->m_EnableSerial = serial;
  if (value) {
    // Entries are appended, so within a phase behaviours run in the order they were last enabled.
    const std::uint32_t mask = b->PhaseMask();
    if (mask & detail::kFixedUpdate) m_FixedList.push_back({b, serial});
    if (mask & detail::kUpdate) m_UpdateList.push_back({b, serial});
    if (mask & detail::kLateUpdate) m_LateList.push_back({b, serial});
    if (mask & detail::kGuiPass) m_GuiList.push_back({b, serial});
    if (!b->m_Started) m_PendingStarts.push_back({b, serial});
    Guard("OnEnable", b, [b] { b->OnEnable(); });
  } else {
    // The entries stay in the lists for now; the count tells FreeGraveyard that there is something
    // to compact.
    ++m_StaleEntries;
    Guard("OnDisable", b, [b] { b->OnDisable(); });
  }
}

void Engine::OnComponentAttached(Component* c) {
  GameObject* go = c->gameObject();
  // On an inactive object nothing happens yet: RefreshActive wakes the component once the object
  // turns active.
  if (!go->m_ActiveInHierarchy) return;
  Ref<Component> ref(c);
  Awaken(c);
  // Read back through the handle, because Awake may have destroyed the component, disabled it or
  // deactivated its object.
  Behaviour* b = AsBehaviour(ref.Get());
  if (b != nullptr && b->m_Enabled && go->m_ActiveInHierarchy && !b->m_Destroying) SetActiveAndEnabled(b, true);
}

void Engine::OnBehaviourEnabledChanged(Behaviour* b) {
  GameObject* go = b->gameObject();
  if (go == nullptr || b->m_Destroying) return;
  const bool now = b->m_Enabled && go->m_ActiveInHierarchy;
  if (now) Awaken(b);
  SetActiveAndEnabled(b, now);
}

// Brings the cached active flag in line with the object's own switch, its parent and its scene,
// then carries a change down the subtree. It relies on the parent's flag being up to date, so
// changes must be applied from the top down.
void Engine::RefreshActive(GameObject* go) {
  auto activeNow = [](const GameObject* g) {
    Transform* parent = g->m_Transform->m_Parent;
    const bool parentActive = parent == nullptr || parent->gameObject()->m_ActiveInHierarchy;
    // Objects still being copied or already being destroyed count as inactive whatever their own
    // switch says, which is how both are kept from waking.
    return g->m_ActiveSelf && parentActive && !g->m_Building && !g->m_Destroying && g->m_Scene != nullptr &&
           !g->m_Scene->m_TemplateSpace;
  };
  const bool now = activeNow(go);
  // Children depend on this flag and on their own state, so an unchanged flag ends the walk.
  if (now == go->m_ActiveInHierarchy) return;
  Transform::NoteHierarchyChange();
  if (now) {
    // The whole subtree turns active before any Awake or OnEnable runs, so that a component sees the
    // children woken with it as active (a manager collecting its child nodes in Awake); then the callbacks
    // run object by object in pre-order.
    std::vector<Ref<GameObject>> woken;
    auto mark = [&](auto& self, GameObject* g) -> void {
      // A child whose own switch is off stops the marking, and everything below it stays asleep.
      if (!activeNow(g) || g->m_ActiveInHierarchy) return;
      g->m_ActiveInHierarchy = true;
      woken.emplace_back(g);
      for (Transform* child : g->m_Transform->m_Children) self(self, child->gameObject());
    };
    mark(mark, go);
    for (Ref<GameObject>& handle : woken) {
      GameObject* g = handle.Get();
      if (g == nullptr || !g->m_ActiveInHierarchy) continue;  // a callback before it took it down again
      for (Ref<Component>& ref : ComponentRefs(g)) {
        Component* c = ref.Get();
        // Tested again for each component, since the callback before it may have destroyed this
        // component or deactivated the object.
        if (c == nullptr || !handle || !g->m_ActiveInHierarchy) continue;
        Awaken(c);
        Behaviour* b = AsBehaviour(c);
        if (b != nullptr && ref && b->m_Enabled && g->m_ActiveInHierarchy) SetActiveAndEnabled(b, true);
      }
    }
    return;
  }
  // Unlike waking, this goes one object at a time: the flag falls, its components are disabled,
  // then each child follows by recursion. A child therefore still reads as active during its
  // parent's OnDisable.
  go->m_ActiveInHierarchy = false;
  Ref<GameObject> self(go);
  for (Ref<Component>& ref : ComponentRefs(go)) {
    Component* c = ref.Get();
    // A callback may have destroyed the object or switched it back on; in either case the rest is
    // left alone.
    if (c == nullptr || !self || go->m_ActiveInHierarchy) continue;
    if (Behaviour* b = AsBehaviour(c)) {
      SetActiveAndEnabled(b, false);
      // Deactivating the object ends the routines. Disabling just the behaviour leaves them
      // running, since OnBehaviourEnabledChanged does not stop them.
      StopRoutinesOf(b);
    }
  }
  if (!self) return;
  for (Ref<GameObject>& child : ChildRefs(go))
    if (GameObject* c = child.Get()) RefreshActive(c);
}

void Engine::Destroy(Object* object, float delay) {
  if (object == nullptr || !object->IsAlive()) return;
  if (object->IsA<Transform>()) {
    Debug::LogError("Destroying the transform component is not allowed; destroy the game object instead");
    return;
  }
  // The handle lets the object be destroyed by other means before it is due. The delay runs on
  // scaled time, and a negative one counts as 0.
  m_DestroyQueue.push_back({Ref<Object>(object), m_Time.time + std::max(0.0f, delay)});
}

// Runs the callbacks and marks the object dead before returning, but leaves the memory to
// FreeGraveyard, so a component may destroy itself from its own method.
void Engine::DestroyImmediate(Object* object) {
  if (object == nullptr || !object->IsAlive()) return;
  if (object->IsA<GameObject>()) {
    DestroyTree(static_cast<GameObject*>(object));
  } else if (object->IsA<Component>()) {
    DestroyComponentNow(static_cast<Component*>(object));
  }
}

void Engine::DisableForDestroy(GameObject* go) {
  // Pre-order: each object's OnDisable and OnDestroy, then its children.
  go->m_Destroying = true;
  // A separate pass ahead of OnDestroy: all behaviours of this object are disabled before the
  // first is told of its destruction. Setting m_Destroying first stops a callback from enabling
  // them again.
  for (Ref<Component>& ref : ComponentRefs(go)) {
    if (Behaviour* b = AsBehaviour(ref.Get())) {
      b->m_Destroying = true;
      SetActiveAndEnabled(b, false);
      StopRoutinesOf(b);
    }
  }
  for (Ref<Component>& ref : ComponentRefs(go)) {
    Component* c = ref.Get();
    if (c == nullptr) continue;
    c->m_Destroying = true;
    // A component that never had Awake gets no OnDestroy either, for example one on an object that
    // was never active.
    if (Behaviour* b = AsBehaviour(c); b != nullptr && b->m_Awoken) Guard("OnDestroy", b, [b] { b->OnDestroy(); });
  }
  for (Ref<GameObject>& child : ChildRefs(go))
    if (GameObject* c = child.Get(); c != nullptr && !c->m_Destroying) DisableForDestroy(c);
}

void Engine::KillTree(GameObject* go) {
  // Runs no callbacks, so the live child lists can be walked directly. Their links stay in place,
  // as just the top object has been detached.
  for (Transform* child : go->m_Transform->m_Children) KillTree(child->gameObject());
  go->m_ActiveInHierarchy = false;
  for (auto& c : go->m_Components) c->MarkDead();
  go->MarkDead();
  // The scene gives up ownership and the graveyard takes it, which keeps the object readable for
  // callers still on the stack.
  if (Scene* scene = go->m_Scene) m_Graveyard.push_back(scene->Disown(go));
}

void Engine::DetachFromHierarchy(GameObject* go) {
  Transform* t = go->m_Transform;
  Transform::NoteHierarchyChange();
  // An object is listed either by its parent or, without one, among its scene's roots, so one of
  // the two has to drop it.
  if (t->m_Parent != nullptr) {
    std::erase(t->m_Parent->m_Children, t);
    t->m_Parent = nullptr;
    t->MarkChanged();
  } else if (go->m_Scene != nullptr) {
    go->m_Scene->RemoveRoot(go);
  }
}

void Engine::DestroyTree(GameObject* go) {
  // Ends re-entry when a callback destroys the object, or a parent of it, that is already being
  // taken down.
  if (go->m_Destroying) return;
  Ref<GameObject> self(go);
  DisableForDestroy(go);
  if (!self) return;  // a callback destroyed it at once
  DetachFromHierarchy(go);
  KillTree(go);
}

void Engine::DestroyComponentNow(Component* c) {
  if (c->IsA<Transform>()) {
    Debug::LogError("Destroying the transform component is not allowed; destroy the game object instead");
    return;
  }
  if (c->m_Destroying) return;
  c->m_Destroying = true;
  Ref<Component> ref(c);
  if (Behaviour* b = AsBehaviour(c)) {
    b->m_Destroying = true;
    SetActiveAndEnabled(b, false);
    StopRoutinesOf(b);
    if (b->m_Awoken) Guard("OnDestroy", b, [b] { b->OnDestroy(); });
  }
  // OnDisable or OnDestroy may have had the component destroyed by other means; then its remaining
  // teardown is already done.
  if (!ref) return;
  c->MarkDead();
  GameObject* go = c->m_GameObject;
  auto& comps = go->m_Components;
  auto it = std::find_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; });
  if (it != comps.end()) {
    // Moved to the graveyard instead of freed, because the component's own method may be what
    // called this.
    m_Graveyard.push_back(std::move(*it));
    comps.erase(it);
    Transform::NoteHierarchyChange();
  }
}

void Engine::RunDeferredDestroys() {
  // Destroys queued by OnDestroy callbacks of this step are served in the same step.
  for (int round = 0; round < 64 && !m_DestroyQueue.empty(); ++round) {
    std::vector<DelayedDestroy> due;
    std::vector<DelayedDestroy> later;
    for (auto& d : m_DestroyQueue) (d.due <= m_Time.time ? due : later).push_back(d);
    // The queue is replaced before anything is destroyed, so that callbacks can add to it without
    // disturbing the loop below.
    m_DestroyQueue.swap(later);
    if (due.empty()) break;
    for (auto& d : due)
      if (Object* o = d.object.Get()) DestroyImmediate(o);
  }
  FreeGraveyard();
}

void Engine::FreeGraveyard() {
  if (m_Graveyard.empty() && m_DeadScenes.empty() && m_StaleEntries == 0) return;
  // Has to precede the freeing below, since it looks at each listed behaviour's serial.
  CompactPhaseLists();
  PurgeRoutines();
  // Freeing runs no engine code, but a batch swap keeps this safe should a destructor queue more.
  while (!m_Graveyard.empty()) {
    std::vector<std::unique_ptr<Object>> batch;
    batch.swap(m_Graveyard);
    batch.clear();
  }
  m_DeadScenes.clear();
}

// ---------------------------------------------------------------------------------------------
// Instantiate

GameObject* Engine::InstantiateTree(const GameObject* original, Scene* scene) {
  if (original == nullptr || !original->IsAlive()) {
    Debug::LogError("The object you want to instantiate is null.");
    return nullptr;
  }
  // Copying and remapping are two passes: a component may hold a handle to an object that is
  // copied after it, so the map has to be complete before any handle is moved.
  RefRemap remap;
  CloneJobs jobs;
  GameObject* root = CopyTree(original, scene, remap, jobs);
  root->name = original->name + "(Clone)";
  for (auto& [from, copy] : jobs) {
    ComponentTypes::RemapFields(*copy, remap);
    copy->RemapRefs(remap);
  }
  return root;  // still held inactive; the caller places it and lets it wake
}

GameObject* Engine::CopyTree(const GameObject* original, Scene* scene, RefRemap& remap, CloneJobs& jobs) {

  // Copies one object and its subtree; the root copy is held inactive until the remap is done.
  std::function<GameObject*(const GameObject*, Transform*)> copyTree = [&](const GameObject* src,
                                                                           Transform* under) -> GameObject* {
    // The transform's own clone, so a UI rectangle copies as one.
    std::unique_ptr<Transform> transform(static_cast<Transform*>(src->m_Transform->Clone().release()));
    auto* copy = GameObject::Create(src->name, scene, std::move(transform));
    if (under == nullptr) {
      // Holding the root back is enough for the whole copy, because children take their state from
      // their parent. The flag is cleared by whoever finishes the copy: Instantiate or
      // RunAsyncSceneLoads.
      copy->m_Building = true;
      RefreshActive(copy);
    }
    copy->m_ActiveSelf = src->m_ActiveSelf;
    copy->m_Layer = src->m_Layer;
    copy->m_Tag = src->m_Tag;
    Transform* t = copy->m_Transform;
    t->m_LocalPosition = src->m_Transform->m_LocalPosition;
    t->m_LocalRotation = src->m_Transform->m_LocalRotation;
    t->m_LocalScale = src->m_Transform->m_LocalScale;
    t->MarkChanged();
    // False keeps the local values just copied instead of recomputing them from the world
    // position.
    if (under != nullptr) t->SetParent(under, false);
    remap.Add(src, copy);
    remap.Add(src->m_Transform, t);
    for (auto& c : src->m_Components) {
      // The transform was cloned and handed to Create above.
      if (c.get() == src->m_Transform) continue;
      std::unique_ptr<Component> clone = c->Clone();
      Component* raw = clone.get();
      // Set by hand, since the copy constructor leaves the object pointer null.
      clone->m_GameObject = copy;
      // Appended directly, without OnComponentAttached, so no Awake runs on a component whose
      // handles still point at the original.
      copy->m_Components.push_back(std::move(clone));
      remap.Add(c.get(), raw);
      jobs.emplace_back(c.get(), raw);
    }
    for (Transform* child : src->m_Transform->m_Children) copyTree(child->gameObject(), t);
    return copy;
  };
  return copyTree(original, nullptr);
}

GameObject* Engine::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays,
                                const Vector3* position, const Quaternion* rotation) {
  // With a parent the copy belongs to the parent's scene, otherwise to the active one.
  Scene* scene = parent != nullptr ? parent->gameObject()->scene() : activeScene();
  GameObject* copy = InstantiateTree(original, scene);
  if (copy == nullptr) return nullptr;
  // Still held inactive: Awake and OnEnable see the final place.
  if (parent != nullptr) copy->m_Transform->SetParent(parent, worldPositionStays);
  // A position needs a rotation with it, as both pointers are read here. They are applied after
  // the parent is set and so replace whatever place parenting gave.
  if (position != nullptr) copy->m_Transform->SetPositionAndRotation(*position, *rotation);
  copy->m_Building = false;
  RefreshActive(copy);
  return copy;
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  // The whole tree moves, even when the call names a child, since a child cannot live in another
  // scene than its parent.
  GameObject* go = object->m_Transform->root()->gameObject();
  Scene* target = persistentScene();
  if (go->m_Scene == target || go->m_Scene == nullptr || go->m_Scene->m_TemplateSpace) return;
  // Must run while m_Scene still names the old scene; MoveToScene overwrites it.
  go->m_Scene->RemoveRoot(go);
  MoveToScene(go, target);
  target->AddRoot(go);
}

void Engine::MoveToScene(GameObject* go, Scene* target) {
  if (go->m_Scene != target) {
    // Scenes own every object individually, not just roots, so ownership is handed over one by one
    // down the tree. Disown has to go through the old m_Scene before the next line changes it.
    target->Own(go->m_Scene->Disown(go));
    go->m_Scene = target;
  }
  for (Transform* child : go->m_Transform->m_Children) MoveToScene(child->gameObject(), target);
}

// ---------------------------------------------------------------------------------------------
// Scenes

Scene* Engine::CreateScene(std::string name) {
  m_Scenes.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), m_NextSceneHandle++)));
  Scene* scene = m_Scenes.back().get();
  if (m_ActiveScene == nullptr) m_ActiveScene = scene;
  return scene;
}

Scene* Engine::activeScene() {
  // Creates a scene on demand, so callers such as Instantiate get a usable one even before any
  // load.
  if (m_ActiveScene == nullptr) m_ActiveScene = CreateScene("Untitled");
  return m_ActiveScene;
}

// Accepts scenes listed in m_Scenes. Null, the persistent scene and asynchronous loads that have
// not joined yet return false.
bool Engine::SetActiveScene(Scene* scene) {
  for (auto& s : m_Scenes)
    if (s.get() == scene) {
      m_ActiveScene = scene;
      return true;
    }
  return false;
}

Scene* Engine::persistentScene() {
  // Kept outside m_Scenes, so a Single load, which unloads everything listed there, passes it by.
  if (!m_PersistentScene) {
    m_PersistentScene.reset(new Scene("DontDestroyOnLoad", m_NextSceneHandle++));
    m_PersistentScene->m_Persistent = true;
  }
  return m_PersistentScene.get();
}

void Engine::RegisterSceneBuilder(std::string name, SceneManager::Builder builder) {
  m_SceneBuilders[std::move(name)] = std::move(builder);
}

// Merely queues: the load happens near the end of the step, and an unregistered name is reported
// then.
void Engine::LoadScene(std::string name, LoadSceneMode mode) { m_PendingLoads.emplace_back(std::move(name), mode); }

void Engine::UnloadScene(Scene* scene) {
  for (GameObject* root : scene->GetRootGameObjects())
    if (root->IsAlive()) DestroyTree(root);
  scene->m_Loaded = false;
  auto it = std::find_if(m_Scenes.begin(), m_Scenes.end(), [scene](const auto& s) { return s.get() == scene; });
  if (it != m_Scenes.end()) {
    // The scene is parked rather than freed, so the pointer passed to the unload event below is
    // still valid.
    m_DeadScenes.push_back(std::move(*it));
    m_Scenes.erase(it);
  }
  if (m_ActiveScene == scene) m_ActiveScene = m_Scenes.empty() ? nullptr : m_Scenes.front().get();
  m_SceneUnloaded.Invoke(scene);
}

void Engine::RunSceneLoads() {
  if (m_PendingLoads.empty()) return;
  std::vector<std::pair<std::string, LoadSceneMode>> loads;
  // Loads requested from a builder or event handler land in the emptied queue and run in the next
  // step.
  loads.swap(m_PendingLoads);
  for (auto& [name, mode] : loads) {
    auto it = m_SceneBuilders.find(name);
    if (it == m_SceneBuilders.end()) {
      Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
      // The name is checked before anything is unloaded, so a bad name leaves the present scenes
      // as they are.
      continue;
    }
    if (mode == LoadSceneMode::Single) {
      std::vector<Scene*> old;
      // Pointers are copied first because UnloadScene erases from m_Scenes.
      for (auto& s : m_Scenes) old.push_back(s.get());
      for (Scene* s : old) UnloadScene(s);
    }
    Scene* scene = CreateScene(name);
    if (mode == LoadSceneMode::Single) {
      // Set explicitly: a callback during unloading may already have made another scene active,
      // and CreateScene fills the slot just when it is empty.
      m_ActiveScene = scene;
      m_Time.timeSinceLevelLoad = 0;
    }
    // A copy, so that a builder that registers its own name again does not replace the function
    // being run.
    SceneManager::Builder builder = it->second;
    try {
      builder(*scene);
    } catch (const std::exception& e) {
      ReportException("SceneBuilder on \"" + name + "\"", e.what());
    }
    // Also raised after a builder threw: whatever it had built stays in the scene.
    m_SceneLoaded.Invoke(scene, mode);
  }
  FreeGraveyard();
}

// What one load carries from step to step. All roots share a single remap and job list, so handles
// between roots can be resolved at the end. The scene is owned here until it joins m_Scenes.
struct Engine::AsyncSceneLoad {
  std::shared_ptr<SceneLoadOperation> op;
  std::shared_ptr<const SceneAsset> asset;
  std::unique_ptr<Scene> scene;
  RefRemap remap;
  CloneJobs jobs;
  std::vector<Ref<GameObject>> roots;
  std::size_t next = 0;
  int built = 0;
};

std::shared_ptr<SceneLoadOperation> Engine::LoadSceneAsync(std::string name,
                                                           std::shared_ptr<const SceneAsset> asset) {
  if (asset == nullptr) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded because its asset is null");
    return nullptr;
  }
  auto load = std::make_unique<AsyncSceneLoad>();
  load->op = std::make_shared<SceneLoadOperation>();
  load->asset = std::move(asset);
  // Not listed in m_Scenes yet, so object searches and application events pass over it while it is
  // being built.
  load->scene.reset(new Scene(std::move(name), m_NextSceneHandle++));
  std::shared_ptr<SceneLoadOperation> op = load->op;
  m_AsyncLoads.push_back(std::move(load));
  return op;
}

std::shared_ptr<AsyncOperation> Engine::UnloadSceneAsync(Scene* scene) {
  const bool listed =
      std::any_of(m_Scenes.begin(), m_Scenes.end(), [scene](const auto& s) { return s.get() == scene; });
  if (scene == nullptr || !listed) {
    Debug::LogError("Unloading a scene that is not loaded");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  m_AsyncUnloads.emplace_back(op, scene);
  return op;
}

void Engine::RunAsyncSceneLoads() {
  if (!m_AsyncUnloads.empty()) {
    std::vector<std::pair<std::shared_ptr<AsyncOperation>, Scene*>> unloads;
    unloads.swap(m_AsyncUnloads);
    for (auto& [op, scene] : unloads) {
      // Checked again, because a Single load or an earlier request may have unloaded the scene
      // since. The operation completes either way, so nobody waits on it forever.
      if (std::any_of(m_Scenes.begin(), m_Scenes.end(), [scene](const auto& s) { return s.get() == scene; }))
        UnloadScene(scene);
      op->Complete();
    }
    FreeGraveyard();
  }
  // Loads asked for inside a callback below start in the next step.
  const std::size_t count = m_AsyncLoads.size();
  for (std::size_t i = 0; i < count && i < m_AsyncLoads.size();) {
    AsyncSceneLoad& load = *m_AsyncLoads[i];
    const auto& originals = load.asset->roots();
    if (load.next >= originals.size()) {
      // The step after the last root: handles are remapped across roots, then the scene joins and wakes.
      for (auto& [from, copy] : load.jobs) {
        ComponentTypes::RemapFields(*copy, load.remap);
        copy->RemapRefs(load.remap);
      }
      Scene* scene = load.scene.get();
      m_Scenes.push_back(std::move(load.scene));
      // Everything needed later is moved out of the entry, because the erase below destroys it and
      // load would then refer to freed memory.
      std::vector<Ref<GameObject>> roots = std::move(load.roots);
      std::shared_ptr<SceneLoadOperation> op = std::move(load.op);
      op->m_Scene = scene;
      m_AsyncLoads.erase(m_AsyncLoads.begin() + static_cast<std::ptrdiff_t>(i));
      for (Ref<GameObject>& ref : roots)
        if (GameObject* root = ref.Get()) {
          root->m_Building = false;
          RefreshActive(root);
        }
      m_SceneLoaded.Invoke(scene, LoadSceneMode::Additive);
      op->Complete();
      // The index stays put: the erase moved the following load into this place.
      continue;
    }
    const int budget = SceneManager::objectsPerFrame;
    int thisStep = 0;
    while (load.next < originals.size()) {
      const int size = load.asset->rootSizes()[load.next];
      // A root is not split, and the first one of a step is taken whatever its size. With a budget
      // of 50 and sizes 30, 30 and 80, the steps build 30, 30 and 80.
      if (thisStep > 0 && thisStep + size > budget) break;
      const GameObject* original = originals[load.next].Get();
      // An original destroyed meanwhile is skipped, yet its size still counts, so the progress
      // reaches its end.
      if (original != nullptr) load.roots.emplace_back(CopyTree(original, load.scene.get(), load.remap, load.jobs));
      thisStep += size;
      load.built += size;
      ++load.next;
    }
    const int total = load.asset->objectCount();
    // Building covers the first 0.9: 100 of 200 objects report 0.45. Complete() sets 1 after the
    // scene has woken.
    load.op->SetProgress(total > 0 ? static_cast<float>(load.built) / static_cast<float>(total) * 0.9f : 0.9f);
    ++i;
  }
}

// Visits objects in pre-order, listed scenes first and the persistent one last, and skips
// everything below an inactive object. A visitor that returns true ends the walk. It runs over the
// live lists, so a visitor must not create, destroy or move objects.
void Engine::VisitActiveObjects(const std::function<bool(GameObject*)>& visit) const {
  std::function<bool(GameObject*)> walk = [&](GameObject* go) -> bool {
    if (!go->m_ActiveInHierarchy) return false;
    if (visit(go)) return true;
    for (Transform* child : go->m_Transform->m_Children)
      if (walk(child->gameObject())) return true;
    return false;
  };
  auto walkScene = [&](const Scene* scene) {
    for (GameObject* root : scene->m_Roots)
      if (walk(root)) return true;
    return false;
  };
  for (auto& scene : m_Scenes)
    if (walkScene(scene.get())) return;
  if (m_PersistentScene) walkScene(m_PersistentScene.get());
}

// ---------------------------------------------------------------------------------------------
// Application events

namespace {
// Gathers handles first, so that the callbacks run from them are free to change the hierarchy.
std::vector<Ref<Behaviour>> ActiveBehaviours(const Engine& engine) {
  std::vector<Ref<Behaviour>> out;
  engine.VisitActiveObjects([&](GameObject* go) {
    for (auto& c : go->components())
      if (Behaviour* b = AsBehaviour(c.get()); b != nullptr && b->isActiveAndEnabled()) out.emplace_back(b);
    return false;
  });
  return out;
}
}  // namespace

void Engine::SetFocus(bool focus) {
  // Stored before the callbacks, so that they already read the new state.
  m_App.isFocused = focus;
  for (auto& ref : ActiveBehaviours(*this))
    if (Behaviour* b = ref.Get()) Guard("OnApplicationFocus", b, [b, focus] { b->OnApplicationFocus(focus); });
}

void Engine::SetPaused(bool paused) {
  m_App.isPaused = paused;
  for (auto& ref : ActiveBehaviours(*this))
    if (Behaviour* b = ref.Get()) Guard("OnApplicationPause", b, [b, paused] { b->OnApplicationPause(paused); });
  try {
    m_PauseChanged.Invoke(paused);
  } catch (const std::exception& e) {
    ReportException("Application.pauseChanged", e.what());
  }
}

void Engine::Shutdown() {
  if (m_ShutDown) return;
  // Set first, so that a quit handler that calls Shutdown again does not start a second round.
  m_ShutDown = true;
  for (auto& ref : ActiveBehaviours(*this))
    if (Behaviour* b = ref.Get()) Guard("OnApplicationQuit", b, [b] { b->OnApplicationQuit(); });
  try {
    m_Quitting.Invoke();
  } catch (const std::exception& e) {
    ReportException("Application.quitting", e.what());
  }
  // After the quit callbacks and handlers, so that the preferences they write are saved too.
  m_Preferences->Save();
  std::vector<Scene*> scenes;
  for (auto& s : m_Scenes) scenes.push_back(s.get());
  for (Scene* s : scenes) UnloadScene(s);
  // Scenes still being built never joined: their objects go without waking.
  for (auto& load : m_AsyncLoads) {
    for (Ref<GameObject>& ref : load->roots)
      if (GameObject* root = ref.Get()) DestroyTree(root);
    // Moved along with the dead scenes, so it outlives the objects just destroyed until
    // FreeGraveyard.
    m_DeadScenes.push_back(std::move(load->scene));
  }
  m_AsyncLoads.clear();
  m_AsyncUnloads.clear();
  if (m_PersistentScene)
    for (GameObject* root : m_PersistentScene->GetRootGameObjects())
      if (root->IsAlive()) DestroyTree(root);
  FreeGraveyard();
  Log::Flush();
}

// ---------------------------------------------------------------------------------------------
// Routines

RoutineRecord* Engine::FindRoutine(std::uint64_t id) const {
  if (id == 0) return nullptr;
  for (auto& r : m_Routines)
    if (r->id == id) return r.get();
  return nullptr;
}

// Finished records are purged, so an old id finds nothing and reads as not running.
bool Engine::IsRoutineRunning(std::uint64_t id) const {
  RoutineRecord* r = FindRoutine(id);
  return r != nullptr && !r->done;
}

Coroutine Engine::StartRoutine(Behaviour* owner, Routine routine) {
  if (!routine) return {};
  // The object has to be active, but the behaviour may be disabled. The refusal returns an empty
  // handle.
  if (owner == nullptr || !owner->IsAlive() || owner->gameObject() == nullptr ||
      !owner->gameObject()->activeInHierarchy()) {
    const std::string name = owner && owner->gameObject() ? owner->gameObject()->name : std::string();
    Debug::LogError("Coroutine couldn't be started because the game object \"" + name + "\" is inactive");
    return {};
  }
  auto rec = std::make_unique<RoutineRecord>();
  rec->id = m_NextRoutineId++;
  rec->handle = routine.Release();
  rec->owner = owner;
  // Type and object name are copied, so that a later exception can be reported without touching
  // the owner.
  rec->ownerType = std::string(owner->TypeName());
  rec->ownerName = owner->gameObject()->name;
  // Must be set before the first resume, since the waits inside the routine reach their record
  // through the promise.
  rec->handle.promise().record = rec.get();
  RoutineRecord* r = rec.get();
  m_Routines.push_back(std::move(rec));
  ++owner->m_RoutineCount;
  // The routine runs up to its first wait before the caller gets its handle, and may already have
  // finished by then.
  ResumeRoutine(r);
  return Coroutine(r->id);
}

void Engine::ResumeRoutine(RoutineRecord* r) {
  if (r->done || !r->handle) return;
  r->wait = detail::WaitKind::None;
  // While this is set, StopRoutine and StopRoutinesOf just mark the record done; destroying a
  // coroutine's frame from inside itself is undefined.
  r->running = true;
  r->handle.resume();
  r->running = false;
  if (r->handle.done()) {
    // Read before FinishRoutine, which destroys the frame and the promise with it.
    if (auto ex = r->handle.promise().exception) {
      const std::string context = r->ownerType + ".Routine on \"" + r->ownerName + "\"";
      try {
        std::rethrow_exception(ex);
      } catch (const std::exception& e) {
        ReportException(context, e.what());
      } catch (...) {
        ReportException(context, "unknown exception");
      }
    }
    FinishRoutine(r);
  } else if (r->done) {
    // Stopped while it ran: its frame can go now that it is suspended.
    r->handle.destroy();
    r->handle = {};
  }
}

void Engine::FinishRoutine(RoutineRecord* r) {
  if (r->done) return;
  r->done = true;
  if (r->handle) {
    r->handle.destroy();
    r->handle = {};
  }
  if (r->owner != nullptr && r->owner->m_RoutineCount > 0) --r->owner->m_RoutineCount;
  // A parent waiting on this routine goes on at once instead of in the next frame. The checks make
  // sure it has not been stopped and still waits for this very child.
  if (RoutineRecord* parent = FindRoutine(r->parent);
      parent != nullptr && !parent->done && parent->wait == detail::WaitKind::Routine && parent->child == r->id) {
    ResumeRoutine(parent);
  }
}

void Engine::StopRoutine(Behaviour* owner, Coroutine routine) {
  RoutineRecord* r = FindRoutine(routine.Id());
  // A routine can be stopped just by the behaviour that started it; other handles are ignored.
  if (r == nullptr || r->done || r->owner != owner) return;
  r->done = true;
  if (owner->m_RoutineCount > 0) --owner->m_RoutineCount;
  if (!r->running && r->handle) {
    r->handle.destroy();
    r->handle = {};
  }
}

void Engine::StopRoutinesOf(Behaviour* owner) {
  // The count spares the search for behaviours without routines, as this is called for each one
  // that is deactivated or destroyed.
  if (owner->m_RoutineCount == 0) return;
  for (auto& r : m_Routines) {
    if (r->owner != owner || r->done) continue;
    r->done = true;
    if (!r->running && r->handle) {
      r->handle.destroy();
      r->handle = {};
    }
  }
  owner->m_RoutineCount = 0;
}

void Engine::PurgeRoutines() {
  // A running record stays even when stopped, because ResumeRoutine still reads it after the
  // routine suspends.
  std::erase_if(m_Routines, [](const auto& r) { return r->done && !r->running && !r->handle; });
}

detail::WaitAwaiter Engine::BeginWait(RoutineRecord* r, detail::WaitKind kind, double seconds,
                                      std::function<bool()> pred) {
  r->wait = kind;
  // RunRoutines wants an older frame than the current one, so a wait lasts at least until the next
  // step, even with 0 seconds.
  r->waitFrame = m_Time.frameCount;
  r->waitSeconds = seconds;
  // The start is taken from the clock that RunRoutines later compares with: a Realtime wait goes
  // on while timeScale is 0, and a Seconds wait does not.
  r->waitStart = kind == detail::WaitKind::Realtime ? m_Time.realtimeSinceStartup : m_Time.time;
  r->predicate = std::move(pred);
  return {r, false};
}

detail::WaitAwaiter Engine::BeginWaitAsync(RoutineRecord* r, AsyncOperation* op) {
  // No wait is recorded for a null or finished operation; RunRoutines would not pick up a record
  // whose wait is None.
  if (op == nullptr || op->isDone()) return {r, true};
  r->wait = detail::WaitKind::Async;
  r->waitFrame = m_Time.frameCount;
  r->async = op;
  return {r, false};
}

detail::WaitAwaiter Engine::BeginWaitRoutine(RoutineRecord* r, Routine child) {
  // The child starts at once under the same owner, so stopping the owner's routines ends both. If
  // it finishes before its first wait, the parent need not wait.
  Coroutine c = StartRoutine(r->owner, std::move(child));
  return BeginWaitCoroutine(r, c);
}

detail::WaitAwaiter Engine::BeginWaitCoroutine(RoutineRecord* r, Coroutine child) {
  RoutineRecord* c = FindRoutine(child.Id());
  if (c == nullptr || c->done) return {r, true};
  r->wait = detail::WaitKind::Routine;
  r->waitFrame = m_Time.frameCount;
  // Linked in both directions: the child finds its parent by id when it finishes, and the parent's
  // child id confirms that it is still waiting for this one.
  r->child = c->id;
  c->parent = r->id;
  return {r, false};
}

void Engine::RunRoutines(bool endOfFrame) {
  if (m_Routines.empty()) return;
  // Collected first, since a resumed routine may start others and grow m_Routines. The records are
  // held by pointer, so the ones gathered here do not move.
  std::vector<RoutineRecord*> due;
  for (auto& up : m_Routines) {
    RoutineRecord* r = up.get();
    if (r->done || r->running) continue;
    if (endOfFrame) {
      if (r->wait == detail::WaitKind::EndOfFrame) due.push_back(r);
    } else if (r->wait != detail::WaitKind::EndOfFrame && r->wait != detail::WaitKind::Routine &&
               r->wait != detail::WaitKind::None && r->waitFrame < m_Time.frameCount) {
      due.push_back(r);
    }
  }
  for (RoutineRecord* r : due) {
    // A routine resumed earlier in this pass may have stopped this one.
    if (r->done || r->running) continue;
    bool ready = true;
    try {
      switch (r->wait) {
        // Checked once per step, so waits end on the first step at or past the time: 0.1 seconds
        // with steps of 0.04 ends on the third, at 0.12.
        case detail::WaitKind::Seconds: ready = m_Time.time - r->waitStart >= r->waitSeconds; break;
        case detail::WaitKind::Realtime: ready = m_Time.realtimeSinceStartup - r->waitStart >= r->waitSeconds; break;
        case detail::WaitKind::Until: ready = r->predicate && r->predicate(); break;
        case detail::WaitKind::While: ready = !(r->predicate && r->predicate()); break;
        case detail::WaitKind::Async: ready = r->async == nullptr || r->async->isDone(); break;
        default: break;
      }
    } catch (const std::exception& e) {
      ReportException(r->ownerType + ".Routine on \"" + r->ownerName + "\"", e.what());
      // A throwing predicate ends its routine, and a parent waiting on it is resumed.
      FinishRoutine(r);
      continue;
    }
    if (ready) ResumeRoutine(r);
  }
  PurgeRoutines();
}

// ---------------------------------------------------------------------------------------------
// Free functions and facades that forward to the current engine

namespace detail {
WaitAwaiter BeginWait(RoutineRecord* record, WaitKind kind, double seconds, std::function<bool()> predicate) {
  return Engine::Current()->BeginWait(record, kind, seconds, std::move(predicate));
}
WaitAwaiter BeginWaitAsync(RoutineRecord* record, AsyncOperation* op) {
  return Engine::Current()->BeginWaitAsync(record, op);
}
WaitAwaiter BeginWaitRoutine(RoutineRecord* record, Routine child) {
  return Engine::Current()->BeginWaitRoutine(record, std::move(child));
}
WaitAwaiter BeginWaitCoroutine(RoutineRecord* record, Coroutine child) {
  return Engine::Current()->BeginWaitCoroutine(record, child);
}
}  // namespace detail

bool Coroutine::IsRunning() const {
  Engine* e = Engine::Current();
  return e != nullptr && e->IsRoutineRunning(m_Id);
}

void AsyncOperation::Complete() {
  // Completing twice is harmless: the event is raised once, after the flag and progress are set,
  // so handlers see a finished operation.
  if (m_Done) return;
  m_Done = true;
  m_Progress = 1;
  completed.Invoke(this);
}

Coroutine Behaviour::StartCoroutine(Routine routine) { return Engine::Current()->StartRoutine(this, std::move(routine)); }
void Behaviour::StopCoroutine(Coroutine routine) { Engine::Current()->StopRoutine(this, routine); }
void Behaviour::StopAllCoroutines() { Engine::Current()->StopRoutinesOf(this); }

void Destroy(Object* object, float delay) {
  // Without a current engine the request is dropped, whereas Instantiate and the searches below
  // need one.
  if (Engine* e = Engine::Current()) e->Destroy(object, delay);
}
void DestroyImmediate(Object* object) {
  if (Engine* e = Engine::Current()) e->DestroyImmediate(object);
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  return Engine::Current()->Instantiate(original, parent, worldPositionStays, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  return Engine::Current()->Instantiate(original, parent, false, &position, &rotation);
}

Component* InstantiateComponent(const Component* original, Transform* parent) {
  if (original == nullptr || original->gameObject() == nullptr) return nullptr;
  const GameObject* src = original->gameObject();
  const auto& comps = src->components();
  // CopyTree creates the transform with the object and appends the rest in order, so the index
  // carries over while the source's transform is its first component. The bound test below covers
  // a copy whose callbacks removed components.
  const auto index = static_cast<std::size_t>(
      std::find_if(comps.begin(), comps.end(), [original](const auto& c) { return c.get() == original; }) -
      comps.begin());
  GameObject* copy = Instantiate(src, parent, false);
  if (copy == nullptr || index >= copy->components().size()) return nullptr;
  return copy->components()[index].get();
}

void DontDestroyOnLoad(GameObject* object) {
  if (object != nullptr) Engine::Current()->DontDestroyOnLoad(object);
}

Component* FindObjectOfType(const TypeInfo& type) {
  Component* found = nullptr;
  Engine::Current()->VisitActiveObjects([&](GameObject* go) {
    // Stops at the first match in visiting order. Just the object has to be active; a disabled
    // behaviour on it is found too.
    found = go->GetComponent(type);
    return found != nullptr;
  });
  return found;
}

// The result holds raw pointers, valid until the engine frees destroyed objects, so keep handles
// for anything stored beyond the step.
std::vector<Component*> FindObjectsOfType(const TypeInfo& type) {
  std::vector<Component*> out;
  Engine::Current()->VisitActiveObjects([&](GameObject* go) {
    for (auto& c : go->components())
      if (c->GetType().IsA(type)) out.push_back(c.get());
    return false;
  });
  return out;
}

}  // namespace engine
