#pragma once
// Shared variables: named values a tree's tasks share. A task field holds a Shared<T> handle that shares
// ownership of its variable: fields bound to one tree variable see one value, an unbound field owns a
// private variable. Handles are never null.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/bt/Value.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"

namespace bt {

class SharedVariable {
 public:
  virtual ~SharedVariable() = default;

  const std::string& Name() const { return m_Name; }
  // True for a tree variable (bound by name), false for a field's private one.
  bool IsShared() const { return m_Shared; }
  virtual std::type_index ValueType() const = 0;
  virtual Value GetValue() const = 0;
  // False (and unchanged) when the value is of another type.
  virtual bool SetValue(const Value& value) = 0;
  virtual std::shared_ptr<SharedVariable> Clone() const = 0;

  void SetIdentity(std::string name, bool shared) {
    m_Name = std::move(name);
    m_Shared = shared;
  }

 private:
  std::string m_Name;
  bool m_Shared = false;
};

template <class T>
class Variable final : public SharedVariable {
 public:
  Variable() = default;
  explicit Variable(T v) : value(std::move(v)) {}

  std::type_index ValueType() const override { return typeid(T); }
  Value GetValue() const override { return Value(value); }
  bool SetValue(const Value& v) override {
    const T* p = v.Get<T>();
    if (p == nullptr) return false;
    value = *p;
    return true;
  }
  std::shared_ptr<SharedVariable> Clone() const override { return std::make_shared<Variable<T>>(*this); }

  T value{};
};

template <class T>
class Shared {
 public:
  using ValueType = T;

  Shared() : m_Var(std::make_shared<Variable<T>>()) {}
  Shared(T value) : m_Var(std::make_shared<Variable<T>>(std::move(value))) {}  // NOLINT: a default value
  explicit Shared(std::shared_ptr<Variable<T>> variable)
      : m_Var(variable ? std::move(variable) : std::make_shared<Variable<T>>()) {}

  const T& Get() const { return m_Var->value; }
  void Set(T value) { m_Var->value = std::move(value); }
  const std::string& Name() const { return m_Var->Name(); }
  bool IsShared() const { return m_Var->IsShared(); }
  Variable<T>& variable() const { return *m_Var; }
  const std::shared_ptr<Variable<T>>& Ptr() const { return m_Var; }

 private:
  std::shared_ptr<Variable<T>> m_Var;
};

using SharedBool = Shared<bool>;
using SharedInt = Shared<int>;
using SharedFloat = Shared<float>;
using SharedString = Shared<std::string>;
using SharedVector3 = Shared<engine::Vector3>;
using SharedQuaternion = Shared<engine::Quaternion>;
using SharedColor = Shared<engine::Color>;
using SharedSceneObject = Shared<engine::Ref<engine::GameObject>>;
using SharedTransform = Shared<engine::Ref<engine::Transform>>;

// A variable with a name of its own, for parameter lists a task hands on (the script task's Variables).
struct NamedVariable {
  std::string name;
  std::shared_ptr<SharedVariable> variable;
};

// The types a tree asset can declare, by the name used in assets ("Float", "SceneObject", ...).
struct VariableType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::shared_ptr<SharedVariable>()> make;
  // Reads an asset value into the variable; false when the value has the wrong kind.
  std::function<bool(const nlohmann::json&, SharedVariable&)> parse;
  // For the task reference: how an asset writes a value, and a variable's value as an asset writes it.
  std::string form;
  std::function<std::string(const SharedVariable&)> write;
};

class VariableTypes {
 public:
  // A name already taken by another value type is refused with an error naming both (false); the same
  // type again replaces its entry.
  template <class T>
  static bool Register(std::string name, std::function<bool(const nlohmann::json&, T&)> parse, std::string form = {},
                       std::function<std::string(const T&)> write = nullptr) {
    VariableType type;
    type.name = std::move(name);
    type.type = typeid(T);
    type.make = [] { return std::make_shared<Variable<T>>(); };
    type.parse = [parse = std::move(parse)](const nlohmann::json& j, SharedVariable& var) {
      return parse(j, static_cast<Variable<T>&>(var).value);
    };
    type.form = std::move(form);
    if (write)
      type.write = [write = std::move(write)](const SharedVariable& var) {
        return write(static_cast<const Variable<T>&>(var).value);
      };
    return Add(std::move(type));
  }
  static const VariableType* Find(std::string_view name);
  static const VariableType* Find(std::type_index type);
  template <class T>
  static const VariableType* Of() {
    return Find(std::type_index(typeid(T)));
  }
  // By name.
  static std::vector<const VariableType*> All();
  // Bool, Int, Float, String, Vector3, Quaternion, Color, SceneObject, Transform.
  static void RegisterStandard();

 private:
  static bool Add(VariableType type);
};

}  // namespace bt
