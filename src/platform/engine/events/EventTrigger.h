#pragma once
// Callbacks per event type on one object: every event of the handler interfaces reaches the entries of its type,
// in list order.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/events/EventInterfaces.h"

namespace engine {

// The platform's event-trigger types, with their numbers. Drop to Cancel belong to events this system does not
// send (no drop, scroll, selection or navigation); entries of those types are kept and never called.
enum class EventTriggerType {
  PointerEnter = 0,
  PointerExit = 1,
  PointerDown = 2,
  PointerUp = 3,
  PointerClick = 4,
  Drag = 5,
  Drop = 6,
  Scroll = 7,
  UpdateSelected = 8,
  Select = 9,
  Deselect = 10,
  Move = 11,
  InitializePotentialDrag = 12,
  BeginDrag = 13,
  EndDrag = 14,
  Submit = 15,
  Cancel = 16,
};

class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
  ENGINE_COMPONENT(EventTrigger, Behaviour)

  using TriggerEvent = Event<BaseEventData*>;
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    TriggerEvent callback;
  };

  EventTrigger() = default;
  // A copy gets the same types with no listeners: listeners are code, not template data.
  EventTrigger(const EventTrigger& other);

  // Entries are shared so that a callback may add entries while its own runs.
  std::vector<std::shared_ptr<Entry>> triggers;

  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerClick(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

  static void RegisterType();

 private:
  void Execute(EventTriggerType id, BaseEventData& eventData);
};

}  // namespace engine
