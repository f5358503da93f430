#pragma once
// Touch, mouse, key and axis state as the game reads it. Nothing real is attached: the host or a test sets it
// for each frame (TouchGestures builds touches frame by frame).
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vector.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vector2 position = Vector2::zero();
  Vector2 deltaPosition = Vector2::zero();
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

// The keys the game reads, with the platform's key codes.
enum class KeyCode {
  None = 0,
  Space = 32,
  A = 97,
  C = 99,
  D = 100,
  X = 120,
  LeftControl = 306,
  LeftAlt = 308,
};

class Input {
 public:
  static int touchCount();
  // An index outside 0..touchCount-1 logs an error and answers a default touch.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  // This frame's touches, in order; index 0 is the primary touch.
  static void SetTouches(std::vector<Touch> touches);
  // `count` resting touches at the origin, for code that only asks how many there are.
  static void SetTouchCount(int count);

  // The primary touch's position while there is one, else the pointer set by SetMousePosition.
  static Vector3 mousePosition();
  static void SetMousePosition(const Vector3& position);

  // Buttons 0..2 (0 is the left one): held, went down this frame, went up this frame. Out of range is false.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static void SetMouseButton(int button, bool held);
  static void SetMouseButtonDown(int button, bool down);
  static void SetMouseButtonUp(int button, bool up);

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static void SetKey(KeyCode key, bool held);
  static void SetKeyDown(KeyCode key, bool down);
  static void SetKeyUp(KeyCode key, bool up);

  // "Mouse X", "Mouse Y" and "Mouse ScrollWheel"; another name logs an error and answers 0.
  static float GetAxis(std::string_view axisName);
  static void SetAxis(std::string_view axisName, float value);

  // No touches, buttons, keys or axes; the pointer at zero.
  static void Reset();
};

}  // namespace engine
