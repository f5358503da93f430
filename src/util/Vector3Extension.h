#pragma once
// Small operations on 3D vectors: replace, shift or scale components, snap to a grid, angles on the ground
// plane (x-z, measured from +x towards +z), clamping, random points in spheres, on arcs and in sectors, and
// the nearest collider around a point. Each takes the receiver first and answers a new value.
#include <span>

#include "platform/engine/Geometry.h"
#include "platform/engine/Vector.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace HuntGame {

class Vector3Extension {
 public:
  using Vector2 = engine::Vector2;
  using Vector3 = engine::Vector3;

  static Vector2 ToV2(const Vector3& v) { return {v.x, v.y}; }
  static Vector2 XZV2(const Vector3& v) { return {v.x, v.z}; }

  static Vector3 NewX(const Vector3& v, float x) { return {x, v.y, v.z}; }
  static Vector3 NewY(const Vector3& v, float y) { return {v.x, y, v.z}; }
  static Vector3 NewZ(const Vector3& v, float z) { return {v.x, v.y, z}; }
  static Vector3 NewXY(const Vector3& v, float x, float y) { return {x, y, v.z}; }
  static Vector3 NewXZ(const Vector3& v, float x, float z) { return {x, v.y, z}; }
  static Vector3 NewYZ(const Vector3& v, float y, float z) { return {v.x, y, z}; }

  static Vector3 OffsetX(const Vector3& v, float x) { return {v.x + x, v.y, v.z}; }
  static Vector3 OffsetY(const Vector3& v, float y) { return {v.x, v.y + y, v.z}; }
  static Vector3 OffsetZ(const Vector3& v, float z) { return {v.x, v.y, v.z + z}; }
  static Vector3 OffsetXY(const Vector3& v, float x, float y) { return {v.x + x, v.y + y, v.z}; }
  static Vector3 OffsetXZ(const Vector3& v, float x, float z) { return {v.x + x, v.y, v.z + z}; }
  static Vector3 OffsetYZ(const Vector3& v, float y, float z) { return {v.x, v.y + y, v.z + z}; }

  static Vector3 ScaleX(const Vector3& v, float x) { return {v.x * x, v.y, v.z}; }
  static Vector3 ScaleY(const Vector3& v, float y) { return {v.x, v.y * y, v.z}; }
  static Vector3 ScaleZ(const Vector3& v, float z) { return {v.x, v.y, v.z * z}; }
  static Vector3 ScaleXY(const Vector3& v, float x, float y) { return {v.x * x, v.y * y, v.z}; }
  static Vector3 ScaleXZ(const Vector3& v, float x, float z) { return {v.x * x, v.y, v.z * z}; }
  static Vector3 ScaleYZ(const Vector3& v, float y, float z) { return {v.x, v.y * y, v.z * z}; }

  static Vector3 GetScaled(const Vector3& v, const Vector3& u) { return {v.x * u.x, v.y * u.y, v.z * u.z}; }
  static Vector3 Multiple(const Vector3& v, const Vector3& u) { return GetScaled(v, u); }
  // A zero component of u gives infinity or NaN.
  static Vector3 Divide(const Vector3& v, const Vector3& u) { return {v.x / u.x, v.y / u.y, v.z / u.z}; }
  static bool IsUniformScale(const Vector3& v);

  // `time` is clamped to [0, 1].
  static Vector3 Lerp(const Vector3& source, const Vector3& target, float time);
  // Each component to the nearest multiple of its step (halves to even); a step of about 0 leaves it.
  static Vector3 SnapBy(const Vector3& v, const Vector3& u);

  // From +x towards +z, in (-180, 180]; 0 for a vector along y.
  static float AngleOnXZ(const Vector3& v);
  // The unsigned angle, negative when axis . (from x to) < 0.
  static float AngleTo(const Vector3& from, const Vector3& to, const Vector3& axis);
  static Vector3 RotateBy(const Vector3& v, float angle, const Vector3& axis);

  static Vector3 Clamp(const Vector3& v, const engine::Bounds& bounds);
  // Per component; the test against min comes first.
  static Vector3 Clamp(const Vector3& v, const Vector3& min, const Vector3& max);

  static Vector3 RandomPositionOnSphere(const Vector3& center, float radius);
  // A direction, then a distance in [minRadius, maxRadius]: the distance is uniform, not the volume.
  static Vector3 RandomPositionInSphere(const Vector3& center, float maxRadius, float minRadius = 0.0f);
  static Vector3 PositionOnArcXZ(const Vector3& center, float radius, float angle);
  static Vector3 RandomPositionOnArcXZ(const Vector3& center, float radius, float startAngle = 0.0f,
                                       float endAngle = 360.0f);
  // The 2D sector on (center.x, center.z) at the centre's height.
  static Vector3 RandomPositionInSectorXZ(const Vector3& center, float maxRadius, float minRadius = 0.0f,
                                          float startAngle = 0.0f, float endAngle = 360.0f);

  // The transform of the collider nearest to center among those the sphere overlaps (ties: the query's
  // order); nullptr when there is none.
  static engine::Transform* GetNearest(const Vector3& center, float radius, int layerMask);
  // The same over the caller's buffer, whose length caps the candidates.
  static engine::Transform* GetNearestNonAlloc(const Vector3& center, float radius,
                                               std::span<engine::Collider*> colliders, int layerMask);
};

}  // namespace HuntGame
