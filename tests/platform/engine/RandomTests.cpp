/*
 * Checks the seeded generator XoshiroRandom and the static Random facade that draws from whichever
 * source is installed. The generator tests cover repeatable sequences and the ends of the int and
 * float ranges. The facade tests replace the source with a seeded or a scripted one; with the
 * scripted one, the shape functions can be compared with hand-computed points and with the exact
 * order of their draws.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "platform/engine/Random.h"
#include "support/ScriptedRandom.h"
#include "support/SeededRandom.h"

namespace {

using engine::Random;
using engine::XoshiroRandom;

// Interleaves the three kinds of draw, so two equal results mean that the sources stayed in step
// across all of them. The ints lie below 1000 and convert to float exactly.
std::vector<float> MixedDraws(engine::RandomSource& source) {
  std::vector<float> out;
  for (int i = 0; i < 50; ++i) {
    out.push_back(source.Value());
    out.push_back(source.Range(-3.0f, 7.0f));
    out.push_back(static_cast<float>(source.Range(0, 1000)));
  }
  return out;
}

TEST(XoshiroRandom, OneSeedGivesOneSequence) {
  XoshiroRandom a(42);
  XoshiroRandom b(42);
  XoshiroRandom other(43);
  const auto first = MixedDraws(a);
  EXPECT_EQ(first, MixedDraws(b));
  EXPECT_NE(first, MixedDraws(other));

  // Seeding again after 150 draws must restart the sequence from its beginning.
  a.InitState(42);
  EXPECT_EQ(first, MixedDraws(a));
}

TEST(XoshiroRandom, IntRangeExcludesTheTopAndCoversTheSpan) {
  XoshiroRandom r(7);
  std::set<int> seen;
  // With 360 possible values each is expected about 278 times, so a missing one points to a range
  // error rather than chance; the fixed seed keeps the outcome repeatable.
  for (int i = 0; i < 100000; ++i) {
    const int v = r.Range(0, 360);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 360);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 360u);

  // An empty or reversed int range answers its first argument.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, -3), 5);
  for (int i = 0; i < 1000; ++i) {
    // The span here is 2^32 - 1, which does not fit an int, so the range must not be computed as a
    // plain int difference.
    ASSERT_LT(r.Range(INT_MIN, INT_MAX), INT_MAX);
    ASSERT_EQ(r.Range(INT_MAX - 1, INT_MAX), INT_MAX - 1);
  }
}

// Answers a fixed Value() so the float range's ends can be reached on purpose.
class FixedValueRandom : public XoshiroRandom {
 public:
  float value = 0;
  float Value() override { return value; }
};

TEST(XoshiroRandom, FloatRangeReachesBothEndsExactly) {
  struct Case {
    float a, b;
  };
  // The third case catches a plain a + (b - a) * t: 1e-8 + 1 rounds to 1 in float, so t = 1 would
  // give 0 instead of 1e-8. The last case runs downwards.
  const Case cases[] = {{-1.0f, 1.0f}, {0.0f, 6.2831855f}, {-1.0f, 1e-8f}, {0.1f, 0.3f}, {5.0f, -5.0f}};
  FixedValueRandom r;
  for (const Case& c : cases) {
    r.value = 0.0f;
    EXPECT_EQ(r.Range(c.a, c.b), c.a) << c.a << ".." << c.b;
    r.value = 1.0f;
    EXPECT_EQ(r.Range(c.a, c.b), c.b) << c.a << ".." << c.b;
    // The largest float below 1, where rounding could push the result past an end.
    r.value = std::nextafter(1.0f, 0.0f);
    const float nearTop = r.Range(c.a, c.b);
    EXPECT_GE(nearTop, std::min(c.a, c.b));
    EXPECT_LE(nearTop, std::max(c.a, c.b));
  }
}

TEST(XoshiroRandom, ValueStaysInTheUnitInterval) {
  XoshiroRandom r(1);
  for (int i = 0; i < 100000; ++i) {
    const float v = r.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
}

TEST(RandomFacade, UsesTheInstalledSourceAndFallsBackToTheDefault) {
  {
    testsupport::SeededRandom seeded(42);
    XoshiroRandom same(42);
    EXPECT_EQ(&Random::Source(), &seeded.source());
    // A second generator with the same seed predicts the facade's first draw.
    EXPECT_EQ(Random::Range(0, 1000000), same.Range(0, 1000000));
  }
  // Null selects the default source, whose sequence the test does not know, so just the interval
  // is checked.
  Random::SetSource(nullptr);
  const float v = Random::Value();
  EXPECT_GE(v, 0.0f);
  EXPECT_LE(v, 1.0f);
}

TEST(RandomFacade, DerivedDrawsComeInTheirOrder) {
  testsupport::ScriptedRandom scripted;
  const float kTau = 6.2831855f;

  scripted.QueueFloat(0.5f);  // z
  scripted.QueueFloat(0.0f);  // angle
  const auto onSphere = Random::onUnitSphere();
  // At height z = 0.5 the circle on the sphere has radius sqrt(1 - 0.25), and angle 0 puts the
  // whole of it on x.
  EXPECT_FLOAT_EQ(onSphere.x, std::sqrt(0.75f));
  EXPECT_NEAR(onSphere.y, 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(onSphere.z, 0.5f);
  EXPECT_EQ(scripted.Draws(), (std::vector<std::string>{"Range(-1,1)", "Range(0,6.2831855)"}));

  scripted.ClearDraws();
  scripted.QueueFloat(0.0f);
  // Height 0 and a quarter turn give the direction (0, 1, 0), which the radius then scales to y =
  // 0.5. QueueFloat feeds Range and QueueValue feeds Value, so the two queues are filled
  // separately.
  scripted.QueueFloat(kTau / 4);
  scripted.QueueValue(0.125f);  // radius = cbrt(0.125) = 0.5
  const auto inSphere = Random::insideUnitSphere();
  EXPECT_NEAR(inSphere.x, 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(inSphere.y, 0.5f);
  EXPECT_FLOAT_EQ(inSphere.z, 0.0f);
  EXPECT_EQ(scripted.Draws(), (std::vector<std::string>{"Range(-1,1)", "Range(0,6.2831855)", "Value()"}));

  scripted.ClearDraws();
  scripted.QueueFloat(kTau / 2);
  scripted.QueueValue(0.25f);  // radius = sqrt(0.25) = 0.5
  const auto inCircle = Random::insideUnitCircle();
  // Half a turn points to (-1, 0), scaled by 0.5.
  EXPECT_FLOAT_EQ(inCircle.x, -0.5f);
  EXPECT_NEAR(inCircle.y, 0.0f, 1e-6f);
  EXPECT_EQ(scripted.Draws(), (std::vector<std::string>{"Range(0,6.2831855)", "Value()"}));
}

TEST(RandomFacade, DerivedPointsLieOnOrInsideTheUnitShapes) {
  testsupport::SeededRandom seeded(9);
  for (int i = 0; i < 10000; ++i) {
    const auto s = Random::onUnitSphere();
    // The squared length is compared with 1, with a small allowance for float rounding.
    ASSERT_NEAR(s.x * s.x + s.y * s.y + s.z * s.z, 1.0f, 1e-5f);
    const auto b = Random::insideUnitSphere();
    ASSERT_LE(b.x * b.x + b.y * b.y + b.z * b.z, 1.0f + 1e-5f);
    const auto c = Random::insideUnitCircle();
    ASSERT_LE(c.x * c.x + c.y * c.y, 1.0f + 1e-5f);
  }
}

}  // namespace
