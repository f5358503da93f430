#pragma once
// 4x4 float matrix acting on column vectors, stored column-major: m[col * 4 + row]. The default value is all
// zero; identity() is the neutral one.
#include <string>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector.h"

namespace engine {

struct Matrix4x4 {
  float m[16] = {};

  constexpr Matrix4x4() = default;
  constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
      : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

  constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
  constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }

  static constexpr Matrix4x4 zero() { return {}; }
  static constexpr Matrix4x4 identity() {
    return {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
  }
  static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  static Matrix4x4 Translate(const Vector3& v) { return TRS(v, Quaternion::identity(), Vector3::one()); }
  static Matrix4x4 Rotate(const Quaternion& q) { return TRS(Vector3::zero(), q, Vector3::one()); }
  static Matrix4x4 Scale(const Vector3& v) { return TRS(Vector3::zero(), Quaternion::identity(), v); }

  constexpr Vector4 GetColumn(int i) const { return {m[i * 4], m[i * 4 + 1], m[i * 4 + 2], m[i * 4 + 3]}; }
  constexpr Vector4 GetRow(int i) const { return {m[i], m[4 + i], m[8 + i], m[12 + i]}; }
  constexpr void SetColumn(int i, const Vector4& v) {
    m[i * 4] = v.x;
    m[i * 4 + 1] = v.y;
    m[i * 4 + 2] = v.z;
    m[i * 4 + 3] = v.w;
  }
  constexpr void SetRow(int i, const Vector4& v) {
    m[i] = v.x;
    m[4 + i] = v.y;
    m[8 + i] = v.z;
    m[12 + i] = v.w;
  }
  constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

  // Divides by the resulting w.
  constexpr Vector3 MultiplyPoint(const Vector3& p) const {
    const Vector3 v = MultiplyPoint3x4(p);
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    return {v.x / w, v.y / w, v.z / w};
  }
  // Affine only: the bottom row is taken as (0, 0, 0, 1).
  constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
  }
  constexpr Vector3 MultiplyVector(const Vector3& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
  }

  // A singular matrix gives the zero matrix.
  Matrix4x4 inverse() const;
  constexpr Matrix4x4 transpose() const {
    Matrix4x4 t;
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) t.m[r * 4 + c] = m[c * 4 + r];
    return t;
  }
  float determinant() const;
  // The rotation part of a TRS matrix (scale divided out).
  Quaternion rotation() const;
  // Column lengths: a mirrored matrix reports positive scale.
  Vector3 lossyScale() const;
  constexpr bool isIdentity() const {
    for (int i = 0; i < 16; ++i)
      if (m[i] != (i % 5 == 0 ? 1.0f : 0.0f)) return false;
    return true;
  }
  // Four rows of tab-separated values, each ending in a newline.
  std::string ToString() const;

  friend constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
      for (int row = 0; row < 4; ++row)
        r.m[c * 4 + row] = a.m[row] * b.m[c * 4] + a.m[4 + row] * b.m[c * 4 + 1] + a.m[8 + row] * b.m[c * 4 + 2] +
                           a.m[12 + row] * b.m[c * 4 + 3];
    return r;
  }
  friend constexpr Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
            a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
            a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
            a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
  }
  // Column by column with the vector tolerance.
  friend constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int c = 0; c < 4; ++c)
      if (!(a.GetColumn(c) == b.GetColumn(c))) return false;
    return true;
  }
};

}  // namespace engine
