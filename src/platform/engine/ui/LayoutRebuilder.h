#pragma once
// Layout rebuilds. A marked rectangle's layout root is the topmost ancestor reached through parents that
// have an enabled layout group; dirty roots are rebuilt in the Render phase: the horizontal inputs
// bottom-up, the horizontal placement top-down, then the same vertically.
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
};

}  // namespace engine
