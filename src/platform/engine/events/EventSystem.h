#pragma once
// The event system: which one is current, the raycast over every UI raycaster, and the Input-phase run of its
// input module (frame step 2). The first enabled event system is current; another one enabled meanwhile logs a
// warning and stays idle until it becomes the first.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/events/PointerEventData.h"
#include "platform/engine/events/RaycastResult.h"

namespace engine {

class BaseInputModule;
class BaseRaycaster;

class EventSystem : public Behaviour {
  ENGINE_COMPONENT(EventSystem, Behaviour)

  EventSystem() = default;

  // The first enabled event system, or null.
  static EventSystem* current();

  // Pixels a pointer must move from its press before a drag begins.
  int pixelDragThreshold() const { return m_DragThreshold; }
  void SetPixelDragThreshold(int pixels) { m_DragThreshold = pixels; }

  // Hits under eventData.position from every enabled raycaster: sorting order highest first, then draw order
  // (canvases in hierarchy order, graphics by depth), latest first. `results` is cleared first.
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);
  // The first enabled input module on this object, or null.
  BaseInputModule* currentInputModule() const;
  // Whether the pointer (-1 the mouse, else a finger id) is over a UI object the raycast hit.
  bool IsPointerOverGameObject(int pointerId = -1) const;

  // The Input phase calls it on the current system.
  void Process();

  void OnEnable() override;
  void OnDisable() override;

  // The raycasters the raycast asks, in enable order.
  static void AddRaycaster(BaseRaycaster* raycaster);
  static void RemoveRaycaster(BaseRaycaster* raycaster);
  static std::vector<BaseRaycaster*> GetRaycasters();

  static void RegisterType();

 private:
  int m_DragThreshold = 10;
};

}  // namespace engine
