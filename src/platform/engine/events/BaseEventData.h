#pragma once
// What every event carries: the event system it came from and whether a handler used it.
#include "platform/engine/Ref.h"

namespace engine {

class EventSystem;

class BaseEventData {
 public:
  explicit BaseEventData(EventSystem* eventSystem = nullptr);
  explicit BaseEventData(Ref<EventSystem> eventSystem) : m_EventSystem(eventSystem) {}
  virtual ~BaseEventData() = default;

  EventSystem* eventSystem() const;
  bool used() const { return m_Used; }
  void Use() { m_Used = true; }
  void Reset() { m_Used = false; }

 private:
  Ref<EventSystem> m_EventSystem;
  bool m_Used = false;
};

}  // namespace engine
