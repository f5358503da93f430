/*
 * Records GUI calls and feeds scripted presses back to the buttons. The drawing functions reach
 * the engine's state through Recording(), which gives nothing outside a pass. Press fills pending,
 * BeginPass moves that into armed, and Button uses armed up, so a press takes effect in the pass
 * that begins after it.
 */
#include "platform/engine/Gui.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/Engine.h"

namespace engine {
namespace {

detail::GuiState* State() {
  Engine* engine = Engine::Current();
  return engine != nullptr ? &engine->Service<detail::GuiState>() : nullptr;
}

// Only a pass records: a call outside one has nowhere to draw.
detail::GuiState* Recording() {
  detail::GuiState* s = State();
  return s != nullptr && s->inPass ? s : nullptr;
}

// %g drops trailing zeros, so 30 prints as "30" and 0.5 as "0.5".
std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

}  // namespace

std::string GuiCall::ToString() const {
  switch (kind) {
    case Kind::BeginScroll: return "BeginScroll " + Number(position.x) + "," + Number(position.y);
    case Kind::EndScroll: return "EndScroll";
    case Kind::Label: return "Label " + text;
    case Kind::BeginRow: return "BeginRow " + text;
    case Kind::EndRow: return "EndRow";
    case Kind::Button: return "Button " + text + " " + Number(height) + (pressed ? " pressed" : "");
  }
  // Reached only when kind holds none of the listed values.
  return {};
}

Vector2 Gui::BeginScroll(Vector2 position) {
  if (detail::GuiState* s = Recording()) {
    GuiCall call;
    call.kind = GuiCall::Kind::BeginScroll;
    call.position = position;
    s->calls.push_back(std::move(call));
  }
  return position;
}

void Gui::EndScroll() {
  if (detail::GuiState* s = Recording()) s->calls.push_back({GuiCall::Kind::EndScroll});
}

void Gui::Label(std::string_view text) {
  // The text is copied because the record outlives the caller's view.
  if (detail::GuiState* s = Recording()) s->calls.push_back({GuiCall::Kind::Label, std::string(text)});
}

void Gui::BeginRow(std::string_view style) {
  if (detail::GuiState* s = Recording()) s->calls.push_back({GuiCall::Kind::BeginRow, std::string(style)});
}

void Gui::EndRow() {
  if (detail::GuiState* s = Recording()) s->calls.push_back({GuiCall::Kind::EndRow});
}

bool Gui::Button(std::string_view text, float height) {
  detail::GuiState* s = Recording();
  if (s == nullptr) return false;
  GuiCall call;
  call.kind = GuiCall::Kind::Button;
  call.text = std::string(text);
  call.height = height;
  // The whole text must match, markup included. Each armed entry serves one call: two presses of
  // one label answer two buttons with that text in the same pass.
  const auto armed = std::find(s->armed.begin(), s->armed.end(), text);
  if (armed != s->armed.end()) {
    s->armed.erase(armed);
    call.pressed = true;
  }
  s->calls.push_back(std::move(call));
  // Read from the stored entry, as call has been moved from.
  return s->calls.back().pressed;
}

void Gui::Press(std::string label) {
  if (detail::GuiState* s = State()) s->pending.push_back(std::move(label));
}

// The reference leads to the live record, which the next BeginPass empties; copy it to keep it.
// The static empty list gives callers something to refer to when there is no engine.
const std::vector<GuiCall>& Gui::Calls() {
  static const std::vector<GuiCall> none;
  detail::GuiState* s = State();
  return s != nullptr ? s->calls : none;
}

std::vector<std::string> Gui::CallLines() {
  std::vector<std::string> lines;
  for (const GuiCall& call : Calls()) lines.push_back(call.ToString());
  return lines;
}

bool Gui::inPass() { return Recording() != nullptr; }

namespace detail {

void GuiState::BeginPass() {
  calls.clear();
  // Presses made while the pass runs land in pending and wait for the next one. The explicit clear
  // is needed because a moved-from vector has no guaranteed content.
  armed = std::move(pending);
  pending.clear();
  inPass = true;
}

void GuiState::EndPass() {
  // The calls stay readable until the next pass, while presses that no button took are dropped.
  inPass = false;
  armed.clear();
}

}  // namespace detail
}  // namespace engine
