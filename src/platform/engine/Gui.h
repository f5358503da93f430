#pragma once
// The immediate-mode GUI of debug windows, headless: a GUI pass at the end of the frame's Render phase calls
// OnGuiPass() of the enabled behaviours that define it, and every call they make is recorded in order. Nothing
// is drawn. A button answers true once in the pass after Press named it; outside a pass it answers false and
// nothing is recorded. Main thread only; the state belongs to the current engine.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vector.h"

namespace engine {

class Engine;

struct GuiCall {
  enum class Kind { BeginScroll, EndScroll, Label, BeginRow, EndRow, Button };
  Kind kind = Kind::Label;
  std::string text;        // the label, the button's text or the row's style
  Vector2 position;        // BeginScroll's position
  float height = 0.0f;     // Button's height
  bool pressed = false;    // Button's answer

  // "Label <b>Title</b>", "Button English 30 pressed", "BeginScroll 0,0": one line per call, for tests.
  std::string ToString() const;
};

class Gui {
 public:
  // Scroll views keep no offset of their own here: the position comes back as given.
  static Vector2 BeginScroll(Vector2 position);
  static void EndScroll();
  static void Label(std::string_view text);
  static void BeginRow(std::string_view style);
  static void EndRow();
  static bool Button(std::string_view text, float height);

  // Test side: the button with this text answers true once in the next pass (the press is dropped after it).
  static void Press(std::string label);
  // The calls of the last finished pass (of the one running, while in a pass).
  static const std::vector<GuiCall>& Calls();
  static std::vector<std::string> CallLines();
  static bool inPass();
};

namespace detail {
// The engine's GUI pass: opens the record, the behaviours draw, then it closes.
struct GuiState {
  explicit GuiState(Engine&) {}
  std::vector<GuiCall> calls;
  std::vector<std::string> pending;  // presses for the next pass
  std::vector<std::string> armed;    // presses of the pass running
  bool inPass = false;
  void BeginPass();
  void EndPass();
};
}  // namespace detail

}  // namespace engine
