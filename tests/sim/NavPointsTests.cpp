/*
 * Writes small point files for the hunting grounds, lets a NavPathFinder load them, and checks the
 * lists it builds and the answers its queries give. A test normally fills every ground with an
 * empty file first, overwrites the grounds it cares about, then creates the finder and triggers
 * loading through EnsureLoaded or a first query. Files must be in place before that load, and a
 * test that rewrites them needs a new resource component and reset statics. Log entries are
 * checked along with return values, because several fallback answers look like ordinary points.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/navigation/PointFile.h"
#include "sim/NavPathFinder.h"
#include "support/AllocationCounter.h"
#include "support/ScriptedRandom.h"
#include "support/SimFixture.h"
#include "util/AssetUtility.h"

namespace simtest {
namespace {

using engine::ELogLevel;
using engine::Vector3;
using HuntSim::NavPathFinder;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// One entry of a point file, in the order the brace lists below rely on. The low four bits of w
// are the rank, the bucket counts in steps of 16, and 256 and 512 are marks on top. So 17 | 256 is
// bucket 1, rank 1, with the safe mark.
struct P {
  float x, y, z;
  int w;
};

std::string PointsJson(const std::vector<P>& points) {
  std::string text = "{\"points\": [";
  for (std::size_t i = 0; i < points.size(); ++i) {
    const P& p = points[i];
    // std::to_string prints six decimals, so a finer coordinate is rounded in the file: 1.7320508f
    // is stored as 1.732051. The separator goes before every entry but the first, which keeps the
    // JSON valid for one point and for none.
    text += (i ? ", " : "") + std::string("{\"x\": ") + std::to_string(p.x) + ", \"y\": " + std::to_string(p.y) +
            ", \"z\": " + std::to_string(p.z) + ", \"w\": " + std::to_string(p.w) + "}";
  }
  return text + "]}";
}

// Ranks 0, 1, 3, 6 and 15 over buckets 0 and 1; point 4 carries the safe mark, point 11 the tool's mark.
const std::vector<P> kTwelve = {
    {0, 0, 0, 0},  {2, 0, 0, 1},  {4, 0, 0, 3},  {6, 0, 0, 16}, {8, 0, 0, 17 | 256}, {10, 0, 0, 6},
    {12, 0, 0, 15}, {0, 0, 2, 0}, {2, 0, 2, 19}, {4, 0, 2, 1},  {6, 0, 2, 31},       {8, 0, 2, 16 | 512},
};

class NavPointsTest : public testsupport::SimTest {
 protected:
  // Writes ground hg's point file where the finder reads it.
  std::string WriteGround(int hg, const std::string& text) {
    const std::string path = HuntGame::AssetUtility::GetJsonAsset(NavPathFinder::GetPointsFilePathAB(hg));
    stepper.dir().Write("content/" + path, text);
    // Returned without the "content/" prefix, since this is the form that appears in the finder's
    // and the loader's error messages.
    return path;
  }
  // Every ground empty but the ones written, so the loader stays quiet.
  void EmptyGrounds() {
    for (int hg = 0; hg < NavPathFinder::totalHgCount; ++hg) WriteGround(hg, "{\"points\": []}");
  }
  NavPathFinder* Finder() {
    auto* nav = engine::GameObject::Create("Game1NavMesh");
    auto* object = engine::GameObject::Create("NavPathFinder");
    // Parented before the component is added, so the component never exists without its
    // Game1NavMesh parent. Start has not run when this returns; tests load by calling EnsureLoaded
    // or by querying.
    object->transform()->SetParent(nav->transform(), false);
    return object->AddComponent<NavPathFinder>();
  }
  // The resource component keeps what it read; a fresh one reads the rewritten files.
  void FreshResources() {
    engine::DestroyImmediate(resources->gameObject());
    // Stored back into the fixture's own pointer, which would otherwise still refer to the
    // component destroyed above.
    resources = engine::GameObject::Create("Framework")->AddComponent<framework::ResourceComponent>();
    resources->SetPaths(ContentRoot().string(), ContentRoot().string());
  }
  std::vector<std::string> Texts(ELogLevel level) const {
    // Keeps log order, which the ElementsAre checks on messages depend on.
    std::vector<std::string> out;
    for (const auto& e : log.Entries(level)) out.push_back(e.text);
    return out;
  }
};

// Ground 2 gets the row's text while ground 1 holds one good point and ground 3 stays empty, so a
// refusal that spilled over to a neighbour would show. Refusal covers the whole file: in the
// "entry not an object" row the valid first entry must not survive either.
TEST_F(NavPointsTest, ABadFileIsRefusedWholeAndTheOtherGroundsLoad) {
  struct Row {
    const char* name;
    std::string text;
    bool refused;
    std::vector<Vector3> points;  // ground 2's rank-5 positions when read
  };
  // 1e39 is a valid double but exceeds the largest float, about 3.4e38. In the truncation row 5.9
  // must become 5, because rounding to 6 would drop the point from the rank-5 list. 17.9 becomes
  // 17, which is bucket 1, rank 1.
  const std::vector<Row> rows = {
      {"not json", "{\"points\": [", true, {}},
      {"top level array", "[]", true, {}},
      {"no points", "{}", true, {}},
      {"points not an array", "{\"points\": {}}", true, {}},
      {"entry not an object", "{\"points\": [{\"x\": 1}, 3]}", true, {}},
      {"member not a number", "{\"points\": [{\"x\": \"1\"}]}", true, {}},
      {"not finite in single precision", "{\"points\": [{\"x\": 1e39}]}", true, {}},
      {"negative w", "{\"points\": [{\"w\": -1}]}", true, {}},
      {"w past bit 9", "{\"points\": [{\"w\": 1024}]}", true, {}},
      {"missing members read 0, extras ignored", "{\"points\": [{\"x\": 3, \"q\": 9}]}", false, {Vector3(3, 0, 0)}},
      {"w truncated toward zero", "{\"points\": [{\"x\": 1, \"w\": 5.9}, {\"x\": 2, \"w\": 17.9}]}", false,
       {Vector3(1, 0, 0), Vector3(2, 0, 0)}},
      {"empty list", "{\"points\": []}", false, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testsupport::ResetSimStatics();
    EmptyGrounds();
    WriteGround(1, PointsJson({{5, 0, 5, 0}}));
    const std::string path = WriteGround(2, row.text);
    // Must follow the writes and precede the finder's load, or the previous row's text could be
    // served again.
    FreshResources();
    log.Clear();
    NavPathFinder* finder = Finder();
    finder->EnsureLoaded();
    // Parsing the same text and path directly yields the expected error wording, so the test does
    // not repeat the parser's messages.
    const engine::PointFileResult parsed = engine::PointFile::Parse(row.text, path);
    if (row.refused) {
      ASSERT_FALSE(parsed.ok());
      EXPECT_THAT(Texts(ELogLevel::Error), ElementsAre("NavPathFinder: ground 2 left empty: " + parsed.error));
      EXPECT_THAT(finder->uniformedPoints[2].points, IsEmpty());
    } else {
      log.ExpectNoErrors();
      std::vector<Vector3> read;
      // The walkable lists hold indices into the ground's points, not positions, so each one is
      // looked up and converted.
      for (int seq : finder->walkableUniformedPoints[2][5]) read.push_back(NavPathFinder::ConverToV3(finder->uniformedPoints[2].points[seq]));
      EXPECT_EQ(read, row.points);
    }
    EXPECT_EQ(finder->GetRandomPoint(1, NavPathFinder::AnimalType), Vector3(5, 0, 5));
    EXPECT_EQ(finder->GetNearestWalkablePointW(3, Vector3::zero()), -1);
    // Destroys the parent, which takes the finder with it, so the next row starts without an old
    // one in the scene.
    engine::DestroyImmediate(finder->gameObject()->transform()->parent()->gameObject());
  }
}

TEST_F(NavPointsTest, AMissingFileIsReportedByTheLoaderAndLeavesItsGroundEmpty) {
  EmptyGrounds();
  WriteGround(1, PointsJson({{5, 0, 5, 0}}));
  const std::string missing = HuntGame::AssetUtility::GetJsonAsset(NavPathFinder::GetPointsFilePathAB(4));
  // EmptyGrounds has just written this file; removing it leaves ground 4 as the one ground without
  // a file.
  std::filesystem::remove(ContentRoot() / missing);
  NavPathFinder* finder = Finder();
  // This first query triggers the load, so the loader's error is in the log before it is checked.
  EXPECT_EQ(finder->GetRandomPoint(1, 0), Vector3(5, 0, 5));
  EXPECT_THAT(Texts(ELogLevel::Error), ::testing::Contains("LoadAsset为空:" + missing));
  EXPECT_EQ(finder->GetRandomPoint(4, 0), Vector3::zero());
  EXPECT_THAT(Texts(ELogLevel::Warning),
              ElementsAre("NavPathFinder.GetRandomPoint: ground 4 has no walkable point at rank 0"));
}

TEST_F(NavPointsTest, TheTwelvePointGroundIsIndexedByRankAndBucket) {
  EmptyGrounds();
  WriteGround(1, PointsJson(kTwelve));
  NavPathFinder* finder = Finder();
  finder->EnsureLoaded();
  log.ExpectNoErrors();
  const auto& ranks = finder->walkableUniformedPoints[1];
  // The list for rank r holds the points whose rank is at most r, whatever their bucket: point 3
  // has w 16 and point 11 has 16 | 512, both rank 0 in bucket 1. No point has rank 2, hence lists
  // 1 and 2 are equal.
  EXPECT_THAT(ranks[0], ElementsAre(0, 3, 7, 11));
  EXPECT_THAT(ranks[1], ElementsAre(0, 1, 3, 4, 7, 9, 11));
  EXPECT_EQ(ranks[2], ranks[1]);
  EXPECT_THAT(ranks[3], ElementsAre(0, 1, 2, 3, 4, 7, 8, 9, 11));
  EXPECT_EQ(ranks[5], ranks[3]);  // rank 6 is past the highest rank, 15 never walks
  // In order of first appearance; ranks 6-14 keep their bucket points, 15 registers an empty bucket.
  EXPECT_THAT(finder->GetBucketWithRankIds(1), ElementsAre(0, 1, 3, 16, 17, 6, 15, 19, 31));
  EXPECT_THAT(finder->bucketWithRankPoints[1],
              ElementsAre(ElementsAre(0, 7), ElementsAre(1, 9), ElementsAre(2), ElementsAre(3, 11), ElementsAre(4),
                          ElementsAre(5), IsEmpty(), ElementsAre(8), IsEmpty()));
  EXPECT_EQ(finder->hgSafePointsV3[1], Vector3(8, 0, 0));
  // The sequence number is the id's position in the list above: 6 sits at index 5, whose bucket
  // holds point 5 at (10, 0, 0).
  EXPECT_EQ(finder->GetBwrSeq(1, 6), 5);
  EXPECT_EQ(finder->GetRandomPosByBWR(1, 6), Vector3(10, 0, 0));
  // Id 17 leads to point 4, which is also the safe point, so the position alone cannot tell a hit
  // from the fallback. The quiet log below does.
  EXPECT_EQ(finder->GetRandomPosByBWR(1, 17), Vector3(8, 0, 0));
  log.ExpectNoErrors();

  // The copy is the caller's to change.
  std::vector<int> ids = finder->GetBucketWithRankIds(1);
  ids.clear();
  EXPECT_EQ(finder->bucketWithRankIds[1].size(), 9u);

  // Both calls fall back to the safe point, for different reasons. Id 15 is registered at sequence
  // 6 but its bucket is empty; id 2 was never registered, so its sequence is -1 and a warning
  // comes with the error.
  EXPECT_EQ(finder->GetRandomPosByBWR(1, 15), Vector3(8, 0, 0));
  EXPECT_EQ(finder->GetRandomPosByBWR(1, 2), Vector3(8, 0, 0));
  EXPECT_THAT(Texts(ELogLevel::Error), ElementsAre("bucket 中没有任何点, hgId=1, bwr=15, bwrSeq=6",
                                                   "bucket 中没有任何点, hgId=1, bwr=2, bwrSeq=-1"));
  EXPECT_THAT(Texts(ELogLevel::Warning), ElementsAre("在 BWR ID 中 找不到 BWR, hgId=1, bwr=2"));
}

TEST_F(NavPointsTest, WithoutASafeMarkTheSafePointFallsBack) {
  struct Row {
    const char* name;
    std::vector<P> points;
    Vector3 safe;
  };
  // The middle is the element at half the list's size: the rank-1 list of the first row is points
  // 0, 1 and 3, so index 1 gives (2, 0, 0). The rank-5 list is used when the rank-1 list is empty,
  // then the first point of the file. A mark counts even on a rank-15 point that never walks, as
  // the last row shows.
  const std::vector<Row> rows = {
      {"the middle of the rank-1 list", {{1, 0, 0, 0}, {2, 0, 0, 1}, {3, 0, 0, 3}, {4, 0, 0, 1}}, Vector3(2, 0, 0)},
      {"the middle of the rank-5 list", {{1, 0, 0, 15}, {2, 0, 0, 3}, {3, 0, 0, 5}, {4, 0, 0, 4}}, Vector3(3, 0, 0)},
      {"the file's first point", {{7, 0, 0, 15}, {8, 0, 0, 6}}, Vector3(7, 0, 0)},
      {"zero", {}, Vector3::zero()},
      {"the first mark", {{1, 0, 0, 0}, {2, 0, 0, 256 | 15}, {3, 0, 0, 256}}, Vector3(2, 0, 0)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testsupport::ResetSimStatics();
    EmptyGrounds();
    WriteGround(3, PointsJson(row.points));
    FreshResources();
    NavPathFinder* finder = Finder();
    finder->EnsureLoaded();
    EXPECT_EQ(finder->hgSafePointsV3[3], row.safe);
  }
}

TEST_F(NavPointsTest, RanksWidenTheListsAtOnceAndBadIdsAnswerFailValues) {
  EmptyGrounds();
  WriteGround(1, PointsJson(kTwelve));
  NavPathFinder* finder = Finder();
  // Before Start: the query loads every ground, and a rank set before it is kept.
  finder->SetHgRank(1, 3);
  EXPECT_TRUE(finder->initiated);
  EXPECT_EQ(finder->GetNearestWalkablePoint(1, Vector3(4, 0, 0.5f)), Vector3(4, 0, 0));
  finder->SetHgRank(1, 0);
  EXPECT_EQ(finder->GetNearestWalkablePoint(1, Vector3(4, 0, 0.5f)), Vector3(6, 0, 0));
  stepper.Step();  // Start does not read again
  log.ExpectNoErrors();

  finder->SetHgRank(1, 9);
  EXPECT_EQ(finder->hgRanks[1], 5);
  finder->SetHgRank(1, -2);
  EXPECT_EQ(finder->hgRanks[1], 0);
  EXPECT_THAT(Texts(ELogLevel::Warning), ElementsAre("NavPathFinder.SetHgRank: rank 9 of ground 1 clamped to 5",
                                                     "NavPathFinder.SetHgRank: rank -2 of ground 1 clamped to 0"));

  const Vector3 c(3, 0, 3);
  // The two ids just outside the valid range 0 to 6.
  for (int id : {-1, 7}) {
    SCOPED_TRACE(id);
    log.Clear();
    finder->SetHgRank(id, 2);
    EXPECT_EQ(finder->GetRandomPoint(id, 4), Vector3::zero());
    EXPECT_EQ(finder->GetNearestWalkablePointW(id, c), -1);
    EXPECT_EQ(finder->GetNearestWalkablePointBucketWithRank(id, c), 127);
    EXPECT_EQ(finder->GetNearestWalkablePoint(id, c), Vector3::zero());
    EXPECT_THAT(finder->GetBucketWithRankIds(id), IsEmpty());
    EXPECT_EQ(finder->GetBwrSeq(id, 0), -1);
    EXPECT_EQ(finder->GetRandomPosByBWR(id, 0), Vector3::zero());
    EXPECT_EQ(finder->GetRandomPoseInCircleOfHg(id, 4, c, 10), c);
    EXPECT_EQ(finder->GetAnglePosInCircleOfHg(id, 4, c, 10, 0, Vector3::forward(), 30), Vector3::zero());
    EXPECT_EQ(finder->GetSafeAnglePosInCircleOfHg(id, 4, c, 10, 0, Vector3::forward(), 30), c);
    const std::string text = "NavPathFinder: no ground " + std::to_string(id);
    // Eleven calls, eleven errors: a query built on another one must not report the same bad id
    // twice.
    EXPECT_EQ(Texts(ELogLevel::Error), std::vector<std::string>(11, text));
    EXPECT_THAT(Texts(ELogLevel::Warning), IsEmpty());
  }
  EXPECT_EQ(finder->hgRanks, (std::array<int, 7>{0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(NavPointsTest, NearestTakesTheFirstOfEqualsAndReportsNothingWalkable) {
  EmptyGrounds();
  // The last three points are all at distance 1 from the origin, with ids 17, 33 and 49. The last
  // one differs in height alone, so a distance that ignored y would make it the nearest.
  WriteGround(1, PointsJson({{5, 0, 0, 2}, {-1, 0, 0, 16 | 1}, {1, 0, 0, 32 | 1}, {0, 1, 0, 48 | 1}}));
  NavPathFinder* finder = Finder();
  // At rank 0 nothing walks: -1, 127, and the first point of the file.
  EXPECT_EQ(finder->GetNearestWalkablePointW(1, Vector3::zero()), -1);
  EXPECT_EQ(finder->GetNearestWalkablePointBucketWithRank(1, Vector3::zero()), 127);
  EXPECT_EQ(finder->GetNearestWalkablePoint(1, Vector3::zero()), Vector3(5, 0, 0));
  EXPECT_EQ(finder->GetNearestWalkablePoint(2, Vector3::zero()), Vector3::zero());  // no points at all
  finder->SetHgRank(1, 1);
  EXPECT_EQ(finder->GetNearestWalkablePointW(1, Vector3::zero()), 17);
  EXPECT_EQ(finder->GetNearestWalkablePoint(1, Vector3::zero()), Vector3(-1, 0, 0));
  EXPECT_EQ(finder->GetNearestWalkablePointBucketWithRank(1, Vector3(0.9f, 0, 0)), 33);
  finder->SetHgRank(1, 2);
  EXPECT_EQ(finder->GetNearestWalkablePointW(1, Vector3(4, 0, 0)), 2);
  // The marks are stripped before decoding: 50 is 3 * 16 + 2, bucket 3 and rank 2.
  EXPECT_EQ(NavPathFinder::GetBucketWithRank(256 | 512 | 50), 50);
  EXPECT_EQ(NavPathFinder::GetRankByW(256 | 50), 2);
  log.ExpectNoErrors();
}

TEST_F(NavPointsTest, RingsIncludeTheirBoundsAndMissToTheCentreOrZero) {
  EmptyGrounds();
  WriteGround(1, PointsJson(kTwelve));
  NavPathFinder* finder = Finder();
  // rank 0: (0,0,0), (6,0,0), (0,0,2), (8,0,2)
  EXPECT_EQ(finder->GetRandomPoseInCircleOfHg(1, 4, Vector3::zero(), 6, 6), Vector3(6, 0, 0));
  EXPECT_EQ(finder->avaliablePointCount, 1);
  EXPECT_EQ(finder->GetRandomPoseInCircleOfHg(1, 4, Vector3(40, 0, 0), 5, 1), Vector3(40, 0, 0));
  EXPECT_EQ(finder->avaliablePointCount, 0);
  EXPECT_EQ(finder->GetAnglePosInCircleOfHg(1, 4, Vector3(4, 0, 0), 3, 1, Vector3::right(), 10), Vector3(6, 0, 0));
  EXPECT_EQ(finder->GetAnglePosInCircleOfHg(1, 4, Vector3(4, 0, 0), 3, 1, Vector3::back(), 10), Vector3::zero());
  EXPECT_EQ(finder->avaliablePointCount, 0);
  // A walkable point at the world origin is indistinguishable from the cone's miss.
  EXPECT_EQ(finder->GetAnglePosInCircleOfHg(1, 4, Vector3(1, 0, 0), 1.5f, 0, Vector3::left(), 10), Vector3::zero());
  EXPECT_EQ(finder->avaliablePointCount, 1);

  EXPECT_EQ(finder->GetSafeAnglePosInCircleOfHg(1, 4, Vector3(30, 0, 1), 2.5f, 1.5f, Vector3::left(), 30),
            Vector3(30, 0, 1));
}

TEST_F(NavPointsTest, TheSafeConeFallsBackInItsOrder) {
  EmptyGrounds();
  // Two points 2 away from the origin: a at 60 degrees from +x, b straight behind.
  const Vector3 a(1, 0, 1.7320508f), b(-2, 0, 0);
  WriteGround(1, PointsJson({{a.x, a.y, a.z, 0}, {b.x, b.y, b.z, 0}}));
  NavPathFinder* finder = Finder();
  struct Row {
    const char* name;
    Vector3 direction;
    float angle;
    std::vector<Vector3> answers;
  };
  // The angle is measured from the direction to the point, not across the whole cone: a, at 60
  // degrees, is inside 70 and outside 30. From (1, 0, -1), a is 105 degrees away and b 135, so the
  // retry at 90 fails too and the ring alone decides.
  const std::vector<Row> rows = {
      {"inside the cone", Vector3::right(), 70, {a}},
      {"retried at 90 degrees", Vector3::right(), 30, {a}},
      {"anywhere in the ring", Vector3(1, 0, -1), 30, {a, b}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<Vector3> seen;
    // 19 calls start at every sampling offset.
    for (int call = 0; call < 19; ++call) {
      const Vector3 got = finder->GetSafeAnglePosInCircleOfHg(1, 4, Vector3::zero(), 2.5f, 1.5f, row.direction,
                                                              row.angle);
      if (std::find(seen.begin(), seen.end(), got) == seen.end()) seen.push_back(got);
    }
    EXPECT_THAT(seen, ::testing::UnorderedElementsAreArray(row.answers));
  }
}

// Sampling takes every 19th point from a moving offset. Point 33 belongs to offset 14 (33 = 19 +
// 14), so calls starting elsewhere must go on to other offsets before reporting a miss. Even then
// curSampling moves by one per call.
TEST_F(NavPointsTest, ALoneQualifyingPointIsFoundOnEveryCall) {
  EmptyGrounds();
  std::vector<P> points;
  for (int i = 0; i < 57; ++i) points.push_back({static_cast<float>(i), 0, 0, 0});
  WriteGround(1, PointsJson(points));
  NavPathFinder* finder = Finder();
  for (int call = 0; call < 40; ++call) {
    ASSERT_EQ(finder->GetRandomPoseInCircleOfHg(1, 4, Vector3(33.2f, 0, 0), 0.3f), Vector3(33, 0, 0)) << call;
    ASSERT_EQ(finder->curSampling, (call + 1) % 19);
  }
}

TEST_F(NavPointsTest, AFullBufferOverwritesADrawnSlotAndAllocatesNothing) {
  EmptyGrounds();
  std::vector<P> points;
  for (int i = 0; i < 2000; ++i) points.push_back({static_cast<float>(i) * 0.01f, 0, 0, 0});
  WriteGround(1, PointsJson(points));
  NavPathFinder* finder = Finder();
  finder->EnsureLoaded();
  {
    // The first call starts at offset 1: points 1, 20, ..., 1996, 106 candidates for 100 slots.
    testsupport::ScriptedRandom random;
    // Candidates 101 to 106 each draw a slot to overwrite. Point 1901 goes to slot 7, then five
    // zeros put points 1920 to 1996 into slot 0 in turn, leaving 19.96 there. The seventh draw
    // picks the answer, slot 7.
    random.QueueInt(7);
    for (int i = 0; i < 5; ++i) random.QueueInt(0);
    random.QueueInt(7);
    const Vector3 got = finder->GetRandomPoseInCircleOfHg(1, 4, Vector3::zero(), 100);
    EXPECT_EQ(got, Vector3(19.01f, 0, 0));  // point 1901, the 101st candidate
    EXPECT_EQ(finder->avaliablePointCount, 100);
    EXPECT_EQ(finder->avaliablePoints[0], Vector3(19.96f, 0, 0));
    EXPECT_EQ(random.Draws(), std::vector<std::string>(7, "Range(0,100)"));
  }
  testsupport::AllocationCounter allocations;
  // The mix reaches the fallbacks as well as the hits: the points lie along +x, so the cone to the
  // left fails and falls back to the ring, and the circle around -50 finds nothing.
  for (int i = 0; i < 20; ++i) {
    finder->GetRandomPoseInCircleOfHg(1, 4, Vector3::zero(), 100);
    finder->GetAnglePosInCircleOfHg(1, 4, Vector3::zero(), 100, 0, Vector3::right(), 10);
    finder->GetSafeAnglePosInCircleOfHg(1, 4, Vector3::zero(), 5, 4, Vector3::left(), 10);
    finder->GetRandomPoseInCircleOfHg(1, 4, Vector3(-50, 0, 0), 1);
  }
  EXPECT_EQ(allocations.Count(), 0);
}

TEST_F(NavPointsTest, HeightsRoundToTheGridWithHalvesToEven) {
  NavPathFinder* finder = Finder();
  struct Row {
    float level, input, expected;
  };
  // The grid step is 2 to the power of minus level, so level 3 means 0.125. There 0.1875 is 1.5
  // steps and goes to 2 steps, 0.25, while 0.0625 is half a step and goes to 0. The tied inputs
  // are exact in binary, so they are true halves.
  const Row rows[] = {{3, 0.1875f, 0.25f}, {3, 0.0625f, 0.0f}, {3, 0.3f, 0.25f}, {3, -0.1875f, -0.25f},
                      {0, 2.5f, 2.0f},     {0, 3.5f, 4.0f},    {1, -0.74f, -0.5f}};
  for (const Row& r : rows) {
    finder->accuracyLevel = r.level;
    EXPECT_EQ(finder->GetPointYAccuracyed(r.input), r.expected) << r.level << " " << r.input;
  }
  EXPECT_EQ(NavPathFinder::GetPointsFilePathAB(3), "1/HuntGroundPoints/HuntGround3UniformedPoints");
}

}  // namespace
}  // namespace simtest
