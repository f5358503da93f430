/*
 * Builds the 3D vector helpers on the engine's math, random and physics calls and keeps no state
 * between calls. Snapping and clamping treat x, y and z independently, while angles and rotations
 * go through the engine's signed-angle and quaternion functions. Ground-plane points keep the
 * centre's height, and the sector variant borrows the 2D helper by passing z as its y. Both
 * nearest-collider queries gather candidates with a sphere overlap and share one linear scan.
 */
#include "util/Vector3Extension.h"

#include <array>
#include <cmath>
#include <limits>

#include "platform/engine/Mathf.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/Physics.h"
#include "util/Vector2Extension.h"

namespace HuntGame {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

namespace {

// With step 2, a value of 7 gives 3.5, rounds to 4 and answers 8, while 5 gives 2.5, rounds to 2
// and answers 4.
float SnapComponent(float value, float step) {
  // Dividing by a zero step would end in infinity or NaN.
  if (Mathf::Approximately(step, 0.0f)) return value;
  return step * std::nearbyint(value / step);  // the default rounding mode sends halves to even
}

// Distance runs to the transform's position, not to the collider's surface, so a large collider
// reaching into the sphere can lose to a small one whose origin is nearer.
template <class Colliders>
engine::Transform* Nearest(const Vector3& center, const Colliders& colliders) {
  engine::Transform* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (engine::Collider* collider : colliders) {
    const float d = Vector3::Distance(center, collider->transform()->position());
    if (d < bestDistance) {
      bestDistance = d;
      best = collider->transform();
    }
  }
  return best;
}

}  // namespace

bool Vector3Extension::IsUniformScale(const Vector3& v) {
  return Mathf::Approximately(v.x, v.y) && Mathf::Approximately(v.x, v.z);
}

Vector3 Vector3Extension::Lerp(const Vector3& source, const Vector3& target, float time) {
  return Vector3::LerpUnclamped(source, target, Mathf::Clamp01(time));
}

Vector3 Vector3Extension::SnapBy(const Vector3& v, const Vector3& u) {
  return {SnapComponent(v.x, u.x), SnapComponent(v.y, u.y), SnapComponent(v.z, u.z)};
}

float Vector3Extension::AngleOnXZ(const Vector3& v) {
  // The cross product of +x and +z points down, so measuring about the down axis makes +z answer
  // +90 and -z answer -90.
  return AngleTo(Vector3::right(), {v.x, 0.0f, v.z}, Vector3::down());
}

float Vector3Extension::AngleTo(const Vector3& from, const Vector3& to, const Vector3& axis) {
  return Vector3::SignedAngle(from, to, axis);
}

Vector3 Vector3Extension::RotateBy(const Vector3& v, float angle, const Vector3& axis) {
  return engine::Quaternion::AngleAxis(angle, axis) * v;
}

Vector3 Vector3Extension::Clamp(const Vector3& v, const engine::Bounds& bounds) {
  return Clamp(v, bounds.min(), bounds.max());
}

Vector3 Vector3Extension::Clamp(const Vector3& v, const Vector3& min, const Vector3& max) {
  Vector3 out = v;
  for (int i = 0; i < 3; ++i) {
    // One branch at most runs per component, so reversed limits are not reordered: with min 5 and
    // max 1, 3 becomes 5 and 7 becomes 1.
    if (out[i] < min[i])
      out[i] = min[i];
    else if (out[i] > max[i])
      out[i] = max[i];
  }
  return out;
}

Vector3 Vector3Extension::RandomPositionOnSphere(const Vector3& center, float radius) {
  return center + engine::Random::onUnitSphere() * radius;
}

Vector3 Vector3Extension::RandomPositionInSphere(const Vector3& center, float maxRadius, float minRadius) {
  const Vector3 direction = engine::Random::onUnitSphere();
  const float distance = engine::Random::Range(minRadius, maxRadius);
  return center + direction * distance;
}

Vector3 Vector3Extension::PositionOnArcXZ(const Vector3& center, float radius, float angle) {
  const float theta = angle * Mathf::Deg2Rad;
  return {center.x + radius * std::cos(theta), center.y, center.z + radius * std::sin(theta)};
}

Vector3 Vector3Extension::RandomPositionOnArcXZ(const Vector3& center, float radius, float startAngle,
                                                float endAngle) {
  return PositionOnArcXZ(center, radius, engine::Random::Range(startAngle, endAngle));
}

Vector3 Vector3Extension::RandomPositionInSectorXZ(const Vector3& center, float maxRadius, float minRadius,
                                                   float startAngle, float endAngle) {
  const Vector2 p =
      Vector2Extension::RandomPositionInSector({center.x, center.z}, maxRadius, minRadius, startAngle, endAngle);
  return {p.x, center.y, p.y};
}

engine::Transform* Vector3Extension::GetNearest(const Vector3& center, float radius, int layerMask) {
  return Nearest(center, engine::Physics::OverlapSphere(center, radius, layerMask));
}

engine::Transform* Vector3Extension::GetNearestNonAlloc(const Vector3& center, float radius,
                                                        std::span<engine::Collider*> colliders, int layerMask) {
  const int count = engine::Physics::OverlapSphereNonAlloc(center, radius, colliders, layerMask);
  // The query fills only the first count slots; whatever the caller left in the rest of the buffer
  // must not be scanned.
  return Nearest(center, colliders.first(static_cast<std::size_t>(count)));
}

}  // namespace HuntGame
