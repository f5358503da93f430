#include "platform/framework/EventComponent.h"

#include <exception>
#include <string>

#include "platform/engine/Log.h"
#include "platform/framework/Log.h"

namespace framework {

void EventComponent::Subscribe(int id, const EventHandler& handler) {
  if (!handler) {
    Log::Error("Event handler is invalid.");
    return;
  }
  HandlerList& list = m_Handlers[id];
  for (const Entry& e : list.entries) {
    if (!e.removed && e.handler == handler) {
      Log::Error("Event '{0}' not allow duplicate handler.", id);
      return;
    }
  }
  list.entries.push_back({handler, false});
}

void EventComponent::Unsubscribe(int id, const EventHandler& handler) {
  auto it = m_Handlers.find(id);
  if (it != m_Handlers.end()) {
    HandlerList& list = it->second;
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
      Entry& e = list.entries[i];
      if (e.removed || !(e.handler == handler)) continue;
      if (list.dispatching > 0) {
        e.removed = true;
        list.dirty = true;
      } else {
        list.entries.erase(list.entries.begin() + static_cast<std::ptrdiff_t>(i));
      }
      return;
    }
  }
  Log::Warning("Event '{0}' has no such handler to unsubscribe.", id);
}

bool EventComponent::Check(int id, const EventHandler& handler) const {
  auto it = m_Handlers.find(id);
  if (it == m_Handlers.end()) return false;
  for (const Entry& e : it->second.entries)
    if (!e.removed && e.handler == handler) return true;
  return false;
}

std::size_t EventComponent::Count(int id) const {
  auto it = m_Handlers.find(id);
  if (it == m_Handlers.end()) return 0;
  std::size_t n = 0;
  for (const Entry& e : it->second.entries) n += e.removed ? 0 : 1;
  return n;
}

void EventComponent::Fire(const void* sender, GameEventArgs* e) {
  if (e == nullptr) {
    Log::Error("Event is invalid.");
    return;
  }
  m_Queue.push_back({sender, e});
}

void EventComponent::FireNow(const void* sender, GameEventArgs* e) {
  if (e == nullptr) {
    Log::Error("Event is invalid.");
    return;
  }
  Dispatch(sender, *e);
  ReferencePool::Release(e);
}

void EventComponent::Dispatch(const void* sender, GameEventArgs& e) {
  auto it = m_Handlers.find(e.Id());
  if (it == m_Handlers.end()) return;
  HandlerList& list = it->second;
  ++list.dispatching;
  // Handlers subscribed during the dispatch first hear the next event.
  const std::size_t n = list.entries.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Entry& entry = list.entries[i];
    if (entry.removed) continue;
    try {
      entry.handler(sender, e);
    } catch (const std::exception& ex) {
      engine::Log::WriteException(engine::ELogSource::Framework, ex.what(),
                                  "EventComponent handler of event " + std::to_string(e.Id()));
    } catch (...) {
      engine::Log::WriteException(engine::ELogSource::Framework, "unknown exception",
                                  "EventComponent handler of event " + std::to_string(e.Id()));
    }
  }
  if (--list.dispatching == 0 && list.dirty) {
    std::erase_if(list.entries, [](const Entry& entry) { return entry.removed; });
    list.dirty = false;
  }
}

void EventComponent::OnFrameworkUpdate(float, float) {
  // Events fired from here on queue for the next update.
  m_Dispatching.clear();
  m_Dispatching.swap(m_Queue);
  for (const Queued& q : m_Dispatching) {
    Dispatch(q.sender, *q.args);
    ReferencePool::Release(q.args);
  }
  m_Dispatching.clear();
}

void EventComponent::OnShutdown() {
  for (const Queued& q : m_Queue) ReferencePool::Release(q.args);
  m_Queue.clear();
  m_Handlers.clear();
}

}  // namespace framework
