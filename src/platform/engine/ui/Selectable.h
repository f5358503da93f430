#pragma once
// The base of the interactive widgets: the interactable switch and the pointer state that subclasses extend
// through the virtual pointer handlers.
#include "platform/engine/Ref.h"
#include "platform/engine/events/EventInterfaces.h"
#include "platform/engine/ui/Graphic.h"

namespace engine {


class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  ENGINE_COMPONENT(Selectable, UIBehaviour)

  Selectable() = default;
  Selectable(const Selectable& other)
      : UIBehaviour(other), m_Interactable(other.m_Interactable), m_TargetGraphic(other.m_TargetGraphic) {}

  bool interactable() const { return m_Interactable; }
  void SetInteractable(bool value) { m_Interactable = value; }
  // Also false inside a canvas group that is not interactable (up to one that ignores its parents).
  virtual bool IsInteractable() const;
  // A pointer went down on it, is still down and is inside; only while active and interactable.
  bool IsPressed() const;
  bool isPointerInside() const { return m_IsPointerInside; }
  bool isPointerDown() const { return m_IsPointerDown; }

  Graphic* targetGraphic() const { return m_TargetGraphic.Get(); }
  void SetTargetGraphic(Graphic* graphic) { m_TargetGraphic = Ref<Graphic>(graphic); }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;

  // Without a target graphic the graphic on the same object becomes it.
  void Awake() override;
  void OnDisable() override;

  static void RegisterType();

 protected:
  bool m_Interactable = true;
  Ref<Graphic> m_TargetGraphic;
  bool m_IsPointerInside = false;
  bool m_IsPointerDown = false;
};

}  // namespace engine
