/*
 * Checks the equality and hash rules of comparers for vectors, rectangles, colours, bounds and
 * ranges. Equality is tested alone, then exact hash values, then both together in an
 * unordered_map. The rule that ties them is that keys which compare equal must hash alike, or a
 * lookup could search the wrong bucket. This matters for 0 and -0, whose bits differ although they
 * are equal.
 */
#include "util/EqualityComparers.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <unordered_map>

namespace HuntGame {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(EqualityComparersTest, FloatComponentsTreatSignedZeroAndNaNAsEqual) {
  const Vector3EqualityComparer v3;
  EXPECT_TRUE(v3.Equals({0, 0, 0}, {-0.0f, 0, 0}));
  EXPECT_EQ(v3.GetHashCode({0, 0, 0}), 0);
  // Hashing the raw bits would keep the sign bit of -0 and split two equal keys, so both forms
  // have to give 0.
  EXPECT_EQ(v3.GetHashCode({-0.0f, -0.0f, -0.0f}), 0);
  // Plain == is false for NaN against itself, so the comparer has to handle this case separately.
  EXPECT_TRUE(v3.Equals({kNaN, 1, 2}, {kNaN, 1, 2}));
  EXPECT_TRUE(v3.Equals({kNaN, 1, 2}, {-kNaN, 1, 2}));  // any NaN
  EXPECT_FALSE(v3.Equals({kNaN, 1, 2}, {0, 1, 2}));
  EXPECT_FALSE(v3.Equals({1, 2, 3}, {1, 2, 3.0000002f}));  // exact, unlike the engine's ==

