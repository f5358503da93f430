#pragma once
// One hit of a UI raycast.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"

namespace engine {

class BaseRaycaster;

struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<BaseRaycaster> module;
  // Pre-order index among the graphics of the hit's canvas: later is drawn on top.
  int depth = 0;
  // The hit canvas's sorting order.
  int sortingOrder = 0;
  Vector2 screenPosition = Vector2::zero();
  // Where the screen point meets the hit's rectangle, and how far that is from the event camera (0 without).
  Vector3 worldPosition = Vector3::zero();
  float distance = 0.0f;
  // Place in the list after sorting.
  int index = 0;

  bool isValid() const { return gameObject.Get() != nullptr; }
  void Clear() { *this = RaycastResult(); }
};

}  // namespace engine
