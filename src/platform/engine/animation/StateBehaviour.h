#pragma once
// Scripts attached to controller states. An animator makes its own instances, at first use, from the fields the
// controller gives; the enter and exit calls are queued and delivered in the Animators phase, exit before enter.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/FieldCodec.h"

namespace engine {

class Animator;
struct AnimatorStateInfo;

class StateBehaviour {
 public:
  virtual ~StateBehaviour() = default;
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
  // There are no sub-machines, so this is never raised.
  virtual void OnStateMachineEnter(Animator& /*animator*/, int /*stateMachinePathHash*/) {}
};

struct StateBehaviourField {
  std::string name;
  std::function<std::string(StateBehaviour&, const nlohmann::json&, FieldContext&)> read;
};

struct StateBehaviourType {
  std::string name;
  std::function<std::unique_ptr<StateBehaviour>()> make;
  std::vector<StateBehaviourField> fields;

  const StateBehaviourField* FindField(std::string_view field) const;
};

template <class T>
class StateBehaviourTypeBuilder {
 public:
  explicit StateBehaviourTypeBuilder(StateBehaviourType& type) : m_Type(type) {}

  template <class F, class Owner>
    requires std::is_base_of_v<Owner, T>
  StateBehaviourTypeBuilder& Field(std::string name, F Owner::*member) {
    static_assert(!FieldCodec<F>::kHasRefs, "a controller is shared by many objects and holds no handles");
    StateBehaviourField field;
    field.name = std::move(name);
    field.read = [member](StateBehaviour& b, const nlohmann::json& value, FieldContext& ctx) -> std::string {
      F parsed{};
      std::string error = FieldCodec<F>::Read(value, ctx, parsed);
      if (error.empty()) static_cast<T&>(b).*member = std::move(parsed);
      return error;
    };
    for (StateBehaviourField& existing : m_Type.fields) {
      if (existing.name == field.name) {
        existing = std::move(field);
        return *this;
      }
    }
    m_Type.fields.push_back(std::move(field));
    return *this;
  }

 private:
  StateBehaviourType& m_Type;
};

// Behaviour types by the name controllers give them. Registering a name again replaces it.
class StateBehaviourTypes {
 public:
  template <class T>
  static StateBehaviourTypeBuilder<T> Register(std::string name) {
    static_assert(std::is_base_of_v<StateBehaviour, T>);
    return StateBehaviourTypeBuilder<T>(Add(std::move(name), [] { return std::make_unique<T>(); }));
  }
  static StateBehaviourType& Add(std::string name, std::function<std::unique_ptr<StateBehaviour>()> make);
  static const StateBehaviourType* Find(std::string_view name);
};

}  // namespace engine
