#pragma once
// A procedure: one state of the framework's procedure machine. The machine calls OnInit once, then OnEnter,
// OnUpdate once per framework update from the update after the enter, OnLeave and finally OnDestroy.
#include <optional>
#include <string>
#include <string_view>

#include "platform/framework/ProcedureTypes.h"
#include "platform/framework/Variable.h"

namespace framework {

class ProcedureState;

// The procedure machine as its states see it: the current state, changes and named data.
class ProcedureOwner {
 public:
  virtual ~ProcedureOwner() = default;

  virtual ProcedureState* CurrentState() const = 0;
  // Seconds of framework updates since the current state was entered.
  virtual float CurrentStateTime() const = 0;
  // Leaves the current state and enters the named one at once; an unknown name is logged and ignored.
  virtual void ChangeState(std::string_view typeName) = 0;
  template <class T>
  void ChangeState() {
    ChangeState(ProcedureTypes::NameOf<T>());
  }

  virtual void SetData(std::string_view name, Variable value) = 0;
  virtual std::optional<Variable> GetData(std::string_view name) const = 0;
  // The value when present and of type T.
  template <class T>
  std::optional<T> GetData(std::string_view name) const {
    std::optional<Variable> v = GetData(name);
    return v ? VariableAs<T>(*v) : std::nullopt;
  }
  virtual bool HasData(std::string_view name) const = 0;
  virtual bool RemoveData(std::string_view name) = 0;
};

class ProcedureState {
 public:
  virtual ~ProcedureState() = default;

  virtual void OnInit(ProcedureOwner& /*owner*/) {}
  virtual void OnEnter(ProcedureOwner& /*owner*/) {}
  virtual void OnUpdate(ProcedureOwner& /*owner*/, float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
  virtual void OnLeave(ProcedureOwner& /*owner*/, bool /*isShutdown*/) {}
  virtual void OnDestroy(ProcedureOwner& /*owner*/) {}

  // The name it was registered under.
  const std::string& TypeName() const { return m_TypeName; }

 protected:
  template <class T>
  void ChangeState(ProcedureOwner& owner) {
    owner.ChangeState<T>();
  }
  void ChangeState(ProcedureOwner& owner, std::string_view typeName) { owner.ChangeState(typeName); }

 private:
  friend class ProcedureComponent;
  std::string m_TypeName;
};

}  // namespace framework
