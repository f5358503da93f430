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
    EventHandler h;
    h.m_Fn = [object, method](const void* sender, GameEventArgs& e) { (object->*method)(sender, e); };
    h.m_Object = object;
    static_assert(sizeof(method) <= sizeof(h.m_Member));
    std::memcpy(h.m_Member.data(), &method, sizeof(method));
    return h;
  }

  void operator()(const void* sender, GameEventArgs& e) const { m_Fn(sender, e); }
  explicit operator bool() const { return static_cast<bool>(m_Fn); }

  friend bool operator==(const EventHandler& a, const EventHandler& b) {
    return a.m_Id == b.m_Id && a.m_Object == b.m_Object && a.m_Member == b.m_Member;
  }

 private:
  static std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
  }

  Function m_Fn;
  std::uint64_t m_Id = 0;  // 0 for member handlers
  const void* m_Object = nullptr;
  std::array<unsigned char, 16> m_Member{};
};

}  // namespace framework
