#include "platform/engine/events/EventTrigger.h"

#include "platform/engine/events/PointerEventData.h"

namespace engine {

EventTrigger::EventTrigger(const EventTrigger& other) : Behaviour(other) {
  for (const auto& e : other.triggers) {
    auto copy = std::make_shared<Entry>();
    copy->eventID = e->eventID;
    triggers.push_back(std::move(copy));
  }
}

void EventTrigger::Execute(EventTriggerType id, BaseEventData& eventData) {
  // By index with a held entry: a callback may add entries, drop this one or destroy the trigger.
  for (std::size_t i = 0; i < triggers.size() && IsAlive(); ++i) {
    std::shared_ptr<Entry> entry = triggers[i];
    if (entry != nullptr && entry->eventID == id) entry->callback.Invoke(&eventData);
  }
}

void EventTrigger::OnPointerEnter(PointerEventData& d) { Execute(EventTriggerType::PointerEnter, d); }
void EventTrigger::OnPointerExit(PointerEventData& d) { Execute(EventTriggerType::PointerExit, d); }
void EventTrigger::OnPointerDown(PointerEventData& d) { Execute(EventTriggerType::PointerDown, d); }
void EventTrigger::OnPointerUp(PointerEventData& d) { Execute(EventTriggerType::PointerUp, d); }
void EventTrigger::OnPointerClick(PointerEventData& d) { Execute(EventTriggerType::PointerClick, d); }
void EventTrigger::OnInitializePotentialDrag(PointerEventData& d) {
  Execute(EventTriggerType::InitializePotentialDrag, d);
}
void EventTrigger::OnBeginDrag(PointerEventData& d) { Execute(EventTriggerType::BeginDrag, d); }
void EventTrigger::OnDrag(PointerEventData& d) { Execute(EventTriggerType::Drag, d); }
void EventTrigger::OnEndDrag(PointerEventData& d) { Execute(EventTriggerType::EndDrag, d); }

void EventTrigger::RegisterType() { ComponentTypes::Register<EventTrigger>("engine.EventTrigger"); }

}  // namespace engine
