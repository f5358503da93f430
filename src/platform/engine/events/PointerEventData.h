#pragma once
// One pointer (a finger, or the mouse when there is no touch) as the input module tracks it from press to
// release. Object fields are handles: a handler may destroy any of them.
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/events/BaseEventData.h"
#include "platform/engine/events/RaycastResult.h"

namespace engine {

class PointerEventData : public BaseEventData {
 public:
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };

  explicit PointerEventData(EventSystem* eventSystem = nullptr) : BaseEventData(eventSystem) {}
  explicit PointerEventData(Ref<EventSystem> eventSystem) : BaseEventData(eventSystem) {}

  Vector2 position = Vector2::zero();
  Vector2 delta = Vector2::zero();
  Vector2 pressPosition = Vector2::zero();
  // The touch's finger id; -1 for the left mouse button.
  int pointerId = -1;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  // The object that took the press (nearest down handler, else nearest click handler), and the one hit.
  Ref<GameObject> pointerPress;
  Ref<GameObject> rawPointerPress;
  // The object of the previous press, for clickCount.
  Ref<GameObject> lastPress;
  // The nearest drag handler at the press.
  Ref<GameObject> pointerDrag;
  // The object the pointer is over and every object it entered, nearest first.
  Ref<GameObject> pointerEnter;
  std::vector<Ref<GameObject>> hovered;
  bool dragging = false;
  bool eligibleForClick = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  float clickTime = 0.0f;
  InputButton button = InputButton::Left;

  Camera* pressEventCamera() const;
  Camera* enterEventCamera() const;
  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

}  // namespace engine
