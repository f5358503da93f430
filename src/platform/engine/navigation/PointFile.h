#pragma once
// The hunting grounds' point files: {"points": [{"x", "y", "z", "w"}, ...]}. A point's index in the file is its
// identity (the walkable lists and buckets hold indices), so a file with one bad entry is refused whole.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vector.h"

namespace engine {

struct NavPoint {
  Vector3 position;
  // Bits 0-3 the walkable-from-rank (15 never walks), 4-6 the bucket, 8 the safe point, 9 made by the tool.
  int w = 0;
};

struct PointFileResult {
  std::vector<NavPoint> points;
  std::string error;  // names the file and the entry; empty on success

  bool ok() const { return error.empty(); }
};

class PointFile {
 public:
  static constexpr int kWalkableByRankMask = 15;
  static constexpr int kNeverWalkable = 15;
  static constexpr int kMaxW = 1023;

  // Missing members read 0 and extra ones are ignored. `w` is a single-precision number whose integer part
  // (toward zero) must lie in 0-1023. `file` only names the file in the error.
  static PointFileResult Parse(std::string_view text, std::string_view file = {});

  static int WalkableFromRank(int w) { return w & kWalkableByRankMask; }
};

}  // namespace engine
