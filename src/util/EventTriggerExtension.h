#pragma once
// Listeners on an event trigger by event type, the entry for a type made on first use.
#include <functional>

#include "platform/engine/events/BaseEventData.h"
#include "platform/engine/events/EventTrigger.h"

namespace HuntGame {

class EventTriggerExtension {
 public:
  using EventTrigger = engine::EventTrigger;
  using EventTriggerType = engine::EventTriggerType;
  using Action = EventTrigger::TriggerEvent::Listener;

  // The first entry of the type, or null.
  static EventTrigger::Entry* FindEntry(EventTrigger* self, EventTriggerType type);
  // Appends an entry for the type when there is none. Answers the listener's id, for UnbindEvent: a C++
  // callable cannot be found again by comparing it. 0 without a trigger.
  static int BindEvent(EventTrigger* self, EventTriggerType type, Action action);
  // Nothing when the type has no entry.
  static void UnbindEvent(EventTrigger* self, EventTriggerType type, int listenerId);
};

}  // namespace HuntGame
