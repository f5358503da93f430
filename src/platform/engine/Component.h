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

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Engine;

// Maps handles into an original subtree onto their copies while instantiating.
class RefRemap {
 public:
  void Add(const Object* original, Object* copy) {
    m_Map[Ref<Object>(const_cast<Object*>(original)).Identity()] = copy;
  }
  template <class T>
  void operator()(Ref<T>& ref) const {
    auto it = m_Map.find(ref.Identity());
    if (it != m_Map.end()) ref = Ref<T>(static_cast<T*>(it->second));
  }
  template <class T>
  T* Map(T* original) const {
    if (original == nullptr) return nullptr;
    auto it = m_Map.find(Ref<Object>(original).Identity());
    return it == m_Map.end() ? original : static_cast<T*>(it->second);
  }

 private:
  std::unordered_map<std::uint64_t, Object*> m_Map;
};

namespace detail {
enum PhaseBit : std::uint32_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };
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

// Component creation by type name, for templates and script bindings.
class ComponentTypes {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  template <class T>
  static void Register(std::string_view name = T::StaticType().name) {
    Add(name, &T::StaticType(), [] { return std::make_unique<T>(); });
  }
  static void Add(std::string_view name, const TypeInfo* type, Factory factory);
  static const TypeInfo* Find(std::string_view name);
  static std::unique_ptr<Component> Create(std::string_view name);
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
           (::engine::detail::Overrides<decltype(&Class::LateUpdate)>() ? ::engine::detail::kLateUpdate : 0u);    \
  }                                                                                                    \
                                                                                                       \
 public:
