#pragma once
// Touch and mouse state as the game reads it; nothing real is attached, so hosts and tests set it.
#include "platform/engine/Vector.h"

namespace engine {

class Input {
 public:
  static int touchCount();
  // True while the test says the button went down this frame (0 is the left button).
  static bool GetMouseButtonDown(int button);
  // The pointer in screen pixels; zero until set.
  static Vector3 mousePosition();

  static void SetTouchCount(int count);
  static void SetMouseButtonDown(int button, bool down);
  static void SetMousePosition(const Vector3& position);
  // No touches, no buttons, the pointer at zero.
  static void Reset();
};

}  // namespace engine
