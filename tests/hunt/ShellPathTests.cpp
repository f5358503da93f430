/*
 * Runs the shell tasks against a crater object that carries a spline mover and a slide controller,
 * and checks the state they leave on those two. A path start picks a waypoint path by rank and
 * stores the crater in the tree's Shell variable; a diversion pauses that path, slides the shell
 * to the hunter's target and back, then resumes the path. The tree's gate delays the task by a
 * frame, so results show after a step. The rank comes from a static delegate, which the fixture
 * clears before and after each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HunterVehicleFixture.h"
#include "bridge/TSBridge.h"
#include "hunt/ShellPathTasks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/packages/SplineMove.h"
#include "platform/packages/WaypointPath.h"
#include "sim/AnimalActor.h"
#include "sim/HunterActor.h"
#include "sim/ShellCraterController.h"

namespace huntvehicle {
namespace {

using engine::GameObject;
using engine::Vector3;
using HuntGame::TSBridge;

class ShellPathTest : public HunterVehicleTest {
 protected:
  // Builds HuntGround1/Shells/Crater/Shell, the hierarchy the container path and node name in
  // Start() resolve to for record ground 0. The crater stays inactive until its shell, spline and
  // controller are attached, so activation finds the set complete.
  ShellPathTest() {
    TSBridge::HuntGroundRank = nullptr;
    GameObject* ground = GameObject::Create("HuntGround1");
    GameObject* box = GameObject::Create("Shells");
    box->transform()->SetParent(ground->transform(), false);
    crater = GameObject::Create("Crater");
    crater->SetActive(false);
    crater->transform()->SetParent(box->transform(), false);
    shell = GameObject::Create("Shell");
    shell->transform()->SetParent(crater->transform(), false);
    spline = crater->AddComponent<pkg::SplineMove>();
    controller = crater->AddComponent<HuntSim::ShellCraterController>();
    crater->SetActive(true);
    for (int rank = 1; rank <= 3; ++rank) Path("ShellPath_1_" + std::to_string(rank));
    auto* h = GameObject::Create("Hunter");
    hunter = h->AddComponent<HuntSim::HunterActor>();
  }
  ~ShellPathTest() override { TSBridge::HuntGroundRank = nullptr; }

  // Gives the path three waypoints at z 0, 10 and 20. The children come before the WaypointPath
  // component and the activation, so the path has its points when it wakes.
  void Path(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    for (int i = 0; i < 3; ++i) {
      GameObject* w = GameObject::Create("W");
      w->transform()->SetParent(go->transform(), false);
      w->transform()->SetPosition({0, 0, 10.0f * static_cast<float>(i)});
    }
    go->AddComponent<pkg::WaypointPath>();
    go->SetActive(true);
  }
  // Shell is an output here: it is left empty and the task fills it with the crater.
  bt::Task* Start() {
    auto* task = Begin({{"type", "StartShellPathAction"},
                        {"fields",
                         {{"containerPath", "HuntGround{0}/Shells"},
                          {"shellCraterNodeName", "Crater"},
                          {"shellCraterObject", Var("Shell")}}}},
                       {VarDecl("Shell", "SceneObject")});
    return task;
  }
  // Shell is an input here, so it is set while the gate still holds the task. Begin also replaces
  // holder and behavior, so after Start() and Divert() Tree() means the diversion's tree, while
  // the first tree lives on.
  bt::Task* Divert() {
    auto* task = Begin({{"type", "MoveShellToTargetAction"}, {"fields", {{"shellCraterObject", Var("Shell")}}}},
                       {VarDecl("Shell", "SceneObject")}, hunter);
    Set("Shell", engine::Ref<GameObject>(crater));
    return task;
  }
  HuntSim::AnimalActor* Animal(const Vector3& at) {
    GameObject* go = GameObject::Create("Deer");
    go->transform()->SetPosition(at);
    return go->AddComponent<HuntSim::AnimalActor>();
  }

  GameObject* crater = nullptr;
  GameObject* shell = nullptr;
  pkg::SplineMove* spline = nullptr;
  HuntSim::ShellCraterController* controller = nullptr;
  HuntSim::HunterActor* hunter = nullptr;
};

TEST_F(ShellPathTest, TheRankIsClampedToThePathCount) {
  struct Row {
    const char* name;
    bool set;
    int rank;
    std::string path;
  };
  // With three paths, rank 5 comes down to 3 and rank 0 goes up to 1. No delegate at all gives
  // path 1 too.
  const std::vector<Row> rows = {
      {"rank 5", true, 5, "ShellPath_1_3"}, {"rank 0", true, 0, "ShellPath_1_1"}, {"unset", false, 0, "ShellPath_1_1"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TSBridge::HuntGroundRank = nullptr;
    if (row.set) TSBridge::HuntGroundRank = script::Delegate<int(int)>([r = row.rank](int) { return r; });
    auto* task = Start();
    stepper.Step();
    EXPECT_EQ(StatusText(task), "Success");
    EXPECT_EQ(Get<engine::Ref<GameObject>>("Shell").Get(), crater);
    ASSERT_NE(spline->pathContainer.Get(), nullptr);
    EXPECT_EQ(spline->pathContainer.Get()->gameObject()->name, row.path);
    // Each row begins with one tree in the scene; the crater and its spline are shared by the
    // rows.
    engine::DestroyImmediate(holder);
  }
}

TEST_F(ShellPathTest, TheDiversionPausesSlidesReturnsAndResumesThePath) {
  TSBridge::HuntGroundRank = script::Delegate<int(int)>([](int) { return 1; });
  Start();
  stepper.StepFrames(3);
  ASSERT_TRUE(spline->IsMoving());
  // The target is placed relative to the shell's present position, because the path has already
  // moved the crater. The slide is therefore 4 m long wherever the spline has got to.
  hunter->SetTarget(Animal(shell->transform()->position() + Vector3(4, 0, 0)));
  auto* task = Divert();
  stepper.Step();
  EXPECT_TRUE(spline->IsPaused());
  EXPECT_TRUE(controller->sliding());
  // 16 m/s at 0.125 s: 2 m a frame, 4 m out.
  ASSERT_TRUE(stepper.StepUntil([&] { return !controller->sliding(); }, 10));
  // The slide flag drops at the target, before the way back, so the end of sliding alone does not
  // mean the task is done.
  EXPECT_TRUE(task->IsRunning()) << "the return is still ahead";
  ASSERT_TRUE(stepper.StepUntil([&] { return !task->IsRunning(); }, 20));
  EXPECT_EQ(StatusText(task), "Success");
  EXPECT_EQ(shell->transform()->localPosition(), Vector3(0, 0, 0));
  EXPECT_FALSE(spline->IsPaused());
  // The handler has to be gone after completion, or a later slide on the same controller would run
  // it again.
  EXPECT_FALSE(static_cast<bool>(controller->OnMoveShellCompleteHandler));
}

TEST_F(ShellPathTest, AGoneOrMissingTargetEndsTheSlideAndTheShellStillReturns) {
  for (bool destroyMidSlide : {true, false}) {
    SCOPED_TRACE(destroyMidSlide ? "destroyed mid-slide" : "no target");
    // At 2 m a frame the 20 m slide takes about ten frames, so after two frames the animal can be
    // destroyed with the shell still on its way.
    hunter->SetTarget(destroyMidSlide ? Animal({20, 0, 0}) : nullptr);
    auto* task = Divert();
    stepper.StepFrames(2);
    if (destroyMidSlide) {
      EXPECT_TRUE(controller->sliding());
      engine::DestroyImmediate(hunter->Target()->gameObject());
    }
    ASSERT_TRUE(stepper.StepUntil([&] { return !task->IsRunning(); }, 30));
    EXPECT_EQ(StatusText(task), "Success");
    EXPECT_EQ(shell->transform()->localPosition(), Vector3(0, 0, 0));
    engine::DestroyImmediate(holder);
  }
}

TEST_F(ShellPathTest, AnEndedRunsHandlerStillResumesThePathButEndsNoTask) {
  TSBridge::HuntGroundRank = script::Delegate<int(int)>([](int) { return 1; });
  Start();
  stepper.Step();
  hunter->SetTarget(Animal(shell->transform()->position() + Vector3(4, 0, 0)));
  auto* task = Divert();
  stepper.Step();
  // Stopping the run leaves the handler on the controller. It must still unpause the spline, which
  // nobody else would do, but must not touch the status of a task whose run is over.
  Tree()->StopRun();
  ASSERT_TRUE(static_cast<bool>(controller->OnMoveShellCompleteHandler));
  ASSERT_TRUE(stepper.StepUntil([&] { return !controller->OnMoveShellCompleteHandler; }, 30));
  EXPECT_FALSE(spline->IsPaused());
  EXPECT_FALSE(task->IsRunning());
}

TEST_F(ShellPathTest, StopHidesTheShell) {
  auto* task = Begin({{"type", "StopShellAction"}, {"fields", {{"shellCraterObject", Var("Shell")}}}},
                     {VarDecl("Shell", "SceneObject")});
  Set("Shell", engine::Ref<GameObject>(crater));
  stepper.Step();
  EXPECT_EQ(StatusText(task), "Success");
  EXPECT_FALSE(shell->activeSelf());
}

TEST_F(ShellPathTest, AMissingCraterFailsWithOneError) {
  // Destroying the crater takes its child shell along, while the Shells container stays and is
  // named in the error.
  engine::DestroyImmediate(crater);
  auto* task = Start();
  stepper.Step();
  EXPECT_EQ(StatusText(task), "Failure");
  EXPECT_THAT(Texts(engine::ELogLevel::Error),
              ::testing::Contains("StartShellPathAction: shell crater Crater missing on " +
                                  engine::Object::ToString(engine::GameObject::Find("HuntGround1/Shells"))));
}

// Trees address fields by these strings, so a renamed registration would break them; the check
// covers the names, not types or defaults.
TEST_F(ShellPathTest, EveryFieldIsRegistered) {
  ExpectFields("StartShellPathAction",
               {"containerPath", "shellCraterNodeName", "shellCraterObject", "moveToPath", "pathCount", "controller"});
  ExpectFields("MoveShellToTargetAction", {"shellCraterObject", "speed", "controller", "hunter", "target", "isComplete"});
  ExpectFields("StopShellAction", {"shellCraterObject", "controller"});
}

}  // namespace
}  // namespace huntvehicle
