#pragma once
// Rotations in the engine's left-handed, y-up frame: forward is rotation * (0, 0, 1), and a positive angle
// about +y turns +z towards +x. The default value is all zero (not a rotation); identity() is the rest pose.
#include <cmath>
#include <string>

#include "platform/engine/Mathf.h"
#include "platform/engine/Vector.h"

namespace engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Degrees; 0 for rotations that compare equal.
  static float Angle(const Quaternion& a, const Quaternion& b) {
    const float dot = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    return dot > kEqualDot ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
  }
  // A zero axis gives identity.
  static Quaternion AngleAxis(float angle, const Vector3& axis) {
    const float mag = axis.magnitude();
    if (mag < detail::kVectorEpsilon) return identity();
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half) / mag;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
  }
  // Degrees; turns about z first, then x, then y.
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
  // A zero forward gives identity; a forward parallel to upwards still faces forward.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up());
  static Quaternion FromToRotation(const Vector3& fromDirection, const Vector3& toDirection);
  static constexpr Quaternion Inverse(const Quaternion& q) {
    const float n = Dot(q, q);
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
  }
  // A near-zero quaternion gives identity.
  static Quaternion Normalize(const Quaternion& q) {
    const float mag = std::sqrt(Dot(q, q));
    if (mag < Mathf::Epsilon) return identity();
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
  }
  // Both interpolate the short way round: b is negated when it lies in the other hemisphere.
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const float sb = Dot(a, b) < 0.0f ? -t : t;
    const float sa = 1.0f - t;
    return Normalize({a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb});
  }
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
  static constexpr bool ExactlyEquals(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  }

  Quaternion normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }
  constexpr void Set(float newX, float newY, float newZ, float newW) {
    x = newX;
    y = newY;
    z = newZ;
    w = newW;
  }
  // Each angle in [0, 360).
  Vector3 eulerAngles() const;
  // Angle in degrees [0, 360]; a rotation with no axis answers angle 0 about +x.
  void ToAngleAxis(float& angle, Vector3& axis) const;
  std::string ToString() const;

  friend constexpr Quaternion operator*(const Quaternion& l, const Quaternion& r) {
    return {l.w * r.x + l.x * r.w + l.y * r.z - l.z * r.y, l.w * r.y + l.y * r.w + l.z * r.x - l.x * r.z,
            l.w * r.z + l.z * r.w + l.x * r.y - l.y * r.x, l.w * r.w - l.x * r.x - l.y * r.y - l.z * r.z};
  }
  // Rotates v; the quaternion is taken as unit length.
  friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
  }
  constexpr Quaternion& operator*=(const Quaternion& r) { return *this = *this * r; }
  // Same rotation within tolerance; q and -q are not equal here, and neither are two zero quaternions.
  friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) { return Dot(a, b) > kEqualDot; }

 private:
  static constexpr float kEqualDot = 0.999999f;
};

}  // namespace engine
