/*
 * Tracks whether the left button is down on a widget and whether a pointer is inside, and combines
 * that with the interactable state on demand. The handlers record the flags even while the widget
 * is not interactable; IsPressed applies those conditions when asked.
 */
#include "platform/engine/ui/Selectable.h"

#include "platform/engine/events/PointerEventData.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
  if (!m_Interactable) return false;
  for (const Transform* t = transform(); t != nullptr; t = t->parent()) {
    bool stop = false;
    // Checks all the groups on one object before stopping, so a group that ignores its parents
    // doesn't hide a non-interactable one beside it.
    for (const auto& c : t->gameObject()->components()) {
      if (!c->IsA<CanvasGroup>()) continue;
      const auto* group = static_cast<const CanvasGroup*>(c.get());
      if (!group->isActiveAndEnabled()) continue;
      if (!group->interactable) return false;
      stop = stop || group->ignoreParentGroups;
    }
    if (stop) break;
  }
  return true;
}

bool Selectable::IsPressed() const {
  return isActiveAndEnabled() && IsInteractable() && m_IsPointerDown && m_IsPointerInside;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  m_IsPointerDown = true;
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  m_IsPointerDown = false;
}

void Selectable::OnPointerEnter(PointerEventData&) { m_IsPointerInside = true; }

void Selectable::OnPointerExit(PointerEventData&) { m_IsPointerInside = false; }

void Selectable::Awake() {
  // A target already assigned is kept.
  if (m_TargetGraphic.Get() == nullptr) m_TargetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnDisable() {
  // Clears both flags, so a widget disabled while held doesn't come back pressed.
  m_IsPointerDown = false;
  m_IsPointerInside = false;
}

void Selectable::RegisterType() {
  ComponentTypes::Register<Selectable>("engine.Selectable")
      .Field("m_Interactable", &Selectable::m_Interactable)
      .Field("m_TargetGraphic", &Selectable::m_TargetGraphic);
}

}  // namespace engine
