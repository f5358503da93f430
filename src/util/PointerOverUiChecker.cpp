/*
 * Asks an event system for the UI hits under the mouse position and scans them, either by layer or
 * for one given object. Both queries fill the shared list through the same helper, so the hits of
 * one query last only until the next.
 */
#include "util/PointerOverUiChecker.h"

#include "platform/engine/Input.h"

namespace HuntGame {

std::vector<engine::RaycastResult> PointerOverUiChecker::resultList;
std::unique_ptr<engine::PointerEventData> PointerOverUiChecker::currentPositionEventData;

bool PointerOverUiChecker::RaycastAtPointer(engine::EventSystem* self) {
  if (self == nullptr) return false;
  // Data made before any event system existed, or for one since destroyed, would carry none.
  if (!currentPositionEventData || currentPositionEventData->eventSystem() == nullptr)
    currentPositionEventData = std::make_unique<engine::PointerEventData>(engine::EventSystem::current());
  const engine::Vector3 pointer = engine::Input::mousePosition();
  currentPositionEventData->position = engine::Vector2(pointer.x, pointer.y);
  resultList.clear();
  self->RaycastAll(*currentPositionEventData, resultList);
  // Raised after the refill, so that a PassEvent walk further up the stack sees a new count and
  // stops instead of indexing into these hits.
  ++s_Fills;
  return true;
}

bool PointerOverUiChecker::IsPointerOverUIObject(engine::EventSystem* self) {
  if (!RaycastAtPointer(self)) return false;
  const int ui = engine::LayerMask::NameToLayer(kUiLayer);
  const int worldUi = engine::LayerMask::NameToLayer(kWorldUiLayer);
  for (const engine::RaycastResult& r : resultList) {
    const engine::GameObject* go = r.gameObject.Get();
    if (go != nullptr && (go->layer() == ui || go->layer() == worldUi)) return true;
  }
  return false;
}

bool PointerOverUiChecker::IsPointerOverUIObject(engine::EventSystem* self, const engine::GameObject* uiObject) {
  // The null test also keeps a hit whose reference yields null from comparing equal to a null
  // uiObject.
  if (uiObject == nullptr || !RaycastAtPointer(self)) return false;
  for (const engine::RaycastResult& r : resultList)
    if (r.gameObject.Get() == uiObject) return true;
  return false;
}

}  // namespace HuntGame