  EXPECT_TRUE(Vector2EqualityComparer{}.Equals({kNaN, -0.0f}, {kNaN, 0}));
  EXPECT_TRUE(Vector4EqualityComparer{}.Equals({1, kNaN, 0, -0.0f}, {1, kNaN, -0.0f, 0}));
  EXPECT_TRUE(QuaternionEqualityComparer{}.Equals({0, 0, 0, kNaN}, {-0.0f, 0, 0, kNaN}));
  EXPECT_TRUE(ColorEqualityComparer{}.Equals({kNaN, 0, 0, 1}, {kNaN, -0.0f, 0, 1}));
  EXPECT_TRUE(RectEqualityComparer{}.Equals({kNaN, 0, 1, 1}, {kNaN, -0.0f, 1, 1}));
  EXPECT_FALSE(RectEqualityComparer{}.Equals({0, 0, 1, 1}, {0, 0, 1, 2}));
}

TEST(EqualityComparersTest, BoundsUsePlainFloatEquality) {
  const BoundsEqualityComparer cmp;
  const engine::Bounds withNaN(engine::Vector3(kNaN, 0, 0), engine::Vector3(1, 1, 1));
  // The same object stands on both sides, so a shortcut by identity would show up here. Bounds
  // with a NaN could not be found again as a map key.
  EXPECT_FALSE(cmp.Equals(withNaN, withNaN));
  const engine::Bounds a(engine::Vector3(0, 0, 0), engine::Vector3(2, 2, 2));
  const engine::Bounds b(engine::Vector3(-0.0f, 0, 0), engine::Vector3(2, 2, 2));
  EXPECT_TRUE(cmp.Equals(a, b));
  EXPECT_EQ(cmp.GetHashCode(a), cmp.GetHashCode(b));
}

struct HashCase {
  const char* what;
  std::int32_t actual;
  std::int32_t expected;
};

TEST(EqualityComparersTest, HashesFollowTheirFormulas) {
  const std::int32_t one = std::bit_cast<std::int32_t>(1.0f);  // 0x3F800000
  const std::int32_t two = std::bit_cast<std::int32_t>(2.0f);  // 0x40000000
  const std::int32_t minusOne = std::bit_cast<std::int32_t>(-1.0f);
  const std::int32_t nanBits = std::bit_cast<std::int32_t>(kNaN);
  // The shift goes through the unsigned type and drops the bits that pass the top: 0x40000000, the
  // bits of 2.0f, becomes 0. Right shifts stay signed, so -8 >> 2 is -2.
  const auto shl2 = [](std::int32_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) << 2); };
  // Vector components are mixed by xor as x, y << 2, z >> 2, w >> 1: (1,2,12) gives 1 ^ 8 ^ 3 =
  // 10. Rectangles put width ahead of y, so {1,8,1,4} gives 1 ^ 4 ^ 2 ^ 2 = 5. Color32 leaves a
  // unshifted and starts the shifts at r. Bounds use half the size: 4 enters as 2.
  const HashCase cases[] = {
      {"Vector2Int (1,1)", Vector2IntEqualityComparer{}.GetHashCode({1, 1}), 5},
      {"Vector2Int (-1,0)", Vector2IntEqualityComparer{}.GetHashCode({-1, 0}), -1},
      {"Vector3Int (0,0,-8)", Vector3IntEqualityComparer{}.GetHashCode({0, 0, -8}), -2},
      {"Vector3Int (1,2,12)", Vector3IntEqualityComparer::Default.GetHashCode({1, 2, 12}), 1 ^ 8 ^ 3},
      {"Color32 r1", Color32EqualityComparer{}.GetHashCode({1, 0, 0, 0}), 4},
      {"Color32 a1", Color32EqualityComparer{}.GetHashCode({0, 0, 0, 1}), 1},
      {"Color32 g8 b2", Color32EqualityComparer{}.GetHashCode({0, 8, 2, 0}), 2 ^ 1},
      {"RangeInt (0,2^30)", RangeIntEqualityComparer{}.GetHashCode({0, 1 << 30}), 0},
      {"RangeInt (3,1)", RangeIntEqualityComparer{}.GetHashCode({3, 1}), 3 ^ 4},
      {"RectInt width before y", RectIntEqualityComparer{}.GetHashCode({1, 8, 1, 4}), 1 ^ 4 ^ 2 ^ 2},
      {"RectInt (0,-4,0,-2)", RectIntEqualityComparer{}.GetHashCode({0, -4, 0, -2}), -1 ^ -1},
      {"BoundsInt", BoundsIntEqualityComparer{}.GetHashCode({{1, 0, 0}, {1, 0, 0}}), 1 ^ 4},
      {"Vector2 (1,2)", Vector2EqualityComparer{}.GetHashCode({1, 2}), one ^ shl2(two)},
      {"Vector3 (0,0,-1)", Vector3EqualityComparer{}.GetHashCode({0, 0, -1}), minusOne >> 2},
      {"Vector3 NaN", Vector3EqualityComparer{}.GetHashCode({kNaN, 0, 0}), nanBits},
      {"Vector4 w", Vector4EqualityComparer{}.GetHashCode({0, 0, 0, -1}), minusOne >> 1},
      {"Quaternion identity", QuaternionEqualityComparer{}.GetHashCode(engine::Quaternion::identity()), one >> 1},
      {"Color r g", ColorEqualityComparer{}.GetHashCode({1, 1, 0, 0}), one ^ shl2(one)},
      {"Rect width before y", RectEqualityComparer{}.GetHashCode({0, 1, 2, 0}), shl2(two) ^ (one >> 2)},
      {"Bounds", BoundsEqualityComparer{}.GetHashCode(engine::Bounds(engine::Vector3(1, 0, 0), engine::Vector3(4, 0, 0))),
       one ^ shl2(two)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(EqualityComparersTest, ComparersServeAsUnorderedMapKeys) {
  std::unordered_map<engine::Vector3, int, ComparerHash<Vector3EqualityComparer>, Vector3EqualityComparer> map;
  map[{0, 1, 2}] = 1;
  map[{-0.0f, 1, 2}] = 2;  // the same key
  map[{kNaN, 0, 0}] = 3;
  // With plain float equality this would add another entry, since a NaN key would match nothing.
  map[{kNaN, 0, 0}] = 4;
  EXPECT_EQ(map.size(), 2u);
  // The inner parentheses are needed: the commas in the braces would otherwise split the macro's
  // arguments.
  EXPECT_EQ((map[{0, 1, 2}]), 2);
  EXPECT_EQ((map[{kNaN, 0, 0}]), 4);

  std::unordered_map<engine::BoundsInt, int, ComparerHash<BoundsIntEqualityComparer>, BoundsIntEqualityComparer> boxes;
  boxes[{1, 2, 3, 4, 5, 6}] = 1;
  EXPECT_EQ(boxes.count({1, 2, 3, 4, 5, 6}), 1u);
  EXPECT_EQ(boxes.count({1, 2, 3, 4, 5, 7}), 0u);
}

}  // namespace
}  // namespace HuntGame
