#pragma once
// engine::Ref<T>: a weak handle that compares by identity and reads as empty once its object is dead.
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>

#include "platform/engine/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {  // NOLINT: implicit like a pointer
    if (object != nullptr) {
      m_Slot = object->HandleSlot();
      m_Generation = object->HandleGeneration();
    }
  }
  template <class U>
    requires std::is_base_of_v<T, U>
  Ref(const Ref<U>& other) : m_Slot(other.Slot()), m_Generation(other.Generation()) {}

  T* Get() const {
    const detail::HandleEntry& e = detail::g_Handles[m_Slot];
    return e.generation == m_Generation ? static_cast<T*>(e.object) : nullptr;
  }
  T* operator->() const {
    T* p = Get();
    if (p == nullptr) throw NullReferenceError("null reference to " + std::string(T::StaticType().name));
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }

  // Identity: two handles of one object are equal, also after it died.
  friend bool operator==(const Ref& a, const Ref& b) {
    return a.m_Slot == b.m_Slot && a.m_Generation == b.m_Generation;
  }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

  std::uint32_t Slot() const { return m_Slot; }
  std::uint32_t Generation() const { return m_Generation; }
  std::uint64_t Identity() const { return (std::uint64_t{m_Slot} << 32) | m_Generation; }

 private:
  template <class U>
  friend class Ref;
  std::uint32_t m_Slot = 0;
  std::uint32_t m_Generation = 0;
};

// Down-cast a handle; empty when the object is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
  T* p = ref.Get();
  if (p == nullptr || !p->GetType().IsA(U::StaticType())) return Ref<U>();
  return Ref<U>(static_cast<U*>(p));
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  std::size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<std::uint64_t>{}(r.Identity()); }
};
