#pragma once
// The binder's one convention for engine::Event members: the script sees an object with AddListener(fn),
// RemoveListener(fn) (removes that function's latest registration), RemoveAllListeners() and
// Invoke(args...). Every event crosses as one class, "engine.Event", whatever its arguments:
//   script::RegisterEventClass(table);  // by each layer that binds events; repeats do nothing
//   Class<Button>(table, "engine.Button", Handle).Property("onClick", script::EventGetter(&Button::onClick));
// The object finds its event again at each call, so an event of a destroyed owner throws instead of
// reaching freed memory.
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/script/Binder.h"
#include "platform/script/Delegate.h"

namespace script {

namespace detail {

// Both the same C++ callback, or the same script function of one living environment.
bool SameCallback(const DelegateTarget& a, const DelegateTarget& b);

// What a script listener is stored as, so that RemoveListener can find it again.
template <class... A>
struct ScriptListener {
  Delegate<void(A...)> fn;
  void operator()(A... args) const { fn(args...); }
};

struct EventOps {
  void (*add)(void* event, CallFrame& f);
  void (*remove)(void* event, CallFrame& f);
  void (*removeAll)(void* event);
  void (*invoke)(void* event, CallFrame& f);
};

template <class... A>
struct EventOpsOf {
  using E = engine::Event<A...>;
  static Delegate<void(A...)> Listener(CallFrame& f, const char* method) {
    if (f.Argc() < 1 || !f.Arg(0).IsFunction()) throw TypeError(std::string(method) + " expects a function");
    return Marshal<Delegate<void(A...)>>::From(f.Arg(0));
  }
  static void Add(void* e, CallFrame& f) {
    static_cast<E*>(e)->AddListener(ScriptListener<A...>{Listener(f, "AddListener")});
  }
  static void Remove(void* e, CallFrame& f) {
    const Delegate<void(A...)> fn = Listener(f, "RemoveListener");
    static_cast<E*>(e)->RemoveLatestListener([&fn](const typename E::Listener& l) {
      const auto* s = l.template target<ScriptListener<A...>>();
      return s != nullptr && s->fn.Target() != nullptr && SameCallback(*s->fn.Target(), *fn.Target());
    });
  }
  static void RemoveAll(void* e) { static_cast<E*>(e)->RemoveAllListeners(); }
  static void Invoke(void* e, CallFrame& f) {
    if (f.Argc() < sizeof...(A))
      throw TypeError("Invoke expects " + std::to_string(sizeof...(A)) +
                      (sizeof...(A) == 1 ? " argument" : " arguments"));
    InvokeConverted<void, A...>(
        f, [e](auto&&... args) { static_cast<E*>(e)->Invoke(std::forward<decltype(args)>(args)...); },
        std::tuple<>{}, std::index_sequence_for<A...>{});
  }
  static constexpr EventOps kOps{&Add, &Remove, &RemoveAll, &Invoke};
};

}  // namespace detail

// An event as a script value: how to find it, and the operations of its argument types.
class EventRef {
 public:
  EventRef() = default;

  // `find` answers the event, or null once it is gone.
  template <class... A>
  static EventRef Of(std::type_identity_t<std::function<engine::Event<A...>*()>> find) {
    EventRef r;
    r.m_Ops = &detail::EventOpsOf<A...>::kOps;
    r.m_Find = [find = std::move(find)]() -> void* { return find(); };
    return r;
  }
  // A member of an engine object, held by handle.
  template <class T, class... A>
  static EventRef Member(T& owner, engine::Event<A...> T::*member) {
    static_assert(std::is_base_of_v<engine::Object, T>, "other owners: EventRef::Of with a finder");
    return Of<A...>([ref = engine::Ref<T>(&owner), member]() -> engine::Event<A...>* {
      T* t = ref.Get();
      return t != nullptr ? &(t->*member) : nullptr;
    });
  }

  // The event, or engine::NullReferenceError.
  void* Find() const;
  const detail::EventOps& Ops() const { return *m_Ops; }

 private:
  const detail::EventOps* m_Ops = nullptr;
  std::function<void*()> m_Find;
};

// Binds "engine.Event" into the table once.
void RegisterEventClass(BindingTable& table);

// A property getter for an event member of an engine object.
template <class T, class... A>
auto EventGetter(engine::Event<A...> T::*member) {
  return [member](T& self) -> EventRef { return EventRef::Member(self, member); };
}

}  // namespace script
