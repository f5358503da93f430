/*
 * Keeps the registered components in one shared state and drives them through updates and
 * shutdown. Update and Shutdown each sort a snapshot by the components' own order and look at each
 * reference again just before the call, so a component that an earlier one destroyed is skipped.
 * Component callbacks run inside Guarded, which logs an exception and lets the others continue. A
 * shutdown request is only stored; whoever runs the framework picks it up with TakeShutdownRequest
 * and acts on it.
 */
#include "platform/framework/FrameworkEntry.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/framework/Log.h"
#include "platform/framework/Timer.h"

namespace framework {
namespace {

struct EntryState {
  std::vector<engine::Ref<FrameworkComponent>> components;  // registration order
  std::int64_t updates = 0;
  int updating = 0;
  std::optional<ShutdownType> shutdownRequest;
};

// Built on the first call, so it does not depend on the initialisation order of other statics.
EntryState& State() {
  static EntryState state;
  return state;
}

void Guarded(const FrameworkComponent* component, const char* what, const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    const std::string context = std::string(component ? component->TypeName() : "Timer") + "." + what;
    engine::Log::WriteException(engine::ELogSource::Framework, e.what(), context);
  } catch (...) {
    const std::string context = std::string(component ? component->TypeName() : "Timer") + "." + what;
    engine::Log::WriteException(engine::ELogSource::Framework, "unknown exception", context);
  }
}

std::vector<FrameworkComponent*> Live() {
  std::vector<FrameworkComponent*> out;
  for (auto& ref : State().components)
    if (FrameworkComponent* c = ref.Get()) out.push_back(c);
  return out;
}

}  // namespace

FrameworkComponent* FrameworkEntry::GetComponent(const engine::TypeInfo& type) {
  for (auto& ref : State().components) {
    FrameworkComponent* c = ref.Get();
    // IsA also accepts derived types, while Register compares exact types. Two different
    // subclasses of one base can therefore both be registered, and asking for the base gives the
    // one registered first.
    if (c != nullptr && c->GetType().IsA(type)) return c;
  }
  return nullptr;
}

bool FrameworkEntry::Register(FrameworkComponent* component) {
  EntryState& s = State();
  // Must come first: the loop below dereferences each reference without testing it.
  std::erase_if(s.components, [](const auto& ref) { return !ref; });
  for (auto& ref : s.components) {
    if (&ref->GetType() == &component->GetType()) {
      const engine::GameObject* go = component->gameObject();
      Log::Error("Game Framework component type '{0}' is already exist; the one on '{1}' is not registered.",
                 component->TypeName(), go ? go->name : std::string());
      return false;
    }
  }
  s.components.emplace_back(component);
  component->m_Registered = true;
  // Lets a component that was shut down earlier and registers again receive OnShutdown once more.
  component->m_ShutDown = false;
  return true;
}

void FrameworkEntry::Unregister(FrameworkComponent* component) {
  // A component refused as a duplicate ends here: its OnShutdown does not run, and the registered
  // one of its type stays. The same goes for components destroyed after Shutdown.
  if (!component->m_Registered) return;
  component->m_Registered = false;
  if (!component->m_ShutDown) {
    // Set before the call, so that a Shutdown started from within OnShutdown does not call it a
    // second time.
    component->m_ShutDown = true;
    Guarded(component, "OnShutdown", [component] { component->OnShutdown(); });
  }
  std::erase_if(State().components, [component](const auto& ref) { return !ref || ref.Get() == component; });
}

std::int64_t FrameworkEntry::UpdateCount() { return State().updates; }

bool FrameworkEntry::isUpdating() { return State().updating > 0; }

void FrameworkEntry::Update(float elapseSeconds, float realElapseSeconds) {
  EntryState& s = State();
  ++s.updates;
  ++s.updating;
  std::vector<FrameworkComponent*> components = Live();
  // Stable, so components with equal order keep their registration order.
  std::stable_sort(components.begin(), components.end(),
                   [](const FrameworkComponent* a, const FrameworkComponent* b) {
                     return a->UpdateOrder() < b->UpdateOrder();
                   });
  // The raw pointers served only the sorting; the references notice when a component is destroyed
  // during the loop.
  std::vector<engine::Ref<FrameworkComponent>> refs(components.begin(), components.end());
  bool timersDone = false;
  auto runTimers = [&] {
    timersDone = true;
    Timer::Step(s.updates, elapseSeconds, realElapseSeconds);
  };
  for (auto& ref : refs) {
    FrameworkComponent* c = ref.Get();
    // The flag is read again because a callback may unregister a component or run Shutdown; those
    // affected get no further update.
    if (c == nullptr || !c->m_Registered) continue;
    // Timers step once per update, after the components of order 20 or less. With orders 0, 10, 30
    // and 100 they run just before the 30.
    if (!timersDone && c->UpdateOrder() > FrameworkComponent::kOrderTimers) runTimers();
    Guarded(c, "OnFrameworkUpdate", [&] { c->OnFrameworkUpdate(elapseSeconds, realElapseSeconds); });
  }
  // Reached with timers still due when no component above order 20 was updated, for example when
  // none is registered.
  if (!timersDone) runTimers();
  --s.updating;
}

void FrameworkEntry::Shutdown() {
  std::vector<FrameworkComponent*> components = Live();
  std::stable_sort(components.begin(), components.end(),
                   [](const FrameworkComponent* a, const FrameworkComponent* b) {
                     return a->ShutdownOrder() < b->ShutdownOrder();
                   });
  std::vector<engine::Ref<FrameworkComponent>> refs(components.begin(), components.end());
  for (auto& ref : refs) {
    FrameworkComponent* c = ref.Get();
    if (c == nullptr || c->m_ShutDown) continue;
    c->m_ShutDown = true;
    Guarded(c, "OnShutdown", [c] { c->OnShutdown(); });
  }
  // A separate pass, so all components still count as registered, and GetComponent still finds
  // them, while any OnShutdown runs.
  for (auto& ref : refs)
    if (FrameworkComponent* c = ref.Get()) c->m_Registered = false;
  State().components.clear();
  Timer::Clear();
  State().updates = 0;
  // A request belongs to the framework that made it.
  State().shutdownRequest.reset();
}

void FrameworkEntry::RequestShutdown(ShutdownType type) {
  static constexpr const char* kNames[] = {"None", "Restart", "Quit"};
  const int index = static_cast<int>(type);
  // Checked before kNames is indexed, since an enum can hold a value outside its named ones. The
  // valid indexes are 0 to 2.
  if (index < 0 || index > 2) {
    Log::Error("Shutdown type {0} is invalid; nothing is requested.", index);
    return;
  }
  Log::Info("Shutdown requested: {0}", kNames[index]);
  // A later request replaces one not yet taken.
  State().shutdownRequest = type;
}

std::optional<ShutdownType> FrameworkEntry::TakeShutdownRequest() {
  std::optional<ShutdownType> request = State().shutdownRequest;
  // Taking empties the slot, so a request is handed out once; PendingShutdown looks without
  // taking.
  State().shutdownRequest.reset();
  return request;
}

std::optional<ShutdownType> FrameworkEntry::PendingShutdown() { return State().shutdownRequest; }

}  // namespace framework
