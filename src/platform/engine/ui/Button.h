#pragma once
// A selectable that raises onClick on a click while it is active and interactable.
#include "platform/engine/Event.h"
#include "platform/engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
  ENGINE_COMPONENT(Button, Selectable)

  Button() = default;
  // Listeners are code: a copy starts without them.
  Button(const Button& other) : Selectable(other) {}

  Event<>& onClick() { return m_OnClick; }

  void OnPointerClick(PointerEventData& eventData) override;

  static void RegisterType();

 protected:
  // The click itself, without the pointer checks.
  void Press();

 private:
  Event<> m_OnClick;
};

}  // namespace engine
