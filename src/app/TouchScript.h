#pragma once
// A touch script for the host: {"format": "hunt-touches/1", "gestures": [...]}, each gesture with `t`
// (unscaled seconds from the start) and one of "tap": [x, y], "drag": {"from", "to", "seconds"} or
// "pinch": {"center", "from", "to", "seconds"} (spreads in pixels). Gestures play in file order, each from the
// first frame at or after its time (or right after the one before, when that is still playing).
// An entry {"t", "press": "<button text>"} presses a debug GUI button in the first frame at or after t; it takes
// no touch frames, so the gestures around it keep their times.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/TouchGestures.h"

namespace hunt::app {

struct GuiPress {
  long long frame = 0;  // from 0
  std::string label;
};

// Fills `out` with frames of `dt` seconds and `presses` with the button presses in frame order; answers an
// error line, empty on success. Without `presses`, a press entry is an error.
std::string LoadTouchScript(const std::filesystem::path& file, double dt, engine::TouchGestures& out,
                            std::vector<GuiPress>* presses = nullptr);

}  // namespace hunt::app
