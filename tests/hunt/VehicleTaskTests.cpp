/*
 * Checks the vehicle and helicopter tasks of the behaviour trees against movers, animators and
 * timelines that the tests build themselves. A typical test sets the rank, makes the path or
 * flight, starts a tree with Begin, puts the vehicle into the tree's variable and then steps
 * frames. The tree ticks before the car's mover and before the timelines, so what they do in a
 * frame is seen by the task one frame later. The rank delegate is static and outlives a test,
 * which is why the fixture clears it at both ends.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HunterVehicleFixture.h"
#include "bridge/TSBridge.h"
#include "hunt/VehicleTasks.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/animation/PlayableDirector.h"
#include "platform/engine/animation/TimelineAsset.h"
#include "platform/bt/StandardTasks.h"
#include "platform/packages/SplineMove.h"
#include "platform/packages/WaypointPath.h"
#include "sim/HelicopterTimeLineController.h"

namespace huntvehicle {
namespace {

using engine::GameObject;
using engine::Vector3;
using HuntGame::TSBridge;
using HuntSim::HelicopterTimeLineController;
using ::testing::ElementsAre;

// Builds the world around VehicleMoveAction: a rank answer, a named waypoint path and a car whose
// mover and animator the test can inspect. HelicopterTaskTest derives from it for the sake of
// Rank.
class VehicleTaskTest : public HunterVehicleTest {
 protected:
  // Starting from an unset delegate also lets a test that never calls Rank see the default answer.
  VehicleTaskTest() { TSBridge::HuntGroundRank = nullptr; }
  // The lambda set by Rank captures this, so leaving it in the static would let later code call
  // into a destroyed fixture.
  ~VehicleTaskTest() override { TSBridge::HuntGroundRank = nullptr; }

  // Gives the same rank for whatever ground is asked and records the question, so a test can check
  // both the answer's effect and the argument.
  void Rank(int rank) {
    TSBridge::HuntGroundRank = script::Delegate<int(int)>([this, rank](int ground) {
      askedGrounds.push_back(ground);
      return rank;
    });
  }
  // Waypoints every 3 m along x.
  pkg::WaypointPath* Path(const std::string& name, int waypoints) {
    // The object stays inactive until its waypoints and the path component are in place, so
    // nothing that happens on activation meets a half-built path. With three waypoints they stand
    // at x = 0, 3 and 6, and the last has index 2, the one whose event the tests watch.
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    for (int i = 0; i < waypoints; ++i) {
      GameObject* w = GameObject::Create("W" + std::to_string(i));
      w->transform()->SetParent(go->transform(), false);
      w->transform()->SetPosition({3.0f * static_cast<float>(i), 0, 0});
    }
    auto* path = go->AddComponent<pkg::WaypointPath>();
    go->SetActive(true);
    return path;
  }
  // Points mover and anim at the newest car, so after a second call the helpers below speak about
  // that one only.
  GameObject* Car() {
    GameObject* go = GameObject::Create("Car");
    mover = go->AddComponent<pkg::SplineMove>();
    anim = go->AddComponent<engine::Animator>();
    return go;
  }
  // The vehicle is bound to the variable Car, which a test fills after Begin and before the first
  // step. Entries in extra replace defaults of the same name, because update overwrites existing
  // keys.
  json Drive(json extra = json::object()) {
    json fields = {{"vehicle", Var("Car")}, {"pathName", "DemoCarPath"}, {"speed", Val(6)}, {"RunAnimationName", "Run"}};
    fields.update(extra);
    return {{"type", "VehicleMoveAction"}, {"fields", fields}};
  }
  // Turns the recorded hashes back into names. A play of another state, on another layer or from
  // another start time is left out, so it shows up as a missing entry in the comparison.
  std::vector<std::string> Plays() const {
    std::vector<std::string> out;
    for (const auto& p : anim->plays())
      for (const char* n : {"Run", "Idle"})
        if (p.hash == engine::Animator::StringToHash(n) && p.layer == 0 && p.normalizedTime == 0) out.push_back(n);
    return out;
  }
  // Uses at(), so asking for a waypoint that has no event throws. The tests call it after the
  // first step, when the task has put the car on its path.
  std::size_t Listeners(int waypoint) const { return mover->events.at(static_cast<std::size_t>(waypoint)).ListenerCount(); }

  // Not owned here: both pointers are null until Car runs and belong to the car object.
  pkg::SplineMove* mover = nullptr;
  engine::Animator* anim = nullptr;
  // Grounds passed to the rank delegate, in the order of the calls.
  std::vector<int> askedGrounds;
};

// Rank 3 must lead to DemoCarPath3 and rank 10 to DemoCarPath10, so the number is appended whole
// and not as a single character. The 2 given to Begin is the ground that the task must ask about.
TEST_F(VehicleTaskTest, TheRankPicksThePathByItsDecimalDigits) {
  for (int rank : {3, 10}) {
    SCOPED_TRACE(rank);
    Rank(rank);
    pkg::WaypointPath* path = Path("DemoCarPath" + std::to_string(rank), 3);
    Begin(Drive(), {VarDecl("Car", "SceneObject")}, nullptr, 2);
    Set("Car", engine::Ref<GameObject>(Car()));
    stepper.Step();
    EXPECT_EQ(mover->pathContainer.Get(), path);
    EXPECT_FLOAT_EQ(mover->speed, 6.0f);
    EXPECT_THAT(askedGrounds, ::testing::Each(2));
    // Tree and path go before the next round, so the second rank cannot be served by what the
    // first one left behind.
    engine::DestroyImmediate(holder);
    engine::DestroyImmediate(path->gameObject());
    askedGrounds.clear();
  }
}

// Idle is played by the waypoint event itself, while the task's success waits for its next tick.
// That is why Plays already shows Idle while the task still runs.
TEST_F(VehicleTaskTest, RunsThenIdlesAndSucceedsTheFrameAfterTheLastWaypointWhenTheMoverUpdatesLater) {
  Rank(2);
  Path("DemoCarPath2", 3);
  auto* task = Begin(Drive(), {VarDecl("Car", "SceneObject")});
  // Made after the tree: the mover updates after the tree in each frame.
  Set("Car", engine::Ref<GameObject>(Car()));
  // Minus one means that the event has not been raised yet, as frame counts are not negative.
  std::int64_t eventFrame = -1;
  stepper.Step();
  // Added after the first step, in which the task registered its own listener, hence the two
  // listeners expected below.
  mover->events.at(2).AddListener([&] { eventFrame = engine::Time::frameCount(); });
  EXPECT_THAT(Plays(), ElementsAre("Run"));
  EXPECT_EQ(Listeners(2), 2u);
  ASSERT_TRUE(stepper.StepUntil([&] { return eventFrame >= 0; }));
  EXPECT_THAT(Plays(), ElementsAre("Run", "Idle"));
  EXPECT_TRUE(task->IsRunning()) << "the tree ticked before the event";
  stepper.Step();
  EXPECT_EQ(StatusText(task), "Success");
  EXPECT_EQ(Listeners(2), 1u) << "only the test's own is left";
}

// The end flag survives from one drive to the next within a run of the behaviour. The second start
// therefore plays Run and sets the car moving, but the task finds the flag already set and
// succeeds without leaving a listener behind.
TEST_F(VehicleTaskTest, ASecondDriveInTheSameBehaviourSucceedsAtOnceWhileTheCarDrivesAgain) {
  Rank(2);
  Path("DemoCarPath2", 3);
  Begin({{"type", "Repeater"}, {"fields", {{"Times", 2}}}, {"children", {Drive()}}}, {VarDecl("Car", "SceneObject")});
  auto* task = Find<HuntSim::VehicleMoveAction>();
  Set("Car", engine::Ref<GameObject>(Car()));
  ASSERT_TRUE(stepper.StepUntil([&] { return task->moveEnd; }));
  // The extra frames leave room for the first drive's success, which comes a tick after the flag,
  // and for the repeat.
  stepper.StepFrames(2);
  // The repeat started the car on its path again and answered at once.
  EXPECT_EQ(StatusText(task), "Success");
  EXPECT_EQ(StatusText(Find<bt::Repeater>()), "Success");
  EXPECT_THAT(Plays(), ElementsAre("Run", "Idle", "Run"));
  EXPECT_TRUE(mover->IsMoving());
  EXPECT_EQ(Listeners(2), 0u);
  // The behaviour's end clears the flag.
  Tree()->StopRun();
  EXPECT_FALSE(task->moveEnd);
}

// Restart must take the listener off at once, before another tick, and the new run then adds
// exactly one of its own. The copied event stands for a call that arrives late from the earlier
// run.
TEST_F(VehicleTaskTest, AnEarlyEndRemovesTheListenerAndAStaleOneChangesNothing) {
  Rank(2);
  Path("DemoCarPath2", 3);
  auto* task = BeginAs<HuntSim::VehicleMoveAction>(Drive(), {VarDecl("Car", "SceneObject")});
  Set("Car", engine::Ref<GameObject>(Car()));
  stepper.Step();
  ASSERT_EQ(Listeners(2), 1u);
  // A copy of the listener, as a pooled tree's old run would leave it.
  engine::Event<> copy = mover->events[2];
  Restart();
  EXPECT_EQ(Listeners(2), 0u);
  stepper.Step();
  EXPECT_EQ(Listeners(2), 1u);
  // Raised while the new run is under way, so accepting it would end a drive that has only just
  // begun.
  copy.Invoke();
  EXPECT_FALSE(task->moveEnd) << "the old run's listener belongs to another start";
  stepper.StepFrames(2);
  EXPECT_TRUE(task->IsRunning());
}

// Either gap must make the task fail on its first tick with a single error. The cars here have no
// Animator, and that must not add a second message.
TEST_F(VehicleTaskTest, MissingPathOrMoverFails) {
  struct Row {
    const char* name;
    bool path;
    bool mover;
    std::string error;
  };
  const std::vector<Row> rows = {
      {"no path", false, true, "VehicleMoveAction: path DemoCarPath2 missing on Car (SceneObject)"},
      {"no mover", true, false, "VehicleMoveAction: SplineMove missing on Car (SceneObject)"},
  };
  Rank(2);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    pkg::WaypointPath* path = row.path ? Path("DemoCarPath2", 3) : nullptr;
    auto* task = Begin(Drive(), {VarDecl("Car", "SceneObject")});
    GameObject* car = GameObject::Create("Car");
    if (row.mover) car->AddComponent<pkg::SplineMove>();
    Set("Car", engine::Ref<GameObject>(car));
    // Drops whatever building the scene has logged, so the count below covers the task's tick
    // alone.
    log.Clear();
    stepper.Step();
    EXPECT_EQ(StatusText(task), "Failure");
    ASSERT_EQ(Texts(engine::ELogLevel::Error).size(), 1u);
    // The expected text is cut just after " on ", so the comparison covers the task, the missing
    // thing and its name but not the object named behind it.
    EXPECT_THAT(Texts(engine::ELogLevel::Error)[0], ::testing::StartsWith(row.error.substr(0, row.error.find(" on ") + 4)));
    engine::DestroyImmediate(holder);
    // The path is removed along with the tree so that it cannot be found by name in another row.
    if (path != nullptr) engine::DestroyImmediate(path->gameObject());
  }
}

// With no delegate the rank falls back to 0, so the path looked up is DemoCarPath0. Finding it
// proves that the default went through the same naming as a real rank.
TEST_F(VehicleTaskTest, AnUnsetRankReadsZeroWithOneLog) {
  Path("DemoCarPath0", 2);
  Begin(Drive(), {VarDecl("Car", "SceneObject")});
  Set("Car", engine::Ref<GameObject>(Car()));
  stepper.Step();
  EXPECT_NE(mover->pathContainer.Get(), nullptr);
  EXPECT_EQ(log.Count(engine::ELogLevel::Error, "TSBridge.HuntGroundRank is not set, using the default"), 1u);
}

// ---------------------------------------------------------------------------------------------

std::shared_ptr<engine::TimelineAsset> Flight(float seconds) {
  // The text is assembled around the length, so 3 becomes "duration": 3.000000. Without tracks the
  // asset does nothing but last that long.
  auto parsed = engine::TimelineAsset::Parse(
      R"({"format": "hunt-timeline/1", "duration": )" + std::to_string(seconds) + R"(, "tracks": []})", "Flight.playable");
  EXPECT_TRUE(parsed.errors.empty());
  return parsed.asset;
}

// Adds a timeline-driven helicopter. The object handed to the task is the craft, while the
// controller sits one level up, so the task has to look towards the parents to find it.
class HelicopterTaskTest : public VehicleTaskTest {
 protected:
  // Three flights of 1, 2 and 3 s; the controller on the craft's parent, as in the scenes.
  GameObject* Helicopter(int flights = 3) {
    GameObject* root = GameObject::Create("HelicopterRoot");
    // Kept inactive until the flights are listed and the craft is attached. With playOnAwake off
    // as well, no timeline starts before a task or test asks for it.
    root->SetActive(false);
    root->AddComponent<engine::PlayableDirector>()->playOnAwake = false;
    controller = root->AddComponent<HelicopterTimeLineController>();
    // The flight at index i lasts i + 1 seconds, so the duration alone tells which one was chosen.
    for (int i = 0; i < flights; ++i) controller->playableAssets.push_back(Flight(static_cast<float>(i + 1)));
    GameObject* craft = GameObject::Create("Craft");
    craft->transform()->SetParent(root->transform(), false);
    root->SetActive(true);
    return craft;
  }
  // Set by Helicopter to the newest controller and owned by its root object.
  HelicopterTimeLineController* controller = nullptr;
};

// Ranks count from one and the flights from zero: rank 3 selects index 2, hence the proxy name "2"
// and a duration of 3 s.
TEST_F(HelicopterTaskTest, FliesItsRankTimelineToTheEndAndLetsGoOfOnComplete) {
  Rank(3);
  auto* task = Begin({{"type", "HelicopterMoveAction"}, {"fields", {{"vehicle", Var("Heli")}}}},
                     {VarDecl("Heli", "SceneObject")});
  Set("Heli", engine::Ref<GameObject>(Helicopter()));
  stepper.Step();
  ASSERT_NE(controller->proxy(), nullptr);
  EXPECT_EQ(controller->proxy()->Name, "2");
  EXPECT_FLOAT_EQ(controller->Duration(), 3.0f);
  EXPECT_TRUE(static_cast<bool>(controller->OnComplete));
  // At 0.125 s a frame the 3 s flight takes 24 frames, so a limit of 40 leaves slack without
  // hiding a task that never ends.
  ASSERT_TRUE(stepper.StepUntil([&] { return !task->IsRunning(); }, 40));
  EXPECT_EQ(StatusText(task), "Success");
  EXPECT_FALSE(static_cast<bool>(controller->OnComplete));
}

// The callback is copied before the restart, because ending the run empties the controller's
// field. Calling the copy in the next run must not mark that run's flight as finished, and its 1 s
// flight is far from over after two frames.
TEST_F(HelicopterTaskTest, AnEarlyEndClearsOnCompleteAndAnOldCallbackChangesNothing) {
  Rank(1);
  auto* task = Begin({{"type", "HelicopterMoveAction"}, {"fields", {{"vehicle", Var("Heli")}}}},
                     {VarDecl("Heli", "SceneObject")});
  Set("Heli", engine::Ref<GameObject>(Helicopter()));
  stepper.Step();
  auto old = controller->OnComplete;
  Restart();
  EXPECT_FALSE(static_cast<bool>(controller->OnComplete));
  stepper.Step();
  old();
  stepper.Step();
  EXPECT_TRUE(task->IsRunning());
}

// The task is given no threshold, so its default decides. The rows place it between the two
// remaining times: 2.5 s is still too early and 1.875 s is near enough. A controller without a
// timeline counts as near.
TEST_F(HelicopterTaskTest, LandingIsNearWhenLessThanTheThresholdRemains) {
  struct Row {
    const char* name;
    int flights;
    float played;  // seconds of a 4 s flight
    const char* answer;
  };
  const std::vector<Row> rows = {
      // The tree ticks before the timelines step: it sees 0.125 s more left than the frame ends with.
      {"2.5 left at the tick", 1, 1.625f, "Failure"},
      {"1.875 left at the tick", 1, 2.25f, "Success"},
      {"no timeline", 0, 0, "Success"},
  };
  Rank(1);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    GameObject* craft = Helicopter(0);
    if (row.flights > 0) {
      controller->playableAssets.push_back(Flight(4));
      controller->Initialize(0);
      controller->Play();
      // One frame fewer than the time asked for, since the checking step below plays the last one.
      // For 1.625 s that is 13 - 1 = 12 frames, or 1.5 s, so the tick sees 4 - 1.5 = 2.5 s left
      // and the frame ends with 2.375 s.
      stepper.StepFrames(static_cast<int>(row.played / 0.125f) - 1);
    }
    auto* task = Begin({{"type", "CheckHelicopterLanding"}, {"fields", {{"vehicle", Var("Heli")}}}},
                       {VarDecl("Heli", "SceneObject")});
    Set("Heli", engine::Ref<GameObject>(craft));
    stepper.Step();
    if (row.flights > 0) {
      EXPECT_FLOAT_EQ(controller->Remain(), 4 - row.played);
    }
    EXPECT_EQ(StatusText(task), row.answer);
    engine::DestroyImmediate(holder);
  }
}

// Ground 2 fills {0} with 3, one more than the number given to Begin, so the node is
// HuntGround3/Heli. The plane is found by its tag two levels below that node, and the position
// reported is its own, not the node's.
TEST_F(HelicopterTaskTest, FindTasksFormatTheGroundNumberAndMissesLeaveNothing) {
  GameObject* scene = GameObject::Create("HuntGround3");
  GameObject* heli = GameObject::Create("Heli");
  heli->transform()->SetParent(scene->transform(), false);
  GameObject* inner = GameObject::Create("Body");
  inner->transform()->SetParent(heli->transform(), false);
  GameObject* tagged = GameObject::Create("Plane");
  tagged->SetTag("PlaneObj");
  tagged->transform()->SetParent(inner->transform(), false);
  tagged->transform()->SetPosition({4, 5, 6});
  GameObject* board = GameObject::Create("Board");
  board->transform()->SetParent(scene->transform(), false);
  board->transform()->SetPosition({1, 0, 2});
  GameObject* seat = GameObject::Create("Seat");
  seat->transform()->SetParent(tagged->transform(), false);

  auto* find = Begin({{"type", "FindHelicopterObjectAction"},
                      {"fields", {{"TargetNode", Val("HuntGround{0}/Heli")}, {"Target", Var("T")}, {"TargetPos", Var("P")}}}},
                     {VarDecl("T", "SceneObject"), VarDecl("P", "Vector3")}, nullptr, 2);
  stepper.Step();
  EXPECT_EQ(StatusText(find), "Success");
  EXPECT_EQ(Get<engine::Ref<GameObject>>("T").Get(), tagged);
  EXPECT_EQ(Get<Vector3>("P"), Vector3(4, 5, 6));

  // The first path names no object at all; the second names one that exists but has nothing tagged
  // below it.
  for (const char* node : {"HuntGround9/Heli", "HuntGround{0}/Board"}) {
    SCOPED_TRACE(node);
    log.Clear();
    auto* miss = Begin({{"type", "FindHelicopterObjectAction"},
                        {"fields", {{"TargetNode", Val(node)}, {"Target", Var("T")}}}},
                       {VarDecl("T", "SceneObject")}, nullptr, 2);
    // Filled with a valid object beforehand, so the null read afterwards proves that the task
    // clears its output on a miss. It still succeeds and leaves one warning.
    Set("T", engine::Ref<GameObject>(seat));
    stepper.Step();
    EXPECT_EQ(StatusText(miss), "Success");
    EXPECT_EQ(Get<engine::Ref<GameObject>>("T").Get(), nullptr);
    EXPECT_EQ(Texts(engine::ELogLevel::Warning).size(), 1u);
  }

  auto* onBoard = Begin({{"type", "FindHelicopterOnBoardPosAction"},
                         {"fields", {{"TargetNode", Val("HuntGround{0}/Board")}, {"TargetPos", Var("P")}}}},
                        {VarDecl("P", "Vector3")}, nullptr, 2);
  stepper.Step();
  EXPECT_EQ(StatusText(onBoard), "Success");
  EXPECT_EQ(Get<Vector3>("P"), Vector3(1, 0, 2));

  // Here sitPath is looked up from the plane held in the variable, not from the scene, and the
  // result is the seat's Transform.
  auto* sit = Begin({{"type", "FindHelicopterSitPosAction"},
                     {"fields", {{"plane", Var("Plane")}, {"sitPath", "Seat"}, {"sit", Var("S")}}}},
                    {VarDecl("Plane", "SceneObject"), VarDecl("S", "Transform")});
  Set("Plane", engine::Ref<GameObject>(tagged));
  stepper.Step();
  EXPECT_EQ(StatusText(sit), "Success");
  EXPECT_EQ(Get<engine::Ref<engine::Transform>>("S").Get(), seat->transform());
}

// The lists hold running state such as moveEnd beside the settings. IdleAnimationName, targetTag,
// TargetRotation and timeThreshold are set by no tree in these tests, so a renamed registration of
// them would show up only here.
TEST_F(VehicleTaskTest, EveryFieldIsRegistered) {
  ExpectFields("VehicleMoveAction",
               {"vehicle", "pathName", "speed", "RunAnimationName", "IdleAnimationName", "move", "animator", "moveEnd",
                "eventIndex"});
  ExpectFields("HelicopterMoveAction", {"vehicle", "controller", "rank", "isMoveEnd"});
  ExpectFields("FindHelicopterObjectAction", {"TargetNode", "Target", "targetTag", "TargetPos", "TargetRotation"});
  ExpectFields("FindHelicopterOnBoardPosAction", {"TargetNode", "TargetPos"});
  ExpectFields("FindHelicopterSitPosAction", {"plane", "sitPath", "sit"});
  ExpectFields("CheckHelicopterLanding", {"vehicle", "timeThreshold", "controller"});
}

}  // namespace
}  // namespace huntvehicle
