#pragma once
// Turns the frame's input into events; the current event system runs the first enabled module on its object.
#include "platform/engine/Component.h"

namespace engine {

class EventSystem;
class PointerEventData;

class BaseInputModule : public Behaviour {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo info{"BaseInputModule", &Behaviour::StaticType()};
    return info;
  }
  const TypeInfo& GetType() const override { return StaticType(); }

  // One frame of input.
  virtual void Process() = 0;
  // The pointer's data while it is tracked, else null.
  virtual PointerEventData* GetPointerData(int pointerId) = 0;
  EventSystem* eventSystem() const;
};

}  // namespace engine
