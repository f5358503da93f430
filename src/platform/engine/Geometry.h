/*
 * Small value types that store a compact form and derive edges, corners and centres from it on
 * demand. Rect, RectInt and BoundsInt keep a minimum corner and a size, Bounds keeps a centre and
 * half-sizes, and RangeInt a start and a length. Setters for a derived value therefore rewrite the
 * stored fields, and their order matters where a getter reads those same fields. Sizes are taken
 * as given: a negative one puts the maximum below the minimum, and Contains is then false for
 * every point.
 */
#pragma once
// Rectangles, boxes and ranges. Rectangles and int boxes are half-open (max edges excluded); float boxes are
// closed (faces included).
#include <string>

#include "platform/engine/Mathf.h"
#include "platform/engine/Vector.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
  constexpr Rect(const Vector2& position, const Vector2& size)
      : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static constexpr Rect zero() { return {}; }
  // Turns edges into a corner and a size: (1, 2, 4, 6) gives x 1, y 2, width 3 and height 4.
  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  constexpr void Set(float newX, float newY, float newWidth, float newHeight) {
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  // Moving one edge keeps the opposite edge where it was.
  constexpr void SetXMin(float v) {
    // Read before x changes, since xMax() is computed from x. With x 2 and width 3, SetXMin(4)
    // remembers 5 and leaves width 1.
    const float oldMax = xMax();
    x = v;
    width = oldMax - x;
  }
  constexpr void SetYMin(float v) {
    const float oldMax = yMax();
    y = v;
    height = oldMax - y;
  }
  // Only the width changes; a value left of x makes it negative.
  constexpr void SetXMax(float v) { width = v - x; }
  constexpr void SetYMax(float v) { height = v - y; }

  constexpr Vector2 position() const { return {x, y}; }
  constexpr void SetPosition(const Vector2& p) {
    x = p.x;
    y = p.y;
  }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr void SetSize(const Vector2& s) {
    width = s.x;
    height = s.y;
  }
  constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
  // Keeps the size.
  constexpr void SetCenter(const Vector2& c) {
    // With width 4 and a centre at 10, x becomes 8.
    x = c.x - width / 2.0f;
    y = c.y - height / 2.0f;
  }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  // Resizes the rectangle because the maximum corner stays put. SetPosition moves the same corner
  // but keeps the size.
  constexpr void SetMin(const Vector2& v) {
    SetXMin(v.x);
    SetYMin(v.y);
  }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }
  constexpr void SetMax(const Vector2& v) {
    SetXMax(v.x);
    SetYMax(v.y);
  }

  // Leaving out the maximum edges means a point on a shared edge belongs to one neighbour only: x
  // = 2 is outside a rectangle from 0 to 2 and inside one from 2 to 4. A rectangle of zero width
  // or height contains nothing.
  constexpr bool Contains(const Vector2& p) const {
    return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
  }
  // Ignores z.
  constexpr bool Contains(const Vector3& p) const { return Contains(Vector2(p.x, p.y)); }
  // The comparisons are strict, so rectangles that merely touch do not overlap. A zero-sized one
  // lying strictly inside another does, although it contains no point.
  constexpr bool Overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }

  std::string ToString() const;

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

struct RectInt {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  constexpr RectInt() = default;
  constexpr RectInt(int x_, int y_, int width_, int height_) : x(x_), y(y_), width(width_), height(height_) {}
  constexpr RectInt(const Vector2Int& position, const Vector2Int& size)
      : x(position.x), y(position.y), width(size.x), height(size.y) {}

  constexpr int xMin() const { return x; }
  constexpr int yMin() const { return y; }
  constexpr int xMax() const { return x + width; }
  constexpr int yMax() const { return y + height; }
  constexpr Vector2Int position() const { return {x, y}; }
  constexpr Vector2Int size() const { return {width, height}; }
  constexpr Vector2Int min() const { return {xMin(), yMin()}; }
  constexpr Vector2Int max() const { return {xMax(), yMax()}; }
  // Converts before halving so that odd sizes keep their half: x 0 and width 3 give 1.5.
  constexpr Vector2 center() const {
    return {static_cast<float>(x) + static_cast<float>(width) / 2.0f,
            static_cast<float>(y) + static_cast<float>(height) / 2.0f};
  }

