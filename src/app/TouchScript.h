#pragma once
// A touch script for the host: {"format": "hunt-touches/1", "gestures": [...]}, each gesture with `t`
// (unscaled seconds from the start) and one of "tap": [x, y], "drag": {"from", "to", "seconds"} or
// "pinch": {"center", "from", "to", "seconds"} (spreads in pixels). Gestures play in file order, each from the
// first frame at or after its time (or right after the one before, when that is still playing).
#include <filesystem>
#include <string>

#include "platform/engine/TouchGestures.h"

namespace hunt::app {

// Fills `out` with frames of `dt` seconds; answers an error line, empty on success.
std::string LoadTouchScript(const std::filesystem::path& file, double dt, engine::TouchGestures& out);

}  // namespace hunt::app
