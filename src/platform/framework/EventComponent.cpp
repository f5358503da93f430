/*
 * Delivers events to the handlers subscribed under their id, either at once (FireNow) or from a
 * queue emptied once per update. Handlers may subscribe, unsubscribe, fire or shut the component
 * down while they are being called, so a list in use is not restructured: leavers are only
 * flagged, joiners wait aside, and Settle applies both when no loop walks the list. The
 * dispatching count of a list guards its entries, while m_DispatchDepth guards the whole map
 * against being cleared.
 */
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
  // Creating the list here is harmless to a running dispatch: an unordered_map keeps references to
  // its elements valid when it grows.
  HandlerList& list = m_Handlers[id];
  if (Check(id, handler)) {
    Log::Error("Event '{0}' not allow duplicate handler.", id);
    return;
  }
  (list.dispatching > 0 ? list.joining : list.entries).push_back({handler, false});
}

void EventComponent::Unsubscribe(int id, const EventHandler& handler) {
  auto it = m_Handlers.find(id);
  if (it != m_Handlers.end()) {
    HandlerList& list = it->second;
    // No loop walks `joining` while handlers run, so an entry can be erased from it directly, even
    // during a dispatch.
    for (std::size_t i = 0; i < list.joining.size(); ++i) {
      if (list.joining[i].handler == handler) {
        list.joining.erase(list.joining.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
      Entry& e = list.entries[i];
      if (e.removed || !(e.handler == handler)) continue;
      // Erasing would shift the entries under the running loop. With entries A and B, if A
      // unsubscribes B, then B is flagged, the loop skips it, and Settle erases it later. Check
      // ignores flagged entries, so B may subscribe again meanwhile and then lands at the end.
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
  for (const Entry& e : it->second.joining)
    if (e.handler == handler) return true;
  return false;
}

std::size_t EventComponent::Count(int id) const {
  auto it = m_Handlers.find(id);
  if (it == m_Handlers.end()) return 0;
  std::size_t n = 0;
  for (const Entry& e : it->second.entries) n += e.removed ? 0 : 1;
  return n + it->second.joining.size();
}

void EventComponent::RefuseNull() { Log::Error("Event is invalid."); }

void EventComponent::ReportHandlerFailure(int id, const char* what) {
  engine::Log::WriteException(engine::ELogSource::Framework, what,
                              "EventComponent handler of event " + std::to_string(id));
}

// Takes over e: it goes back to the pool even when nobody listens. Exceptions from handlers are
// caught in DispatchTo, so they do not prevent the release.
void EventComponent::FireNow(const void* sender, GameEventArgs* e) {
  if (e == nullptr) {
    RefuseNull();
    return;
  }
  Dispatch(sender, *e);
  ReferencePool::Release(e);
}

// Call only when no loop is walking list.entries, because both steps can move its elements.
// Joiners are appended after the leavers are gone, which keeps subscription order.
void EventComponent::Settle(HandlerList& list) {
  if (list.dirty) {
    std::erase_if(list.entries, [](const Entry& entry) { return entry.removed; });
    list.dirty = false;
  }
  if (!list.joining.empty()) {
    for (Entry& entry : list.joining) list.entries.push_back(std::move(entry));
    list.joining.clear();
  }
}

void EventComponent::DispatchTo(HandlerList& list, const void* sender, GameEventArgs& e) {
  ++m_DispatchDepth;
  ++list.dispatching;
  // Handlers subscribed during the dispatch wait in `joining` and first hear the next event.
  for (const Entry& entry : list.entries) {
    if (entry.removed) continue;
    try {
      entry.handler(sender, e);
    } catch (const std::exception& ex) {
      ReportHandlerFailure(e.Id(), ex.what());
    } catch (...) {
      ReportHandlerFailure(e.Id(), "unknown exception");
    }
  }
  // A count rather than a flag, because a handler may FireNow the same id. The count then goes 1,
  // 2, 1, 0, and only the outermost dispatch settles the list.
  if (--list.dispatching == 0) Settle(list);
  --m_DispatchDepth;
}

void EventComponent::Dispatch(const void* sender, GameEventArgs& e) {
  auto it = m_Handlers.find(e.Id());
  if (it != m_Handlers.end()) DispatchTo(it->second, sender, e);
}

void EventComponent::OnFrameworkUpdate(float, float) {
  // Events fired from here on queue for the next update.
  m_Dispatching.clear();
  // The swap leaves m_Queue empty, so a Fire from a handler grows that vector and not the one
  // being walked below.
  m_Dispatching.swap(m_Queue);
  ++m_DispatchDepth;
  // A run of events of one id shares one lookup and holds its list as being dispatched; the lists are never
  // erased while dispatching.
  HandlerList* list = nullptr;
  int lastId = 0;
  auto release = [](HandlerList* held) {
    if (held != nullptr && --held->dispatching == 0) Settle(*held);
  };
  for (const Queued& q : m_Dispatching) {
    const int id = q.args->Id();
    // The null test comes first because lastId starts at 0, which is itself a possible id.
    if (list == nullptr || id != lastId) {
      release(list);
      auto it = m_Handlers.find(id);
      list = it == m_Handlers.end() ? nullptr : &it->second;
      lastId = id;
      if (list != nullptr) ++list->dispatching;
    }
    if (list != nullptr) {
      for (const Entry& entry : list->entries) {
        if (entry.removed) continue;
        try {
          entry.handler(q.sender, *q.args);
        } catch (const std::exception& ex) {
          ReportHandlerFailure(id, ex.what());
        } catch (...) {
          ReportHandlerFailure(id, "unknown exception");
        }
      }
      // Handlers that joined or left during this event count from the next one.
      if (list->dispatching == 1 && (list->dirty || !list->joining.empty())) Settle(*list);
    }
    ReferencePool::Release(q.args);
  }
  // The loop lets go of a list only when the id changes, so the last run is still held here.
  release(list);
  --m_DispatchDepth;
  m_Dispatching.clear();
}

void EventComponent::OnShutdown() {
  // Queued events are returned to the pool undelivered. Those already swapped into m_Dispatching
  // are left to the loop in OnFrameworkUpdate, which releases them itself.
  for (const Queued& q : m_Queue) ReferencePool::Release(q.args);
  m_Queue.clear();
  if (m_DispatchDepth == 0) {
    m_Handlers.clear();
    return;
  }
  // Shut down by a handler: the lists being walked must stay.
  for (auto& [id, list] : m_Handlers) {
    // The flags silence the remaining handlers, also for the event in progress; `dirty` makes the
    // next Settle erase them.
    for (Entry& e : list.entries) e.removed = true;
    list.joining.clear();
    list.dirty = true;
  }
}

}  // namespace framework
