/*
 * Holds the out-of-line vector work: text form, spring smoothing and the building of orthonormal
 * axes. Two helpers join float and int components, and each ToString passes its components to one
 * of them in order. Both SmoothDamp methods go through one template, whose only state between
 * calls is the caller's velocity. The three-axis OrthoNormalize runs the two-axis one first.
 */
#include "platform/engine/Vector.h"

namespace engine {
namespace {

std::string FloatTuple(std::initializer_list<float> values) {
  std::string out = "(";
  bool first = true;
  for (float v : values) {
    if (!first) out += ", ";
    first = false;
    detail::AppendFixed(out, v, 2);
  }
  out += ')';
  return out;
}

// {1, -2} gives "(1, -2)".
std::string IntTuple(std::initializer_list<int> values) {
  std::string out = "(";
  bool first = true;
  for (int v : values) {
    if (!first) out += ", ";
    first = false;
    out += std::to_string(v);
  }
  out += ')';
  return out;
}

// One step of the critically damped spring for any vector type; V needs +, -, * float, Dot.
template <class V>
V SmoothDampVector(const V& current, const V& target, V& currentVelocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
  // Keeps omega finite when smoothTime is zero or negative.
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x): with smoothTime 1 and deltaTime 0.5, x is 1 and decay is 0.368.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  V change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  const float sqrLength = V::Dot(change, change);
  // An infinite maxSpeed never satisfies this, so no cap applies.
  if (sqrLength > maxChange * maxChange) change = change * (maxChange / std::sqrt(sqrLength));
  const V temp = (currentVelocity + change * omega) * deltaTime;
  currentVelocity = (currentVelocity - temp * omega) * decay;
  const V output = (current - change) + (change + temp) * decay;
  // Positive once the step has passed the uncapped target; snapping there and clearing the
  // velocity stops it swinging back.
  if (V::Dot(target - current, output - target) > 0.0f) {
    currentVelocity = V();
    return target;
  }
  return output;
}

}  // namespace

std::string Vector2::ToString() const { return FloatTuple({x, y}); }
std::string Vector3::ToString() const { return FloatTuple({x, y, z}); }
std::string Vector4::ToString() const { return FloatTuple({x, y, z, w}); }
std::string Vector2Int::ToString() const { return IntTuple({x, y}); }
std::string Vector3Int::ToString() const { return IntTuple({x, y, z}); }

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  return SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  return SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
  normal = normal.normalized();
  // The projection below needs a unit normal, so one without a direction becomes the x axis.
  if (normal == zero()) normal = right();
  tangent = ProjectOnPlane(tangent, normal).normalized();
  // Reached when tangent was zero or parallel to normal.
  if (tangent == zero()) tangent = detail::AnyOrthogonal(normal);
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal) {
  OrthoNormalize(normal, tangent);
  // tangent is already orthogonal to normal, so the second projection does not bring the normal's
  // share back.
  binormal = ProjectOnPlane(ProjectOnPlane(binormal, normal), tangent).normalized();
  if (binormal == zero()) binormal = Cross(normal, tangent);
}

}  // namespace engine
