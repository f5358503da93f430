#pragma once
// Operations on axis-aligned boxes, which keep their centre: corners, conversion to a rectangle, replacing
// position or size, growing, scaling, merging, containment and random points inside or on the surface.
// Each takes the receiver first and answers a new value.
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Vector.h"

namespace HuntGame {

class BoundsExtension {
 public:
  using Bounds = engine::Bounds;
  using Vector3 = engine::Vector3;

  // The face at minimum z, then the one at maximum z, each (min x, min y), (max x, min y), (max x, max y),
  // (min x, max y).
  static std::vector<Vector3> GetVertices(const Bounds& self);
  // Minimum corner (centre x, centre y), size (size x, size y): not centred on the box.
  static engine::Rect ToRect(const Bounds& self);

  // Moves, keeping the size.
  static Bounds NewX(const Bounds& self, float x) { return {{x, self.center.y, self.center.z}, self.size()}; }
  static Bounds NewY(const Bounds& self, float y) { return {{self.center.x, y, self.center.z}, self.size()}; }
  static Bounds NewZ(const Bounds& self, float z) { return {{self.center.x, self.center.y, z}, self.size()}; }
  static Bounds NewXY(const Bounds& self, float x, float y) { return {{x, y, self.center.z}, self.size()}; }
  static Bounds NewXZ(const Bounds& self, float x, float z) { return {{x, self.center.y, z}, self.size()}; }
  static Bounds NewYZ(const Bounds& self, float y, float z) { return {{self.center.x, y, z}, self.size()}; }
  // Resizes about the centre.
  static Bounds NewW(const Bounds& self, float width);
  static Bounds NewH(const Bounds& self, float height);
  static Bounds NewD(const Bounds& self, float depth);
  static Bounds NewWH(const Bounds& self, float width, float height);
  static Bounds NewWD(const Bounds& self, float width, float depth);
  static Bounds NewHD(const Bounds& self, float height, float depth);
  static Bounds NewCenter(const Bounds& self, const Vector3& center) { return {center, self.size()}; }
  static Bounds NewSize(const Bounds& self, const Vector3& size) { return {self.center, size}; }

  // The minimum corner moves by -minCornerOffset and the maximum by +maxCornerOffset: positive grows.
  static Bounds GetZoomed(const Bounds& self, const Vector3& minCornerOffset, const Vector3& maxCornerOffset);
  static Bounds GetZoomed(const Bounds& self, const Vector3& cornerOffset) {
    return GetZoomed(self, cornerOffset, cornerOffset);
  }
  static Bounds GetZoomed(const Bounds& self, float offset) { return GetZoomed(self, Vector3(offset, offset, offset)); }
  static Bounds GetScaled(const Bounds& self, float scaleX, float scaleY, float scaleZ);
  static Bounds GetScaled(const Bounds& self, const Vector3& scale) {
    return GetScaled(self, scale.x, scale.y, scale.z);
  }
  static Bounds GetScaled(const Bounds& self, float scale) { return GetScaled(self, scale, scale, scale); }
  static Bounds GetMerged(const Bounds& self, const Vector3& point);
  static Bounds GetMerged(const Bounds& self, const Bounds& bounds);

  // Both corners of target inside source; faces count as inside.
  static bool Contains(const Bounds& source, const Bounds& target);
  // The total length of the twelve edges.
  static float GetPerimeter(const Bounds& self);

  // x, then y, then z, each in its closed range.
  static Vector3 RandomPosition(const Bounds& self);
  // A point inside, then one of the six faces (equally likely, whatever their areas) that it is pushed onto.
  static Vector3 RandomPositionOnEdge(const Bounds& self);
};

}  // namespace HuntGame
