/*
 * Turns a left click into onClick, with Press checking that the button is active, enabled and
 * interactable.
 */
#include "platform/engine/ui/Button.h"

#include "platform/engine/events/PointerEventData.h"

namespace engine {

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  m_OnClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
  // Other mouse buttons stop here.
  if (eventData.button != PointerEventData::InputButton::Left) return;
  Press();
}

void Button::RegisterType() { ComponentTypes::Register<Button>("engine.Button"); }

}  // namespace engine
