/*
 * Defines the value types for geometry with two, three and four float components, and integer
 * counterparts with two and three. Values hold nothing but their components; the void members
 * change the object in place, while most static methods and the arithmetic operators return a new
 * value. Thresholds in detail decide when a vector is too short to have a direction and when two
 * float vectors count as equal. Larger operations build on smaller ones, as ProjectOnPlane does on
 * Project and SignedAngle on Angle. The hashes at the end pair with exact comparison, not with the
 * tolerant one.
 */
#pragma once
// Float and int vectors. Float vectors compare with a small tolerance (==) or exactly (ExactlyEquals);
// conversions between dimensions are explicit so mixed arithmetic never picks an overload silently.
#include <cmath>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/engine/Mathf.h"

namespace engine {

// Vector2 declares a constructor from Vector3 before that type is complete; its name is enough for
// the declaration, and the body follows further down.
struct Vector3;
struct Vector4;

namespace detail {
// Below this length a vector has no direction.
inline constexpr float kVectorEpsilon = 1e-5f;
// == treats vectors closer than this (squared distance) as equal.
inline constexpr float kVectorEqualSqr = 1e-10f;
// Below this product of squared lengths an angle is undefined and answers 0.
inline constexpr float kAngleEpsilonSqr = 1e-15f;

// Never returns, which lets the default branch of each operator[] end without a value. The call is
// not a constant expression, so a bad index in constant evaluation fails to compile, while at run
// time it throws, for example, "Vector3 index out of range".
[[noreturn]] inline void ThrowIndex(const char* type) {
  throw std::out_of_range(std::string(type) + " index out of range");
}

// Folds one more component hash into seed. The shifted copies of seed make the result depend on
// order, so (1, 2) and (2, 1) generally hash differently. The arithmetic is unsigned, so overflow
// simply wraps.
inline std::size_t HashMix(std::size_t seed, std::size_t value) {
  return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

// The unsigned angle in degrees from the dot product and squared lengths.
inline float AngleFrom(float dot, float sqrA, float sqrB) {
  // Equals the product of the two lengths, found with one square root instead of two. For (1, 0)
  // and (1, 1) the squared lengths are 1 and 2, so d is about 1.414.
  const float d = std::sqrt(sqrA * sqrB);
  if (d < kAngleEpsilonSqr) return 0.0f;
  // Rounding can push the quotient for nearly parallel vectors just past 1 or -1, where acos
  // returns NaN; the clamp keeps it in range. With dot 1 and d 1.414 the quotient is 0.707, which
  // gives 45 degrees.
  return std::acos(Mathf::Clamp(dot / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}
}  // namespace detail

// Two floats, zero by default. Vector3 and Vector4 repeat most of these members by hand, so a
// change to a rule here, such as a threshold, has to be carried over to them to keep the types
// alike.
struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  // Drops z.
  explicit constexpr Vector2(const Vector3& v);

  // Returns a reference, so v[1] = 5 writes y. A negative index ends in the throwing branch too.
  constexpr float& operator[](int i) {
    switch (i) {
      case 0: return x;
      case 1: return y;
      default: detail::ThrowIndex("Vector2");
    }
  }
  // Reuses the switch above through the cast but only reads, and returns a copy, so a const vector
  // cannot be written through the result.
  constexpr float operator[](int i) const { return const_cast<Vector2&>(*this)[i]; }

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }
  static constexpr Vector2 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity}; }
  static constexpr Vector2 negativeInfinity() { return {Mathf::NegativeInfinity, Mathf::NegativeInfinity}; }

  float magnitude() const { return std::sqrt(x * x + y * y); }
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  Vector2 normalized() const {
    const float mag = magnitude();
    // Lengths up to 1e-5 give zero instead of a division by almost nothing, so a caller can test
    // for zero to detect a missing direction. (3, 4) has length 5 and becomes (0.6, 0.8).
    return mag > detail::kVectorEpsilon ? Vector2(x / mag, y / mag) : zero();
  }
  void Normalize() { *this = normalized(); }
  constexpr void Set(float newX, float newY) {
    x = newX;
    y = newY;
  }
  // Each component reads only its own counterpart, so passing the vector itself works: (2, 3)
  // becomes (4, 9).
  constexpr void Scale(const Vector2& s) {
    x *= s.x;
    y *= s.y;
  }
  std::string ToString() const;

