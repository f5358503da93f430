#include "platform/engine/Input.h"

#include <array>

namespace engine {
namespace {

struct InputState {
  int touches = 0;
  std::array<bool, 3> buttonDown{};
  Vector3 mousePosition = Vector3::zero();
};

InputState& State() {
  static InputState state;
  return state;
}

}  // namespace

int Input::touchCount() { return State().touches; }

bool Input::GetMouseButtonDown(int button) {
  return button >= 0 && button < static_cast<int>(State().buttonDown.size()) &&
         State().buttonDown[static_cast<std::size_t>(button)];
}

Vector3 Input::mousePosition() { return State().mousePosition; }

void Input::SetMousePosition(const Vector3& position) { State().mousePosition = position; }

void Input::SetTouchCount(int count) { State().touches = count < 0 ? 0 : count; }

void Input::SetMouseButtonDown(int button, bool down) {
  if (button >= 0 && button < static_cast<int>(State().buttonDown.size()))
    State().buttonDown[static_cast<std::size_t>(button)] = down;
}

void Input::Reset() { State() = InputState(); }

}  // namespace engine
