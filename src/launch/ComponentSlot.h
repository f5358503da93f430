#pragma once
// A framework component held by the entry component: get() may be null; reaching through an empty slot with
// -> or * throws framework::NullComponentError naming the slot, which the component or procedure boundary
// catches and logs.
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/framework/NullComponentError.h"

namespace HuntGame {

class GameEntry;

template <class T>
class ComponentSlot {
 public:
  explicit constexpr ComponentSlot(std::string_view name) : m_Name(name) {}
  ComponentSlot(const ComponentSlot&) = delete;
  ComponentSlot& operator=(const ComponentSlot&) = delete;

  T* get() const { return m_Component.Get(); }
  T* operator->() const {
    T* component = get();
    if (component == nullptr) throw framework::NullComponentError(m_Name);
    return component;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  std::string_view name() const { return m_Name; }

 private:
  friend class GameEntry;
  void Set(T* component) { m_Component = component; }

  std::string_view m_Name;
  engine::Ref<T> m_Component;
};

}  // namespace HuntGame
