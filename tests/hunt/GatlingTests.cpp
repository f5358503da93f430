/*
 * Runs the gatling aim and fire tasks in small behaviour trees on a plane built by the fixture,
 * and checks the angle limiter on its own. A test begins a task, assigns the plane and target to
 * the tree's variables, then steps frames so that the task can act on them. Results are read from
 * the gun's local rotation, the task status, the log or the animator's triggers and state. Tests
 * that begin one tree per row destroy its holder before the next row.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HunterVehicleFixture.h"
#include "hunt/GatlingTasks.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/animation/AnimatorController.h"
#include "sim/ShellCraterController.h"

namespace huntvehicle {
namespace {

using engine::GameObject;
using engine::Vector3;

// Two bands pass unchanged: the limit to either side of ahead, and the same width about 180. An
// angle in a gap between them goes to the front band's edge on its own side. With limit 65 the
// right-hand gap runs from 65 to 115, so 114 gives 65 while 115 stays; on the left, 280 gives 295.
// A full 360 comes back as 0.
TEST(GatlingLimit, PitchAndYawKeepTheirFreeBandsAboutBehind) {
  struct Row {
    float a;
    float limit;
    float want;
  };
  const std::vector<Row> rows = {
      {90, 80, 80},   {270, 80, 280}, {100, 80, 100}, {180, 80, 180}, {260, 80, 260}, {45, 80, 45},  {0, 80, 0},
      {90, 65, 65},   {180, 65, 180}, {360, 65, 0},   {280, 65, 295}, {114, 65, 65}, {115, 65, 115}, {300, 65, 300},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.a) + " within " + std::to_string(r.limit));
    EXPECT_FLOAT_EQ(HuntSim::LimitGatlingAngle(r.a, -r.limit, r.limit), r.want);
  }
}

// Mount and gun share one name, so the path below the plane is Gatling01/Gatling01, and both
// levels must exist for the aim task to find its gun.
class GatlingTest : public HunterVehicleTest {
 protected:
  GatlingTest() {
    plane = GameObject::Create("Plane");
    GameObject* mount = GameObject::Create("Gatling01");
    mount->transform()->SetParent(plane->transform(), false);
    gun = GameObject::Create("Gatling01");
    gun->transform()->SetParent(mount->transform(), false);
    GameObject* crater = GameObject::Create("Crater");
    // The crater is inactive until its shell child and its controller are both attached, so the
    // controller first becomes active with the child in place.
    crater->SetActive(false);
    shell = GameObject::Create("Shell");
    shell->transform()->SetParent(crater->transform(), false);
    crater->AddComponent<HuntSim::ShellCraterController>();
    crater->SetActive(true);
    craterObject = crater;
  }
  // The target is the crater object, while tests move its shell child: the gun follows the shell's
  // position. Place the shell first, then call this and step.
  bt::Task* Aim() {
    auto* task = Begin({{"type", "GatlingAimAction"}, {"fields", {{"plane", Var("Plane")}, {"aimObject", Var("Aim")}}}},
                       {VarDecl("Plane", "SceneObject"), VarDecl("Aim", "SceneObject")});
    Set("Plane", engine::Ref<GameObject>(plane));
    Set("Aim", engine::Ref<GameObject>(craterObject));
    return task;
  }
  float Yaw() const { return gun->transform()->localEulerAngles().y; }

  GameObject* plane = nullptr;
  GameObject* gun = nullptr;
  GameObject* shell = nullptr;
  GameObject* craterObject = nullptr;
};

TEST_F(GatlingTest, TheGunTurnsWithinItsLimitsAndFollowsBehind) {
  struct Row {
    const char* name;
    Vector3 shellAt;
    float yaw;
  };
  const std::vector<Row> rows = {
      {"ahead stays ahead", {0, 0, 10}, 0},
      {"90 degrees right stops at 65", {10, 0, 0}, 65},
      {"behind is followed", {0, 0, -10}, 180},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The gun keeps its rotation between rows, so each row starts again from straight ahead.
    gun->transform()->SetLocalRotation(engine::Quaternion::identity());
    shell->transform()->SetPosition(row.shellAt);
    auto* task = Aim();
    stepper.StepFrames(80);
    // Aiming goes on after the gun has settled; reaching the angle does not end the task.
    EXPECT_TRUE(task->IsRunning());
    EXPECT_NEAR(Yaw(), row.yaw, 0.01f);
    EXPECT_NEAR(gun->transform()->localEulerAngles().z, 0, 0.01f);
    engine::DestroyImmediate(holder);
  }
}

TEST_F(GatlingTest, EachFrameTurnsRotateSpeedTimesTheFrameTimeOfTheRest) {
  // 60 degrees right, inside the limits: at dt 1/64 the factor is 8/64, an eighth of the remaining turn.
  shell->transform()->SetPosition({10 * std::sin(60 * 3.14159265f / 180), 0, 10 * std::cos(60 * 3.14159265f / 180)});
  Aim();
  // The first step turns 60 / 8 = 7.5 degrees. The second takes an eighth of the remaining 52.5,
  // about 6.56, giving 14.06, so the turn slows as it nears the target.
  stepper.Step(1.0 / 64);
  EXPECT_NEAR(Yaw(), 60.0f / 8, 0.01f);
  stepper.Step(1.0 / 64);
  EXPECT_NEAR(Yaw(), 60.0f / 8 + (60.0f - 60.0f / 8) / 8, 0.01f);
}

TEST_F(GatlingTest, WithoutTheGunTheAimFailsWithOneError) {
  // The mount of the same name stays behind, so finding only the first part of the path must still
  // count as a missing gun.
  engine::DestroyImmediate(gun);
  auto* task = Aim();
  stepper.Step();
  EXPECT_EQ(StatusText(task), "Failure");
  EXPECT_EQ(log.Count(engine::ELogLevel::Error, "GatlingAimAction: gun Gatling01/Gatling01 missing on " +
                                                    engine::Object::ToString(plane)),
            1u);
}

TEST_F(GatlingTest, FireRebindsFirstThenSetsItsTrigger) {
  auto parsed = engine::AnimatorController::Parse(R"({"format": "hunt-animator/1",
      "parameters": [{"name": "Fire", "type": "Trigger"}, {"name": "Stop", "type": "Trigger"}],
      "layers": [{"name": "Base", "states": [{"name": "Idle"}, {"name": "Shoot"}]}]})",
                                                  "Gatling.controller");
  ASSERT_TRUE(parsed.errors.empty());
  auto* anim = gun->AddComponent<engine::Animator>();
  anim->SetRuntimeAnimatorController(parsed.asset);
  for (bool fire : {true, false}) {
    SCOPED_TRACE(fire);
    anim->Play("Shoot");
    // With fire true, Stop is the stale trigger and Fire the expected one; with fire false they
    // swap. Setting the trigger before the rebind would lose it as well.
    anim->SetTrigger(fire ? "Stop" : "Fire");  // left over: the rebind clears it
    auto* task = Begin({{"type", "GatlingFireAction"}, {"fields", {{"plane", Var("Plane")}, {"fire", fire}}}},
                       {VarDecl("Plane", "SceneObject")});
    Set("Plane", engine::Ref<GameObject>(plane));
    stepper.Step();
    EXPECT_EQ(StatusText(task), "Success");
    // Idle is the layer's first state, so leaving Shoot for it shows that the rebind happened. The
    // controller declares no transitions, so the new trigger stays set and can be read below.
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).shortNameHash, engine::Animator::StringToHash("Idle"));
    EXPECT_EQ(anim->GetBool("Fire"), fire);
    EXPECT_EQ(anim->GetBool("Stop"), !fire);
    engine::DestroyImmediate(holder);
  }
}

TEST_F(GatlingTest, TheStopMarkerIsAComponentType) {
  // The type is looked up by its qualified string, so renaming or unregistering it breaks this
  // even if the class still compiles.
  EXPECT_NE(engine::ComponentTypes::Find("HuntSim.GatlingStopFireAction"), nullptr);
  EXPECT_NE(plane->AddComponent<HuntSim::GatlingStopFireAction>(), nullptr);
}

TEST_F(GatlingTest, EveryFieldIsRegistered) {
  ExpectFields("GatlingAimAction", {"plane", "gunPath", "aimObject", "xLimit", "yLimit", "rotateSpeed", "gun", "shellCrater"});
  ExpectFields("GatlingFireAction", {"plane", "gunPath", "fire", "animator"});
}

}  // namespace
}  // namespace huntvehicle