  static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Magnitude(const Vector2& v) { return v.magnitude(); }
  static constexpr float SqrMagnitude(const Vector2& v) { return v.sqrMagnitude(); }
  static Vector2 Normalize(const Vector2& v) { return v.normalized(); }
  static float Distance(const Vector2& a, const Vector2& b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }
  // Unsigned, from 0 to 180 degrees; a zero vector gives 0 rather than NaN.
  static float Angle(const Vector2& from, const Vector2& to) {
    return detail::AngleFrom(Dot(from, to), from.sqrMagnitude(), to.sqrMagnitude());
  }
  // Positive only for a counter-clockwise turn; opposite vectors give -180.
  static float SignedAngle(const Vector2& from, const Vector2& to) {
    const float angle = Angle(from, to);
    // The sign comes from the 2D cross product. From (1, 0) to (0, 1) it is 1, giving 90; with the
    // arguments swapped it is -1, giving -90.
    return from.x * to.y - from.y * to.x > 0.0f ? angle : -angle;
  }
  static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    // Extrapolates outside 0 to 1: from (0, 0) to (10, 0), t = 1.5 gives x = 15, where Lerp stops
    // at 10. At t = 1 rounding can leave the result slightly off b.
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    const float dx = target.x - current.x, dy = target.y - current.y;
    const float sqrDist = dx * dx + dy * dy;
    // The first test avoids a division by zero when already there. The second returns the target
    // itself when the step would reach or pass it, so repeated calls end exactly on it. A negative
    // step skips the second test and moves away from the target.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
      return target;
    const float dist = std::sqrt(sqrDist);
    // From (0, 0) towards (3, 4) with a step of 2.5, dist is 5 and the result is (1.5, 2). Vector3
    // computes one shared factor first, so the last bits can differ between the two types.
    return {current.x + dx / dist * maxDistanceDelta, current.y + dy / dist * maxDistanceDelta};
  }
  static constexpr Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal) {
    // inNormal must have unit length, because its length enters twice. (1, -1) against (0, 1) has
    // dot -1, so f is 2 and the result is (1, 1); with (0, 2) it would be (1, 7).
    const float f = -2.0f * Dot(inNormal, inDirection);
    return {f * inNormal.x + inDirection.x, f * inNormal.y + inDirection.y};
  }
  // Turned 90 degrees counter-clockwise.
  static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
  static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
  }
  static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
  }
  static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
    const float sqrMag = v.sqrMagnitude();
    // Comparing squares saves the root for vectors already short enough. Past this line sqrMag is
    // above zero, so the division is defined. The square loses the sign of maxLength, which is
    // meant to be non-negative.
    if (sqrMag <= maxLength * maxLength) return v;
    // (3, 4) limited to 2.5 gets scale 0.5 and becomes (1.5, 2).
    const float scale = maxLength / std::sqrt(sqrMag);
    return {v.x * scale, v.y * scale};
  }
  // Critically damped, as Mathf::SmoothDamp; maxSpeed caps the length of the change.
  static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
  // Without maxSpeed: the fifth argument is the time step.
  static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity, float smoothTime,
                            float deltaTime) {
    // An infinite limit is never exceeded, so the change keeps its full length. In the
    // six-argument form the fifth argument is maxSpeed, so adding an argument to a call changes
    // what the existing one means.
    return SmoothDamp(current, target, currentVelocity, smoothTime, Mathf::Infinity, deltaTime);
  }
  // Follows float comparison: -0 equals +0, and NaN equals nothing, itself included. Equal
  // infinities match here, whereas operator== subtracts them, gets NaN and answers false.
  static constexpr bool ExactlyEquals(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }

  friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(const Vector2& a, float d) { return {a.x * d, a.y * d}; }
  friend constexpr Vector2 operator*(float d, const Vector2& a) { return {a.x * d, a.y * d}; }
  // Float division, so a zero d yields infinity or NaN and does not throw.
  friend constexpr Vector2 operator/(const Vector2& a, float d) { return {a.x / d, a.y / d}; }
  constexpr Vector2& operator+=(const Vector2& b) { return *this = *this + b; }
  constexpr Vector2& operator-=(const Vector2& b) { return *this = *this - b; }
  constexpr Vector2& operator*=(float d) { return *this = *this * d; }
  constexpr Vector2& operator/=(float d) { return *this = *this / d; }
  friend constexpr bool operator==(const Vector2& a, const Vector2& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    // A gap of 0.000005 gives 2.5e-11 and counts as equal; 0.00002 gives 4e-10 and does not. The
    // limit is absolute, so at large coordinates, where neighbouring floats lie further apart than
    // 1e-5, only identical values match.
    return dx * dx + dy * dy < detail::kVectorEqualSqr;
  }
};

