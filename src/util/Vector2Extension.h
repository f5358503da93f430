#pragma once
// Small operations on 2D vectors: replace, shift or scale components, snap to a grid, angles from +x towards
// +y in [-180, 180), rotation, clamping, random points on arcs and in sectors, the nearest 2D collider and
// the top-most sprite under a point. Each takes the receiver first and answers a new value.
#include <span>

#include "platform/engine/Geometry.h"
#include "platform/engine/Vector.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

namespace HuntGame {

class Vector2Extension {
 public:
  using Vector2 = engine::Vector2;
  using Vector3 = engine::Vector3;

  static Vector3 ToV3(const Vector2& v) { return {v.x, v.y, 0.0f}; }
  // On the ground plane.
  static Vector3 XZV3(const Vector2& v) { return {v.x, 0.0f, v.y}; }

  static Vector2 NewX(const Vector2& v, float x) { return {x, v.y}; }
  static Vector2 NewY(const Vector2& v, float y) { return {v.x, y}; }
  static Vector2 OffsetX(const Vector2& v, float x) { return {v.x + x, v.y}; }
  static Vector2 OffsetY(const Vector2& v, float y) { return {v.x, v.y + y}; }
  static Vector2 ScaleX(const Vector2& v, float x) { return {v.x * x, v.y}; }
  static Vector2 ScaleY(const Vector2& v, float y) { return {v.x, v.y * y}; }

  static Vector2 GetScaled(const Vector2& v, const Vector2& u) { return {v.x * u.x, v.y * u.y}; }
  static Vector2 Multiple(const Vector2& v, const Vector2& u) { return GetScaled(v, u); }
  static Vector2 Divide(const Vector2& v, const Vector2& u) { return {v.x / u.x, v.y / u.y}; }
  static bool IsUniformScale(const Vector2& v);

  static Vector2 Lerp(const Vector2& source, const Vector2& target, float time);
  static Vector2 SnapBy(const Vector2& v, const Vector2& u);

  // AngleTo(+x, v): a vector along -x answers -180.
  static float Angle(const Vector2& v);
  // The unsigned angle, positive only when from.x * to.y - from.y * to.x > 0.
  static float AngleTo(const Vector2& from, const Vector2& to);
  // Keeps the length; a positive angle turns from +x towards +y.
  static Vector2 RotateBy(const Vector2& v, float angle);

  static Vector2 Clamp(const Vector2& v, const engine::Rect& rect);
  static Vector2 Clamp(const Vector2& v, const Vector2& min, const Vector2& max);

  // center + radius * (cos, sin) of the angle, for either sign of radius.
  static Vector2 PositionOnArc(const Vector2& center, float radius, float angle);
  static Vector2 RandomPositionOnArc(const Vector2& center, float radius, float startAngle = 0.0f,
                                     float endAngle = 360.0f);
  // A distance, then an angle: the distance is uniform, not the area.
  static Vector2 RandomPositionInSector(const Vector2& center, float maxRadius, float minRadius = 0.0f,
                                        float startAngle = 0.0f, float endAngle = 360.0f);

  // The transform of the 2D collider nearest to center among those the circle overlaps, measured in x-y
  // (ties: the query's order); nullptr when there is none.
  static engine::Transform* GetNearest(const Vector2& center, float radius, int layerMask);
  static engine::Transform* GetNearestNonAlloc(const Vector2& center, float radius,
                                               std::span<engine::Collider2D*> colliders, int layerMask);
  // Among the 2D colliders holding the point whose object has a sprite renderer, the transform of the one
  // with the greatest sorting order (ties: the earlier); nullptr when there is none.
  static engine::Transform* GetTopMostHitSprite(const Vector2& position, int layerMask);
};

}  // namespace HuntGame
