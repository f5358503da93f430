/*
 * Computes new rectangles, corner lists, containment answers and random points from the edges and
 * centre of a rectangle, leaving its input unchanged. Growing and merging work on the minimum and
 * maximum corners, while scaling works from the centre. The random functions draw from shared
 * generators, so the number and order of their draws matter to a repeatable sequence.
 */
#include "util/RectExtension.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Random.h"
#include "util/LumRandom.h"

namespace HuntGame {

using engine::Rect;
using engine::Vector2;

std::vector<Vector2> RectExtension::GetVertices(const Rect& self) {
  return {{self.xMin(), self.yMin()}, {self.xMax(), self.yMin()}, {self.xMax(), self.yMax()},
          {self.xMin(), self.yMax()}};
}

engine::Bounds RectExtension::ToBounds(const Rect& self) {
  const Vector2 c = self.center();
  return {{c.x, c.y, 0.0f}, {self.width, self.height, 0.0f}};
}

Rect RectExtension::GetZoomed(const Rect& self, const Vector2& minCornerOffset, const Vector2& maxCornerOffset) {
  return Rect::MinMaxRect(self.xMin() - minCornerOffset.x, self.yMin() - minCornerOffset.y,
                          self.xMax() + maxCornerOffset.x, self.yMax() + maxCornerOffset.y);
}

Rect RectExtension::GetScaled(const Rect& self, float scaleX, float scaleY) {
  const Vector2 c = self.center();
  const float width = self.width * scaleX;
  const float height = self.height * scaleY;
  // Half the new size is taken off the centre to get back to a minimum corner: x 2 and width 4
  // scaled by 2 keep centre 4 and give x 0, width 8.
  return {c.x - width * 0.5f, c.y - height * 0.5f, width, height};
}

Rect RectExtension::GetMerged(const Rect& self, const Vector2& point) {
  return Rect::MinMaxRect(std::min(self.xMin(), point.x), std::min(self.yMin(), point.y),
                          std::max(self.xMax(), point.x), std::max(self.yMax(), point.y));
}

Rect RectExtension::GetMerged(const Rect& self, const Rect& rect) {
  return Rect::MinMaxRect(std::min(self.xMin(), rect.xMin()), std::min(self.yMin(), rect.yMin()),
                          std::max(self.xMax(), rect.xMax()), std::max(self.yMax(), rect.yMax()));
}

bool RectExtension::Contains(const Rect& source, const Rect& target) {
  // Two opposite corners are enough, because both rectangles are parallel to the axes.
  return source.Contains(target.min()) && source.Contains(target.max());
}

bool RectExtension::Intersects(const Rect& source, const Rect& target) {
  return source.Contains(target.min()) != source.Contains(target.max());
}

Vector2 RectExtension::RandomPosition(const Rect& self) {
  const float x = engine::Random::Range(self.xMin(), self.xMax());
  const float y = engine::Random::Range(self.yMin(), self.yMax());
  return {x, y};
}

Vector2 RectExtension::RandomPositionOnEdge(const Rect& self) {
  const float w = self.width;
  const float h = self.height;
  std::vector<float> weights{w, h, w, h};
  float r = 0.0f;
  // As the cases below use it, r is the roll along the whole perimeter, not the distance along the
  // chosen edge.
  const int edge = LumRandom::GetRoll(weights, r);
  // A roll on a total of zero or less can still land on the total and name an edge; there is none to walk.
  if (w + h <= 0.0f) throw std::logic_error("unexpected result");
  // Each case takes off the lengths of the edges before it. With w 4 and h 2, r 5 is edge 1, one
  // unit below the top right corner; r 7 is edge 2, one unit left of that corner; r 11 is edge 3,
  // one unit above the minimum corner.
  switch (edge) {
    case 0: return {self.xMin() + r, self.yMin()};
    case 1: return {self.xMax(), self.yMax() - (r - w)};
    case 2: return {self.xMax() - (r - w - h), self.yMax()};
    case 3: return {self.xMin(), self.yMin() + (r - 2.0f * w - h)};
    default: throw std::logic_error("unexpected result");
  }
}

}  // namespace HuntGame
