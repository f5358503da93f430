/*
 * Checks waypoint paths and the mover that travels along them by building small scenes in code,
 * advancing time in steps of known length and comparing positions, raised events and log output
 * with values worked out by hand. A path reads its children when it wakes and is found by name in
 * a shared registry. The mover takes its route from the path in StartMove and then advances frame
 * by frame, raising one event per waypoint. The first fixture builds straight paths and movers.
 * The second extends it with a curved path whose sampled points depend on handles and detail
 * values.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/packages/BezierWaypointPath.h"
#include "platform/packages/PackageTypes.h"
#include "platform/packages/SplineMove.h"
#include "platform/packages/WaypointPath.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using pkg::BezierWaypointPath;
using pkg::SplineMove;
using pkg::WaypointPath;
using pkg::WaypointPaths;

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  // Compares each axis on its own and includes the limit. A NaN coordinate fails, because every
  // comparison with NaN is false. Positions that must be hit exactly are compared with == instead.
  if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not near (" << b.x << ", "
                                       << b.y << ", " << b.z << ")";
}

// The position is set after parenting, so it is relative to the parent. Children are appended in
// call order, and that order becomes the waypoint order.
Transform* Child(Transform* parent, const std::string& name, const Vector3& at) {
  Transform* t = GameObject::Create(name)->transform();
  t->SetParent(parent, false);
  t->SetLocalPosition(at);
  return t;
}

struct WaypointTest : ::testing::Test {
  // GoogleTest constructs a new fixture for each test, so the stepper exists before a test creates
  // its first object.
  testsupport::FrameStepper stepper;

  // A straight path along x through the points, its waypoints made before the path wakes.
  WaypointPath* Path(const std::string& name, const std::vector<Vector3>& points) {
    GameObject* go = GameObject::Create(name);
    // The object stays inactive until its children and the component are in place. Activating it
    // wakes the path, which then finds the full set of waypoints and registers under the object's
    // name.
    go->SetActive(false);
    for (std::size_t i = 0; i < points.size(); ++i) Child(go->transform(), "Waypoint " + std::to_string(i), points[i]);
    auto* path = go->AddComponent<WaypointPath>();
    go->SetActive(true);
    return path;
  }

  // Returns a mover that has already started, with one listener per event. The listeners keep the
  // heard pointer, so the caller's vector must live as long as frames are stepped.
  SplineMove* Mover(WaypointPath* path, float speed, std::vector<std::string>* heard) {
    auto* mover = GameObject::Create("vehicle")->AddComponent<SplineMove>();
    mover->pathContainer = path;
    mover->speed = speed;
    mover->StartMove();
    // This loop has to follow StartMove, which fills the empty event list; before that there would
    // be nothing to loop over. No event is lost, since waypoint 0 is raised in the first frame and
    // not inside StartMove.
    for (std::size_t i = 0; i < mover->events.size(); ++i)
      mover->events[i].AddListener([heard, i] { heard->push_back("wp" + std::to_string(i)); });
    return mover;
  }
};

TEST_F(WaypointTest, TheChildrenAreTheWaypointsInOrderAndRebuildFollowsChanges) {
  WaypointPath* path = Path("road", {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}});
  ASSERT_EQ(path->waypointCount(), 3);
  EXPECT_EQ(path->GetWaypoint(2)->gameObject()->name, "Waypoint 2");
  // An index equal to the count is out of range and gives null.
  EXPECT_EQ(path->GetWaypoint(3), nullptr);
  // Reordering the children does not touch the list the path already holds. After Rebuild the
  // order is 2, 0, 1.
  path->GetWaypoint(2)->SetAsFirstSibling();
  EXPECT_EQ(path->GetWaypoint(0)->gameObject()->name, "Waypoint 0") << "kept until Rebuild";
  path->Rebuild();
  EXPECT_EQ(path->GetWaypoint(0)->gameObject()->name, "Waypoint 2");
}

TEST_F(WaypointTest, PathsRegisterByNameAndADuplicateKeepsTheFirst) {
  testsupport::LogCapture log;
  WaypointPath* first = Path("Path_A", {{0, 0, 0}});
  EXPECT_EQ(WaypointPaths::Get("Path_A"), first);
  EXPECT_EQ(WaypointPaths::Get("Path_B"), nullptr);
  WaypointPath* second = Path("Path_A", {{1, 0, 0}});
  EXPECT_EQ(WaypointPaths::Get("Path_A"), first);
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning,
                           "WaypointPaths: a path named \"Path_A\" is already registered; the first is kept"));
  // Removal has to check which path owns the name. Erasing by name alone would drop the first path
  // when the refused one is destroyed.
  engine::DestroyImmediate(second->gameObject());
  EXPECT_EQ(WaypointPaths::Get("Path_A"), first) << "the refused one removes nothing";
  engine::DestroyImmediate(first->gameObject());
  EXPECT_EQ(WaypointPaths::Get("Path_A"), nullptr);
  // Once the owner is gone the name is free again, so a later path can take it.
  WaypointPath* third = Path("Path_A", {{2, 0, 0}});
  EXPECT_EQ(WaypointPaths::Get("Path_A"), third);
}

TEST_F(WaypointTest, EventsFireInPathOrderAtAKnownSpeedSeveralInOneFrame) {
  std::vector<std::string> heard;
  WaypointPath* path = Path("road", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {10, 0, 0}});
  SplineMove* mover = Mover(path, 4, &heard);
  EXPECT_EQ(mover->events.size(), 5u) << "an empty list gets one event per waypoint";
  // StartMove itself does the placing, as no frame has been stepped yet.
  EXPECT_EQ(mover->transform()->position(), Vector3(0, 0, 0)) << "placed on the start point";

  stepper.Step(0.125);  // 0.5 units: reaches waypoint 0 where it stands
  EXPECT_THAT(heard, ::testing::ElementsAre("wp0"));
  EXPECT_TRUE(Near(mover->transform()->position(), {0.5f, 0, 0}));
  stepper.Step(0.75);  // 3 more units: 1, 2 and 3 in one frame
  EXPECT_THAT(heard, ::testing::ElementsAre("wp0", "wp1", "wp2", "wp3"));
  EXPECT_EQ(mover->currentPoint, 3);
  EXPECT_TRUE(Near(mover->transform()->position(), {3.5f, 0, 0}));
  EXPECT_TRUE(mover->IsMoving());
  // Four frames of 0.5 s at speed 4 offer 8 units, but only 6.5 are left: x goes 5.5, 7.5, 9.5 and
  // then stops at exactly 10 without overshooting.
  stepper.StepFrames(4, 0.5);
  EXPECT_THAT(heard, ::testing::ElementsAre("wp0", "wp1", "wp2", "wp3", "wp4"));
  EXPECT_FALSE(mover->IsMoving()) << "it stops after the last";
  EXPECT_EQ(mover->transform()->position(), Vector3(10, 0, 0));
  // Frames after the end must not raise the last event again.
  stepper.StepFrames(2);
  EXPECT_EQ(heard.size(), 5u);
}

TEST_F(WaypointTest, AGivenEventListIsKept) {
  WaypointPath* path = Path("road", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  auto* mover = GameObject::Create("vehicle")->AddComponent<SplineMove>();
  // Two events for three waypoints. Since the list is not empty, StartMove leaves it alone, so a
  // listener added beforehand survives. Reaching waypoint 2 must not index past the end of the
  // list.
  mover->events.resize(2);
  int second = 0;
  mover->events[1].AddListener([&] { ++second; });
  mover->pathContainer = path;
  mover->speed = 100;
  mover->StartMove();
  EXPECT_EQ(mover->events.size(), 2u);
  // The whole path is 2 units long, so at speed 100 this single step has to last at least 0.02 s.
  stepper.Step();
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(mover->IsMoving()) << "the waypoint without an event is passed all the same";
}

TEST_F(WaypointTest, PauseHoldsUntilResumeOrItsTimeAndChangeSpeedTakesAtOnce) {
  std::vector<std::string> heard;
  WaypointPath* path = Path("road", {{0, 0, 0}, {100, 0, 0}});
  SplineMove* mover = Mover(path, 2, &heard);
  stepper.Step(0.5);
  EXPECT_TRUE(Near(mover->transform()->position(), {1, 0, 0}));

  // Without an argument the pause has no time limit: 5 s of frames leave the mover at x = 1. After
  // Resume it covers just the 1 unit of the next frame and does not catch up on the paused time.
  mover->Pause();
  EXPECT_TRUE(mover->IsPaused());
  EXPECT_FALSE(mover->IsMoving());
  stepper.StepFrames(10, 0.5);
  EXPECT_TRUE(Near(mover->transform()->position(), {1, 0, 0}));
  mover->Resume();
  stepper.Step(0.5);
  EXPECT_TRUE(Near(mover->transform()->position(), {2, 0, 0}));

  mover->Pause(1.0f);
  stepper.Step(0.5);
  EXPECT_TRUE(mover->IsPaused());
  // The frame that ends the pause does not move the mover, so x is still 2 here and travel goes on
  // in the next frame.
  stepper.Step(0.5);  // the pause runs out in this frame
  EXPECT_FALSE(mover->IsPaused());
  EXPECT_TRUE(Near(mover->transform()->position(), {2, 0, 0}));

  // 0.5 s at speed 8 adds 4 units, from 2 to 6. With the time scale at one half, the same step
  // adds only 2, from 6 to 8.
  mover->ChangeSpeed(8);
  stepper.Step(0.5);
  EXPECT_TRUE(Near(mover->transform()->position(), {6, 0, 0}));
  engine::Time::SetTimeScale(0.5f);
  stepper.Step(0.5);
  EXPECT_TRUE(Near(mover->transform()->position(), {8, 0, 0})) << "scaled time";

  mover->Stop();
  stepper.Step(0.5);
  EXPECT_TRUE(Near(mover->transform()->position(), {8, 0, 0}));
  EXPECT_FALSE(mover->IsMoving());
}

TEST_F(WaypointTest, MoveToPathTravelsStraightToTheStartPointFirst) {
  std::vector<std::string> heard;
  WaypointPath* path = Path("road", {{0, 0, 0}, {0, 0, 4}, {0, 0, 8}});
  auto* mover = GameObject::Create("vehicle")->AddComponent<SplineMove>();
  mover->transform()->SetPosition({3, 0, 4});
  mover->pathContainer = path;
  mover->speed = 2;
  mover->startPoint = 1;
  // With this set, StartMove leaves the mover where it stands, 3 units from waypoint 1, instead of
  // placing it on the start point.
  mover->moveToPath = true;
  mover->pathMode = pkg::EPathMode::ToPath;
  mover->StartMove();
  for (std::size_t i = 0; i < mover->events.size(); ++i)
    mover->events[i].AddListener([&heard, i] { heard.push_back("wp" + std::to_string(i)); });
  // The current point is the start point from the outset, before the mover has arrived there.
  EXPECT_EQ(mover->currentPoint, 1);

  stepper.Step(0.5);
  EXPECT_TRUE(Near(mover->transform()->position(), {2, 0, 4}));
  EXPECT_TRUE(Near(mover->transform()->forward(), {-1, 0, 0})) << "facing along the way";
  // 3 units of travel: 2 finish the approach to (0, 0, 4) and the remaining 1 continues along the
  // path to z = 5. Distance left over on arrival is not lost.
  stepper.Step(1.5);
  EXPECT_THAT(heard, ::testing::ElementsAre("wp1")) << "waypoint 0 lies before the start point";
  EXPECT_TRUE(Near(mover->transform()->position(), {0, 0, 5}));
  EXPECT_TRUE(Near(mover->transform()->forward(), {0, 0, 1}));
  stepper.StepFrames(2, 1.0);
  EXPECT_THAT(heard, ::testing::ElementsAre("wp1", "wp2"));
}

TEST_F(WaypointTest, AListenerMayStopOrRestartTheMoverMidFrame) {
  WaypointPath* path = Path("road", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  auto* mover = GameObject::Create("vehicle")->AddComponent<SplineMove>();
  mover->pathContainer = path;
  mover->speed = 100;
  mover->StartMove();
  std::vector<int> heard;
  for (int i = 0; i < 4; ++i) mover->events[static_cast<std::size_t>(i)].AddListener([&heard, i, mover] {
      heard.push_back(i);
      // Stopping from inside an event must end the frame's remaining travel at once. The step is
      // long enough to pass waypoint 1, yet waypoints 2 and 3 stay silent and the mover rests on
      // the waypoint whose event stopped it.
      if (i == 1) mover->Stop();
    });
  stepper.Step();
  EXPECT_THAT(heard, ::testing::ElementsAre(0, 1));
  EXPECT_TRUE(Near(mover->transform()->position(), {1, 0, 0}));
}

TEST_F(WaypointTest, StartingWithoutAPathLogsAndStaysStill) {
  testsupport::LogCapture log;
  auto* mover = GameObject::Create("vehicle")->AddComponent<SplineMove>();
  mover->StartMove();
  EXPECT_FALSE(mover->IsMoving());
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, "SplineMove on \"vehicle\" has no path to move on"));
  // Stepping a mover that never got a path must be harmless.
  stepper.Step();
}

TEST_F(WaypointTest, ATemplateSetsTheMoversFieldsAndItsPathRegistersWhenMade) {
  // The JSON names its components by type, so the package types are registered before the template
  // is parsed.
  pkg::RegisterPackageTypes();
  const auto loaded = engine::ObjectTemplate::FromJson(R"({"root": {"id": 1, "name": "Convoy", "children": [
      {"id": 2, "name": "Path_Convoy", "components": [{"type": "pkg.WaypointPath"}],
       "children": [{"name": "W0", "transform": {"position": [0, 0, 0]}},
                    {"name": "W1", "transform": {"position": [0, 0, 6]}}]},
      {"id": 3, "name": "Truck", "components": [{"type": "pkg.SplineMove", "fields": {"speed": 3, "startPoint": 1,
          "moveToPath": true, "pathMode": 1, "pathContainer": {"ref": 2, "type": "pkg.WaypointPath"}}}]}]}})",
                                                       "convoy.prefab");
  ASSERT_TRUE(loaded.ok()) << loaded.message;
  EXPECT_EQ(WaypointPaths::Get("Path_Convoy"), nullptr) << "the hidden original does not register";
  // The cast is unchecked and relies on the assertion above that loading succeeded.
  GameObject* convoy = engine::Instantiate(*std::static_pointer_cast<engine::ObjectTemplate>(loaded.asset));
  WaypointPath* path = WaypointPaths::Get("Path_Convoy");
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->waypointCount(), 2);
  auto* mover = convoy->transform()->Find("Truck")->gameObject()->GetComponent<SplineMove>();
  ASSERT_NE(mover, nullptr);
  // The reference in the JSON points to id 2 within the template. Instantiating has to redirect it
  // to the new object, or the truck would follow the template's own path.
  EXPECT_EQ(mover->pathContainer.Get(), path) << "the copy's reference follows onto the copied path";
  EXPECT_EQ(mover->speed, 3.0f);
  EXPECT_EQ(mover->startPoint, 1);
  EXPECT_TRUE(mover->moveToPath);
  EXPECT_EQ(mover->pathMode, pkg::EPathMode::ToPath);
}

// The corner layouts of a path built with one turn from (0,0,0) to (20,0,30), spacing 6 and smoothness 3:
// two corner waypoints A and B between start and end, A's "Right" and B's "Left" handles pulled out.
struct Layout {
  const char* name;
  // Each handle is an offset from its own waypoint. In the vertical layout A's right handle lies
  // at (0, 0, 27) and B's left handle at (3, 0, 30), both 3 units short of the corner at (0, 0,
  // 30).
  Vector3 a, b, aRight, bLeft;  // handles in local space
};
const Layout kVertical{"vertical", {0, 0, 24}, {6, 0, 30}, {0, 0, 3}, {-3, 0, 0}};
const Layout kHorizontal{"horizontal", {14, 0, 0}, {20, 0, 6}, {3, 0, 0}, {0, 0, -3}};

// Every test starts with the vertical layout already built. Calling Build again creates another
// object and points path at it.
struct BezierLayout : WaypointTest {
  BezierWaypointPath* path = nullptr;
  void Build(const Layout& layout) {
    GameObject* go = GameObject::Create(std::string("Path_") + layout.name);
    go->SetActive(false);
    const Vector3 at[] = {{0, 0, 0}, layout.a, layout.b, {20, 0, 30}};
    for (int i = 0; i < 4; ++i) {
      // Each waypoint gets both handles at zero offset, which makes its segments straight. Only
      // the two handles facing the corner are then pulled out.
      Transform* w = Child(go->transform(), "Waypoint " + std::to_string(i), at[i]);
      Child(w, "Left", {0, 0, 0});
      Child(w, "Right", {0, 0, 0});
    }
    go->transform()->GetChild(1)->Find("Right")->SetLocalPosition(layout.aRight);
    go->transform()->GetChild(2)->Find("Left")->SetLocalPosition(layout.bLeft);
    path = go->AddComponent<BezierWaypointPath>();
    path->detail = 2;
    // Four waypoints make three segments, so the first three values apply: 2, 4 and 2 steps.
    path->segmentDetail = {2, 4, 2, 2};
    path->customDetail = true;
    go->SetActive(true);
  }
  void SetUp() override { Build(kVertical); }
};

TEST_F(BezierLayout, CalculatePathSamplesEachSegmentWithItsDetail) {
  for (const Layout& layout : {kVertical, kHorizontal}) {
    SCOPED_TRACE(layout.name);
    Build(layout);
    path->CalculatePath();
    const std::vector<Vector3> points = path->Points();
    ASSERT_EQ(points.size(), 9u);  // 1 + 2 + 4 + 2
    // Each waypoint's index is the sum of the steps before it: 0, 0 + 2, 2 + 4, 6 + 2.
    EXPECT_THAT(path->WaypointPointIndices(), ::testing::ElementsAre(0, 2, 6, 8));
    EXPECT_TRUE(Near(points[1], layout.a * 0.5f)) << "handles on their waypoints: a straight run";
    EXPECT_TRUE(Near(points[2], layout.a));
    // The corner curve at t = 1/2: (P0 + 3 P1 + 3 P2 + P3) / 8.
    const Vector3 p1 = layout.a + layout.aRight, p2 = layout.b + layout.bLeft;
    // Point 4 is two of four steps into the segment that begins at point 2, hence t = 1/2. For the
    // vertical layout this gives (1.875, 0, 28.125).
    EXPECT_TRUE(Near(points[4], (layout.a + p1 * 3.0f + p2 * 3.0f + layout.b) / 8.0f));
    EXPECT_TRUE(Near(points[6], layout.b));
    EXPECT_TRUE(Near(points[7], (layout.b + Vector3(20, 0, 30)) * 0.5f));
    EXPECT_TRUE(Near(points[8], {20, 0, 30}));

    path->customDetail = false;  // every segment takes the default detail
    path->CalculatePath();
    // 1 + 2 + 2 + 2 points. The corner drops from 4 steps to the default 2, although its own value
    // is still stored.
    EXPECT_EQ(path->Points().size(), 7u);
    EXPECT_EQ(path->SegmentSteps(1), 2);
  }
}

TEST_F(BezierLayout, AMoverFollowsTheSampledCurveAndRaisesOneEventPerWaypoint) {
  std::vector<std::string> heard;
  path->CalculatePath();
  // The speed lets one step cover the whole curve. The nine sampled points shape the route, but
  // only the four waypoints raise events.
  SplineMove* mover = Mover(path, 1000, &heard);
  EXPECT_EQ(mover->events.size(), 4u);
  stepper.Step();
  EXPECT_THAT(heard, ::testing::ElementsAre("wp0", "wp1", "wp2", "wp3"));
  EXPECT_EQ(mover->transform()->position(), Vector3(20, 0, 30));
}

TEST_F(BezierLayout, DetailValuesBelowOneSampleOnceAndAddedWaypointsNeedCalculatePath) {
  // Both 0.5 and -3 are raised to one step, so a segment keeps at least its end point.
  path->segmentDetail = {0.5f, -3};
  path->CalculatePath();
  EXPECT_EQ(path->Points().size(), 1u + 1 + 1 + 2) << "the last segment has no value: the default detail";
  Child(path->transform(), "Waypoint 4", {20, 0, 40});
  // The new child is not counted until CalculatePath reads the children again.
  EXPECT_EQ(path->waypointCount(), 4);
  path->CalculatePath();
  EXPECT_EQ(path->waypointCount(), 5);
}

}  // namespace
