/*
 * Checks how a dead animal's body drops, slides, lays a blood mark and waits to be picked up.
 * DropRangePoint is tested alone as plain geometry; the other tests run the leaves on a body made
 * by Corpse and follow it in ticks of 0.125 s. The fixture replaces the blood pool calls with
 * hooks that write to one list, so the order of taking and handing back can be compared. Tags on
 * the record hold the current mark and the pick-up flag, through which landing, waiting and
 * carrying affect one another.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "V2AnimalFixture.h"
#include "hunt/BodyTasks.h"
#include "sim/HuntKeys.h"
#include "sim/HuntTuning.h"
#include "support/ScriptedRandom.h"

namespace v2animal {
namespace {

using HuntGame::TSBridge;
using ObjRef = engine::Ref<engine::GameObject>;
namespace K = HuntSim::HuntKeys;

// Compares each axis on its own and prints the whole vector, so one failing axis still shows where
// the point was.
void ExpectNear(const Vector3& got, const Vector3& want, const char* what = "") {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what << " " << got.ToString();
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what << " " << got.ToString();
  EXPECT_NEAR(got.z, want.z, 1e-4f) << what << " " << got.ToString();
}

// Range coordinates f (along X − O) and g (along Z − O), each clamped on its own.
TEST(DropRangeTest, ProjectsIntoTheRangeCoordinateByCoordinate) {
  struct Row {
    const char* name;
    Vector3 o, x, z, p;
    std::optional<Vector3> want;
  };
  // The range is a slanted parallelogram with its far corner at (12, 8). For (13, 4), g = 4 / 8 =
  // 0.5 and f = (13 - 1) / 10 = 1.2, which is clamped to 1 and gives 10 + 1 = 11. The answer is
  // therefore not the nearest point of the edge, and its height is 0 in all the rows.
  const Vector3 o(0, 0, 0), x(10, 0, 0), z(2, 0, 8);
  const std::vector<Row> rows = {
      {"inside: straight below", o, x, z, {6, 5, 4}, Vector3(6, 0, 4)},
      {"past the far X edge", o, x, z, {13, 0, 4}, Vector3(11, 0, 4)},
      {"behind the O-Z edge", o, x, z, {-2, 0, 4}, Vector3(1, 0, 4)},
      {"past the far Z edge", o, x, z, {6, 0, 10}, Vector3(5.5f, 0, 8)},
      {"behind the O-X edge", o, x, z, {6, 0, -4}, Vector3(7, 0, 0)},
      {"outside corner O", o, x, z, {-5, 0, -5}, Vector3(0, 0, 0)},
      {"outside the far corner", o, x, z, {20, 0, 20}, Vector3(12, 0, 8)},
      {"V.x 0, inside", o, x, {0, 0, 8}, {6, 0, 4}, Vector3(6, 0, 4)},
      {"V.x 0, past two edges", o, x, {0, 0, 8}, {12, 0, -1}, Vector3(10, 0, 0)},
      {"heights ignored, moved corner", {100, 3, 50}, {110, 5, 50}, {102, 1, 58}, {106, 9, 54}, Vector3(106, 0, 54)},
      {"parallel edges", o, x, {5, 0, 0}, {6, 0, 4}, std::nullopt},
      {"a zero edge", o, o, z, {6, 0, 4}, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::optional<Vector3> got = HuntSim::DropRangePoint(row.o, row.x, row.z, row.p);
    // Stops the row when one side has a point and the other has none; the line below reads the
    // wanted point without asking again.
    ASSERT_EQ(got.has_value(), row.want.has_value());
    if (got) ExpectNear(*got, *row.want);
  }
}

// Stands in for the blood pool and builds bodies with a shadow, since landing acts on both.
class BodyTaskTest : public V2AnimalTest {
 protected:
  BodyTaskTest() {
    TSBridge::GetBloodObj = [this](std::string pool) {
      calls.push_back("get " + pool);
      // A new object for each request, so a test can tell a second mark from the first even after
      // both have been given the same name.
      auto* mark = engine::GameObject::Create("mark" + std::to_string(++marks));
      return ObjRef(mark);
    };
    TSBridge::RecycleBloodObj = [this](std::string pool, ObjRef mark) {
      // Copes with an empty reference too, so a needless hand-back shows up as "none" in the list
      // instead of crashing the test.
      calls.push_back("recycle " + pool + " " + (mark ? mark->name : std::string("none")));
    };
    stepper.Step();  // the first tick sees a frame time
  }
  // A body with a shadow, facing +x.
  InfoPtr Corpse(int uid, Vector3 at) {
    auto rec = Animal(uid, at);
    AnimalActor* actor = AnimalActorOf(rec);
    auto* shadow = engine::GameObject::Create("shadow");
    shadow->transform()->SetParent(actor->transform(), false);
    actor->shadowObj = ObjRef(shadow);
    // A yaw of 90 degrees turns forward to +x, so a slide changes x alone and a mark's copied
    // heading is easy to recognise.
    actor->transform()->SetEulerAngles({0, 90, 0});
    return rec;
  }
  // The drop needs all three points. With one missing, or with parallel edges, the body falls
  // straight down.
  void Range(Vector3 o, Vector3 x, Vector3 z) {
    Point(GroundPath("AnimalDropRanges/O"), o);
    Point(GroundPath("AnimalDropRanges/X"), x);
    Point(GroundPath("AnimalDropRanges/Z"), z);
  }
  static bool ShadowShown(const InfoPtr& rec) { return AnimalActorOf(rec)->shadowObj->activeSelf(); }
  static engine::GameObject* Mark(const InfoPtr& rec) { return rec->GetTag<ObjRef>(K::BodyBloodObj, ObjRef()).Get(); }
  // Ticks until the tree answers, the start tick counted.
  int TicksToEnd() {
    int ticks = 1;
    while (Outcome() == "running" && ticks < 200) {
      stepper.Step();
      ++ticks;
    }
    return ticks;
  }

  std::vector<std::string> calls;
  int marks = 0;
};

TEST_F(BodyTaskTest, ADropFallsWithACubicHeightAndLandsWithOneMark) {
  // The body starts at x = 12, 2 past the far edge, so the drop also has to carry it sideways to x
  // = 10.
  Range({0, 0, 0}, {10, 0, 0}, {0, 0, 8});
  auto rec = Corpse(7, {12, 6, 4});
  // Gives the body a fade that is due at once, so the check after Run shows that the drop cancels
  // it.
  AnimalActorOf(rec)->FadeOutAfter(0, 1);
  Run(Leaf("BodyDropToFloor", {{"dropTime", 1}, {"dropToY", V(0.5f)}}), rec);
  EXPECT_EQ(AnimalActorOf(rec)->fadeOutBegin, std::numeric_limits<float>::max()) << "a pending fade is cancelled";
  // Tick 4 of 8: t = 0.5, x and z half-way, the height an eighth of the way down.
  stepper.StepFrames(3);
  // With t = 0.5 the height has covered 0.5³ = 0.125 of the 5.5 down to the floor, so y = 6 -
  // 0.6875 = 5.3125, while x is half-way from 12 to 10.
  ExpectNear(Body(rec)->position(), {11, 6 + 0.125f * (0.5f - 6), 4}, "half-way");
  EXPECT_EQ(Mark(rec), nullptr);
  // The counter starts at 1 again although four ticks have passed, so 5 means four more steps.
  EXPECT_EQ(TicksToEnd(), 5) << "the 8th tick lands";
  EXPECT_EQ(Outcome(), "ok");
  ExpectNear(Body(rec)->position(), {10, 0.5f, 4}, "landed on the far edge");
  engine::GameObject* mark = Mark(rec);
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->name, "BloodObj_AnimalUid7");
  ExpectNear(mark->transform()->position(), {10, 0.25f, 4}, "mark");
  EXPECT_NEAR(mark->transform()->eulerAngles().y, 90, 1e-3f);
  EXPECT_FALSE(ShadowShown(rec));
  EXPECT_THAT(calls, ::testing::ElementsAre("get props/blood01"));

  // A second landing hands the first mark back before taking a new one.
  rec->SetTag<std::string>(K::BodyBloodPfb, "props/blood02");
  Run(Leaf("BodyDropToFloor", {{"dropTime", 0}, {"dropToY", V(0)}}), rec);
  EXPECT_EQ(Outcome(), "ok") << "a drop time of 0 lands on the first tick";
  EXPECT_THAT(calls, ::testing::ElementsAre("get props/blood01", "recycle props/blood02 BloodObj_AnimalUid7",
                                            "get props/blood02"));
  EXPECT_EQ(Mark(rec)->name, "BloodObj_AnimalUid7");
  // The name is the same for both marks, so comparing the objects is what proves that a new one
  // was taken. The first is still alive, as the hook just records its return.
  EXPECT_NE(Mark(rec), mark);
}

TEST_F(BodyTaskTest, WithoutARangeTheBodyFallsStraightDown) {
  // Z is left out, so the range is incomplete although two of its points exist.
  Point(GroundPath("AnimalDropRanges/O"));
  Point(GroundPath("AnimalDropRanges/X"), {10, 0, 0});
  auto rec = Corpse(8, {3, 5, 30});
  Run(Leaf("BodyDropToFloor", {{"dropTime", 0.5f}, {"dropToY", V(0)}}), rec);
  EXPECT_EQ(TicksToEnd(), 4);
  ExpectNear(Body(rec)->position(), {3, 0, 30});
  EXPECT_EQ(log.Count(engine::ELogLevel::Info, "鸟掉落位置范围找不到, 猎场=2, UID=8"), 1u);
  // Parallel edges are treated the same way.
  Point(GroundPath("AnimalDropRanges/Z"), {20, 0, 0});
  auto other = Corpse(9, {3, 5, 30});
  Run(Leaf("BodyDropToFloor", {{"dropTime", 0}, {"dropToY", V(0)}}), other);
  ExpectNear(Body(other)->position(), {3, 0, 30});
  EXPECT_EQ(log.Count(engine::ELogLevel::Info, "鸟掉落位置范围找不到, 猎场=2, UID=9"), 1u);
}

TEST_F(BodyTaskTest, APickUpEndsASlideOrADropWithoutAMark) {
  Range({0, 0, 0}, {10, 0, 0}, {0, 0, 8});
  auto* carrier = engine::GameObject::Create("carrier");
  carrier->transform()->SetPosition({50, 1, 50});
  struct Row {
    const char* name;
    json task;
    int pickUpTick;  // the tick on which the carrier takes the body
    bool wantMark;
  };
  const std::vector<Row> rows = {
      {"mid-slide", Leaf("AnimalBodySlideOutAction", {{"bodySlideTimeMin", V(2)}, {"bodySlideTimeMax", V(2)}}), 3,
       false},
      {"mid-drop", Leaf("BodyDropToFloor", {{"dropTime", 1}, {"dropToY", V(0)}}), 3, false},
      {"the drop's last tick lands all the same", Leaf("BodyDropToFloor", {{"dropTime", 1}, {"dropToY", V(0)}}), 8,
       true},
  };
  int uid = 20;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    calls.clear();
    auto rec = Corpse(++uid, {5, 4, 4});
    Run(row.task, rec);
    // Run made tick 1, so this loop stops one tick short of the pick-up; the step after the flag
    // is set is the pick-up tick itself.
    for (int tick = 2; tick < row.pickUpTick; ++tick) stepper.Step();
    ASSERT_EQ(Outcome(), "running");
    // The body keeps its world position when it changes parent, so the later check at (50, 1, 50)
    // shows that the leaf moved it onto the carrier.
    Body(rec)->SetParent(carrier->transform(), true);
    rec->SetTag<bool>(K::BodyPickUp, true);
    stepper.Step();
    EXPECT_EQ(Outcome(), "ok");
    EXPECT_EQ(Mark(rec) != nullptr, row.wantMark);
    EXPECT_EQ(calls.size(), row.wantMark ? 1u : 0u);
    if (!row.wantMark) ExpectNear(Body(rec)->position(), {50, 1, 50}, "on the carrier");
    // The shadow goes with the landing: a body picked up on its way keeps it.
    EXPECT_EQ(ShadowShown(rec), !row.wantMark);
  }
}

TEST_F(BodyTaskTest, ASlideDrawsDistanceThenTimeAndEasesOutOnHuntTime) {
  HuntSim::HuntTuning::SetHuntGroundSpeedMul(2);
  testsupport::ScriptedRandom random;
  // Queued in the order of the draws, distance before time; the two ranges overlap, so a swap
  // would go unnoticed without the check below.
  random.QueueFloat(4);  // distance
  random.QueueFloat(2);  // seconds of hunt time
  auto rec = Corpse(5, {1, 0, 1});
  Run(Leaf("AnimalBodySlideOutAction"), rec);
  EXPECT_THAT(random.Draws(), ::testing::ElementsAre("Range(3,7)", "Range(0.5,2)"));
  // Tick 1 at 2x: 0.25 of 2 s, so t = 1 − 0.875³.
  const float t1 = 1 - 0.875f * 0.875f * 0.875f;
  // 0.875³ is about 0.67, so t1 is about 0.33 and the first tick already covers 1.32 of the 4
  // units, the fast start of an ease-out.
  ExpectNear(Body(rec)->position(), {1 + 4 * t1, 0, 1}, "tick 1");
  EXPECT_EQ(TicksToEnd(), 8) << "2 s of hunt time are 1 s of frames";
  ExpectNear(Body(rec)->position(), {5, 0, 1}, "forward by the distance");
  ASSERT_NE(Mark(rec), nullptr);
  // The multiplier is not part of the fixture, so it has to go back to 1 or later tests would run
  // at double speed.
  HuntSim::HuntTuning::SetHuntGroundSpeedMul(1);

  // A drop keeps to frame time at 2x: 2 s are 16 ticks.
  HuntSim::HuntTuning::SetHuntGroundSpeedMul(2);
  Range({0, 0, 0}, {10, 0, 0}, {0, 0, 8});
  Run(Leaf("BodyDropToFloor", {{"dropTime", 2}, {"dropToY", V(0)}}), Corpse(6, {2, 3, 2}));
  // At hunt speed the drop would need just 8 ticks.
  EXPECT_EQ(TicksToEnd(), 16);
  HuntSim::HuntTuning::SetHuntGroundSpeedMul(1);
}

TEST_F(BodyTaskTest, TheWaitReturnsTheMarkOnPickUp) {
  auto rec = Corpse(4, {0, 0, 0});
  // Both leaves run in one sequence: the drop lands and lays its mark on the first tick, and the
  // wait then holds the tree.
  Run({Leaf("BodyDropToFloor", {{"dropTime", 0}, {"dropToY", V(0)}}), Leaf("WaitBodyPickUp")}, rec);
  stepper.StepFrames(3);
  EXPECT_EQ(Outcome(), "running");
  rec->SetTag<bool>(K::BodyPickUp, true);
  stepper.Step();
  EXPECT_EQ(Outcome(), "ok");
  EXPECT_THAT(calls, ::testing::ElementsAre("get props/blood01", "recycle props/blood01 BloodObj_AnimalUid4"));
  EXPECT_EQ(Mark(rec), nullptr);
  // No mark to return: nothing handed back.
  calls.clear();
  // The pick-up flag is still set, so the wait ends at once, and with the mark's tag already
  // cleared it makes no pool call.
  Run(Leaf("WaitBodyPickUp"), rec);
  EXPECT_EQ(Outcome(), "ok");
  EXPECT_THAT(calls, ::testing::IsEmpty());
}

TEST_F(BodyTaskTest, AnEmptyBloodPoolLaysNoMarkButHidesTheShadow) {
  // Replaces the fixture's hook with one that has nothing to give. Landing must go on without a
  // mark: it warns once, hides the shadow and still succeeds.
  TSBridge::GetBloodObj = [](std::string) { return ObjRef(); };
  auto rec = Corpse(3, {0, 2, 0});
  Run(Leaf("BodyDropToFloor", {{"dropTime", 0}, {"dropToY", V(0)}}), rec);
  EXPECT_EQ(Outcome(), "ok");
  EXPECT_EQ(Mark(rec), nullptr);
  EXPECT_FALSE(ShadowShown(rec));
  EXPECT_EQ(Warnings("BloodMark: GetBloodObj gave nothing for props/blood01, UID=3"), 1u);
}

}  // namespace
}  // namespace v2animal
