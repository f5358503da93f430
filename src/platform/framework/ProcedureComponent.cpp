/*
 * Runs the procedures as a state machine driven by the framework update. The first update creates
 * the procedures from the configured names, calls OnInit on each and enters the entrance; later
 * updates pass time to the current one. Changes asked for through ProcedureOwner happen at once,
 * inside the caller's hook, as a Leave followed by an Enter. All hooks go through Machine::Hook,
 * and OnShutdown leaves the current procedure before destroying any.
 */
#include "platform/framework/ProcedureComponent.h"

#include <exception>
#include <functional>

#include "platform/engine/Log.h"
#include "platform/framework/FrameworkEntry.h"
#include "platform/framework/Log.h"

namespace framework {

// Holds the run-time state behind ProcedureComponent and is the owner each hook receives. It owns
// the procedures, so `current` is a plain pointer into that list.
class ProcedureComponent::Machine : public ProcedureOwner {
 public:
  struct Named {
    std::string name;
    std::unique_ptr<ProcedureState> state;
  };

  std::vector<Named> procedures;
  ProcedureState* current = nullptr;
  std::int64_t enteredAt = 0;
  float stateTime = 0;
  // std::less<> lets a string_view be looked up without building a string.
  std::map<std::string, Variable, std::less<>> data;
  bool started = false;
  bool leaving = false;
  bool shutDown = false;

  ProcedureState* Find(std::string_view name) const {
    for (const Named& n : procedures)
      if (n.name == name) return n.state.get();
    return nullptr;
  }

  // An exception from a hook is logged under "type.hook" and goes no further, so the transition
  // around it still completes: a throwing OnLeave does not stop the next state's OnEnter.
  void Hook(ProcedureState* state, const char* hook, const std::function<void()>& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      engine::Log::WriteException(engine::ELogSource::Framework, e.what(), state->TypeName() + "." + hook);
    } catch (...) {
      engine::Log::WriteException(engine::ELogSource::Framework, "unknown exception", state->TypeName() + "." + hook);
    }
  }

  void Enter(ProcedureState* state) {
    // Set before OnEnter runs, so a ChangeState from inside OnEnter leaves this state properly.
    current = state;
    enteredAt = FrameworkEntry::UpdateCount();
    stateTime = 0;
    Hook(state, "OnEnter", [&] { state->OnEnter(*this); });
  }

  void Leave(bool isShutdown) {
    ProcedureState* state = current;
    if (state == nullptr) return;
    // Makes ChangeState refuse while OnLeave runs; otherwise a change from there would leave the
    // same state again, without end.
    leaving = true;
    Hook(state, "OnLeave", [&] { state->OnLeave(*this, isShutdown); });
    leaving = false;
  }

  ProcedureState* CurrentState() const override { return current; }
  float CurrentStateTime() const override { return stateTime; }

  void ChangeState(std::string_view typeName) override {
    if (shutDown) return;
    ProcedureState* target = typeName.empty() ? nullptr : Find(typeName);
    if (target == nullptr) {
      Log::Error("Can not change state to '{0}' which is not exist.", typeName.empty() ? "(unregistered)" : typeName);
      return;
    }
    if (leaving) {
      Log::Error("Can not change state to '{0}' while leaving '{1}'.", typeName, current->TypeName());
      return;
    }
    // Naming the current state is allowed: it is left and entered afresh.
    Leave(false);
    Enter(target);
  }

  void SetData(std::string_view name, Variable value) override { data[std::string(name)] = std::move(value); }
  std::optional<Variable> GetData(std::string_view name) const override {
    auto it = data.find(name);
    if (it == data.end()) return std::nullopt;
    return it->second;
  }
  bool HasData(std::string_view name) const override { return data.contains(name); }
  bool RemoveData(std::string_view name) override {
    auto it = data.find(name);
    if (it == data.end()) return false;
    data.erase(it);
    return true;
  }
};

