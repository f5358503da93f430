#pragma once
// Operations on axis-aligned rectangles, which keep their minimum corner: corners, conversion to a box,
// replacing position or size, growing, scaling, merging, containment and random points inside or on the
// border. Each takes the receiver first and answers a new value.
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Vector.h"

namespace HuntGame {

class RectExtension {
 public:
  using Rect = engine::Rect;
  using Vector2 = engine::Vector2;

  // (min x, min y), (max x, min y), (max x, max y), (min x, max y).
  static std::vector<Vector2> GetVertices(const Rect& self);
  // Centred on (centre x, centre y, 0), size (width, height, 0).
  static engine::Bounds ToBounds(const Rect& self);

  // Moves, keeping the size.
  static Rect NewX(const Rect& self, float x) { return {x, self.y, self.width, self.height}; }
  static Rect NewY(const Rect& self, float y) { return {self.x, y, self.width, self.height}; }
  static Rect NewXY(const Rect& self, float x, float y) { return {x, y, self.width, self.height}; }
  // Resizes, keeping the minimum corner.
  static Rect NewW(const Rect& self, float width) { return {self.x, self.y, width, self.height}; }
  static Rect NewH(const Rect& self, float height) { return {self.x, self.y, self.width, height}; }
  static Rect NewWH(const Rect& self, float width, float height) { return {self.x, self.y, width, height}; }
  // The point becomes the minimum corner (the same as NewXY), not the centre.
  static Rect NewCenter(const Rect& self, const Vector2& center) { return NewXY(self, center.x, center.y); }
  static Rect NewSize(const Rect& self, const Vector2& size) { return {self.x, self.y, size.x, size.y}; }

  // The minimum corner moves by -minCornerOffset and the maximum by +maxCornerOffset: positive grows.
  static Rect GetZoomed(const Rect& self, const Vector2& minCornerOffset, const Vector2& maxCornerOffset);
  static Rect GetZoomed(const Rect& self, const Vector2& cornerOffset) {
    return GetZoomed(self, cornerOffset, cornerOffset);
  }
  static Rect GetZoomed(const Rect& self, float size) { return GetZoomed(self, Vector2(size, size)); }
  // About the unchanged centre.
  static Rect GetScaled(const Rect& self, float scaleX, float scaleY);
  static Rect GetScaled(const Rect& self, const Vector2& scale) { return GetScaled(self, scale.x, scale.y); }
  static Rect GetScaled(const Rect& self, float scale) { return GetScaled(self, scale, scale); }
  static Rect GetMerged(const Rect& self, const Vector2& point);
  static Rect GetMerged(const Rect& self, const Rect& rect);

  // Both corners of target inside source; the maximum edges are outside, so Contains(r, r) is false.
  static bool Contains(const Rect& source, const Rect& target);
  // Exactly one of target's minimum and maximum corners inside source.
  static bool Intersects(const Rect& source, const Rect& target);
  static float GetPerimeter(const Rect& self) { return 2.0f * self.width + 2.0f * self.height; }

  // x, then y, each in its closed range.
  static Vector2 RandomPosition(const Rect& self);
  // An edge chosen in proportion to its length, then a uniform point along it. Throws
  // std::logic_error("unexpected result") when width + height is not positive.
  static Vector2 RandomPositionOnEdge(const Rect& self);
};

}  // namespace HuntGame
