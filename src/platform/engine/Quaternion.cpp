#include "platform/engine/Quaternion.h"

namespace engine {
namespace {

// Rotation whose columns are the orthonormal basis right, up, forward.
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
  const float trace = r.x + u.y + f.z;
  // Divide by the largest of the four candidates to keep precision.
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    return {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  }
  if (r.x > u.y && r.x > f.z) {
    const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
    return {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  }
  if (u.y > f.z) {
    const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
    return {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  }
  const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
  return {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
}

constexpr float kGimbalCos = 1e-6f;

float Wrap360(float degrees) {
  degrees = std::fmod(degrees, 360.0f);
  if (degrees < 0.0f) degrees += 360.0f;
  // A tiny negative angle rounds up to exactly 360 above.
  if (degrees >= 360.0f) degrees -= 360.0f;
  return degrees + 0.0f;
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  const float hx = x * Mathf::Deg2Rad * 0.5f, hy = y * Mathf::Deg2Rad * 0.5f, hz = z * Mathf::Deg2Rad * 0.5f;
  const float sx = std::sin(hx), cx = std::cos(hx);
  const float sy = std::sin(hy), cy = std::cos(hy);
  const float sz = std::sin(hz), cz = std::cos(hz);
  // The product qy * qx * qz written out.
  return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
          cy * cx * cz + sy * sx * sz};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
  const float forwardMag = forward.magnitude();
  if (forwardMag == 0.0f) return identity();
  const Vector3 f = forward / forwardMag;
  Vector3 r = Vector3::Cross(upwards, f);
  const float rightMag = r.magnitude();
  if (rightMag <= 1e-6f * upwards.magnitude()) return FromToRotation(Vector3::forward(), f);
  r /= rightMag;
  return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& fromDirection, const Vector3& toDirection) {
  const float lengths = std::sqrt(fromDirection.sqrMagnitude() * toDirection.sqrMagnitude());
  if (lengths < detail::kAngleEpsilonSqr) return identity();
  const float w = lengths + Vector3::Dot(fromDirection, toDirection);
  if (w <= 1e-6f * lengths) {
    // Opposite directions: half a turn about any perpendicular axis.
    const Vector3 axis = detail::AnyOrthogonal(fromDirection.normalized());
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  const Vector3 c = Vector3::Cross(fromDirection, toDirection);
  return Normalize({c.x, c.y, c.z, w});
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  const Quaternion from = Normalize(a);
  Quaternion to = Normalize(b);
  float cosTheta = Dot(from, to);
  if (cosTheta < 0.0f) {
    to = {-to.x, -to.y, -to.z, -to.w};
    cosTheta = -cosTheta;
  }
  float wa = 1.0f - t, wb = t;
  // Nearly parallel: sin(theta) is too small to divide by, and the linear form is as good.
  if (cosTheta < 0.9995f) {
    const float theta = std::acos(cosTheta);
    const float sinTheta = std::sin(theta);
    wa = std::sin((1.0f - t) * theta) / sinTheta;
    wb = std::sin(t * theta) / sinTheta;
  }
  return Normalize(
      {from.x * wa + to.x * wb, from.y * wa + to.y * wb, from.z * wa + to.z * wb, from.w * wa + to.w * wb});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Vector3 Quaternion::eulerAngles() const {
  const Quaternion q = normalized();
  const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
  const float m01 = 2.0f * (q.x * q.y - q.w * q.z);
  const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
  const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
  const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
  const float m21 = 2.0f * (q.y * q.z + q.w * q.x);
  // m12 = -sin(x), and (m10, m11) = cos(x) * (sin(z), cos(z)).
  const float cosX = std::sqrt(m10 * m10 + m11 * m11);
  const float ex = std::atan2(-m12, cosX);
  // Looking straight up or down, z and y turn about the same axis and (m10, m11) is noise: put it all in y.
  const float ez = cosX > kGimbalCos ? std::atan2(m10, m11) : 0.0f;
  // y from what remains once z is undone, so an inexact z near the poles is made up for by y.
  const float sz = std::sin(ez), cz = std::cos(ez);
  const float ey = std::atan2(sz * m21 - cz * m20, cz * m00 - sz * m01);
  return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  const Quaternion q = normalized();
  const float s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
  if (s < 1e-6f) {
    angle = 0.0f;
    axis = Vector3::right();
    return;
  }
  angle = 2.0f * std::atan2(s, q.w) * Mathf::Rad2Deg;
  axis = {q.x / s, q.y / s, q.z / s};
}

std::string Quaternion::ToString() const {
  std::string out = "(";
  const float values[] = {x, y, z, w};
  for (int i = 0; i < 4; ++i) {
    if (i > 0) out += ", ";
    detail::AppendFixed(out, values[i], 5);
  }
  out += ')';
  return out;
}

}  // namespace engine