// Positions, directions and scales share this type, and nothing in a value records which one it
// is. By the named constants, x points right, y up and z forward.
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  // z = 0.
  explicit constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}

  constexpr float& operator[](int i) {
    switch (i) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      default: detail::ThrowIndex("Vector3");
    }
  }
  constexpr float operator[](int i) const { return const_cast<Vector3&>(*this)[i]; }

  static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
  static constexpr Vector3 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity}; }
  static constexpr Vector3 negativeInfinity() {
    return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
  }

  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 normalized() const {
    const float mag = magnitude();
    // Same cut-off as Vector2. OrthoNormalize relies on the zero result to notice an axis without
    // a direction and choose another.
    return mag > detail::kVectorEpsilon ? Vector3(x / mag, y / mag, z / mag) : zero();
  }
  void Normalize() { *this = normalized(); }
  constexpr void Set(float newX, float newY, float newZ) {
    x = newX;
    y = newY;
    z = newZ;
  }
  constexpr void Scale(const Vector3& s) {
    x *= s.x;
    y *= s.y;
    z *= s.z;
  }
  std::string ToString() const;

  static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Orthogonal to both inputs, and zero when they are parallel. The order sets the sign: right
  // with up gives forward, up with right gives back.
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Magnitude(const Vector3& v) { return v.magnitude(); }
  static constexpr float SqrMagnitude(const Vector3& v) { return v.sqrMagnitude(); }
  static Vector3 Normalize(const Vector3& v) { return v.normalized(); }
  static float Distance(const Vector3& a, const Vector3& b) {
    return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude();
  }
  static float Angle(const Vector3& from, const Vector3& to) {
    return detail::AngleFrom(Dot(from, to), from.sqrMagnitude(), to.sqrMagnitude());
  }
  // Negative only when axis . (from x to) < 0, so opposite vectors give +180.
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float angle = Angle(from, to);
    // The axis only picks the sign; the angle is not measured in the plane around it. From right
    // to forward the cross product is (0, -1, 0), so with axis up the answer is -90. An axis
    // orthogonal to the cross product leaves the angle positive.
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
  }
  static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const float dx = target.x - current.x, dy = target.y - current.y, dz = target.z - current.z;
    const float sqrDist = dx * dx + dy * dy + dz * dz;
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
      return target;
    // One factor serves the three axes; sqrDist is above zero here because the test above has
    // returned otherwise.
    const float step = maxDistanceDelta / std::sqrt(sqrDist);
    return {current.x + dx * step, current.y + dy * step, current.z + dz * step};
  }
  // A zero normal projects everything to zero.
  static constexpr Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    const float sqrMag = Dot(onNormal, onNormal);
    if (sqrMag < Mathf::Epsilon) return zero();
    // Dividing by the squared length means onNormal need not be unit: projecting (3, 4, 0) on (2,
    // 0, 0) gives f = 6 / 4 = 1.5 and so (3, 0, 0).
    const float f = Dot(v, onNormal) / sqrMag;
    return {onNormal.x * f, onNormal.y * f, onNormal.z * f};
  }
  static constexpr Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    // Takes away the part along the normal, so (3, 4, 0) with normal (2, 0, 0) leaves (0, 4, 0). A
    // zero normal removes nothing and v comes back unchanged.
    const Vector3 p = Project(v, planeNormal);
    return {v.x - p.x, v.y - p.y, v.z - p.z};
  }
  static constexpr Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal) {
    // The normal must be unit, as in Vector2: f grows with its length and then multiplies it
    // again.
    const float f = -2.0f * Dot(inNormal, inDirection);
    return {f * inNormal.x + inDirection.x, f * inNormal.y + inDirection.y, f * inNormal.z + inDirection.z};
  }
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // Works per axis, so the result can be a point that is neither input: (1, 5, 0) and (3, 2, 0)
  // give (1, 2, 0). Min and Max together give the corners of the box around two points.
  static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
  }
  static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
  }
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    const float sqrMag = v.sqrMagnitude();
    if (sqrMag <= maxLength * maxLength) return v;
    const float scale = maxLength / std::sqrt(sqrMag);
    return {v.x * scale, v.y * scale, v.z * scale};
  }
  // Normalises normal and makes tangent (and binormal) unit and orthogonal to what precedes it.
  static void OrthoNormalize(Vector3& normal, Vector3& tangent);
  // A usable binormal keeps the side it was on, so the axes can come out left- or right-handed;
  // only one with no part left outside the other two is replaced by Cross(normal, tangent).
  static void OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal);
  // Critically damped, as Mathf::SmoothDamp; maxSpeed caps the length of the change.
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
  // Without maxSpeed: the fifth argument is the time step.
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                            float deltaTime) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, Mathf::Infinity, deltaTime);
  }
  static constexpr bool ExactlyEquals(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
  }

  friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(const Vector3& a, float d) { return {a.x * d, a.y * d, a.z * d}; }
  friend constexpr Vector3 operator*(float d, const Vector3& a) { return {a.x * d, a.y * d, a.z * d}; }
  friend constexpr Vector3 operator/(const Vector3& a, float d) { return {a.x / d, a.y / d, a.z / d}; }
  constexpr Vector3& operator+=(const Vector3& b) { return *this = *this + b; }
  constexpr Vector3& operator-=(const Vector3& b) { return *this = *this - b; }
  constexpr Vector3& operator*=(float d) { return *this = *this * d; }
  constexpr Vector3& operator/=(float d) { return *this = *this / d; }
  friend constexpr bool operator==(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    // Not transitive: points at x = 0, 0.000008 and 0.000016 match their neighbours, but the first
    // and last do not match.
    return dx * dx + dy * dy + dz * dz < detail::kVectorEqualSqr;
  }
};

