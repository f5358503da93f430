#pragma once
// One delegate slot of TSBridge. Every call is checked: an unset slot, or a script call that failed,
// answers the slot's unset value; slots the program needs (Required) or that only scripts should
// call (ScriptsOnly) also log once, until they are next assigned.
#include <string>

#include "platform/engine/Debug.h"
#include "platform/script/Delegate.h"

namespace HuntGame {

enum class SlotKind { Default, Skipped, Required, ScriptsOnly };

template <class Sig>
class BridgeSlot;

template <class R, class... A>
class BridgeSlot<R(A...)> {
 public:
  using Signature = R(A...);
  using Delegate = script::Delegate<R(A...)>;

  BridgeSlot(const char* name, SlotKind kind, R (*unset)()) : m_Name(name), m_Kind(kind), m_Unset(unset) {}
  BridgeSlot(const BridgeSlot&) = delete;
  BridgeSlot& operator=(const BridgeSlot&) = delete;

  bool IsSet() const { return m_Fn.IsSet(); }
  R operator()(A... args) const {
    if (m_Fn.IsSet()) {
      if constexpr (std::is_void_v<R>) {
        if (m_Fn.TryCall(args...)) return;
      } else {
        R out{};
        if (m_Fn.TryCall(out, args...)) return out;
      }
      return m_Unset();
    }
    if ((m_Kind == SlotKind::Required || m_Kind == SlotKind::ScriptsOnly) && !m_Logged) {
      m_Logged = true;
      engine::Debug::LogError("TSBridge." + std::string(m_Name) + " is not set, using the default");
    }
    return m_Unset();
  }

  const Delegate& Get() const { return m_Fn; }
  void Set(Delegate fn) {
    m_Fn = std::move(fn);
    m_Logged = false;
  }
  BridgeSlot& operator=(Delegate fn) {
    Set(std::move(fn));
    return *this;
  }

  const char* Name() const { return m_Name; }
  SlotKind Kind() const { return m_Kind; }
  R UnsetValue() const { return m_Unset(); }

 private:
  const char* m_Name;
  SlotKind m_Kind;
  R (*m_Unset)();
  Delegate m_Fn;
  mutable bool m_Logged = false;
};

}  // namespace HuntGame
