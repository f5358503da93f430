/*
 * Reads a JSON touch script and turns its times into frame numbers for a fixed frame length.
 * Gestures go one after another into a queue of touch frames, with idle frames filling the gaps,
 * while button presses are gathered in a separate list. A running frame counter links the two time
 * scales: each gesture starts at its own time or where the counter stands, whichever is later. The
 * first bad entry ends the load with a message naming the file and mostly the entry, and the
 * caller's outputs are written only after the whole script has passed.
 */
#include "app/TouchScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/engine/JsonReader.h"

namespace hunt::app {

namespace {

using engine::JsonReader;
using nlohmann::json;

// A missing key reaches this as JSON null, which is not an array, so it gets the same "expected
// [x, y]" message as a malformed point.
std::string ReadPoint(const json& v, const std::string& name, engine::Vector2& out) {
  if (!v.is_array() || v.size() != 2) return name + ": expected [x, y]";
  std::string error = JsonReader::ReadFloat(v[0], name + "[0]", out.x);
  if (error.empty()) error = JsonReader::ReadFloat(v[1], name + "[1]", out.y);
  return error;
}

// Converts a duration to the nearest whole number of frames, but at least one, so a gesture of 0
// seconds still moves. With dt 0.015625, 0.5 seconds gives 32 frames. The caller must pass a dt
// above zero.
std::string ReadFrames(const json& g, const std::string& name, double dt, int& frames) {
  const auto it = g.find("seconds");
  if (it == g.end()) return name + ".seconds: missing";
  double seconds = 0;
  std::string error = JsonReader::ReadDouble(*it, name + ".seconds", seconds);
  if (!error.empty()) return error;
  if (!(seconds >= 0) || seconds > 3600) return name + ".seconds: must lie in [0, 3600]";
  frames = std::max(1, static_cast<int>(std::llround(seconds / dt)));
  return {};
}

}  // namespace

std::string LoadTouchScript(const std::filesystem::path& file, double dt, engine::TouchGestures& out,
                            std::vector<GuiPress>* presses) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "cannot read " + file.string();
  std::stringstream text;
  text << in.rdbuf();
  const engine::JsonReadResult doc = JsonReader::Parse(text.str());
  const std::string where = file.string() + ": ";
  if (!doc.ok()) return where + doc.error;
  const json& root = doc.value;
  // The contains test must come before the lookup, since indexing a const JSON object with an
  // absent key is not allowed. Comparing JSON values also turns down a format that is not a
  // string.
  if (!root.is_object() || !root.contains("format") || root["format"] != json("hunt-touches/1"))
    return where + "expected \"format\": \"hunt-touches/1\"";
  const auto gestures = root.find("gestures");
  if (gestures == root.end() || !gestures->is_array()) return where + "expected a \"gestures\" array";

  // Everything is built in locals, so an error halfway leaves the caller's gestures and presses as
  // they were.
  engine::TouchGestures script;
  std::vector<GuiPress> pressed;
  long long frame = 0;  // frames already scheduled
  for (std::size_t i = 0; i < gestures->size(); ++i) {
    const json& g = (*gestures)[i];
    const std::string name = "gestures[" + std::to_string(i) + "]";
    if (!g.is_object()) return where + name + ": expected an object";
    double t = 0;
    const auto tIt = g.find("t");
    if (tIt == g.end()) return where + name + ".t: missing";
    if (std::string error = JsonReader::ReadDouble(*tIt, name + ".t", t); !error.empty()) return where + error;
    if (!(t >= 0) || t > 86400) return where + name + ".t: must lie in [0, 86400]";
    // Frame k (from 0) runs at time (k + 1) x dt.
    if (const auto press = g.find("press"); press != g.end()) {
      if (presses == nullptr) return where + name + ".press: not accepted here";
      if (!press->is_string() || press->get<std::string>().empty())
        return where + name + ".press: expected a button's text";
      // Rounds up to the first frame at or after t: with dt 0.015625, t 0.5 gives 32 - 1 = frame
      // 31 and t 0.51 gives 33 - 1 = frame 32. For t 0 the result would be -1, hence the floor of
      // 0. The frame counter is left alone, so a press can fall in the middle of a gesture.
      pressed.push_back({std::max(0LL, static_cast<long long>(std::ceil(t / dt)) - 1), press->get<std::string>()});
      continue;
    }
    // Same rounding as for a press, but never earlier than the end of the queue. If the queue
    // reaches frame 40 and t maps to 31, the gesture starts at 40 with no idle frames; if t maps
    // to 50, ten idle frames go in first.
    const long long start = std::max(frame, static_cast<long long>(std::ceil(t / dt)) - 1);
    if (start > frame) script.Hold(static_cast<int>(start - frame));
    frame = start;
    int frames = 0;
    // The keys are tried in a fixed order, press first, then tap, drag and pinch. An entry that
    // holds several plays just the first one found.
    if (const auto tap = g.find("tap"); tap != g.end()) {
      engine::Vector2 at;
      if (std::string error = ReadPoint(*tap, name + ".tap", at); !error.empty()) return where + error;
      script.Tap(at);
      // The counter must advance by as many frames as the gesture occupies, or the idle gaps
      // before later gestures come out wrong. A tap counts as 2, a drag or pinch as its moving
      // frames plus 2, so 0.5 seconds at dt 0.015625 counts as 34.
      frame += 2;
    } else if (const auto drag = g.find("drag"); drag != g.end()) {
      engine::Vector2 from, to;
      if (!drag->is_object()) return where + name + ".drag: expected an object";
      // value() throws on anything but an object, which is why the type is checked first. A
      // missing key yields null and is reported by the reader.
      std::string error = ReadPoint(drag->value("from", json()), name + ".drag.from", from);
      if (error.empty()) error = ReadPoint(drag->value("to", json()), name + ".drag.to", to);
      if (error.empty()) error = ReadFrames(*drag, name + ".drag", dt, frames);
      if (!error.empty()) return where + error;
      script.Drag(from, to, frames);
      frame += frames + 2;
    } else if (const auto pinch = g.find("pinch"); pinch != g.end()) {
      engine::Vector2 center;
      float from = 0, to = 0;
      if (!pinch->is_object()) return where + name + ".pinch: expected an object";
      std::string error = ReadPoint(pinch->value("center", json()), name + ".pinch.center", center);
      if (error.empty()) error = JsonReader::ReadFloat(pinch->value("from", json()), name + ".pinch.from", from);
      if (error.empty()) error = JsonReader::ReadFloat(pinch->value("to", json()), name + ".pinch.to", to);
      if (error.empty()) error = ReadFrames(*pinch, name + ".pinch", dt, frames);
      if (!error.empty()) return where + error;
      script.Pinch(center, from, to, frames);
      frame += frames + 2;
    } else {
      return where + name + ": expected \"tap\", \"drag\", \"pinch\" or \"press\"";
    }
  }
  out = std::move(script);
  if (presses != nullptr) {
    // Presses may stand in the file in any time order, as their times are not held back by the
    // queue. The stable sort keeps file order for presses that share a frame.
    std::stable_sort(pressed.begin(), pressed.end(),
                     [](const GuiPress& a, const GuiPress& b) { return a.frame < b.frame; });
    *presses = std::move(pressed);
  }
  return {};
}

}  // namespace hunt::app
