#pragma once
// A handler of framework events with an identity: an object and its member function, or a callable whose
// copies share one id. Subscribing the same identity twice, or unsubscribing, goes by that identity.
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>

#include "platform/framework/GameEventArgs.h"

namespace framework {

class EventHandler {
 public:
  using Function = std::function<void(const void* sender, GameEventArgs& e)>;

  EventHandler() = default;
  // A new identity; copies of this handler share it.
  explicit EventHandler(Function fn) : m_Fn(std::move(fn)), m_Id(NextId()) {}

  // Identity: the object and the member, so that Of(this, &C::OnX) made twice is the same handler.
  template <class C>
  static EventHandler Of(C* object, void (C::*method)(const void*, GameEventArgs&)) {
    using Method = void (C::*)(const void*, GameEventArgs&);
    EventHandler h;
    h.m_Object = object;
    static_assert(sizeof(Method) <= sizeof(h.m_Member));
    std::memcpy(h.m_Member.data(), &method, sizeof(Method));
    h.m_Thunk = [](const EventHandler& self, const void* sender, GameEventArgs& e) {
      Method m;
      std::memcpy(&m, self.m_Member.data(), sizeof(Method));
      (static_cast<C*>(const_cast<void*>(self.m_Object))->*m)(sender, e);
    };
    return h;
  }

  void operator()(const void* sender, GameEventArgs& e) const {
    if (m_Thunk != nullptr) {
      m_Thunk(*this, sender, e);
    } else {
      m_Fn(sender, e);
    }
  }
  explicit operator bool() const { return m_Thunk != nullptr || static_cast<bool>(m_Fn); }

  friend bool operator==(const EventHandler& a, const EventHandler& b) {
    return a.m_Id == b.m_Id && a.m_Object == b.m_Object && a.m_Member == b.m_Member;
  }

 private:
  static std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
  }

  // Member handlers call through the thunk, which saves the std::function hop on every event.
  void (*m_Thunk)(const EventHandler&, const void*, GameEventArgs&) = nullptr;
  Function m_Fn;
  std::uint64_t m_Id = 0;  // 0 for member handlers
  const void* m_Object = nullptr;
  std::array<unsigned char, 16> m_Member{};
};

}  // namespace framework
