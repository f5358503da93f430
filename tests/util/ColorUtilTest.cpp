/*
 * Tests colour arithmetic and the material settings for each rendering mode. The HSV tests check
 * conversion to and from RGB with whole-number channels, then step single channels through a table
 * of looping and bouncing cases. The colour helpers are checked next, including those that pass
 * through HSV and so lose alpha. The last test switches one material through the modes in turn, so
 * settings left behind by an earlier mode would be noticed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "platform/engine/render/Material.h"
#include "util/ColorExtension.h"
#include "util/HsvColor.h"
#include "util/MaterialRenderingMode.h"

namespace HuntGame {
namespace {

using engine::Color;

// Channels are floats that have been through divisions by 255 or 359, so they are compared within
// a small tolerance.
constexpr float kTol = 1e-5f;

void ExpectColor(const Color& actual, const Color& expected) {
  EXPECT_NEAR(actual.r, expected.r, kTol);
  EXPECT_NEAR(actual.g, expected.g, kTol);
  EXPECT_NEAR(actual.b, expected.b, kTol);
  EXPECT_NEAR(actual.a, expected.a, kTol);
}

TEST(HsvColorTest, ConversionsRoundHalvesToEvenAndDropAlpha) {
  HsvColor red(Color(1, 0, 0, 0.25f));
  EXPECT_EQ(red.ToString(), "(0, 255, 255)");
  ExpectColor(red.ToRGB(), Color(1, 0, 0, 1));
  EXPECT_EQ(HsvColor(120, 255, 128).ToString(), "(120, 255, 128)");
  // 0 and 359 are the same hue.
  ExpectColor(HsvColor(359, 255, 255).rgb(), Color(1, 0, 0, 1));
  HsvColor green;
  green.SetRgb(Color(0, 1, 0, 1));
  EXPECT_EQ(green.h, 120);  // 1/3 of 359 = 119.67
  EXPECT_NEAR(green.H(), 120.0f / 359.0f, kTol);

  // Each setter multiplies by its channel's range, 359 for hue and 255 for the others, and rounds
  // to the nearest whole number. Nothing is clamped, here or in Set.
  HsvColor c;
  c.SetS(0.5f);   // 127.5 -> 128
  c.SetH(1.5f);   // 538.5 -> 538, kept unclamped
  c.SetV(-0.1f);  // -25.5 -> -26
  EXPECT_EQ(c.s, 128);
  EXPECT_EQ(c.h, 538);
  EXPECT_EQ(c.v, -26);
  c.Set(-5, 300, 1000);
  EXPECT_EQ(c.ToString(), "(-5, 300, 1000)");

  // A copy takes the values, never the signs.
  HsvColor bounced(10, 10, 10);
  bounced.PingpongV(300);
  EXPECT_EQ(bounced.signV, -1);
  HsvColor copy(bounced);
  EXPECT_EQ(copy.v, bounced.v);
  EXPECT_EQ(copy.signV, 1);
}

TEST(HsvColorTest, SteppingTable) {
  enum Op { LoopH, LoopS, LoopV, PingH, PingS, PingV };
  struct Row {
    const char* what;
    Op op;
    int start;
    int delta;
    int min;
    int max;
    int expected;
    int sign;  // the channel's sign afterwards
  };
  // Looping adds the step and, outside the range, moves the sum by whole periods of max - min: 5 -
  // 10 = -5 becomes 250, and 40 in the range 10 to 20 stops at 20, not 10. Bouncing divides the
  // step by that period instead: an odd quotient turns the sign, and the size of the remainder is
  // added with that sign. So 300 / 255 is 1 with 45 left, giving 10 - 45 = -35, which is not
  // folded back into the range.
  const Row rows[] = {
      {"hue wraps past 359 to 1", LoopH, 359, 1, 0, 359, 1, 1},
      {"saturation wraps below 0", LoopS, 5, -10, 0, 255, 250, 1},
      {"several periods down", LoopH, 0, -1000, 0, 359, 77, 1},
      {"custom range lands on max", LoopV, 15, 25, 10, 20, 20, 1},
      {"32-bit addition wraps first", LoopH, 359, INT_MAX, 0, 359, 142, 1},
      {"value bounces back", PingV, 10, 300, 0, 255, 10 - 45, -1},
      {"within the range", PingS, 5, 10, 0, 255, 15, 1},
      {"negative odd quotient", PingH, 100, -400, 0, 359, 59, -1},
      {"even quotient goes forward", PingS, 0, 520, 0, 255, 10, 1},
      {"min only sets the range", PingV, 100, 5, 50, 60, 105, 1},
      // Decided: no range, no step.
      {"loop with max = min", LoopH, 42, 7, 10, 10, 42, 1},
      {"loop with max < min", LoopS, 42, -7, 20, 10, 42, 1},
      {"pingpong with max = min", PingV, 42, 7, 5, 5, 42, 1},
      {"pingpong with max < min", PingH, 42, -700, 300, 0, 42, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // All three channels start equal, so the two that were not stepped must still add up to twice
    // the start.
    HsvColor c(row.start, row.start, row.start);
    // These point into c, letting the checks after the switch read whichever channel the row
    // stepped.
    int* channel = nullptr;
    int* sign = nullptr;
    switch (row.op) {
      case LoopH: c.LoopH(row.delta, row.min, row.max); channel = &c.h; sign = &c.signH; break;
      case LoopS: c.LoopS(row.delta, row.min, row.max); channel = &c.s; sign = &c.signS; break;
      case LoopV: c.LoopV(row.delta, row.min, row.max); channel = &c.v; sign = &c.signV; break;
      case PingH: c.PingpongH(row.delta, row.min, row.max); channel = &c.h; sign = &c.signH; break;
      case PingS: c.PingpongS(row.delta, row.min, row.max); channel = &c.s; sign = &c.signS; break;
      case PingV: c.PingpongV(row.delta, row.min, row.max); channel = &c.v; sign = &c.signV; break;
    }
    EXPECT_EQ(*channel, row.expected);
    EXPECT_EQ(*sign, row.sign);
    // The other channels stay.
    EXPECT_EQ(c.h + c.s + c.v - *channel, 2 * row.start);
  }
  // The defaults are the channel's own range.
  HsvColor d(359, 255, 0);
  // Each step crosses an end of the default range: 360 becomes 1, 256 becomes 1 and -1 becomes
  // 254.
  d.LoopH(1);
  d.LoopS(1);
  d.LoopV(-1);
  EXPECT_EQ(d.ToString(), "(1, 1, 254)");
}

TEST(ColorExtensionTest, ChannelsFadesAndTints) {
  const Color half(0.2f, 0.4f, 0.6f, 0.5f);
  ExpectColor(ColorExtension::NewR(half, 1), Color(1, 0.4f, 0.6f, 0.5f));
  ExpectColor(ColorExtension::NewG(half, 1), Color(0.2f, 1, 0.6f, 0.5f));
  ExpectColor(ColorExtension::NewB(half, 1), Color(0.2f, 0.4f, 1, 0.5f));
  ExpectColor(ColorExtension::NewA(half, 1), Color(0.2f, 0.4f, 0.6f, 1));
  EXPECT_EQ(ColorExtension::ToHSV(Color(1, 0, 0, 1))->ToString(), "(0, 255, 255)");
  // Through HsvColor: the result is opaque.
  const Color redHalf(1, 0, 0, 0.5f);
  ExpectColor(ColorExtension::NewH(redHalf, 0), Color(1, 0, 0, 1));
  // Blue is left unchecked because 120 / 359 lies just past one third of the circle, which adds
  // about 0.006 of blue.
  const Color green = ColorExtension::NewH(redHalf, 120);
  EXPECT_NEAR(green.r, 0.0f, kTol);
  EXPECT_NEAR(green.g, 1.0f, kTol);
  EXPECT_NEAR(green.a, 1.0f, kTol);
  // A value of 51 is 51 / 255 = 0.2 of full brightness.
  ExpectColor(ColorExtension::NewV(redHalf, 51), Color(0.2f, 0, 0, 1));
  ExpectColor(ColorExtension::NewS(redHalf, 0), Color(1, 1, 1, 1));

  struct Row {
    float t;
    float fadeAlpha;
    float tint;
  };
  // The factor is limited to 0 to 1, so -1 acts as 0 and 3 as 1. At 0.25, alpha fades from 0.5
  // towards 0 and reaches 0.375.
  const Row rows[] = {{0.25f, 0.375f, 0.25f}, {-1.0f, 0.5f, 0.0f}, {3.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 1.0f}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.t);
    ExpectColor(ColorExtension::Fade(half, 0.0f, row.t), Color(0.2f, 0.4f, 0.6f, row.fadeAlpha));
    const Color tinted = ColorExtension::Tint(Color(0, 0, 0, 0), Color(1, 1, 1, 1), row.t);
    ExpectColor(tinted, Color(row.tint, row.tint, row.tint, row.tint));
  }
}

TEST(MaterialRenderingModeTest, EachModeSetsItsRow) {
  using Mode = MaterialRenderingMode::RenderingMode;
  struct Row {
    Mode mode;
    const char* renderType;
    int src, dst, zWrite;
    std::vector<std::string> keywords;
    int queue;
  };
  // Opaque comes last so that it has to clear what the blended modes set.
  const Row rows[] = {
      {Mode::Cutout, "TransparentCutout", 1, 0, 1, {"_ALPHATEST_ON"}, 2450},
      {Mode::Fade, "Transparent", 5, 10, 0, {"_ALPHABLEND_ON"}, 3000},
      {Mode::Transparent, "Transparent", 1, 10, 0, {"_ALPHAPREMULTIPLY_ON"}, 3000},
      {Mode::Opaque, "", 1, 0, 1, {}, -1},
  };
  // One material switched through every mode: each row also undoes the one before.
  engine::Material m;
  // This keyword belongs to none of the modes and must survive every switch.
  m.EnableKeyword("_EMISSION");
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.mode));
    MaterialRenderingMode::SetRenderingMode(m, row.mode);
    EXPECT_EQ(m.GetTag("RenderType", false, "<none>"), *row.renderType ? row.renderType : "<none>");
    EXPECT_EQ(m.GetInt("_SrcBlend"), row.src);
    EXPECT_EQ(m.GetInt("_DstBlend"), row.dst);
    EXPECT_EQ(m.GetInt("_ZWrite"), row.zWrite);
    std::vector<std::string> keywords = row.keywords;
    keywords.insert(keywords.begin(), "_EMISSION");
    // The material's keywords are expected in sorted order, so the row's list is sorted before
    // comparing.
    std::sort(keywords.begin(), keywords.end());
    EXPECT_EQ(m.shaderKeywords(), keywords);
    EXPECT_EQ(m.renderQueue(), row.queue);
  }
  MaterialRenderingMode::SetRenderingMode(m, Mode::Cutout);
  // A value outside the listed modes must change nothing, so the Cutout settings remain.
  MaterialRenderingMode::SetRenderingMode(m, static_cast<Mode>(7));
  EXPECT_EQ(m.renderQueue(), 2450);
  EXPECT_TRUE(m.IsKeywordEnabled("_ALPHATEST_ON"));
}

}  // namespace
}  // namespace HuntGame
