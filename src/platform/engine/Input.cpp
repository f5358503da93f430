#include "platform/engine/Input.h"

#include <algorithm>
#include <array>

#include "platform/engine/Debug.h"

namespace engine {
namespace {

constexpr std::array<KeyCode, 7> kKeys = {KeyCode::Space, KeyCode::A,           KeyCode::C,      KeyCode::D,
                                          KeyCode::X,     KeyCode::LeftControl, KeyCode::LeftAlt};
constexpr std::array<std::string_view, 3> kAxes = {"Mouse X", "Mouse Y", "Mouse ScrollWheel"};

struct ButtonState {
  bool held = false;
  bool down = false;
  bool up = false;
};

struct InputState {
  std::vector<Touch> touches;
  std::array<ButtonState, 3> buttons{};
  std::array<ButtonState, kKeys.size()> keys{};
  std::array<float, kAxes.size()> axes{};
  Vector3 mousePosition = Vector3::zero();
};

InputState& State() {
  static InputState state;
  return state;
}

ButtonState* Button(int button) {
  if (button < 0 || button >= static_cast<int>(State().buttons.size())) return nullptr;
  return &State().buttons[static_cast<std::size_t>(button)];
}

ButtonState* Key(KeyCode key) {
  auto it = std::find(kKeys.begin(), kKeys.end(), key);
  return it == kKeys.end() ? nullptr : &State().keys[static_cast<std::size_t>(it - kKeys.begin())];
}

float* Axis(std::string_view name) {
  auto it = std::find(kAxes.begin(), kAxes.end(), name);
  if (it == kAxes.end()) {
    Debug::LogError("Input Axis " + std::string(name) + " is not setup.");
    return nullptr;
  }
  return &State().axes[static_cast<std::size_t>(it - kAxes.begin())];
}

}  // namespace

int Input::touchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::GetTouch(int index) {
  if (index < 0 || index >= touchCount()) {
    Debug::LogError("Input.GetTouch: index " + std::to_string(index) + " out of range, touchCount is " +
                    std::to_string(touchCount()));
    return Touch();
  }
  return State().touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return State().touches; }

void Input::SetTouches(std::vector<Touch> touches) { State().touches = std::move(touches); }

void Input::SetTouchCount(int count) {
  std::vector<Touch> touches(static_cast<std::size_t>(std::max(count, 0)));
  for (std::size_t i = 0; i < touches.size(); ++i) {
    touches[i].fingerId = static_cast<int>(i);
    touches[i].phase = TouchPhase::Stationary;
  }
  State().touches = std::move(touches);
}

Vector3 Input::mousePosition() {
  if (!State().touches.empty()) {
    const Vector2& p = State().touches.front().position;
    return Vector3(p.x, p.y, 0.0f);
  }
  return State().mousePosition;
}

void Input::SetMousePosition(const Vector3& position) { State().mousePosition = position; }

bool Input::GetMouseButton(int button) { return Button(button) != nullptr && Button(button)->held; }
bool Input::GetMouseButtonDown(int button) { return Button(button) != nullptr && Button(button)->down; }
bool Input::GetMouseButtonUp(int button) { return Button(button) != nullptr && Button(button)->up; }

void Input::SetMouseButton(int button, bool held) {
  if (ButtonState* b = Button(button)) b->held = held;
}
void Input::SetMouseButtonDown(int button, bool down) {
  if (ButtonState* b = Button(button)) b->down = down;
}
void Input::SetMouseButtonUp(int button, bool up) {
  if (ButtonState* b = Button(button)) b->up = up;
}

bool Input::GetKey(KeyCode key) { return Key(key) != nullptr && Key(key)->held; }
bool Input::GetKeyDown(KeyCode key) { return Key(key) != nullptr && Key(key)->down; }
bool Input::GetKeyUp(KeyCode key) { return Key(key) != nullptr && Key(key)->up; }

void Input::SetKey(KeyCode key, bool held) {
  if (ButtonState* k = Key(key)) k->held = held;
}
void Input::SetKeyDown(KeyCode key, bool down) {
  if (ButtonState* k = Key(key)) k->down = down;
}
void Input::SetKeyUp(KeyCode key, bool up) {
  if (ButtonState* k = Key(key)) k->up = up;
}

float Input::GetAxis(std::string_view axisName) {
  const float* a = Axis(axisName);
  return a != nullptr ? *a : 0.0f;
}

void Input::SetAxis(std::string_view axisName, float value) {
  if (float* a = Axis(axisName)) *a = value;
}

void Input::Reset() { State() = InputState(); }

}  // namespace engine
