/*
 * Pins the geometry helpers for 2D rectangles and 3D boxes, using numbers small enough to check by
 * hand. A Rect is given as minimum corner plus size and a Bounds as centre plus full size, which
 * is why a new width keeps the corner of the one and the centre of the other. Random points are
 * tested in two ways: with queued rolls, where the recorded draws also pin how many are made and
 * over which ranges, and with unqueued rolls, where only properties of the result are checked.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/ScriptedRandom.h"
#include "util/BoundsExtension.h"
#include "util/RectExtension.h"

namespace HuntGame {
namespace {

using engine::Bounds;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using Draws = std::vector<std::string>;

TEST(RectExtension, ContainsAndIntersectsByCorners) {
  const Rect source(0, 0, 10, 10);
  struct Case {
    const char* what;
    Rect target;
    bool contains;
    bool intersects;
  };
  // The results follow the target's minimum and maximum corners. Both inside means Contains, just
  // one inside means Intersects, and neither gives false twice, even for a target that surrounds
  // the source.
  const Case cases[] = {
      // The maximum corner of a rectangle is outside it.
      {"itself", source, false, true},
      {"wholly inside, away from the maximum edges", {2, 2, 3, 3}, true, false},
      {"over the upper-right part", {8, 8, 5, 5}, false, true},
      {"over the lower-left part: only the maximum corner inside", {-2, -2, 5, 5}, false, true},
      {"around it", {-1, -1, 20, 20}, false, false},
      {"elsewhere", {20, 20, 1, 1}, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RectExtension::Contains(source, c.target), c.contains) << c.what;
    EXPECT_EQ(RectExtension::Intersects(source, c.target), c.intersects) << c.what;
  }
}

TEST(RectExtension, ReshapingKeepsTheMinimumCorner) {
  const Rect r(0, 0, 4, 2);
  struct Case {
    const char* what;
    Rect actual;
    Rect expected;
  };
  // Scaling works about the centre: (2, 1) with the size halved to 2 x 1 starts at (1, 0.5).
  // Zooming adds its amount on every side, so 4 x 2 zoomed by 1 becomes 6 x 4. The per-corner form
  // subtracts its first vector from the minimum corner and adds the second to the maximum, so (0,
  // -1) pulls the top down to 1.
  const Case cases[] = {
      {"GetScaled by 0.5 about the centre", RectExtension::GetScaled(r, 0.5f), {1, 0.5f, 2, 1}},
      {"GetScaled per axis", RectExtension::GetScaled(r, Vector2(2, 1)), {-2, 0, 8, 2}},
      {"GetZoomed by 1", RectExtension::GetZoomed(r, 1.0f), {-1, -1, 6, 4}},
      {"GetZoomed per corner", RectExtension::GetZoomed(r, Vector2(1, 0), Vector2(0, -1)), {-1, 0, 5, 1}},
      {"NewX moves", RectExtension::NewX(r, 3), {3, 0, 4, 2}},
      {"NewWH grows towards +x and +y", RectExtension::NewWH(r, 1, 5), {0, 0, 1, 5}},
      // As written: the point becomes the minimum corner.
      {"NewCenter is NewXY", RectExtension::NewCenter(r, {5, 5}), {5, 5, 4, 2}},
      {"NewSize", RectExtension::NewSize(r, {7, 8}), {0, 0, 7, 8}},
      {"GetMerged with a point", RectExtension::GetMerged(r, Vector2(-1, 5)), {-1, 0, 5, 5}},
      {"GetMerged with a rectangle", RectExtension::GetMerged(r, Rect(3, -1, 2, 1)), {0, -1, 5, 3}},
      // As written: the box's centre becomes the minimum corner.
      {"ToRect", BoundsExtension::ToRect(Bounds({1, 2, 3}, {4, 6, 8})), {1, 2, 4, 6}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what << ": " << c.actual.ToString();
  EXPECT_EQ(RectExtension::GetPerimeter(r), 12.0f);
  EXPECT_EQ(RectExtension::ToBounds(r), Bounds({2, 1, 0}, {4, 2, 0}));
  // Counter-clockwise, starting at the minimum corner.
  EXPECT_EQ(RectExtension::GetVertices(r), (std::vector<Vector2>{{0, 0}, {4, 0}, {4, 2}, {0, 2}}));
}

TEST(BoundsExtension, CornersAndReshapingKeepTheCentre) {
  const Bounds b({0, 0, 0}, {2, 2, 2});
  const std::vector<Vector3> corners = BoundsExtension::GetVertices(b);
  ASSERT_EQ(corners.size(), 8u);
  EXPECT_EQ(corners.front(), Vector3(-1, -1, -1));
  EXPECT_EQ(corners.back(), Vector3(-1, 1, 1));
  // Index 2 lies diagonally across from index 0 on the z = -1 face, and index 4 starts again at z
  // = 1: one face is listed in full before the other.
  EXPECT_EQ(corners[2], Vector3(1, 1, -1));
  EXPECT_EQ(corners[4], Vector3(-1, -1, 1));

  struct Case {
    const char* what;
    Bounds actual;
    Bounds expected;
  };
  // Sizes change evenly about the centre, but uneven zooms and merges move it. Adding 2 to the
  // maximum x gives x from -1 to 3, hence centre 1 and size 4.
  const Case cases[] = {
      {"NewXZ moves", BoundsExtension::NewXZ(b, 5, 6), {{5, 0, 6}, {2, 2, 2}}},
      {"NewD grows both ways", BoundsExtension::NewD(b, 10), {{0, 0, 0}, {2, 2, 10}}},
      {"NewWH", BoundsExtension::NewWH(b, 4, 6), {{0, 0, 0}, {4, 6, 2}}},
      {"GetZoomed by 1", BoundsExtension::GetZoomed(b, 1.0f), {{0, 0, 0}, {4, 4, 4}}},
      {"GetZoomed per corner", BoundsExtension::GetZoomed(b, Vector3(0, 0, 0), Vector3(2, 0, 0)), {{1, 0, 0}, {4, 2, 2}}},
      {"GetScaled per axis", BoundsExtension::GetScaled(b, 1, 2, 3), {{0, 0, 0}, {2, 4, 6}}},
      {"GetMerged with a point", BoundsExtension::GetMerged(b, Vector3(3, 0, 0)), {{1, 0, 0}, {4, 2, 2}}},
      {"GetMerged with a box", BoundsExtension::GetMerged(b, Bounds({0, 0, 4}, {2, 2, 2})), {{0, 0, 2}, {2, 2, 6}}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what << ": " << c.actual.ToString();
  // The summed length of all twelve edges: 4 * (1 + 2 + 3).
  EXPECT_EQ(BoundsExtension::GetPerimeter(Bounds({0, 0, 0}, {1, 2, 3})), 24.0f);
  // Faces count as inside, so a box contains itself.
  EXPECT_TRUE(BoundsExtension::Contains(b, b));
  EXPECT_FALSE(BoundsExtension::Contains(b, Bounds({0.5f, 0, 0}, {2, 2, 2})));
}

TEST(RectExtension, RandomPointOnTheBorderWalksEachEdge) {
  const Rect r(1, 2, 4, 2);  // weights 4, 2, 4, 2: bottom [0,4), right [4,6), top [6,10), left [10,12)
  struct Case {
    float roll;
    Vector2 expected;
  };
  const Case cases[] = {
      {0, {1, 2}},   {3, {4, 2}},   // bottom, from the minimum corner towards +x
      {4, {5, 4}},   {5, {5, 3}},   // right, from the maximum corner towards -y
      {6, {5, 4}},   {9, {2, 4}},   // top, from the maximum corner towards -x
      {10, {1, 2}},  {11, {1, 3}},  // left, from the minimum corner towards +y
  };
  // A roll on a boundary belongs to the edge that starts there: 4 gives (5, 4), the start of the
  // right edge, not (5, 2), the end of the bottom one. A roll of 9 is 3 past the start of the top
  // edge, so x is 5 - 3 = 2.
  for (const Case& c : cases) {
    testsupport::ScriptedRandom random;
    random.QueueFloat(c.roll);
    EXPECT_EQ(RectExtension::RandomPositionOnEdge(r), c.expected) << c.roll;
    // One draw over the whole perimeter picks both the edge and the place on it, so longer edges
    // are hit more often.
    EXPECT_EQ(random.Draws(), Draws{"Range(0,12)"});
  }
  // Never passed to the helper: a ScriptedRandom takes effect simply by being alive.
  testsupport::ScriptedRandom random;
  random.QueueFloat(0.5f);
  random.QueueFloat(3.5f);
  EXPECT_EQ(RectExtension::RandomPosition(r), Vector2(0.5f, 3.5f));
  EXPECT_EQ(random.Draws(), (Draws{"Range(1,5)", "Range(2,4)"}));
}

TEST(RectExtension, ABorderOfWidthZeroIsItsSidesAndNoBorderFails) {
  testsupport::ScriptedRandom random(3);
  // The bottom and top edges weigh nothing here, so a roll can only land on the two sides, both at
  // x = 0.
  const Rect thin(0, 0, 0, 2);
  for (int i = 0; i < 100; ++i) {
    const Vector2 p = RectExtension::RandomPositionOnEdge(thin);
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_GE(p.y, 0.0f);
    EXPECT_LE(p.y, 2.0f);
  }
  // Perimeters of 0 and -4: neither leaves an edge for a roll to fall on.
  for (const Rect& none : {Rect(0, 0, 0, 0), Rect(0, 0, -3, 1)}) {
    try {
      RectExtension::RandomPositionOnEdge(none);
      // Reached only if the call returned instead of throwing.
      ADD_FAILURE() << "no edge to walk on " << none.ToString();
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "unexpected result");
    }
  }
}

TEST(BoundsExtension, RandomPointOnTheSurfacePicksEachFaceOneTimeInSix) {
  const Bounds b({0, 0, 0}, {2, 4, 6});
  {
    testsupport::ScriptedRandom random;
    for (float f : {0.5f, 1.0f, -2.0f}) random.QueueFloat(f);
    random.QueueInt(4);
    // Face 4 is y = -2. It overwrites the drawn y of 1 and keeps the other two coordinates.
    EXPECT_EQ(BoundsExtension::RandomPositionOnEdge(b), Vector3(0.5f, -2, -2));
    EXPECT_EQ(random.Draws(), (Draws{"Range(-1,1)", "Range(-2,2)", "Range(-3,3)", "Range(0,6)"}));
  }
  testsupport::ScriptedRandom random(11);
  std::array<int, 6> faces{};
  constexpr int kDraws = 6000;
  for (int i = 0; i < kDraws; ++i) {
    const Vector3 p = BoundsExtension::RandomPositionOnEdge(b);
    // Same order as the face index in the scripted case above. Exact comparison works because the
    // chosen coordinate is set to the face's value, not computed near it.
    const std::array<bool, 6> on = {p.x == 1, p.y == 2, p.z == 3, p.x == -1, p.y == -2, p.z == -3};
    int count = 0;
    for (int f = 0; f < 6; ++f)
      if (on[f]) {
        ++faces[f];
        ++count;
      }
    // At least one, not exactly one: a point on an edge of the box lies on two faces and is
    // counted for both.
    ASSERT_GE(count, 1) << p.ToString();
  }
  // Each face's share is 1/6 whatever its area; 5 standard deviations of a 6000-draw binomial is about 144.
  for (int f = 0; f < 6; ++f) EXPECT_NEAR(faces[f], kDraws / 6, 150) << "face " << f;
}

}  // namespace
}  // namespace HuntGame