ProcedureComponent::ProcedureComponent() : m_Machine(std::make_unique<Machine>()) {}

// Only the configured names are copied; the copy gets a new machine and starts its own procedures.
ProcedureComponent::ProcedureComponent(const ProcedureComponent& other)
    : FrameworkComponent(other),
      m_AvailableProcedureTypeNames(other.m_AvailableProcedureTypeNames),
      m_EntranceProcedureTypeName(other.m_EntranceProcedureTypeName),
      m_Machine(std::make_unique<Machine>()) {}

ProcedureComponent::~ProcedureComponent() = default;

ProcedureState* ProcedureComponent::CurrentProcedure() const { return m_Machine->current; }
float ProcedureComponent::CurrentProcedureTime() const { return m_Machine->stateTime; }
bool ProcedureComponent::HasProcedure(std::string_view typeName) const { return m_Machine->Find(typeName) != nullptr; }
ProcedureState* ProcedureComponent::GetProcedure(std::string_view typeName) const { return m_Machine->Find(typeName); }
ProcedureOwner& ProcedureComponent::Owner() { return *m_Machine; }

void ProcedureComponent::OnFrameworkUpdate(float elapseSeconds, float realElapseSeconds) {
  Machine& m = *m_Machine;
  if (m.shutDown) return;
  if (!m.started) {
    // Set before the setup, so a failed setup is not retried. The names are read just this once;
    // changing them later has no effect.
    m.started = true;
    for (const std::string& name : m_AvailableProcedureTypeNames) {
      // A name listed twice yields one procedure.
      if (m.Find(name) != nullptr) continue;
      std::unique_ptr<ProcedureState> state = ProcedureTypes::Create(name);
      if (state == nullptr) {
        Log::Error("Can not find procedure type '{0}'.", name);
        continue;
      }
      state->m_TypeName = name;
      m.procedures.push_back({name, std::move(state)});
    }
    // A separate pass, so that every procedure exists before the first OnInit runs.
    for (Machine::Named& n : m.procedures) {
      ProcedureState* state = n.state.get();
      m.Hook(state, "OnInit", [&] { state->OnInit(m); });
    }
    ProcedureState* entrance = m.Find(m_EntranceProcedureTypeName);
    if (entrance == nullptr) {
      Log::Error("Entrance procedure '{0}' is invalid.", m_EntranceProcedureTypeName);
      return;
    }
    m.Enter(entrance);
    return;
  }
  ProcedureState* state = m.current;
  // Skips the update in which the state was entered: entered at count 10, it is first updated at
  // count 11. This also covers a change made earlier in the same update.
  if (state == nullptr || FrameworkEntry::UpdateCount() <= m.enteredAt) return;
  // Added before the hook, so the first OnUpdate already sees its own frame's time.
  m.stateTime += elapseSeconds;
  m.Hook(state, "OnUpdate", [&] { state->OnUpdate(m, elapseSeconds, realElapseSeconds); });
}

void ProcedureComponent::OnShutdown() {
  Machine& m = *m_Machine;
  if (m.shutDown) return;
  // Runs while the machine is still open, so OnLeave sees the current state and the data; the flag
  // set afterwards makes ChangeState do nothing during OnDestroy.
  m.Leave(true);
  m.current = nullptr;
  m.shutDown = true;
  for (Machine::Named& n : m.procedures) {
    ProcedureState* state = n.state.get();
    m.Hook(state, "OnDestroy", [&] { state->OnDestroy(m); });
  }
  // Cleared last, so OnDestroy can still read the data.
  m.data.clear();
}

void ProcedureComponent::RegisterType() {
  engine::ComponentTypes::Register<ProcedureComponent>("framework.ProcedureComponent")
      .Field("m_AvailableProcedureTypeNames", &ProcedureComponent::m_AvailableProcedureTypeNames)
      .Field("m_EntranceProcedureTypeName", &ProcedureComponent::m_EntranceProcedureTypeName);
}

}  // namespace framework
