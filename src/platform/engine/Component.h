#pragma once
// Components and behaviours: what lives on a scene object, and the per-frame callbacks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefRemap.h"
#include "platform/engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Engine;

namespace detail {
enum PhaseBit : std::uint32_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kGuiPass = 8 };
}  // namespace detail

class Component : public Object {
 public:
  Component() = default;
  // A clone copies the fields, never the engine's bookkeeping.
  Component(const Component& other) : Object(other) {}

  static const TypeInfo& StaticType();
  const TypeInfo& GetType() const override { return StaticType(); }

  GameObject* gameObject() const { return m_GameObject; }
  Transform* transform() const;

  template <class T>
  T* GetComponent() const;

  virtual std::unique_ptr<Component> Clone() const = 0;
  // Components holding handles into their own subtree override this to follow copies.
  virtual void RemapRefs(const RefRemap&) {}
  virtual std::uint32_t PhaseMask() const { return 0; }

 protected:
  // Non-virtual stand-ins so that the phase detection below can name these on every component.
  void FixedUpdate() {}
  void Update() {}
  void LateUpdate() {}
  void OnGuiPass() {}

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* m_GameObject = nullptr;
  bool m_Awoken = false;
  bool m_Destroying = false;
};

class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& other) : Component(other), m_Enabled(other.m_Enabled) {}

  static const TypeInfo& StaticType();
  const TypeInfo& GetType() const override { return StaticType(); }

  bool enabled() const { return m_Enabled; }
  void SetEnabled(bool value);
  // Enabled, on an object active in the hierarchy.
  bool isActiveAndEnabled() const { return m_ActiveAndEnabled; }

  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(Coroutine routine);
  void StopAllCoroutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationQuit() {}
  // The end of the Render phase: immediate-mode GUI calls (engine::Gui) are recorded here.
  virtual void OnGuiPass() {}

 private:
  friend class GameObject;
  friend class Engine;
  friend class Component;
  bool m_Enabled = true;
  bool m_ActiveAndEnabled = false;
  bool m_Started = false;
  bool m_StartQueued = false;
  std::uint32_t m_EnableSerial = 0;
  int m_RoutineCount = 0;
};

namespace detail {
template <class Ptr>
constexpr bool Overrides() {
  return !std::is_same_v<Ptr, void (Component::*)()> && !std::is_same_v<Ptr, void (Behaviour::*)()>;
}
}  // namespace detail

// One serialized field of a component type: how a template value is read into it and, when it holds
// handles, how a copy's handles are moved onto the copy.
struct ComponentField {
  std::string name;
  std::function<std::string(Component&, const nlohmann::json&, FieldContext&)> read;
  std::function<void(Component&, const RefRemap&)> remap;  // empty when the field holds no handles
};

template <class T>
class ComponentTypeBuilder;

// Component creation by type name, for templates and script bindings, with each type's field table.
class ComponentTypes {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  template <class T>
  static ComponentTypeBuilder<T> Register(std::string_view name = T::StaticType().name) {
    Add(name, &T::StaticType(), [] { return std::make_unique<T>(); });
    return ComponentTypeBuilder<T>();
  }
  static void Add(std::string_view name, const TypeInfo* type, Factory factory);
  static const TypeInfo* Find(std::string_view name);
  static std::unique_ptr<Component> Create(std::string_view name);
  // The first name the type was registered under, else its class name.
  static std::string_view NameOf(const TypeInfo& type);

  // Fields are looked up along the is-a chain, so a subclass reads its bases' fields too.
  static void AddField(const TypeInfo& type, ComponentField field);
  static const ComponentField* FindField(const TypeInfo& type, std::string_view name);
  static std::vector<const ComponentField*> Fields(const TypeInfo& type);
  // Moves every registered handle field of a fresh copy onto the copied subtree.
  static void RemapFields(Component& component, const RefRemap& remap);
};

template <class T>
class ComponentTypeBuilder {
 public:
  // Field("m_Name", &T::m_Name): the template key and the member it fills.
  template <class F, class Owner>
    requires std::is_base_of_v<Owner, T>
  ComponentTypeBuilder& Field(std::string name, F Owner::*member) {
    ComponentField field;
    field.name = std::move(name);
    field.read = [member](Component& c, const nlohmann::json& value, FieldContext& ctx) -> std::string {
      F parsed{};
      std::string error = FieldCodec<F>::Read(value, ctx, parsed);
      if (error.empty()) static_cast<T&>(c).*member = std::move(parsed);
      return error;
    };
    if constexpr (FieldCodec<F>::kHasRefs) {
      field.remap = [member](Component& c, const RefRemap& remap) {
        FieldCodec<F>::Remap(static_cast<T&>(c).*member, remap);
      };
    }
    ComponentTypes::AddField(T::StaticType(), std::move(field));
    return *this;
  }
};

}  // namespace engine

// Declares a component class: its type name and is-a chain, its clone (the copy constructor), and the
// per-frame phases it overrides; phases a class does not override are never dispatched to it.
#define ENGINE_COMPONENT(Class, Base)                                                                  \
 public:                                                                                               \
  using Super = Base;                                                                                  \
  static const ::engine::TypeInfo& StaticType() {                                                     \
    static const ::engine::TypeInfo info{#Class, &Base::StaticType()};                                \
    return info;                                                                                       \
  }                                                                                                    \
  const ::engine::TypeInfo& GetType() const override { return StaticType(); }                         \
  std::unique_ptr<::engine::Component> Clone() const override { return std::make_unique<Class>(*this); } \
  std::uint32_t PhaseMask() const override {                                                           \
    return (::engine::detail::Overrides<decltype(&Class::FixedUpdate)>() ? ::engine::detail::kFixedUpdate : 0u) | \
           (::engine::detail::Overrides<decltype(&Class::Update)>() ? ::engine::detail::kUpdate : 0u) |           \
           (::engine::detail::Overrides<decltype(&Class::LateUpdate)>() ? ::engine::detail::kLateUpdate : 0u) |   \
           (::engine::detail::Overrides<decltype(&Class::OnGuiPass)>() ? ::engine::detail::kGuiPass : 0u);        \
  }                                                                                                    \
                                                                                                       \
 public:
