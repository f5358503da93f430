/*
 * Gives scripts one class, "engine.Event", for events of every argument list. A script call
 * reaches a native overload that recovers the EventRef from the receiver, finds the event anew
 * through it and passes the event and the call frame to the type-specific operation in its
 * EventOps table. Nothing keeps an event pointer between calls.
 */
#include "platform/script/EventBinding.h"

namespace script {

void* EventRef::Find() const {
  // An empty finder is tested first, since calling an empty std::function would throw
  // std::bad_function_call instead of the error below.
  void* e = m_Find ? m_Find() : nullptr;
  if (e == nullptr || m_Ops == nullptr) throw engine::NullReferenceError("the event's owner is gone");
  return e;
}

namespace {

template <void (*Body)(const EventRef&, detail::CallFrame&)>
detail::Overload EventMethod(int minArgs, int maxArgs) {
  detail::Overload o;
  o.minArgs = minArgs;
  o.maxArgs = maxArgs;
  o.check = [](const detail::CallFrame&) { return true; };
  o.invoke = [](detail::CallFrame& f, const void*) { Body(detail::Self<EventRef>(f), f); };
  return o;
}

void Add(const EventRef& r, detail::CallFrame& f) { r.Ops().add(r.Find(), f); }
void Remove(const EventRef& r, detail::CallFrame& f) { r.Ops().remove(r.Find(), f); }
void RemoveAll(const EventRef& r, detail::CallFrame&) { r.Ops().removeAll(r.Find()); }
void Invoke(const EventRef& r, detail::CallFrame& f) { r.Ops().invoke(r.Find(), f); }

}  // namespace

void RegisterEventClass(BindingTable& table) {
  if (table.FindClass(detail::TypeKey<EventRef>()) != nullptr) return;
  Class<EventRef> cls(table, "engine.Event", ByValue);
  detail::ClassInfo& info = cls.info();
  info.MemberNamed(info.methods, "AddListener").overloads.push_back(EventMethod<&Add>(1, 1));
  info.MemberNamed(info.methods, "RemoveListener").overloads.push_back(EventMethod<&Remove>(1, 1));
  info.MemberNamed(info.methods, "RemoveAllListeners").overloads.push_back(EventMethod<&RemoveAll>(0, 0));
  // Takes from none up to the limit here; the operation itself refuses fewer than the event has.
  info.MemberNamed(info.methods, "Invoke").overloads.push_back(EventMethod<&Invoke>(0, detail::OutCall::kMaxArgs));
}

}  // namespace script
