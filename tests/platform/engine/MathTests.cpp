/*
 * Checks the engine's math types against fixed numbers: scalar helpers, vectors, quaternions,
 * matrices, rectangles and boxes, and colours. Much of it pins down edge behaviour that callers
 * may lean on, such as ties in rounding, zero-length input, wrapped angles, clamping and which
 * edges count as inside. The vector and quaternion == is tolerant, so tests use ExactlyEquals
 * where a result must match exactly and ExpectNear where rounding error is expected. The tests
 * share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/engine/Color.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector.h"

namespace engine {
namespace {

// The expected value comes first. The whole vector is printed on failure, so one wrong component
// is seen beside the others. A difference equal to the tolerance still passes, so a tolerance of 0
// asks for equality.
void ExpectNear(const Vector3& expected, const Vector3& actual, float tolerance) {
  EXPECT_NEAR(expected.x, actual.x, tolerance) << actual.ToString();
  EXPECT_NEAR(expected.y, actual.y, tolerance) << actual.ToString();
  EXPECT_NEAR(expected.z, actual.z, tolerance) << actual.ToString();
}

void ExpectNearIdentity(const Matrix4x4& m, float tolerance) {
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col)
      EXPECT_NEAR(row == col ? 1.0f : 0.0f, m(row, col), tolerance) << "at " << row << "," << col << "\n"
                                                                    << m.ToString();
}

// --- Mathf ---

TEST(MathfTest, RoundsHalvesToEven) {
  struct Case {
    float in;
    float out;
  };
  // A half goes to the even neighbour: 2.5 gives 2 but 3.5 gives 4. Naming Case in the first entry
  // fixes the type of the list, so the others can be bare braces.
  for (const Case c : {Case{2.5f, 2.0f}, {3.5f, 4.0f}, {-2.5f, -2.0f}, {0.5f, 0.0f}, {2.6f, 3.0f}}) {
    EXPECT_EQ(c.out, Mathf::Round(c.in)) << c.in;
    EXPECT_EQ(static_cast<int>(c.out), Mathf::RoundToInt(c.in)) << c.in;
  }
  // A negative input tells these apart from plain truncation, which would give -2 for both.
  EXPECT_EQ(-3, Mathf::FloorToInt(-2.5f));
  EXPECT_EQ(-2, Mathf::CeilToInt(-2.5f));
  // Out of range must not be undefined behaviour.
  EXPECT_EQ(std::numeric_limits<int>::min(), Mathf::RoundToInt(std::nanf("")));
}

TEST(MathfTest, ApproximatelyUsesRelativeAndDenormalFloors) {
  // Next to zero a relative tolerance shrinks to nothing, so a tiny absolute one takes over: 1e-44
  // passes and 1e-43 does not. Both are denormal floats, so a build that flushes denormals to zero
  // would fail the second check.
  EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-44f));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-43f));
  // Half a unit at a million is a relative difference of 5e-7 and passes; the next line has one of
  // 1e-5, which does not.
  EXPECT_TRUE(Mathf::Approximately(1000000.0f, 1000000.5f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
  // Zero counts as positive; the result is not 0 as in many sign functions.
  EXPECT_EQ(1.0f, Mathf::Sign(0.0f));
}

TEST(MathfTest, AnglesWrapTheShortWay) {
  EXPECT_FLOAT_EQ(-20.0f, Mathf::DeltaAngle(10.0f, 350.0f));
  EXPECT_FLOAT_EQ(180.0f, Mathf::DeltaAngle(0.0f, 540.0f));
  // The short way from 350 to 10 is +20, and half of it gives 360, which is not wrapped back to 0.
  EXPECT_FLOAT_EQ(360.0f, Mathf::LerpAngle(350.0f, 10.0f, 0.5f));
  // The result may leave [0, 360): -5 is 355.
  EXPECT_FLOAT_EQ(-5.0f, Mathf::MoveTowardsAngle(10.0f, 350.0f, 15.0f));
  // The remaining 20 degrees fit in a step of 25, so the target comes back as it was passed in:
  // 350, not the equivalent -10.
  EXPECT_FLOAT_EQ(350.0f, Mathf::MoveTowardsAngle(10.0f, 350.0f, 25.0f));
  EXPECT_FLOAT_EQ(2.0f, Mathf::Repeat(-1.0f, 3.0f));
  // The value climbs from 0 to 2, is back at 0 for an input of 4, and has climbed to 1 again at 5.
  EXPECT_FLOAT_EQ(1.0f, Mathf::PingPong(5.0f, 2.0f));
}

TEST(MathfTest, PowersOfTwo) {
  struct Case {
    int in, next, closest;
    bool is;
  };
  // 3 lies midway between 2 and 4 and goes up. 5 is nearer to 4 than to 8, and 100 is 28 from 128
  // but 36 from 64. Zero maps to itself and is not a power of two.
  for (const Case c : {Case{0, 0, 0, false}, {1, 1, 1, true}, {3, 4, 4, false}, {5, 8, 4, false},
                       {64, 64, 64, true}, {100, 128, 128, false}}) {
    EXPECT_EQ(c.next, Mathf::NextPowerOfTwo(c.in)) << c.in;
    EXPECT_EQ(c.closest, Mathf::ClosestPowerOfTwo(c.in)) << c.in;
    EXPECT_EQ(c.is, Mathf::IsPowerOfTwo(c.in)) << c.in;
  }
}

// A step far longer than the smooth time is where an undamped form overshoots.
TEST(MathfTest, SmoothDampNeverOvershoots) {
  // Run towards both signs, since a clamp that handles one direction only would pass with a single
  // target. The step of 0.125 is two and a half times the smooth time of 0.05.
  for (const float target : {10.0f, -10.0f}) {
    float value = 0.0f, velocity = 0.0f;
    bool reached = false;
    for (int i = 0; i < 50 && !reached; ++i) {
      // The velocity is updated through its reference and carries the motion on to the next step,
      // so the same variable must be passed each time.
      const float next = Mathf::SmoothDamp(value, target, velocity, 0.05f, 0.125f);
      ASSERT_LE(std::fabs(target - next), std::fabs(target - value)) << "step " << i;
      // The product is negative only if next lies beyond the target, whichever sign the target
      // has.
      ASSERT_GE((target - next) * target, 0.0f) << "passed the target at step " << i;
      value = next;
      // Exact equality is meant: the value has to land on the target within 50 steps, not just
      // creep towards it.
      reached = value == target;
    }
    EXPECT_TRUE(reached);
  }
  // Moving fast towards the target: the spring alone would carry it past.
  float velocity = 200.0f;
  // At a speed of 200, a step of 0.125 would cover 25 units where 1 is left. The result stops on
  // the target and the velocity is cleared, so the next call does not start off moving.
  EXPECT_EQ(1.0f, Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.3f, 0.125f));
  EXPECT_EQ(0.0f, velocity);

  Vector3 v3 = Vector3::zero(), vel3(40.0f, 0.0f, 40.0f);
  const Vector3 goal(1.0f, 0.0f, 1.0f);
  v3 = Vector3::SmoothDamp(v3, goal, vel3, 0.3f, 0.125f);
  EXPECT_TRUE(Vector3::ExactlyEquals(goal, v3)) << v3.ToString();
  EXPECT_TRUE(Vector3::ExactlyEquals(Vector3::zero(), vel3));
  // maxSpeed caps how far the spring may pull in one go.
  Vector2 v2, vel2;
  v2 = Vector2::SmoothDamp(v2, Vector2(100.0f, 0.0f), vel2, 1.0f, 1.0f, 0.0625f);
  // With a cap of 1 and a step of 0.0625, the value can move roughly 0.06 of the 100 units, hence
  // the bound of 0.1.
  EXPECT_GT(v2.x, 0.0f);
  EXPECT_LT(v2.x, 0.1f);
}

// --- Vectors ---

TEST(VectorTest, SignedAngles) {
  struct Case2 {
    Vector2 from, to;
    float angle;
  };
  // Counter-clockwise is positive. The half turn has no natural sign, and here it is -180, while
  // the 3D version below gives +180. A zero vector gives 0 and not NaN.
  for (const Case2& c : {Case2{Vector2::right(), Vector2::left(), -180.0f}, {Vector2::right(), Vector2::up(), 90.0f},
                         {Vector2::right(), Vector2::down(), -90.0f}, {Vector2::right(), Vector2::right(), 0.0f},
                         {Vector2::zero(), Vector2::up(), 0.0f}})
    EXPECT_NEAR(c.angle, Vector2::SignedAngle(c.from, c.to), 1e-4f) << c.from.ToString() << " " << c.to.ToString();

  struct Case3 {
    Vector3 from, to, axis;
    float angle;
  };
  // The axis decides the sign and not the size: right to forward is 90 about down and -90 about
  // up.
  for (const Case3& c : {Case3{Vector3::right(), Vector3::left(), Vector3::down(), 180.0f},
                         {Vector3::right(), Vector3::forward(), Vector3::down(), 90.0f},
                         {Vector3::right(), Vector3::forward(), Vector3::up(), -90.0f},
                         {Vector3::right(), Vector3(1.0f, 0.0f, -1.0f), Vector3::down(), -45.0f}})
    EXPECT_NEAR(c.angle, Vector3::SignedAngle(c.from, c.to, c.axis), 1e-3f) << c.to.ToString();
}

TEST(VectorTest, EqualityIsTolerantButExactlyEqualsIsNot) {
  const Vector3 a(1.0f, 2.0f, 3.0f);
  const Vector3 close(1.0f, 2.0f, 3.000001f);
  EXPECT_TRUE(a == close);
  EXPECT_FALSE(Vector3::ExactlyEquals(a, close));
  EXPECT_TRUE(a != Vector3(1.0f, 2.0f, 3.0001f));
  // These are about 7e-6 apart and count as equal, while 2e-5 on the next line does not, so the
  // limit lies between the two.
  EXPECT_TRUE(Vector2(0.0f, 0.0f) == Vector2(5e-6f, 5e-6f));
  EXPECT_FALSE(Vector4(0.0f, 0.0f, 0.0f, 0.0f) == Vector4(0.0f, 0.0f, 0.0f, 2e-5f));

  const Vector3 negZero(-0.0f, 0.0f, 0.0f);
  EXPECT_TRUE(Vector3::ExactlyEquals(Vector3::zero(), negZero));
  // Positive and negative zero compare equal but differ in their bits. Their hashes must still
  // agree, or a hash table would treat equal keys as different.
  EXPECT_EQ(std::hash<Vector3>{}(Vector3::zero()), std::hash<Vector3>{}(negZero));
  const Vector3 nan(std::nanf(""), 0.0f, 0.0f);
  EXPECT_FALSE(Vector3::ExactlyEquals(nan, nan));
}

TEST(VectorTest, NormalizedOfATinyVectorIsZero) {
  // Lengths of 1e-6 and 9e-6 become the zero vector, which avoids dividing by almost nothing; a
  // length of 1e-4 is still normalised.
  EXPECT_TRUE(Vector3::ExactlyEquals(Vector3::zero(), Vector3(1e-6f, 0.0f, 0.0f).normalized()));
  EXPECT_TRUE(Vector2::ExactlyEquals(Vector2::zero(), Vector2(0.0f, -9e-6f).normalized()));
  ExpectNear(Vector3::right(), Vector3(1e-4f, 0.0f, 0.0f).normalized(), 1e-6f);
  Vector3 v(0.0f, 3.0f, 4.0f);
  v.Normalize();
  ExpectNear(Vector3(0.0f, 0.6f, 0.8f), v, 1e-6f);
  // A zero vector has no direction, so the angle is defined as 0 and does not become NaN.
  EXPECT_EQ(0.0f, Vector3::Angle(Vector3::zero(), Vector3::up()));
}

TEST(VectorTest, LerpClampsAndLerpUnclampedDoesNot) {
  const Vector3 a(0.0f, 0.0f, 0.0f), b(2.0f, 4.0f, -2.0f);
  EXPECT_TRUE(Vector3::ExactlyEquals(b, Vector3::Lerp(a, b, 1.5f)));
  // One and a half times b, past the end, where Lerp above stopped at b.
  EXPECT_TRUE(Vector3::ExactlyEquals(Vector3(3.0f, 6.0f, -3.0f), Vector3::LerpUnclamped(a, b, 1.5f)));
  EXPECT_TRUE(Vector3::ExactlyEquals(a, Vector3::Lerp(a, b, -1.0f)));
  ExpectNear(Vector3(1.0f, 0.0f, 0.0f), Vector3::MoveTowards(a, Vector3(5.0f, 0.0f, 0.0f), 1.0f), 1e-6f);
  ExpectNear(Vector3(0.0f, 3.0f, 0.0f), Vector3::ClampMagnitude(Vector3(0.0f, 5.0f, 0.0f), 3.0f), 1e-6f);
}

TEST(VectorTest, TextAndIntConversions) {
  EXPECT_EQ("(1.00, 2.50, -3.00)", Vector3(1.0f, 2.5f, -3.0f).ToString());
  EXPECT_EQ("(0.10, 0.00)", Vector2(0.1f, 0.0f).ToString());
  EXPECT_EQ("(1, -2)", Vector2Int(1, -2).ToString());
  EXPECT_EQ("(NaN, Infinity, -Infinity)",
            Vector3(std::nanf(""), Mathf::Infinity, Mathf::NegativeInfinity).ToString());

  const Vector3 v(2.5f, -2.5f, 3.5f);
  // The components round as the scalar helpers do, each on its own: 2.5 to 2, -2.5 to -2 and 3.5
  // to 4.
  EXPECT_EQ(Vector3Int(2, -2, 4), Vector3Int::RoundToInt(v));
  EXPECT_EQ(Vector3Int(2, -3, 3), Vector3Int::FloorToInt(v));
  EXPECT_EQ(Vector3Int(3, -2, 4), Vector3Int::CeilToInt(v));
  EXPECT_THROW(Vector3()[3], std::out_of_range);
}

// --- Quaternion ---

TEST(QuaternionTest, AxisConventions) {
  // A positive turn about up takes right to backward and forward to right, as seen in a
  // left-handed system with z forward.
  ExpectNear(Vector3(0.0f, 0.0f, -1.0f), Quaternion::AngleAxis(90.0f, Vector3::up()) * Vector3::right(), 1e-6f);
  ExpectNear(Vector3::right(), Quaternion::AngleAxis(90.0f, Vector3::up()) * Vector3::forward(), 1e-6f);
  // The pitch of 30 tips forward down by sin 30 = 0.5 and leaves cos 30 = 0.866 level, which the
  // yaw of 90 then turns to the right.
  ExpectNear(Vector3(0.866025f, -0.5f, 0.0f), Quaternion::Euler(30.0f, 90.0f, 0.0f) * Vector3::forward(), 1e-5f);
  ExpectNear(Vector3(30.0f, 90.0f, 0.0f), Quaternion::Euler(30.0f, 90.0f, 0.0f).eulerAngles(), 1e-3f);
  // Euler applies z, then x, then y.
  const Quaternion composed = Quaternion::AngleAxis(50.0f, Vector3::up()) *
                              Quaternion::AngleAxis(20.0f, Vector3::right()) *
                              Quaternion::AngleAxis(-70.0f, Vector3::forward());
  // In a product the rightmost rotation acts first, so the z turn stands last in the expression
  // above.
  EXPECT_TRUE(composed == Quaternion::Euler(20.0f, 50.0f, -70.0f));
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
  struct Case {
    Vector3 in;
    Vector3 out;
  };
  for (const Case& c : {Case{{10.0f, 20.0f, 30.0f}, {10.0f, 20.0f, 30.0f}},
                        {{-30.0f, -45.0f, -1.0f}, {330.0f, 315.0f, 359.0f}},
                        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
                        {{80.0f, 200.0f, 100.0f}, {80.0f, 200.0f, 100.0f}}}) {
    // Each angle comes back in [0, 360), so -30 is read as 330 and -1 as 359.
    const Vector3 e = Quaternion::Euler(c.in).eulerAngles();
    ExpectNear(c.out, e, 2e-3f);
  }
  // Straight up or down the decomposition is not unique: z goes to 0 and y takes the rest, and near there
  // the angles must still describe the same rotation to float precision.
  ExpectNear(Vector3(90.0f, 350.0f, 0.0f), Quaternion::Euler(90.0f, 30.0f, 40.0f).eulerAngles(), 1e-3f);
  // Near the vertical the angles may differ from the input, so the rotations are compared by what
  // they do. Two directions are needed, because forward alone says nothing about the roll around
  // it.
  for (const Vector3& in : {Vector3(-90.0f, 10.0f, 0.0f), Vector3(89.99f, 5.0f, 5.0f), Vector3(-89.9f, 200.0f, 70.0f),
                            Vector3(89.9999f, 123.0f, 321.0f)}) {
    const Quaternion q = Quaternion::Euler(in);
    const Vector3 e = q.eulerAngles();
    for (float c : {e.x, e.y, e.z}) {
      EXPECT_GE(c, 0.0f);
      EXPECT_LT(c, 360.0f);
    }
    ExpectNear(q * Vector3::forward(), Quaternion::Euler(e) * Vector3::forward(), 1e-5f);
    ExpectNear(q * Vector3::up(), Quaternion::Euler(e) * Vector3::up(), 1e-5f);
  }
}

TEST(QuaternionTest, LookAndFromToRotations) {
  // Up and down are the hard cases: looking along the vertical leaves the usual up direction no
  // help in fixing the roll.
  for (const Vector3& dir : {Vector3(1.0f, 2.0f, 3.0f), Vector3(0.0f, 0.0f, -5.0f), Vector3::up(), Vector3::down()}) {
    const Quaternion q = Quaternion::LookRotation(dir);
    ExpectNear(dir.normalized(), q * Vector3::forward(), 1e-5f);
    // Right stays level unless forward is vertical.
    if (std::fabs(dir.normalized().y) < 0.99f) {
      EXPECT_NEAR(0.0f, (q * Vector3::right()).y, 1e-5f);
    }
    ExpectNear(dir.normalized(), Quaternion::FromToRotation(Vector3::forward(), dir) * Vector3::forward(), 1e-5f);
  }
  // A zero direction cannot be looked along, and gives exactly the identity.
  EXPECT_TRUE(Quaternion::ExactlyEquals(Quaternion::identity(), Quaternion::LookRotation(Vector3::zero())));
  // Opposite vectors have a zero cross product, so they do not define a turning axis. Any
  // perpendicular axis will do, so the test looks just at where the vector ends up.
  ExpectNear(Vector3::left(), Quaternion::FromToRotation(Vector3::right(), Vector3::left()) * Vector3::right(), 1e-6f);
  EXPECT_TRUE(Quaternion::AngleAxis(-90.0f, Vector3::up()) == Quaternion::LookRotation(Vector3::left()));
}

TEST(QuaternionTest, EqualityTolerance) {
  // The w of a rotation is the cosine of half its angle. For 0.1 degrees it is within 4e-7 of 1,
  // for 0.5 degrees it is about 1e-5 away, so small rotations compare equal to the identity.
  EXPECT_TRUE(Quaternion::identity() == Quaternion::AngleAxis(0.1f, Vector3::up()));
  EXPECT_FALSE(Quaternion::identity() == Quaternion::AngleAxis(0.5f, Vector3::up()));
  EXPECT_EQ(0.0f, Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(0.1f, Vector3::up())));
  EXPECT_NEAR(90.0f, Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(90.0f, Vector3::right())), 1e-3f);
  // Both halves of the double cover are the same rotation for Angle.
  const Quaternion q = Quaternion::Euler(10.0f, 20.0f, 30.0f);
  EXPECT_EQ(0.0f, Quaternion::Angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)));
}

TEST(QuaternionTest, InterpolationTakesTheShortWay) {
  const Quaternion a = Quaternion::AngleAxis(10.0f, Vector3::up());
  const Quaternion b = Quaternion::AngleAxis(70.0f, Vector3::up());
  const Quaternion negB(-b.x, -b.y, -b.z, -b.w);
  const Quaternion mid = Quaternion::AngleAxis(40.0f, Vector3::up());
  // negB is the same rotation as b with all signs flipped. Interpolating towards it without first
  // fixing the sign would go the long way round.
  EXPECT_TRUE(Quaternion::Lerp(a, negB, 0.5f) == Quaternion::Lerp(a, b, 0.5f));
  EXPECT_TRUE(Quaternion::Lerp(a, b, 0.5f) == mid);
  EXPECT_TRUE(Quaternion::Slerp(a, negB, 0.5f) == mid);
  // A and b are 60 degrees apart, so a quarter is 15. At the midpoint Lerp and Slerp agree by
  // symmetry, so it takes a fraction like this one to check the even speed of Slerp.
  EXPECT_NEAR(15.0f, Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.25f)), 1e-2f);
  EXPECT_TRUE(Quaternion::Slerp(a, b, 3.0f) == b);
  EXPECT_NEAR(90.0f, Quaternion::Angle(a, Quaternion::SlerpUnclamped(a, b, 1.5f)), 1e-2f);
  EXPECT_TRUE(Quaternion::RotateTowards(a, b, 20.0f) == Quaternion::AngleAxis(30.0f, Vector3::up()));
  // Just 60 degrees are left, so a limit of 100 ends at b and does not pass it.
  EXPECT_TRUE(Quaternion::RotateTowards(a, b, 100.0f) == b);
}

TEST(QuaternionTest, InverseUndoesEvenUnnormalised) {
  const Quaternion q = Quaternion::Euler(10.0f, 200.0f, -40.0f);
  const Quaternion scaled(q.x * 2.0f, q.y * 2.0f, q.z * 2.0f, q.w * 2.0f);
  EXPECT_TRUE(q * Quaternion::Inverse(q) == Quaternion::identity());
  // Doubling the components makes the squared length 4. An inverse that merely flipped the signs
  // of x, y and z would give four times the identity here, so it has to divide by the squared
  // length.
  EXPECT_TRUE(scaled * Quaternion::Inverse(scaled) == Quaternion::identity());
  const Vector3 p(1.0f, -2.0f, 3.0f);
  ExpectNear(p, Quaternion::Inverse(q) * (q * p), 1e-5f);
  EXPECT_EQ("(0.00000, 0.00000, 0.00000, 1.00000)", Quaternion::identity().ToString());
}

// --- Matrix ---

TEST(Matrix4x4Test, TrsInverseRoundTrips) {
  const Vector3 pos(3.0f, -1.5f, 8.0f);
  const Quaternion rot = Quaternion::Euler(25.0f, -60.0f, 110.0f);
  const Vector3 scale(2.0f, 0.5f, 3.0f);
  const Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
  ExpectNearIdentity(m.inverse() * m, 1e-5f);
  ExpectNearIdentity(m * m.inverse(), 1e-5f);
  const Vector3 p(0.25f, 4.0f, -7.0f);
  ExpectNear(p, m.inverse().MultiplyPoint(m.MultiplyPoint(p)), 1e-4f);
  // Scale comes first, then rotation, then translation. MultiplyVector on the next line leaves the
  // translation out, as suits directions.
  ExpectNear(pos + rot * Vector3::Scale(scale, p), m.MultiplyPoint3x4(p), 1e-4f);
  ExpectNear(rot * Vector3::Scale(scale, p), m.MultiplyVector(p), 1e-4f);
  // Rotation and translation leave the determinant alone, so it is the product of the scales: 2 *
  // 0.5 * 3 = 3.
  EXPECT_NEAR(3.0f, m.determinant(), 1e-4f);
  EXPECT_TRUE(m.rotation() == rot);
  ExpectNear(scale, m.lossyScale(), 1e-5f);
  ExpectNear(pos, m.GetPosition(), 0.0f);
}

TEST(Matrix4x4Test, GeneralInverseAndSingular) {
  // A projective matrix exercises the bottom row, which TRS leaves at (0, 0, 0, 1).
  Matrix4x4 m;
  m.SetRow(0, {4.0f, 1.0f, 2.0f, -1.0f});
  m.SetRow(1, {1.0f, 5.0f, -1.0f, 2.0f});
  m.SetRow(2, {2.0f, 1.0f, 6.0f, 1.0f});
  m.SetRow(3, {-1.0f, 2.0f, 1.0f, 7.0f});
  ExpectNearIdentity(m * m.inverse(), 1e-5f);
  EXPECT_TRUE(m.transpose().GetColumn(2) == m.GetRow(2));

  Matrix4x4 singular = Matrix4x4::identity();
  // Two equal columns make the matrix singular. The inverse is then the zero matrix, so a caller
  // can test for it instead of meeting infinities.
  singular.SetColumn(1, singular.GetColumn(0));
  EXPECT_EQ(0.0f, singular.determinant());
  EXPECT_TRUE(singular.inverse() == Matrix4x4::zero());
  EXPECT_TRUE(Matrix4x4::identity().isIdentity());
  EXPECT_FALSE(Matrix4x4::Translate({0.0f, 1.0f, 0.0f}).isIdentity());
}

// --- Geometry ---

TEST(GeometryTest, RectIsHalfOpenAndBoundsIsClosed) {
  // The lower edges belong to the rectangle and the upper ones do not, so rectangles side by side
  // do not share points and, as checked below, do not overlap.
  const Rect r(0.0f, 0.0f, 4.0f, 2.0f);
  EXPECT_TRUE(r.Contains(Vector2(0.0f, 0.0f)));
  EXPECT_FALSE(r.Contains(Vector2(4.0f, 2.0f)));
  EXPECT_FALSE(r.Contains(Vector2(4.0f, 1.0f)));
  EXPECT_TRUE(r.Contains(Vector3(3.9f, 1.9f, 100.0f)));
  EXPECT_FALSE(r.Overlaps(Rect(4.0f, 0.0f, 1.0f, 1.0f)));
  EXPECT_EQ("(x:0.00, y:0.00, width:4.00, height:2.00)", r.ToString());
  EXPECT_FALSE(RectInt(0, 0, 4, 2).Contains(Vector2Int(4, 1)));
  EXPECT_TRUE(RectInt(0, 0, 4, 2).Contains(Vector2Int(3, 1)));

  // The second argument is the full size, so this box reaches from -1 to 1 on each axis, with both
  // faces inside.
  const Bounds b(Vector3::zero(), Vector3(2.0f, 2.0f, 2.0f));
  for (const Vector3& p : {Vector3(1.0f, 0.0f, 0.0f), Vector3(-1.0f, -1.0f, -1.0f), Vector3(1.0f, 1.0f, 1.0f)})
    EXPECT_TRUE(b.Contains(p)) << p.ToString();
  EXPECT_FALSE(b.Contains(Vector3(1.001f, 0.0f, 0.0f)));
  // The other box spans 1 to 3 in x, so the two share just the face at x = 1, and that counts as
  // touching.
  EXPECT_TRUE(b.Intersects(Bounds(Vector3(2.0f, 0.0f, 0.0f), Vector3(2.0f, 2.0f, 2.0f))));
  // The point is 2 beyond the face at x = 1, and the result is the square of that distance.
  EXPECT_FLOAT_EQ(4.0f, b.SqrDistance(Vector3(3.0f, 0.0f, 0.0f)));

  // Unlike Bounds, this is given its lowest corner and its size, and the far side is excluded: 0
  // and 1 are inside, 2 is not.
  const BoundsInt bi(Vector3Int(0, 0, 0), Vector3Int(2, 2, 2));
  EXPECT_TRUE(bi.Contains(Vector3Int(0, 1, 1)));
  EXPECT_FALSE(bi.Contains(Vector3Int(2, 1, 1)));
}

TEST(GeometryTest, EdgeSettersKeepTheOppositeEdge) {
  Rect r(1.0f, 1.0f, 4.0f, 2.0f);
  // The right edge stays at 5, so the width shrinks from 4 to 3. Likewise the next call keeps the
  // bottom at 1 and makes the height 4.
  r.SetXMin(2.0f);
  r.SetYMax(5.0f);
  EXPECT_EQ(Rect(2.0f, 1.0f, 3.0f, 4.0f), r);
  EXPECT_EQ(Rect(1.0f, 2.0f, 2.0f, 2.0f), Rect::MinMaxRect(1.0f, 2.0f, 3.0f, 4.0f));

  Bounds b(Vector3(1.0f, 1.0f, 1.0f), Vector3::zero());
  b.Encapsulate(Vector3(-1.0f, 3.0f, 1.0f));
  EXPECT_TRUE(b.min() == Vector3(-1.0f, 1.0f, 1.0f));
  EXPECT_TRUE(b.max() == Vector3(1.0f, 3.0f, 1.0f));
  // The amount is added to the size as a whole, half on each side: (2, 2, 0) becomes (4, 4, 2).
  b.Expand(2.0f);
  EXPECT_TRUE(b.size() == Vector3(4.0f, 4.0f, 2.0f));
}

// --- Color ---

TEST(ColorTest, HsvRoundTripAndConversions) {
  // Started outside the valid range, so an output the conversion failed to write would show.
  float h = -1.0f, s = -1.0f, v = -1.0f;
  Color::RGBToHSV(Color::red(), h, s, v);
  EXPECT_EQ(0.0f, h);
  EXPECT_EQ(1.0f, s);
  EXPECT_EQ(1.0f, v);
  EXPECT_EQ(Color::red(), Color::HSVToRGB(h, s, v));
  // Hue wraps: 1 is red again, and so is a hue a hair below 0 (it wraps to just under 1), not magenta.
  EXPECT_EQ(Color::red(), Color::HSVToRGB(1.0f, 1.0f, 1.0f));
  EXPECT_NEAR(0.0f, Color::HSVToRGB(-1e-9f, 1.0f, 1.0f).b, 1e-5f);
  Color::RGBToHSV(Color(0.0f, 0.5f, 1.0f), h, s, v);
  // Blue is the largest channel, which starts the hue at 4 sixths; red minus green over the spread
  // is -0.5, so it is 3.5 / 6 = 7 / 12.
  EXPECT_NEAR(7.0f / 12.0f, h, 1e-6f);
  // A value above 1 is kept for high dynamic range unless the last argument turns that off, in
  // which case it is cut to 1.
  EXPECT_EQ(Color(2.0f, 0.0f, 0.0f), Color::HSVToRGB(0.0f, 1.0f, 2.0f));
  EXPECT_EQ(Color(1.0f, 0.0f, 0.0f), Color::HSVToRGB(0.0f, 1.0f, 2.0f, false));

  // Channels are clamped to 0..1 before scaling: 1.2 gives 255 and -0.1 gives 0. Half of 255 is
  // 127.5, which rounds to 128.
  EXPECT_EQ(Color32(255, 128, 0, 255), Color32(Color(1.2f, 0.5f, -0.1f, 1.0f)));
  EXPECT_EQ(Color(1.0f, 0.0f, 51.0f / 255.0f, 1.0f), Color(Color32(255, 0, 51, 255)));
  EXPECT_EQ("RGBA(1.000, 0.000, 0.000, 1.000)", Color::red().ToString());
  EXPECT_EQ("RGBA(255, 0, 0, 255)", Color32(255, 0, 0, 255).ToString());
  EXPECT_EQ(Color::white(), Color::Lerp(Color::black(), Color::white(), 2.0f));
}

}  // namespace
}  // namespace engine
