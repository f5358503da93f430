#pragma once
// Layout rebuilds. A marked rectangle's layout root is the topmost ancestor reached through parents that
// have an enabled layout group; dirty roots are rebuilt in the Render phase: the horizontal inputs
// bottom-up, the horizontal placement top-down, then the same vertically.
#include <cstdint>

namespace engine {

class RectTransform;

class LayoutRebuilder {
 public:
  // Queues the rectangle's layout root for the next Render phase.
  static void MarkLayoutForRebuild(RectTransform* rect);
  // Runs the four passes over this rectangle and everything under it now.
  static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
  // The rectangle whose rebuild covers `rect`.
  static RectTransform* FindLayoutRoot(RectTransform* rect);
  // How many marks were asked for so far, engine-wide: equal values mean no layout input was set in between.
  static std::uint64_t markCount() { return s_Marks; }

 private:
  static inline std::uint64_t s_Marks = 0;
};

}  // namespace engine
