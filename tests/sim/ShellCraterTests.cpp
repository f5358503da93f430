/*
 * Steps simulated frames over a ShellCraterController and checks how it slides its shell child to
 * a target, shows and hides it around path moves, and treats unknown paths or an absent shell.
 * Crater() leaves the mover and the shell in spline and shellGo, and the completion handler counts
 * into completions; the tests step frames and then read these. A frame is 0.125 s, so step counts
 * stand for durations. Each test steps once after Crater() before it drives the controller.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/packages/SplineMove.h"
#include "platform/packages/WaypointPath.h"
#include "sim/ShellCraterController.h"
#include "support/SimFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using HuntSim::ShellCraterController;

class ShellCraterTest : public testsupport::SimTest {
 protected:
  // A crater with its path mover and, unless told otherwise, a shell child at rest.
  ShellCraterController* Crater(bool withShell = true) {
    GameObject* go = GameObject::Create("Crater");
    // The object stays inactive until mover, shell and handler are in place, so the controller
    // does not become active on a half-built hierarchy.
    go->SetActive(false);
    spline = go->AddComponent<pkg::SplineMove>();
    if (withShell) {
      shellGo = GameObject::Create("Shell");
      shellGo->transform()->SetParent(go->transform(), false);
    }
    auto* c = go->AddComponent<ShellCraterController>();
    c->OnMoveShellCompleteHandler = [this] { ++completions; };
    go->SetActive(true);
    return c;
  }
  // Waypoints become children in the order of points, and all exist before the path component is
  // added. The name is the key that Move() looks up.
  pkg::WaypointPath* Path(const std::string& name, std::vector<Vector3> points) {
    GameObject* go = GameObject::Create(name);
    for (std::size_t i = 0; i < points.size(); ++i) {
      GameObject* w = GameObject::Create("Waypoint " + std::to_string(i));
      w->transform()->SetParent(go->transform(), false);
      w->transform()->SetPosition(points[i]);
    }
    return go->AddComponent<pkg::WaypointPath>();
  }
  engine::Transform* Target(const Vector3& at) {
    GameObject* go = GameObject::Create("Target");
    go->transform()->SetPosition(at);
    return go->transform();
  }

  std::vector<std::string> Warnings() const {
    std::vector<std::string> out;
    for (const auto& e : log.Entries(engine::ELogLevel::Warning)) out.push_back(e.text);
    return out;
  }

  pkg::SplineMove* spline = nullptr;
  GameObject* shellGo = nullptr;
  int completions = 0;
};

TEST_F(ShellCraterTest, SlideIgnoresHeightThenReturnsAndReportsOnce) {
  ShellCraterController* c = Crater();
  c->transform()->SetPosition({0, 0, 0});
  shellGo->transform()->SetLocalPosition({0, 2, 0});
  stepper.Step();
  // 4 units/s at dt 0.125: half a unit a frame on the ground plane, the height kept.
  c->MoveShellTo(Target({2, -5, 0}), 4);
  std::vector<float> xs;
  for (int i = 0; i < 4; ++i) {
    stepper.Step();
    xs.push_back(c->ShellPos().x);
    EXPECT_FLOAT_EQ(c->ShellPos().y, 2.0f);
  }
  EXPECT_THAT(xs, ::testing::Pointwise(::testing::FloatEq(), std::vector<float>{0.5f, 1.0f, 1.5f, 2.0f}));
  // The shell stands at x = 2 after four steps, yet arrival is noticed one step later.
  EXPECT_TRUE(c->sliding());
  stepper.Step();  // within 0.1: the return starts
  EXPECT_FALSE(c->sliding());
  stepper.StepFrames(12);
  EXPECT_EQ(shellGo->transform()->localPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(completions, 1);
  // Further frames after the shell is home must not fire the handler again.
  stepper.StepFrames(4);
  EXPECT_EQ(completions, 1);

  // A target on the shell's ground spot but far above ends the slide at once.
  c->MoveShellTo(Target({0, 30, 0}), 4);
  stepper.Step();
  EXPECT_FALSE(c->sliding());
  stepper.StepFrames(2);
  EXPECT_EQ(completions, 2);
}

TEST_F(ShellCraterTest, ADestroyedTargetEndsTheSlideOnTheNextFrame) {
  ShellCraterController* c = Crater();
  stepper.Step();
  engine::Transform* target = Target({10, 0, 0});
  c->MoveShellTo(target, 4);
  stepper.Step();
  EXPECT_FLOAT_EQ(c->ShellPos().x, 0.5f);
  // At half a unit a frame the 10 units would take 20 steps, so an end on the very next one can
  // come from the destruction alone.
  engine::DestroyImmediate(target->gameObject());
  stepper.Step();
  EXPECT_FALSE(c->sliding());
  stepper.StepFrames(3);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(shellGo->transform()->localPosition(), Vector3(0, 0, 0));
}

TEST_F(ShellCraterTest, MoveShowsTheShellAfterATenthAndStopCancelsAPendingShow) {
  Path("ShellPath_1_1", {{0, 0, 0}, {10, 0, 0}});
  ShellCraterController* c = Crater();
  stepper.Step();
  c->Stop(false);
  EXPECT_FALSE(shellGo->activeSelf());
  EXPECT_FALSE(spline->IsMoving());

  c->Move("ShellPath_1_1", true);
  EXPECT_TRUE(spline->moveToPath);
  EXPECT_TRUE(spline->IsMoving());
  EXPECT_FALSE(shellGo->activeSelf());
  stepper.Step();
  EXPECT_TRUE(shellGo->activeSelf());  // 0.125 s covers the 0.1 s wait

  // Hidden right after a new Move: the pending show must not bring it back.
  c->Move("ShellPath_1_1", false);
  c->Stop(false);
  stepper.StepFrames(3);
  EXPECT_FALSE(shellGo->activeSelf());
  EXPECT_FALSE(spline->IsMoving());

  c->Pause();
  EXPECT_TRUE(spline->IsPaused());
  c->Resume();
  EXPECT_FALSE(spline->IsPaused());
}

TEST_F(ShellCraterTest, UnknownPathsAndAMissingShellAreLoggedAndIgnored) {
  ShellCraterController* c = Crater();
  stepper.Step();
  // The shell starts hidden so that a wrong show would be noticed, and the cleared log leaves
  // Move's warning as the single entry.
  c->Stop(false);
  log.Clear();
  c->Move("ShellPath_9_9", true);
  stepper.StepFrames(2);
  EXPECT_FALSE(shellGo->activeSelf());
  EXPECT_FALSE(spline->IsMoving());
  EXPECT_THAT(Warnings(),
              ::testing::ElementsAre("ShellCraterController: no waypoint path ShellPath_9_9"));

  log.Clear();
  Path("ShellPath_1_1", {{0, 0, 0}, {10, 0, 0}});
  // The path exists this time, so a warning can come from the absent shell but not from the
  // lookup. Three ignored calls together leave one warning and no completion.
  ShellCraterController* bare = Crater(false);
  stepper.Step();
  bare->Move("ShellPath_1_1", true);
  bare->MoveShellTo(Target({3, 0, 0}), 4);
  bare->Stop(true);
  stepper.StepFrames(2);
  EXPECT_FALSE(bare->sliding());
  EXPECT_THAT(Warnings(),
              ::testing::ElementsAre("ShellCraterController: Crater has no shell child; calls are ignored"));
  EXPECT_EQ(completions, 0);
}

}  // namespace
