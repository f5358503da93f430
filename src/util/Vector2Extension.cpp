/*
 * Provides 2D vector arithmetic and picks transforms out of physics queries. Angles are in degrees
 * from the positive x axis; the arc and sector functions all end in PositionOnArc, which relies on
 * RotateBy and so on Angle. The queries return a transform, or null when nothing qualifies.
 */
#include "util/Vector2Extension.h"

#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/render/Renderer.h"

namespace HuntGame {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

namespace {

// A step near zero leaves the component alone and avoids dividing by it. With step 2, 5 becomes
// 2.5 steps, rounds to 2 and gives 4, while 7 becomes 3.5 steps and gives 8.
float SnapComponent(float value, float step) {
  if (Mathf::Approximately(step, 0.0f)) return value;
  return step * std::nearbyint(value / step);  // the default rounding mode sends halves to even
}

// A template so that it can walk both the query's own result and a caller's span. Distance is
// measured to each transform's position without z, not to the collider's edge; on a tie the
// earlier entry stays.
template <class Colliders>
engine::Transform* Nearest(const Vector2& center, const Colliders& colliders) {
  engine::Transform* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (engine::Collider2D* collider : colliders) {
    const Vector3 p = collider->transform()->position();
    const float d = Vector2::Distance(center, {p.x, p.y});
    if (d < bestDistance) {
      bestDistance = d;
      best = collider->transform();
    }
  }
  return best;
}

}  // namespace

bool Vector2Extension::IsUniformScale(const Vector2& v) { return Mathf::Approximately(v.x, v.y); }

// Clamping first keeps the result between the two ends: a time of 1.5 gives the target.
Vector2 Vector2Extension::Lerp(const Vector2& source, const Vector2& target, float time) {
  return Vector2::LerpUnclamped(source, target, Mathf::Clamp01(time));
}

Vector2 Vector2Extension::SnapBy(const Vector2& v, const Vector2& u) {
  return {SnapComponent(v.x, u.x), SnapComponent(v.y, u.y)};
}

float Vector2Extension::Angle(const Vector2& v) { return AngleTo(Vector2::right(), v); }

float Vector2Extension::AngleTo(const Vector2& from, const Vector2& to) { return Vector2::SignedAngle(from, to); }

// Goes through polar form: (0, 2) turned by 90 has angle 90 + 90 = 180 and length 2, so it lands
// at about (-2, 0). A zero vector has length 0 and stays zero.
Vector2 Vector2Extension::RotateBy(const Vector2& v, float angle) {
  const float theta = (Angle(v) + angle) * (Mathf::PI / 180.0f);
  const float length = v.magnitude();
  return {length * std::cos(theta), length * std::sin(theta)};
}

Vector2 Vector2Extension::Clamp(const Vector2& v, const engine::Rect& rect) { return Clamp(v, rect.min(), rect.max()); }

Vector2 Vector2Extension::Clamp(const Vector2& v, const Vector2& min, const Vector2& max) {
  Vector2 out = v;
  for (int i = 0; i < 2; ++i) {
    // Each axis is limited on its own. The minimum is tested first, so it wins for a low value if
    // the bounds are crossed.
    if (out[i] < min[i])
      out[i] = min[i];
    else if (out[i] > max[i])
      out[i] = max[i];
  }
  return out;
}

// Starts from the point at angle 0 and turns it: center (1, 1), radius 2 and angle 90 give about
// (1, 3).
Vector2 Vector2Extension::PositionOnArc(const Vector2& center, float radius, float angle) {
  const Vector2 offset = RotateBy({radius, 0.0f}, angle);
  return {center.x + offset.x, center.y + offset.y};
}

Vector2 Vector2Extension::RandomPositionOnArc(const Vector2& center, float radius, float startAngle, float endAngle) {
  return PositionOnArc(center, radius, engine::Random::Range(startAngle, endAngle));
}

// The larger radius comes first in the parameters but second in the draw.
Vector2 Vector2Extension::RandomPositionInSector(const Vector2& center, float maxRadius, float minRadius,
                                                 float startAngle, float endAngle) {
  // Radius is drawn before angle; swapping the two would change the points a given random sequence
  // produces.
  const float radius = engine::Random::Range(minRadius, maxRadius);
  const float angle = engine::Random::Range(startAngle, endAngle);
  return PositionOnArc(center, radius, angle);
}

engine::Transform* Vector2Extension::GetNearest(const Vector2& center, float radius, int layerMask) {
  return Nearest(center, engine::Physics2D::OverlapCircleAll(center, radius, layerMask));
}

engine::Transform* Vector2Extension::GetNearestNonAlloc(const Vector2& center, float radius,
                                                        std::span<engine::Collider2D*> colliders, int layerMask) {
  const int count = engine::Physics2D::OverlapCircleNonAlloc(center, radius, colliders, layerMask);
  // Only the entries filled by this query are searched, so old pointers further along the caller's
  // buffer are not touched. The buffer's size limits how many hits can compete.
  return Nearest(center, colliders.first(static_cast<std::size_t>(count)));
}

// Compares sorting order alone, not distance or depth. Colliders without a sprite renderer are
// passed over, and among equal orders the first hit is kept.
engine::Transform* Vector2Extension::GetTopMostHitSprite(const Vector2& position, int layerMask) {
  engine::Transform* best = nullptr;
  int bestOrder = std::numeric_limits<int>::min();
  for (engine::Collider2D* collider : engine::Physics2D::OverlapPointAll(position, layerMask)) {
    const auto* sprite = collider->gameObject()->GetComponent<engine::SpriteRenderer>();
    if (sprite == nullptr) continue;
    if (sprite->sortingOrder() > bestOrder) {
      bestOrder = sprite->sortingOrder();
      best = collider->transform();
    }
  }
  return best;
}

}  // namespace HuntGame
