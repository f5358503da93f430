/*
 * Derives new values from axis-aligned boxes: corners, resized or merged copies, containment, edge
 * length and random points. The input box is never changed; most results are rebuilt from a centre
 * and a full size, not from half extents. Resizing and scaling keep the centre, while zooming
 * moves it when the two corner offsets differ.
 */
#include "util/BoundsExtension.h"

#include "platform/engine/Random.h"

namespace HuntGame {

using engine::Bounds;
using engine::Vector3;

std::vector<Vector3> BoundsExtension::GetVertices(const Bounds& self) {
  const Vector3 lo = self.min();
  const Vector3 hi = self.max();
  // The first four corners go round the lo.z face and the last four round hi.z in the same order,
  // so corners i and i + 4 differ only in z.
  return {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
          {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
}

engine::Rect BoundsExtension::ToRect(const Bounds& self) {
  const Vector3 size = self.size();
  return {self.center.x, self.center.y, size.x, size.y};
}

Bounds BoundsExtension::NewW(const Bounds& self, float width) {
  const Vector3 s = self.size();
  return {self.center, {width, s.y, s.z}};
}
Bounds BoundsExtension::NewH(const Bounds& self, float height) {
  const Vector3 s = self.size();
  return {self.center, {s.x, height, s.z}};
}
Bounds BoundsExtension::NewD(const Bounds& self, float depth) {
  const Vector3 s = self.size();
  return {self.center, {s.x, s.y, depth}};
}
Bounds BoundsExtension::NewWH(const Bounds& self, float width, float height) {
  return {self.center, {width, height, self.size().z}};
}
Bounds BoundsExtension::NewWD(const Bounds& self, float width, float depth) {
  return {self.center, {width, self.size().y, depth}};
}
Bounds BoundsExtension::NewHD(const Bounds& self, float height, float depth) {
  return {self.center, {self.size().x, height, depth}};
}

// Positive offsets grow the box outwards, negative ones shrink it. On an axis from 0 to 2, offsets
// 1 and 3 give -1 to 5: size 6, centre 2.
Bounds BoundsExtension::GetZoomed(const Bounds& self, const Vector3& minCornerOffset, const Vector3& maxCornerOffset) {
  const Vector3 lo = self.min() - minCornerOffset;
  const Vector3 hi = self.max() + maxCornerOffset;
  const Vector3 size = hi - lo;
  return {lo + size * 0.5f, size};
}

Bounds BoundsExtension::GetScaled(const Bounds& self, float scaleX, float scaleY, float scaleZ) {
  const Vector3 s = self.size();
  return {self.center, {s.x * scaleX, s.y * scaleY, s.z * scaleZ}};
}

Bounds BoundsExtension::GetMerged(const Bounds& self, const Vector3& point) {
  Bounds out = self;
  // Encapsulate works in place, hence the copy.
  out.Encapsulate(point);
  return out;
}

Bounds BoundsExtension::GetMerged(const Bounds& self, const Bounds& bounds) {
  Bounds out = self;
  out.Encapsulate(bounds);
  return out;
}

bool BoundsExtension::Contains(const Bounds& source, const Bounds& target) {
  // Two opposite corners are enough, because both boxes are aligned to the axes.
  return source.Contains(target.min()) && source.Contains(target.max());
}

float BoundsExtension::GetPerimeter(const Bounds& self) {
  const Vector3 s = self.size();
  // Each axis has four parallel edges: a 1 x 2 x 3 box gives 24.
  return 4.0f * (s.x + s.y + s.z);
}

Vector3 BoundsExtension::RandomPosition(const Bounds& self) {
  const Vector3 lo = self.min();
  const Vector3 hi = self.max();
  const float x = engine::Random::Range(lo.x, hi.x);
  const float y = engine::Random::Range(lo.y, hi.y);
  const float z = engine::Random::Range(lo.z, hi.z);
  return {x, y, z};
}

Vector3 BoundsExtension::RandomPositionOnEdge(const Bounds& self) {
  Vector3 p = RandomPosition(self);
  const Vector3 lo = self.min();
  const Vector3 hi = self.max();
  // Pushes one coordinate of an inside point onto a face. The face is picked without regard to its
  // area.
  switch (engine::Random::Range(0, 6)) {
    case 0: p.x = hi.x; break;
    case 1: p.y = hi.y; break;
    case 2: p.z = hi.z; break;
    case 3: p.x = lo.x; break;
    case 4: p.y = lo.y; break;
    default: p.z = lo.z; break;
  }
  return p;
}

}  // namespace HuntGame
