#pragma once
// Framework events: handlers subscribe per event id; Fire queues an event for the next dispatch (the last
// step of the framework update), FireNow dispatches at once. Handlers run in subscription order; an event
// fired while events are being dispatched waits for the next update. The arguments go back to the reference
// pool after their dispatch.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/framework/EventHandler.h"
#include "platform/framework/FrameworkComponent.h"
#include "platform/framework/GameEventArgs.h"

namespace framework {

class EventComponent : public FrameworkComponent {
  ENGINE_COMPONENT(EventComponent, FrameworkComponent)

  EventComponent() = default;
  EventComponent(const EventComponent& other) : FrameworkComponent(other) {}

  // A handler already subscribed to the id is logged and ignored.
  void Subscribe(int id, const EventHandler& handler);
  // Takes effect at once, also during a dispatch. An unknown handler is logged.
  void Unsubscribe(int id, const EventHandler& handler);
  bool Check(int id, const EventHandler& handler) const;
  std::size_t Count(int id) const;
  // Queues the event; nothing runs in the call.
  void Fire(const void* sender, GameEventArgs* e) {
    if (e == nullptr) {
      RefuseNull();
      return;
    }
    m_Queue.push_back({sender, e});
  }
  // Dispatches at once.
  void FireNow(const void* sender, GameEventArgs* e);
  std::size_t EventCount() const { return m_Queue.size(); }

  int UpdateOrder() const override { return kOrderEvents; }
  void OnFrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;
  void OnShutdown() override;

 private:
  struct Entry {
    EventHandler handler;
    bool removed = false;
  };
  struct HandlerList {
    std::vector<Entry> entries;
    // Subscribed during a dispatch: joined afterwards, so the handler being run never moves.
    std::vector<Entry> joining;
    int dispatching = 0;
    bool dirty = false;
  };
  struct Queued {
    const void* sender;
    GameEventArgs* args;
  };

  void Dispatch(const void* sender, GameEventArgs& e);
  void DispatchTo(HandlerList& list, const void* sender, GameEventArgs& e);
  // Drops the handlers that left and adds those that joined while the list was being dispatched.
  static void Settle(HandlerList& list);
  [[gnu::cold]] static void RefuseNull();
  [[gnu::cold]] static void ReportHandlerFailure(int id, const char* what);

  std::unordered_map<int, HandlerList> m_Handlers;
  std::vector<Queued> m_Queue;
  std::vector<Queued> m_Dispatching;
  int m_DispatchDepth = 0;
};

}  // namespace framework
