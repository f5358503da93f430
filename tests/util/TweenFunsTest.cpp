/*
 * Checks the easing curves at three levels: called directly, through the tween package's eases,
 * and from script expressions. A curve takes (time, begin, change, duration). The table kCurves
 * serves two of the tests: one sweeps all its rows with the same inputs, the other finds a row by
 * name to compare with an ease. EdgeCases holds single values instead, and the script fixture
 * fills the binding table before its test evaluates expressions under host.HuntGame.TweenFuns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "platform/packages/Tween.h"
#include "platform/script/EngineBindings.h"
#include "platform/script/ScriptFixture.h"
#include "util/Bindings.h"
#include "util/TweenFuns.h"

namespace {

using HuntGame::TweenFuns;
using Fn = float (*)(float, float, float, float);

// The three-parameter families and the two with extra defaulted parameters, as plain curves.
struct Curve {
  // Serves as the failure label and as the key TweenEasesAreTheTweenFunsCurves searches by, so it
  // must be unique and match the strings in that test's table.
  const char* name;
  Fn fn;
};
// A function pointer carries no default arguments, so a curve with an extra parameter cannot be
// stored as Fn directly. The wrapper passes four arguments and lets the default overshoot fill in.
float BackIn(float t, float b, float c, float d) { return TweenFuns::Back::easeIn(t, b, c, d); }
float BackOut(float t, float b, float c, float d) { return TweenFuns::Back::easeOut(t, b, c, d); }
float BackInOut(float t, float b, float c, float d) { return TweenFuns::Back::easeInOut(t, b, c, d); }
// The elastic curves have two more parameters, amplitude and period. The wrappers leave both at
// their defaults, which are also what the elastic eases are compared against.
float ElasticIn(float t, float b, float c, float d) { return TweenFuns::Elastic::easeIn(t, b, c, d); }
float ElasticOut(float t, float b, float c, float d) { return TweenFuns::Elastic::easeOut(t, b, c, d); }
float ElasticInOut(float t, float b, float c, float d) { return TweenFuns::Elastic::easeInOut(t, b, c, d); }

// Linear plus ten families of three. A row added here is picked up by the endpoint sweep without
// further changes.
const Curve kCurves[] = {
    {"Linear", &TweenFuns::Linear},
    {"Quad.easeIn", &TweenFuns::Quad::easeIn},       {"Quad.easeOut", &TweenFuns::Quad::easeOut},
    {"Quad.easeInOut", &TweenFuns::Quad::easeInOut}, {"Cubic.easeIn", &TweenFuns::Cubic::easeIn},
    {"Cubic.easeOut", &TweenFuns::Cubic::easeOut},   {"Cubic.easeInOut", &TweenFuns::Cubic::easeInOut},
    {"Quart.easeIn", &TweenFuns::Quart::easeIn},     {"Quart.easeOut", &TweenFuns::Quart::easeOut},
    {"Quart.easeInOut", &TweenFuns::Quart::easeInOut}, {"Quint.easeIn", &TweenFuns::Quint::easeIn},
    {"Quint.easeOut", &TweenFuns::Quint::easeOut},   {"Quint.easeInOut", &TweenFuns::Quint::easeInOut},
    {"Sine.easeIn", &TweenFuns::Sine::easeIn},       {"Sine.easeOut", &TweenFuns::Sine::easeOut},
    {"Sine.easeInOut", &TweenFuns::Sine::easeInOut}, {"Expo.easeIn", &TweenFuns::Expo::easeIn},
    {"Expo.easeOut", &TweenFuns::Expo::easeOut},     {"Expo.easeInOut", &TweenFuns::Expo::easeInOut},
    {"Circ.easeIn", &TweenFuns::Circ::easeIn},       {"Circ.easeOut", &TweenFuns::Circ::easeOut},
    {"Circ.easeInOut", &TweenFuns::Circ::easeInOut}, {"Back.easeIn", &BackIn},
    {"Back.easeOut", &BackOut},                      {"Back.easeInOut", &BackInOut},
    {"Bounce.easeIn", &TweenFuns::Bounce::easeIn},   {"Bounce.easeOut", &TweenFuns::Bounce::easeOut},
    {"Bounce.easeInOut", &TweenFuns::Bounce::easeInOut}, {"Elastic.easeIn", &ElasticIn},
    {"Elastic.easeOut", &ElasticOut},                {"Elastic.easeInOut", &ElasticInOut},
};

// Begin 3, change 4 and duration 2 are three different numbers, so a curve that mixes up its
// arguments cannot end at 3 + 4 = 7 by luck.
TEST(TweenFunsTest, EveryCurveRunsFromBeginToBeginPlusChangeAndHoldsPastTheDuration) {
  for (const Curve& c : kCurves) {
    SCOPED_TRACE(c.name);
    // The endpoints get a tolerance because some curves reach them through powers or sines, which
    // round.
    EXPECT_NEAR(c.fn(0, 3, 4, 2), 3.0f, 1e-5f);
    EXPECT_NEAR(c.fn(2, 3, 4, 2), 7.0f, 1e-5f);
    // Exact equality is right here: time is cut to the duration first, so both calls compute from
    // identical inputs.
    EXPECT_EQ(c.fn(5, 3, 4, 2), c.fn(2, 3, 4, 2)) << "time past the duration reads as the duration";
    // Without the cut, even squaring 1e30 / 2 would overflow a float to infinity.
    EXPECT_EQ(c.fn(1e30f, 3, 4, 2), c.fn(2, 3, 4, 2));
  }
}

// The cases worth pinning, each against a value worked out by hand from the equations.
TEST(TweenFunsTest, EdgeCases) {
  struct Case {
    const char* name;
    // Held as a callable so that the curve runs inside the loop, under the trace that names its
    // row.
    std::function<float()> value;
    // Elastic.easeOut at 0.25 shows how these are derived: the default period is 0.3 and the shift
    // a quarter of it, 0.075. The decay is 2^-2.5 = 0.1767767 and the sine of (0.25 - 0.075) / 0.3
    // of a turn, 210 degrees, is -0.5, so the value is 1 - 0.0883883 = 0.9116117.
    float expected;
    float tolerance;  // 0: exactly
  };
  // Back.easeIn at 0.5 is 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0876975; with s = 1 the bracket is
  // 2 * 0.5 - 1 = 0. Bounce.easeOut at 0.8 falls in the third arc: 7.5625 * (0.8 - 2.25 / 2.75)^2
  // + 0.9375 = 0.94, then 2 + 3 * 0.94 = 4.82. Bounce.easeIn at 0.3 is 1 minus easeOut at 0.7, 1 -
  // 0.930625 = 0.069375.
  const Case cases[] = {
      {"Quad.easeOut(5, 0, 1, 1) holds the end", [] { return TweenFuns::Quad::easeOut(5, 0, 1, 1); }, 1.0f, 0},
      {"Back.easeIn(0.5, 0, 1, 1) with s = 0 uses 1.70158",
       [] { return TweenFuns::Back::easeIn(0.5f, 0, 1, 1, 0); }, -0.0876975f, 1e-6f},
      {"Back.easeIn with s = 1", [] { return TweenFuns::Back::easeIn(0.5f, 0, 1, 1, 1); }, 0.0f, 1e-7f},
      {"Back.easeInOut scales s by 1.525", [] { return TweenFuns::Back::easeInOut(0.25f, 0, 1, 1); },
       -0.0996818f, 1e-6f},
      {"Bounce.easeOut(0.5, 0, 1, 1), second arc", [] { return TweenFuns::Bounce::easeOut(0.5f, 0, 1, 1); },
       0.765625f, 1e-6f},
      {"Bounce.easeOut, third arc with begin and change", [] { return TweenFuns::Bounce::easeOut(0.8f, 2, 3, 1); },
       4.82f, 1e-5f},
      {"Bounce.easeOut, last arc", [] { return TweenFuns::Bounce::easeOut(0.95f, 0, 1, 1); }, 0.98453125f, 1e-6f},
      {"Bounce.easeIn mirrors easeOut", [] { return TweenFuns::Bounce::easeIn(0.3f, 0, 1, 1); }, 0.069375f, 1e-6f},
      {"Bounce.easeInOut first half", [] { return TweenFuns::Bounce::easeInOut(0.3f, 0, 1, 1); }, 0.045f, 1e-6f},
      {"Elastic.easeOut(0, b, c, d) = b", [] { return TweenFuns::Elastic::easeOut(0, 2, 5, 3); }, 2.0f, 0},
      {"Elastic.easeOut(d, b, c, d) = b + c", [] { return TweenFuns::Elastic::easeOut(3, 2, 5, 3); }, 7.0f, 0},
      {"Elastic.easeIn(d, b, c, d) = b + c", [] { return TweenFuns::Elastic::easeIn(3, 2, 5, 3); }, 7.0f, 0},
      {"Elastic.easeInOut(d, b, c, d) = b + c", [] { return TweenFuns::Elastic::easeInOut(3, 2, 5, 3); }, 7.0f, 0},
      {"Elastic.easeOut defaults", [] { return TweenFuns::Elastic::easeOut(0.25f, 0, 1, 1); }, 0.9116117f, 1e-5f},
      {"Elastic.easeOut with an amplitude above |c|", [] { return TweenFuns::Elastic::easeOut(0.25f, 0, 1, 1, 2); },
       0.6464466f, 1e-5f},
      {"Elastic.easeOut with a period", [] { return TweenFuns::Elastic::easeOut(0.25f, 0, 1, 1, 0, 0.5f); },
       1.1767767f, 1e-5f},
      {"Elastic.easeInOut second half, period 0.45 d", [] { return TweenFuns::Elastic::easeInOut(0.75f, 0, 1, 1); },
       0.9880306f, 1e-5f},
      {"Expo.easeIn(0) is b exactly", [] { return TweenFuns::Expo::easeIn(0, 4, 1, 1); }, 4.0f, 0},
      {"Expo.easeOut(d) is b + c exactly", [] { return TweenFuns::Expo::easeOut(1, 4, 1, 1); }, 5.0f, 0},
      {"Linear(2, 10, 5, 1) = 15", [] { return TweenFuns::Linear(2, 10, 5, 1); }, 15.0f, 0},
      {"Linear does not clamp negative time", [] { return TweenFuns::Linear(-1, 10, 5, 1); }, 5.0f, 0},
      {"Quad.easeIn does not clamp negative time", [] { return TweenFuns::Quad::easeIn(-1, 0, 1, 1); }, 1.0f, 0},
      {"GetTime clamps above", [] { return TweenFuns::GetTime(5, 2); }, 2.0f, 0},
      {"GetTime keeps negative time", [] { return TweenFuns::GetTime(-3, 2); }, -3.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Zero marks results that must not be off by even a rounding step. Expo.easeIn(0, 4, 1, 1) has
    // to be 4, while the bare power term 2^-10 would give about 4.00098.
    if (c.tolerance == 0)
      EXPECT_EQ(c.value(), c.expected);
    else
      EXPECT_NEAR(c.value(), c.expected, c.tolerance);
  }
}

// Each tween ease is the TweenFuns curve of its name over (elapsed, 0, 1, duration).
TEST(TweenFunsTest, TweenEasesAreTheTweenFunsCurves) {
  // Pairs an ease with the name of a kCurves row; the function itself is looked up in the loop.
  struct Case {
    pkg::Ease ease;
    const char* curve;
  };
  // Unset and OutQuad share a curve: an ease that was never chosen runs as Quad.easeOut.
  const Case cases[] = {
      {pkg::Ease::Unset, "Quad.easeOut"},       {pkg::Ease::Linear, "Linear"},
      {pkg::Ease::InSine, "Sine.easeIn"},        {pkg::Ease::OutSine, "Sine.easeOut"},
      {pkg::Ease::InOutSine, "Sine.easeInOut"},  {pkg::Ease::InQuad, "Quad.easeIn"},
      {pkg::Ease::OutQuad, "Quad.easeOut"},      {pkg::Ease::InOutQuad, "Quad.easeInOut"},
      {pkg::Ease::InCubic, "Cubic.easeIn"},      {pkg::Ease::OutCubic, "Cubic.easeOut"},
      {pkg::Ease::InOutCubic, "Cubic.easeInOut"}, {pkg::Ease::InQuart, "Quart.easeIn"},
      {pkg::Ease::OutQuart, "Quart.easeOut"},    {pkg::Ease::InOutQuart, "Quart.easeInOut"},
      {pkg::Ease::InQuint, "Quint.easeIn"},      {pkg::Ease::OutQuint, "Quint.easeOut"},
      {pkg::Ease::InOutQuint, "Quint.easeInOut"}, {pkg::Ease::InExpo, "Expo.easeIn"},
      {pkg::Ease::OutExpo, "Expo.easeOut"},      {pkg::Ease::InOutExpo, "Expo.easeInOut"},
      {pkg::Ease::InCirc, "Circ.easeIn"},        {pkg::Ease::OutCirc, "Circ.easeOut"},
      {pkg::Ease::InOutCirc, "Circ.easeInOut"},  {pkg::Ease::InElastic, "Elastic.easeIn"},
      {pkg::Ease::OutElastic, "Elastic.easeOut"}, {pkg::Ease::InOutElastic, "Elastic.easeInOut"},
      {pkg::Ease::InBack, "Back.easeIn"},        {pkg::Ease::OutBack, "Back.easeOut"},
      {pkg::Ease::InOutBack, "Back.easeInOut"},  {pkg::Ease::InBounce, "Bounce.easeIn"},
      {pkg::Ease::OutBounce, "Bounce.easeOut"},  {pkg::Ease::InOutBounce, "Bounce.easeInOut"},
  };
  // Ties the table to the package's name list, so an ease added there without a row here fails the
  // test.
  EXPECT_EQ(std::size(cases), std::size(pkg::kEaseNames)) << "every ease has a row";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(pkg::EaseName(c.ease)) + " as " + c.curve);
    // Stays null when no row has the wanted name.
    Fn fn = nullptr;
    for (const Curve& curve : kCurves)
      if (std::string(curve.name) == c.curve) fn = curve.fn;
    // ASSERT leaves the test at once, so a misspelled curve name is reported and the null pointer
    // is not called.
    ASSERT_NE(fn, nullptr);
    // The step 1/16 and the limit 1.5 are exact in binary, so t lands on 1.5 after 24 steps and
    // both ends are sampled. With begin 0 and change 1 the curve's value is itself the fraction,
    // and exact equality demands the same arithmetic on both sides.
    for (float t = 0; t <= 1.5f; t += 0.0625f) EXPECT_EQ(pkg::EaseFraction(c.ease, t, 1.5f), fn(t, 0, 1, 1.5f));
  }
}

class TweenFunsScriptTest : public scripttest::ScriptFixture {
 protected:
  void SetUp() override {
    // Both registrations write to the fixture's table and have to run before a test evaluates an
    // expression that uses host.
    script::RegisterEngineBindings(table);
    HuntGame::RegisterUtilBindings(table);
  }
};

TEST_F(TweenFunsScriptTest, ScriptsCallEveryFamilyWithTheDefaults) {
  const auto bounce = env().EvalAs<double>("host.HuntGame.TweenFuns.Bounce.easeOut(0.5, 0, 1, 1)");
  ASSERT_TRUE(bounce.has_value()) << env().LastError();
  // Scripts compute in doubles. Widening a float loses nothing, so narrowing the result back must
  // give the very float the C++ call returns.
  EXPECT_EQ(static_cast<float>(*bounce), TweenFuns::Bounce::easeOut(0.5f, 0, 1, 1));
  EXPECT_NEAR(*bounce, 0.765625, 1e-6);

  const auto back = env().EvalAs<double>("host.HuntGame.TweenFuns.Back.easeIn(0.5, 0, 1, 1)");
  ASSERT_TRUE(back.has_value()) << env().LastError();
  // Leaving s out in the script has to equal passing 0 in C++, the value that selects 1.70158.
  EXPECT_EQ(static_cast<float>(*back), TweenFuns::Back::easeIn(0.5f, 0, 1, 1, 0));
  const auto elastic = env().EvalAs<double>("host.HuntGame.TweenFuns.Elastic.easeOut(0.25, 0, 1, 1, 2, 0.5)");
  ASSERT_TRUE(elastic.has_value()) << env().LastError();
  EXPECT_EQ(static_cast<float>(*elastic), TweenFuns::Elastic::easeOut(0.25f, 0, 1, 1, 2, 0.5f));
  // An optional without a value is unequal to any number, so a failed evaluation fails this line
  // without a separate check.
  EXPECT_EQ(env().EvalAs<double>("host.HuntGame.TweenFuns.Linear(2, 10, 5, 1)"), 15.0);
  EXPECT_EQ(env().EvalAs<double>("host.HuntGame.TweenFuns.GetTime(5, 2)"), 2.0);
  // Builds one string for all 30 methods. A missing method shows as "undefined" at its place; a
  // missing family throws, which leaves no value and is reported through LastError.
  const auto families = env().EvalAs<std::string>(
      "const f = host.HuntGame.TweenFuns;"
      "['Back','Bounce','Circ','Cubic','Elastic','Expo','Quad','Quart','Quint','Sine']"
      ".map(n => ['easeIn','easeOut','easeInOut'].map(m => typeof f[n][m]).join('/')).join(' ')");
  ASSERT_TRUE(families.has_value()) << env().LastError();
  std::string expected;
  for (int i = 0; i < 10; ++i) expected += std::string(i ? " " : "") + "function/function/function";
  EXPECT_EQ(*families, expected);
}

}  // namespace
