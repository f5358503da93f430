#pragma once
// Touch and mouse state as the game reads it; nothing real is attached, so hosts and tests set it.
namespace engine {

class Input {
 public:
  static int touchCount();
  // True while the test says the button went down this frame (0 is the left button).
  static bool GetMouseButtonDown(int button);

  static void SetTouchCount(int count);
  static void SetMouseButtonDown(int button, bool down);
  // No touches, no buttons.
  static void Reset();
};

}  // namespace engine
