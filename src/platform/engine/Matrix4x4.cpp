/*
 * Builds transform matrices from position, rotation and scale, and takes them apart again.
 * Determinant and inverse share one set of 2x2 minors, so the inverse gets its divisor and most of
 * its products from a single pass. Elements are addressed as (row, column), while the four-vector
 * constructor and the raw array go column by column.
 */
#include "platform/engine/Matrix4x4.h"

namespace engine {
namespace {

// The 2x2 minors of the top two rows (s) and the bottom two rows (c), shared by the determinant and inverse.
struct Minors {
  float s[6];
  float c[6];
  float det;
};

// Index i stands for the column pairs 01, 02, 03, 12, 13, 23 in both arrays, so s[i] and c[5 - i]
// cover all four columns between them. The determinant sums those products with alternating signs
// by column pair. For a scale of (2, 3, 4) only s[0] = 6 and c[5] = 4 count, giving 24.
Minors ComputeMinors(const Matrix4x4& a) {
  Minors n{};
  n.s[0] = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
  n.s[1] = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
  n.s[2] = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
  n.s[3] = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
  n.s[4] = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
  n.s[5] = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
  n.c[5] = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
  n.c[4] = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
  n.c[3] = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
  n.c[2] = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
  n.c[1] = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
  n.c[0] = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
  n.det = n.s[0] * n.c[5] - n.s[1] * n.c[4] + n.s[2] * n.c[3] + n.s[3] * n.c[2] - n.s[4] * n.c[1] +
          n.s[5] * n.c[0];
  return n;
}

}  // namespace

// Each braced group is a column, not a row: the rotated axes, each times its own scale, then the
// position. A point is therefore scaled first, then rotated, then moved.
Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  const Vector3 right = rotation * Vector3::right();
  const Vector3 up = rotation * Vector3::up();
  const Vector3 forward = rotation * Vector3::forward();
  return {{right.x * scale.x, right.y * scale.x, right.z * scale.x, 0.0f},
          {up.x * scale.y, up.y * scale.y, up.z * scale.y, 0.0f},
          {forward.x * scale.z, forward.y * scale.z, forward.z * scale.z, 0.0f},
          {position.x, position.y, position.z, 1.0f}};
}

float Matrix4x4::determinant() const { return ComputeMinors(*this).det; }

Matrix4x4 Matrix4x4::inverse() const {
  const Minors n = ComputeMinors(*this);
  // The finite test also catches NaN, which does not equal zero. The comparison with zero is
  // exact, so a nearly singular matrix is still inverted.
  if (n.det == 0.0f || !std::isfinite(n.det)) return zero();
  const float k = 1.0f / n.det;
  const auto& a = *this;
  const float* s = n.s;
  const float* c = n.c;
  Matrix4x4 r;
  // These are the cofactors, already transposed, over the determinant. The first two columns of
  // the result use the bottom minors c, the last two the top minors s. For the scale (2, 3, 4),
  // r(0, 0) is 3 * 4 / 24 = 0.5.
  r(0, 0) = (a(1, 1) * c[5] - a(1, 2) * c[4] + a(1, 3) * c[3]) * k;
  r(0, 1) = (-a(0, 1) * c[5] + a(0, 2) * c[4] - a(0, 3) * c[3]) * k;
  r(0, 2) = (a(3, 1) * s[5] - a(3, 2) * s[4] + a(3, 3) * s[3]) * k;
  r(0, 3) = (-a(2, 1) * s[5] + a(2, 2) * s[4] - a(2, 3) * s[3]) * k;
  r(1, 0) = (-a(1, 0) * c[5] + a(1, 2) * c[2] - a(1, 3) * c[1]) * k;
  r(1, 1) = (a(0, 0) * c[5] - a(0, 2) * c[2] + a(0, 3) * c[1]) * k;
  r(1, 2) = (-a(3, 0) * s[5] + a(3, 2) * s[2] - a(3, 3) * s[1]) * k;
  r(1, 3) = (a(2, 0) * s[5] - a(2, 2) * s[2] + a(2, 3) * s[1]) * k;
  r(2, 0) = (a(1, 0) * c[4] - a(1, 1) * c[2] + a(1, 3) * c[0]) * k;
  r(2, 1) = (-a(0, 0) * c[4] + a(0, 1) * c[2] - a(0, 3) * c[0]) * k;
  r(2, 2) = (a(3, 0) * s[4] - a(3, 1) * s[2] + a(3, 3) * s[0]) * k;
  r(2, 3) = (-a(2, 0) * s[4] + a(2, 1) * s[2] - a(2, 3) * s[0]) * k;
  r(3, 0) = (-a(1, 0) * c[3] + a(1, 1) * c[1] - a(1, 2) * c[0]) * k;
  r(3, 1) = (a(0, 0) * c[3] - a(0, 1) * c[1] + a(0, 2) * c[0]) * k;
  r(3, 2) = (-a(3, 0) * s[3] + a(3, 1) * s[1] - a(3, 2) * s[0]) * k;
  r(3, 3) = (a(2, 0) * s[3] - a(2, 1) * s[1] + a(2, 2) * s[0]) * k;
  return r;
}

// Column 0 is not read, so a mirroring along x does not show in the result.
Quaternion Matrix4x4::rotation() const {
  const Vector4 forward = GetColumn(2);
  const Vector4 up = GetColumn(1);
  return Quaternion::LookRotation({forward.x, forward.y, forward.z}, {up.x, up.y, up.z});
}

// Reads the upper three elements of the first three columns. A TRS scale of (-2, 1, 1) comes back
// as (2, 1, 1).
Vector3 Matrix4x4::lossyScale() const {
  return {Vector3(m[0], m[1], m[2]).magnitude(), Vector3(m[4], m[5], m[6]).magnitude(),
          Vector3(m[8], m[9], m[10]).magnitude()};
}

std::string Matrix4x4::ToString() const {
  std::string out;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      // The tab goes before each value but the first, so no row ends in one.
      if (col > 0) out += '\t';
      detail::AppendFixed(out, (*this)(row, col), 5);
    }
    out += '\n';
  }
  return out;
}

}  // namespace engine
