/*
 * Loads small JSON touch scripts through LoadTouchScript into an engine::TouchGestures and checks
 * which touches each played frame reports. A script is written to a temporary directory, loaded
 * with a frame step of 0.125 s, and then played to its end by Frames, which turns the shared Input
 * state of every frame into a string. An empty string from LoadTouchScript means success, while
 * other text is the error, so each test checks that result before it plays anything. Button
 * presses come back in a separate list with frame numbers instead of appearing as touches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TouchScript.h"
#include "platform/engine/Input.h"
#include "support/TempDir.h"

namespace {

using engine::Input;
using engine::TouchPhase;

// Each frame's touches as "finger:phase@x,y" joined by spaces; "-" for a frame without touches.
std::vector<std::string> Frames(engine::TouchGestures& g) {
  // Each successful Apply puts one frame's touches into Input, so they have to be read before the
  // next Apply. Positions are cut to whole numbers, so a y of 50.7 would read as 50.
  std::vector<std::string> frames;
  while (g.Apply()) {
    std::string f;
    for (const engine::Touch& t : Input::touches()) {
      f += (f.empty() ? "" : " ") + std::to_string(t.fingerId) + ":" + std::to_string(static_cast<int>(t.phase)) + "@" +
           std::to_string(static_cast<int>(t.position.x)) + "," + std::to_string(static_cast<int>(t.position.y));
    }
    // Idle frames are recorded too, which keeps an index into the result equal to the frame
    // number.
    frames.push_back(f.empty() ? "-" : f);
  }
  // Input is static, so touches left from the last frame would otherwise be visible to whichever
  // test runs next.
  Input::Reset();
  return frames;
}

// The tap takes frames 3 and 4. The drag asks for the same 0.5 s but waits until frame 5, and its
// 0.25 s at 0.125 s a frame gives two moved frames, at y 50 and y 100, before it ends in frame 8.
// The pinch starts at 2 / 0.125 - 1 = 15 and lasts three frames, so the total is 18.
TEST(TouchScript, GesturesStartAtTheFrameOfTheirTime) {
  testsupport::TempDir dir;
  const auto file = dir.Write("touches.json", R"({"format": "hunt-touches/1", "gestures": [
      {"t": 0.5, "tap": [10, 20]},
      {"t": 0.5, "drag": {"from": [0, 0], "to": [0, 100], "seconds": 0.25}},
      {"t": 2, "pinch": {"center": [500, 500], "from": 100, "to": 300, "seconds": 0.125}}]})");
  engine::TouchGestures g;
  ASSERT_EQ(hunt::app::LoadTouchScript(file, 0.125, g), "");
  const std::vector<std::string> frames = Frames(g);
  const int began = static_cast<int>(TouchPhase::Began), moved = static_cast<int>(TouchPhase::Moved),
            ended = static_cast<int>(TouchPhase::Ended);
  auto f = [](int phase, int x, int y) { return "0:" + std::to_string(phase) + "@" + std::to_string(x) + "," + std::to_string(y); };
  // An assertion and not an expectation, because the indexing below would run past the end of a
  // shorter list.
  ASSERT_GE(frames.size(), 18u);
  // Frame k runs at (k + 1) x 0.125 s: the tap goes down in the frame of 0.5 s; the drag follows at once.
  EXPECT_EQ(frames[2], "-");
  EXPECT_EQ(frames[3], f(began, 10, 20));
  EXPECT_EQ(frames[4], f(ended, 10, 20));
  EXPECT_EQ(frames[5], f(began, 0, 0));
  EXPECT_EQ(frames[6], f(moved, 0, 50));
  EXPECT_EQ(frames[7], f(moved, 0, 100));
  EXPECT_EQ(frames[8], f(ended, 0, 100));
  // The pinch presses both fingers in the frame of 2 s.
  EXPECT_EQ(frames[14], "-");
  // Four characters cover the finger id, the colon, a one-digit phase and the @, so this compares
  // the first listed touch without its position.
  EXPECT_EQ(frames[15].substr(0, 4), "0:" + std::to_string(began) + "@");
  EXPECT_EQ(frames.size(), 18u);
}

// The gestures are deliberately out of time order. Only the tap fills touch frames: three idle
// ones, then frames 3 and 4, which makes five.
TEST(TouchScript, ButtonPressesTakeNoTouchFrames) {
  testsupport::TempDir dir;
  const auto file = dir.Write("touches.json", R"({"format": "hunt-touches/1", "gestures": [
      {"t": 0.5, "press": "English"},
      {"t": 0.5, "tap": [10, 20]},
      {"t": 0.25, "press": "Chinese Simplified"},
      {"t": 0, "press": "First"}]})");
  engine::TouchGestures g;
  std::vector<hunt::app::GuiPress> presses;
  ASSERT_EQ(hunt::app::LoadTouchScript(file, 0.125, g, &presses), "");
  const std::vector<std::string> frames = Frames(g);
  ASSERT_EQ(frames.size(), 5u);
  EXPECT_EQ(frames[3].substr(0, 4), "0:" + std::to_string(static_cast<int>(TouchPhase::Began)) + "@")
      << "the tap keeps its time";
  // In frame order, each in the frame of its time.
  std::vector<std::string> got;
  for (const auto& p : presses) got.push_back(std::to_string(p.frame) + " " + p.label);
  // A time of 0 lies before the first frame's 0.125 s and lands in frame 0; 0.25 s gives frame 1
  // and 0.5 s gives frame 3, shared with the tap.
  EXPECT_EQ(got, (std::vector<std::string>{"0 First", "1 Chinese Simplified", "3 English"}));

  // Without a place for presses, and with an empty text, the file is refused.
  EXPECT_NE(hunt::app::LoadTouchScript(file, 0.125, g).find("gestures[0].press: not accepted here"), std::string::npos);
  const auto empty = dir.Write("empty.json", R"({"format": "hunt-touches/1", "gestures": [{"t": 0, "press": ""}]})");
  // The list is passed here so that the label check is reached, not the refusal of presses as
  // such.
  EXPECT_NE(hunt::app::LoadTouchScript(empty, 0.125, g, &presses).find("gestures[0].press: expected a button's text"),
            std::string::npos);
}

// Each row pairs a file's text with a fragment its error must contain, such as the path of the
// faulty field. Fragments leave the rest of the wording free to change.
TEST(TouchScript, ABadFileNamesItsFault) {
  testsupport::TempDir dir;
  struct Row {
    const char* text;
    const char* fault;
  };
  for (const Row& r : {Row{"{broken", "line 1"}, Row{R"({"format": "hunt-touches/2", "gestures": []})", "hunt-touches/1"},
                       Row{R"({"format": "hunt-touches/1"})", "\"gestures\" array"},
                       Row{R"({"format": "hunt-touches/1", "gestures": [{"tap": [1, 2]}]})", "gestures[0].t: missing"},
                       Row{R"({"format": "hunt-touches/1", "gestures": [{"t": -1, "tap": [1, 2]}]})", "gestures[0].t: must lie"},
                       Row{R"({"format": "hunt-touches/1", "gestures": [{"t": 0, "tap": [1]}]})", "gestures[0].tap: expected [x, y]"},
                       Row{R"({"format": "hunt-touches/1", "gestures": [{"t": 0, "swipe": {}}]})", "expected \"tap\", \"drag\", \"pinch\" or \"press\""},
                       Row{R"({"format": "hunt-touches/1", "gestures": [{"t": 0, "drag": {"from": [0, 0], "to": [1, 1]}}]})",
                           "gestures[0].drag.seconds: missing"}}) {
    const auto file = dir.Write("touches.json", r.text);
    engine::TouchGestures g;
    const std::string error = hunt::app::LoadTouchScript(file, 0.125, g);
    EXPECT_NE(error.find(r.fault), std::string::npos) << r.text << " -> " << error;
    // Errors must stay on a single line, even for text that fails to parse.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  engine::TouchGestures g;
  // An unreadable path is compared in full, since the message consists of nothing but the fixed
  // words and the path.
  EXPECT_EQ(hunt::app::LoadTouchScript(dir.path() / "none.json", 0.125, g), "cannot read " + (dir.path() / "none.json").string());
}

}  // namespace