  // With x 0 and width 3 the columns inside are 0, 1 and 2.
  constexpr bool Contains(const Vector2Int& p) const {
    return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
  }
  constexpr bool Overlaps(const RectInt& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }

  std::string ToString() const;

  friend constexpr bool operator==(const RectInt&, const RectInt&) = default;
};

// Holds half-sizes in extents, while the constructor and SetSize take full sizes. Mixing the two
// up makes a box twice or half as large as meant.
struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr void SetSize(const Vector3& s) { extents = s * 0.5f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  // Each keeps the other corner.
  constexpr void SetMin(const Vector3& v) { SetMinMax(v, max()); }
  constexpr void SetMax(const Vector3& v) { SetMinMax(min(), v); }
  // The parameters hide the min() and max() members here. The extents come first because the
  // centre is computed from the new ones: on an axis from 1 to 5 they become 2, and the centre 1 +
  // 2 = 3.
  constexpr void SetMinMax(const Vector3& min, const Vector3& max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
  }

  constexpr bool Contains(const Vector3& p) const {
    const Vector3 lo = min(), hi = max();
    return lo.x <= p.x && p.x <= hi.x && lo.y <= p.y && p.y <= hi.y && lo.z <= p.z && p.z <= hi.z;
  }
  // Touching faces count as intersecting, unlike in Rect::Overlaps.
  constexpr bool Intersects(const Bounds& o) const {
    const Vector3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
  }
  // The present corners take part in the result, so the box only grows. To wrap a set of points,
  // start from a box placed on one of them, or the starting centre is included as well.
  constexpr void Encapsulate(const Vector3& point) {
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
  }
  // Two opposite corners are enough, since minimum and maximum are taken on each axis separately.
  constexpr void Encapsulate(const Bounds& b) {
    Encapsulate(b.center - b.extents);
    Encapsulate(b.center + b.extents);
  }
  // Grows the size (not the extents) by amount.
  constexpr void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
  // A negative amount shrinks the box on that axis.
  constexpr void Expand(const Vector3& amount) { extents += amount * 0.5f; }
  // The point itself when inside.
  constexpr Vector3 ClosestPoint(const Vector3& p) const { return Vector3::Min(Vector3::Max(p, min()), max()); }
  // 0 inside.
  constexpr float SqrDistance(const Vector3& p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

  std::string ToString() const;

  friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
  }
};

struct BoundsInt {
  Vector3Int position;
  Vector3Int size;

  constexpr BoundsInt() = default;
  constexpr BoundsInt(const Vector3Int& position_, const Vector3Int& size_) : position(position_), size(size_) {}
  constexpr BoundsInt(int x, int y, int z, int sizeX, int sizeY, int sizeZ)
      : position(x, y, z), size(sizeX, sizeY, sizeZ) {}

  constexpr Vector3Int min() const { return position; }
  // One past the last cell on each axis.
  constexpr Vector3Int max() const { return position + size; }
  constexpr Vector3 center() const {
    return static_cast<Vector3>(position) + static_cast<Vector3>(size) / 2.0f;
  }
  constexpr void SetMinMax(const Vector3Int& min, const Vector3Int& max) {
    position = min;
    size = max - min;
  }

  // A size of 0 on any axis leaves the box without cells, so a flat one still needs a z size of 1.
  constexpr bool Contains(const Vector3Int& p) const {
    const Vector3Int hi = max();
    return p.x >= position.x && p.x < hi.x && p.y >= position.y && p.y < hi.y && p.z >= position.z && p.z < hi.z;
  }

  std::string ToString() const;

  friend constexpr bool operator==(const BoundsInt&, const BoundsInt&) = default;
};

// A half-line: its direction is normalised (a zero direction stays zero and hits nothing).
struct Ray {
  Vector3 origin;
  Vector3 direction;

  Ray() = default;
  // Unit length makes the distance in GetPoint a real length. Writing to direction directly
  // bypasses this step.
  Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(direction_.normalized()) {}

  // A negative distance gives a point behind the origin.
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct RangeInt {
  int start = 0;
  int length = 0;

  constexpr RangeInt() = default;
  constexpr RangeInt(int start_, int length_) : start(start_), length(length_) {}

  // One past the last index: start 2 and length 3 end at 5 and cover 2, 3 and 4.
  constexpr int end() const { return start + length; }

  friend constexpr bool operator==(const RangeInt&, const RangeInt&) = default;
};

}  // namespace engine
