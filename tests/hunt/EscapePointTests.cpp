/*
 * Draws escape points at random from a ground's points and checks that each lies at a permitted
 * distance and direction from a centre. EscapePoint is called directly with a finder in the first
 * two tests, once around the origin with hand-placed points and once around a moved centre with a
 * dense grid. The last test goes through EscapePointSource, which looks the finder up itself:
 * Begin opens a run, and Point then uses what was found or answers with the centre.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ClassicReactionFixture.h"
#include "hunt/EscapePoint.h"
#include "support/SeededRandom.h"

namespace huntclassic {
namespace {

using HuntGame::TSBridge;

// A point at `distance` from the origin, `degrees` from +x towards +z.
Vector3 At(float distance, float degrees) {
  // Converts to radians first. At(8, 10), for example, is about (7.88, 0, 1.39).
  const float r = degrees * 3.14159265f / 180.0f;
  return {distance * std::cos(r), 0, distance * std::sin(r)};
}


class EscapePointTest : public ClassicReactionTest {
 protected:
  // The hook is static, and the lambda installed below refers to locals of its test, so it must
  // not outlive that test.
  ~EscapePointTest() override { TSBridge::GetEscapeArcAngle = nullptr; }
};

// L = 10 towards +x: the ring [7, 10], the cone of half 0.5 x EscapeArcAngle, then 90 degrees, then the ring,
// then the centre. Each row's answers over many draws stay inside what the row allows.
TEST_F(EscapePointTest, PointsStayInTheRingAndTheConeAndFallBackInOrder) {
  struct Row {
    const char* name;
    std::vector<Vector3> points;
    float arcAngle;  // 0: unset, the default 30
    std::vector<Vector3> allowed;
  };
  // The points at 6.9 and 10.1 lie exactly in the escape direction, so only their distance can
  // rule them out. The one at 170 degrees is well inside the ring, so only its angle can.
  const Vector3 inCone = At(8, 10), wideCone = At(9, 40), behind = At(9.5f, 170), nearIn = At(6.9f, 0),
                farOut = At(10.1f, 0), innerEdge = At(7, -5), outerEdge = At(10, 14);
  const std::vector<Row> rows = {
      {"default cone of 15 degrees", {inCone, wideCone, behind, nearIn, farOut}, 0, {inCone}},
      {"ring edges count", {innerEdge, outerEdge, wideCone}, 0, {innerEdge, outerEdge}},
      {"a set arc of 100 widens the cone to 50", {inCone, wideCone, behind}, 100, {inCone, wideCone}},
      {"no point in the cone: 90 degrees", {wideCone, behind, nearIn}, 0, {wideCone}},
      {"nothing within 90 degrees: the whole ring", {behind, farOut}, 0, {behind}},
      {"nothing in the ring: the centre", {nearIn, farOut}, 0, {Vector3::zero()}},
  };
  // One ground per row.
  std::vector<std::vector<Vector3>> grounds;
  // A row's index doubles as its ground id, so one finder serves the whole table and row g draws
  // from ground g.
  for (const Row& row : rows) grounds.push_back(row.points);
  HuntSim::NavPathFinder* finder = Finder(grounds);
  for (std::size_t g = 0; g < rows.size(); ++g) {
    const Row& row = rows[g];
    SCOPED_TRACE(row.name);
    std::vector<int> asked;
    if (row.arcAngle > 0)
      TSBridge::GetEscapeArcAngle = [&, a = row.arcAngle](int id) {
        // Records the id of each call: 40 draws must ask 40 times, always with the 7 passed below,
        // so the angle may not be kept between draws.
        asked.push_back(id);
        return a;
      };
    else
      TSBridge::GetEscapeArcAngle = nullptr;
    testsupport::SeededRandom random(5);
    // One draw could hit an allowed point by luck, hence the repetition. The direction has length
    // 3, so it need not be normalized.
    for (int i = 0; i < 40; ++i) {
      const Vector3 p = HuntSim::EscapePoint(finder, static_cast<int>(g), 7, Vector3::zero(), 10, Vector3(3, 0, 0));
      EXPECT_THAT(row.allowed, ::testing::Contains(p)) << p.ToString();
    }
    if (row.arcAngle > 0) {
      EXPECT_THAT(asked, ::testing::Each(7));
    }
    if (row.arcAngle > 0) {
      EXPECT_EQ(asked.size(), 40u) << "asked at each use";
    }
  }
}

TEST_F(EscapePointTest, PointsAroundAMovedCentreKeepDistanceAndDirection) {
  const Vector3 centre(20, 0, -4);
  std::vector<Vector3> points;
  // 72 directions at four distances give 288 points. Those at 5 and 12 miss the ring, and only
  // directions from 75 to 105 degrees suit the cone, which leaves at most 14 to draw from.
  for (int deg = -180; deg < 180; deg += 5)
    for (float d : {5.0f, 7.5f, 9.0f, 12.0f}) points.push_back(centre + At(d, static_cast<float>(deg)));
  HuntSim::NavPathFinder* finder = Finder(points);
  testsupport::SeededRandom random(9);
  const Vector3 direction(0, 0, 5);  // +z, 90 degrees from +x
  for (int i = 0; i < 40; ++i) {
    const Vector3 p = HuntSim::EscapePoint(finder, kGround, 7, centre, 10, direction);
    const float d = Vector3::Distance(p, centre);
    EXPECT_GE(d, 7 - 1e-3f);
    EXPECT_LE(d, 10 + 1e-3f);
    // The angle is taken from the centre, not from the origin; the small margin absorbs rounding
    // from adding the centre.
    EXPECT_LE(Vector3::Angle(p - centre, direction), 15 + 1e-3f);
  }
  log.ExpectNoErrors();
}

TEST_F(EscapePointTest, WithoutASamplerTheCentreAndOneErrorPerRun) {
  HuntSim::EscapePointSource source("TakeGunshotAction");
  source.Begin();
  EXPECT_EQ(source.Finder(), nullptr);
  const Vector3 centre(1, 2, 3);
  // The centre comes back unchanged, height included, and repeated draws in one run add no further
  // error.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(source.Point(kGround, 7, centre, 10, Vector3::right()), centre);
  const std::string text = "TakeGunshotAction: no NavPathFinder at Game1NavMesh/NavPathFinder, escaping in place";
  EXPECT_EQ(ErrorCount(text), 1u);
  source.Begin();  // a new run: looked for again, reported again
  EXPECT_EQ(source.Point(kGround, 7, centre, 10, Vector3::right()), centre);
  EXPECT_EQ(ErrorCount(text), 2u);

  // Found later: kept, and looked up through the point finder's cache once.
  HuntSim::NavPathFinder* finder = Finder({At(8, 0)});
  source.Begin();
  EXPECT_EQ(source.Finder(), finder);
  EXPECT_EQ(source.Point(kGround, 7, Vector3::zero(), 10, Vector3::right()), At(8, 0));
  EXPECT_EQ(HuntSim::BehaviorPointFinder::instance().cachedPoints.count("Game1NavMesh/NavPathFinder"), 1u);
  EXPECT_EQ(ErrorCount(text), 2u);
}

}  // namespace
}  // namespace huntclassic
