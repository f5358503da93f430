/*
 * Finds a trigger's entry for an event type by linear search and adds or removes listeners on its
 * callback, so binding and unbinding the same type meet at the same first entry.
 */
#include "util/EventTriggerExtension.h"

#include <memory>

#include "platform/engine/Debug.h"

namespace HuntGame {

engine::EventTrigger::Entry* EventTriggerExtension::FindEntry(EventTrigger* self, EventTriggerType type) {
  if (self == nullptr) return nullptr;
  for (const auto& entry : self->triggers)
    if (entry && entry->eventID == type) return entry.get();
  return nullptr;
}

int EventTriggerExtension::BindEvent(EventTrigger* self, EventTriggerType type, Action action) {
  if (self == nullptr) {
    engine::Debug::LogError("EventTriggerExtension.BindEvent: no event trigger");
    return 0;
  }
  EventTrigger::Entry* entry = FindEntry(self, type);
  if (entry == nullptr) {
    auto made = std::make_shared<EventTrigger::Entry>();
    made->eventID = type;
    // The raw pointer is taken before the move empties made; the entry itself stays where it is,
    // owned by the trigger's list.
    entry = made.get();
    self->triggers.push_back(std::move(made));
  }
  return entry->callback.AddListener(std::move(action));
}

void EventTriggerExtension::UnbindEvent(EventTrigger* self, EventTriggerType type, int listenerId) {
  if (EventTrigger::Entry* entry = FindEntry(self, type)) entry->callback.RemoveListener(listenerId);
}

}  // namespace HuntGame