// Stands here because it reads the fields of Vector3, which is complete only from its closing
// brace on.
constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

namespace detail {
// Some unit vector orthogonal to the unit vector n.
inline Vector3 AnyOrthogonal(const Vector3& n) {
  // A cross product with a nearly parallel axis would be close to zero, so the axis depends on how
  // far n leans along x. Below 0.9 the product with right is at least about 0.43 long; otherwise y
  // is small and up serves. For n = right the result is forward.
  return Vector3::Cross(n, std::fabs(n.x) < 0.9f ? Vector3::right() : Vector3::up()).normalized();
}
}  // namespace detail

// Four floats with no special role for w: length, Dot and comparison treat it like the others.
struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  // A shorter brace list also works, and the w it leaves out is 0, not 1.
  constexpr Vector4(float x_, float y_, float z_ = 0.0f, float w_ = 0.0f) : x(x_), y(y_), z(z_), w(w_) {}
  // Missing components are 0.
  explicit constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
  explicit constexpr Vector4(const Vector2& v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}
  // Drops w without dividing by it, so a homogeneous point has to be divided by the caller first.
  explicit constexpr operator Vector3() const { return {x, y, z}; }
  explicit constexpr operator Vector2() const { return {x, y}; }

  constexpr float& operator[](int i) {
    switch (i) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      case 3: return w;
      default: detail::ThrowIndex("Vector4");
    }
  }
  constexpr float operator[](int i) const { return const_cast<Vector4&>(*this)[i]; }

  static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Vector4 positiveInfinity() {
    return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
  }
  static constexpr Vector4 negativeInfinity() {
    return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
  }

  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  Vector4 normalized() const {
    const float mag = magnitude();
    return mag > detail::kVectorEpsilon ? Vector4(x / mag, y / mag, z / mag, w / mag) : zero();
  }
  void Normalize() { *this = normalized(); }
  constexpr void Set(float newX, float newY, float newZ, float newW) {
    x = newX;
    y = newY;
    z = newZ;
    w = newW;
  }
  constexpr void Scale(const Vector4& s) {
    x *= s.x;
    y *= s.y;
    z *= s.z;
    w *= s.w;
  }
  std::string ToString() const;

  static constexpr float Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static float Magnitude(const Vector4& v) { return v.magnitude(); }
  static constexpr float SqrMagnitude(const Vector4& v) { return v.sqrMagnitude(); }
  static Vector4 Normalize(const Vector4& v) { return v.normalized(); }
  static float Distance(const Vector4& a, const Vector4& b) {
    return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w).magnitude();
  }
  static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  }
  static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
    // Clamping t keeps the result on the segment from a to b; LerpUnclamped is the one that goes
    // beyond it.
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    // w counts towards the distance, so a difference in w alone uses up part of the step.
    const Vector4 d(target.x - current.x, target.y - current.y, target.z - current.z, target.w - current.w);
    const float sqrDist = d.sqrMagnitude();
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
      return target;
    const float step = maxDistanceDelta / std::sqrt(sqrDist);
    return {current.x + d.x * step, current.y + d.y * step, current.z + d.z * step, current.w + d.w * step};
  }
  static constexpr Vector4 Project(const Vector4& v, const Vector4& onNormal) {
    const float sqrMag = Dot(onNormal, onNormal);
    // Guards the division below: a vector with next to no length has no direction to project on.
    if (sqrMag < Mathf::Epsilon) return zero();
    const float f = Dot(v, onNormal) / sqrMag;
    return {onNormal.x * f, onNormal.y * f, onNormal.z * f, onNormal.w * f};
  }
  static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }
  static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
  }
  static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
  }
  static constexpr bool ExactlyEquals(const Vector4& a, const Vector4& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  }

  friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
  }
  friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
  }
  friend constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
  friend constexpr Vector4 operator*(const Vector4& a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
  friend constexpr Vector4 operator*(float d, const Vector4& a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
  friend constexpr Vector4 operator/(const Vector4& a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
  constexpr Vector4& operator+=(const Vector4& b) { return *this = *this + b; }
  constexpr Vector4& operator-=(const Vector4& b) { return *this = *this - b; }
  constexpr Vector4& operator*=(float d) { return *this = *this * d; }
  constexpr Vector4& operator/=(float d) { return *this = *this / d; }
  friend constexpr bool operator==(const Vector4& a, const Vector4& b) {
    return (a - b).sqrMagnitude() < detail::kVectorEqualSqr;
  }
};

// An exact integer pair. Signed overflow is undefined in C++, so components must stay small enough
// for the arithmetic done on them.
struct Vector2Int {
  int x = 0;
  int y = 0;

  constexpr Vector2Int() = default;
  constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
  // Float holds every integer only up to 16777216 in magnitude, so larger components may round.
  // The way back goes through FloorToInt, CeilToInt or RoundToInt.
  explicit constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

  constexpr int& operator[](int i) {
    switch (i) {
      case 0: return x;
      case 1: return y;
      default: detail::ThrowIndex("Vector2Int");
    }
  }
  constexpr int operator[](int i) const { return const_cast<Vector2Int&>(*this)[i]; }

  static constexpr Vector2Int zero() { return {0, 0}; }
  static constexpr Vector2Int one() { return {1, 1}; }
  static constexpr Vector2Int up() { return {0, 1}; }
  static constexpr Vector2Int down() { return {0, -1}; }
  static constexpr Vector2Int left() { return {-1, 0}; }
  static constexpr Vector2Int right() { return {1, 0}; }

  float magnitude() const { return std::sqrt(static_cast<float>(sqrMagnitude())); }
  // Computed in int: with the other component 0, 46340 still fits (its square is 2147395600) and
  // 46341 overflows. magnitude and Distance go through here and share the limit.
  constexpr int sqrMagnitude() const { return x * x + y * y; }
  constexpr void Set(int newX, int newY) {
    x = newX;
    y = newY;
  }
  constexpr void Scale(const Vector2Int& s) {
    x *= s.x;
    y *= s.y;
  }
  // Limits each axis on its own, in place: (5, -3) within (0, 0) and (3, 3) becomes (3, 0). min
  // must not exceed max on either axis.
  constexpr void Clamp(const Vector2Int& min, const Vector2Int& max) {
    x = Mathf::Clamp(x, min.x, max.x);
    y = Mathf::Clamp(y, min.y, max.y);
  }
  std::string ToString() const;

  static float Distance(const Vector2Int& a, const Vector2Int& b) { return (a - b).magnitude(); }
  static constexpr Vector2Int Min(const Vector2Int& a, const Vector2Int& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
  }
  static constexpr Vector2Int Max(const Vector2Int& a, const Vector2Int& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
  }
  static constexpr Vector2Int Scale(const Vector2Int& a, const Vector2Int& b) { return {a.x * b.x, a.y * b.y}; }
  // Floor goes towards negative infinity, so -1.5 becomes -2, where a plain cast to int would give
  // -1. Grid cells therefore keep the same width on both sides of zero.
  static Vector2Int FloorToInt(const Vector2& v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
  static Vector2Int CeilToInt(const Vector2& v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
  static Vector2Int RoundToInt(const Vector2& v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }

  friend constexpr Vector2Int operator+(const Vector2Int& a, const Vector2Int& b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2Int operator-(const Vector2Int& a, const Vector2Int& b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2Int operator-(const Vector2Int& a) { return {-a.x, -a.y}; }
  // Component-wise product. The float vectors have no such operator and offer Scale for it.
  friend constexpr Vector2Int operator*(const Vector2Int& a, const Vector2Int& b) { return {a.x * b.x, a.y * b.y}; }
  friend constexpr Vector2Int operator*(const Vector2Int& a, int d) { return {a.x * d, a.y * d}; }
  friend constexpr Vector2Int operator*(int d, const Vector2Int& a) { return {a.x * d, a.y * d}; }
  // Truncates towards zero, so (-3, 3) / 2 gives (-1, 1), unlike FloorToInt. d must not be zero,
  // since integer division by zero is undefined.
  friend constexpr Vector2Int operator/(const Vector2Int& a, int d) { return {a.x / d, a.y / d}; }
  constexpr Vector2Int& operator+=(const Vector2Int& b) { return *this = *this + b; }
  constexpr Vector2Int& operator-=(const Vector2Int& b) { return *this = *this - b; }
  constexpr Vector2Int& operator*=(int d) { return *this = *this * d; }
  // Exact and transitive, unlike the float ==, so it can pair with a hash; != follows from it as
  // well.
  friend constexpr bool operator==(const Vector2Int&, const Vector2Int&) = default;
};

struct Vector3Int {
  int x = 0;
  int y = 0;
  int z = 0;

  constexpr Vector3Int() = default;
  constexpr Vector3Int(int x_, int y_, int z_ = 0) : x(x_), y(y_), z(z_) {}
  explicit constexpr operator Vector3() const {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  }

  constexpr int& operator[](int i) {
    switch (i) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      default: detail::ThrowIndex("Vector3Int");
    }
  }
  constexpr int operator[](int i) const { return const_cast<Vector3Int&>(*this)[i]; }

  static constexpr Vector3Int zero() { return {0, 0, 0}; }
  static constexpr Vector3Int one() { return {1, 1, 1}; }
  static constexpr Vector3Int up() { return {0, 1, 0}; }
  static constexpr Vector3Int down() { return {0, -1, 0}; }
  static constexpr Vector3Int left() { return {-1, 0, 0}; }
  static constexpr Vector3Int right() { return {1, 0, 0}; }
  static constexpr Vector3Int forward() { return {0, 0, 1}; }
  static constexpr Vector3Int back() { return {0, 0, -1}; }

  float magnitude() const { return std::sqrt(static_cast<float>(sqrMagnitude())); }
  // Three squares add up in int, so the range is tighter than in two dimensions: 26754 in each
  // component fits, 26755 overflows.
  constexpr int sqrMagnitude() const { return x * x + y * y + z * z; }
  constexpr void Set(int newX, int newY, int newZ) {
    x = newX;
    y = newY;
    z = newZ;
  }
  constexpr void Scale(const Vector3Int& s) {
    x *= s.x;
    y *= s.y;
    z *= s.z;
  }
  // Changes the object itself and expects min to be no greater than max on each axis.
  constexpr void Clamp(const Vector3Int& min, const Vector3Int& max) {
    x = Mathf::Clamp(x, min.x, max.x);
    y = Mathf::Clamp(y, min.y, max.y);
    z = Mathf::Clamp(z, min.z, max.z);
  }
  std::string ToString() const;

  // The difference is taken in int before it is squared, so both steps have to fit.
  static float Distance(const Vector3Int& a, const Vector3Int& b) { return (a - b).magnitude(); }
  static constexpr Vector3Int Min(const Vector3Int& a, const Vector3Int& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
  }
  static constexpr Vector3Int Max(const Vector3Int& a, const Vector3Int& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
  }
  static constexpr Vector3Int Scale(const Vector3Int& a, const Vector3Int& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  // Per axis, so (-0.5, 0.5, 1) gives (-1, 0, 1).
  static Vector3Int FloorToInt(const Vector3& v) {
    return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
  }
  static Vector3Int CeilToInt(const Vector3& v) {
    return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
  }
  static Vector3Int RoundToInt(const Vector3& v) {
    return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
  }

  friend constexpr Vector3Int operator+(const Vector3Int& a, const Vector3Int& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
  }
  friend constexpr Vector3Int operator-(const Vector3Int& a, const Vector3Int& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
  }
  friend constexpr Vector3Int operator-(const Vector3Int& a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3Int operator*(const Vector3Int& a, const Vector3Int& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  friend constexpr Vector3Int operator*(const Vector3Int& a, int d) { return {a.x * d, a.y * d, a.z * d}; }
  friend constexpr Vector3Int operator*(int d, const Vector3Int& a) { return {a.x * d, a.y * d, a.z * d}; }
  // Truncates towards zero and needs a non-zero d, as in Vector2Int.
  friend constexpr Vector3Int operator/(const Vector3Int& a, int d) { return {a.x / d, a.y / d, a.z / d}; }
  constexpr Vector3Int& operator+=(const Vector3Int& b) { return *this = *this + b; }
  constexpr Vector3Int& operator-=(const Vector3Int& b) { return *this = *this - b; }
  constexpr Vector3Int& operator*=(int d) { return *this = *this * d; }
  friend constexpr bool operator==(const Vector3Int&, const Vector3Int&) = default;
};

// Key equality for unordered containers of float vectors: == is tolerant and not transitive, so it cannot
// pair with a hash. Use std::unordered_map<Vector3, T, std::hash<Vector3>, ExactlyEqual>.
struct ExactlyEqual {
  // Takes the type from the arguments, so one functor serves Vector2, Vector3 and Vector4. The int
  // vectors have no ExactlyEquals and use their own ==.
  template <class V>
  constexpr bool operator()(const V& a, const V& b) const {
    return V::ExactlyEquals(a, b);
  }
};

}  // namespace engine

// Float hashes treat -0 and +0 alike, agreeing with ExactlyEquals.
template <>
struct std::hash<engine::Vector2> {
  // The hash of x is the seed and y is folded in. A key holding NaN can be stored but not found
  // again, since no comparison matches it.
  std::size_t operator()(const engine::Vector2& v) const noexcept {
    return engine::detail::HashMix(std::hash<float>{}(v.x), std::hash<float>{}(v.y));
  }
};
template <>
struct std::hash<engine::Vector3> {
  std::size_t operator()(const engine::Vector3& v) const noexcept {
    // The mix of x and y becomes the seed for z. The hash may use only what ExactlyEquals
    // compares, or equal keys could land in different buckets.
    std::size_t h = engine::detail::HashMix(std::hash<float>{}(v.x), std::hash<float>{}(v.y));
    return engine::detail::HashMix(h, std::hash<float>{}(v.z));
  }
};
template <>
struct std::hash<engine::Vector4> {
  std::size_t operator()(const engine::Vector4& v) const noexcept {
    std::size_t h = engine::detail::HashMix(std::hash<float>{}(v.x), std::hash<float>{}(v.y));
    // Continues the chain with z and then w, so vectors that differ only in w generally get
    // different hashes.
    h = engine::detail::HashMix(h, std::hash<float>{}(v.z));
    return engine::detail::HashMix(h, std::hash<float>{}(v.w));
  }
};
template <>
struct std::hash<engine::Vector2Int> {
  std::size_t operator()(const engine::Vector2Int& v) const noexcept {
    // Built from the same ints that == compares, so an unordered_map keyed by Vector2Int needs no
    // custom hash or equality.
    return engine::detail::HashMix(std::hash<int>{}(v.x), std::hash<int>{}(v.y));
  }
};
template <>
struct std::hash<engine::Vector3Int> {
  std::size_t operator()(const engine::Vector3Int& v) const noexcept {
    // Chains x, y and z as the float version does; the default equality fits here too.
    std::size_t h = engine::detail::HashMix(std::hash<int>{}(v.x), std::hash<int>{}(v.y));
    return engine::detail::HashMix(h, std::hash<int>{}(v.z));
  }
};
