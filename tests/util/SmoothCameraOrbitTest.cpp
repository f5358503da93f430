#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"
#include "util/SmoothCameraOrbit.h"

namespace HuntGame {
namespace {

using engine::GameObject;
using engine::Input;
using engine::KeyCode;
using engine::Quaternion;
using engine::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class SmoothCameraOrbitTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }

  // A camera at (0, 0, -10) looking along +z, pitched down by `pitch` degrees.
  SmoothCameraOrbit* MakeOrbit(float pitch = 0.0f) {
    GameObject* go = GameObject::Create("cam");
    go->transform()->SetPositionAndRotation({0, 0, -10}, Quaternion::Euler(pitch, 0, 0));
    go->AddComponent<engine::Camera>();
    return go->AddComponent<SmoothCameraOrbit>();
  }

  testsupport::FrameStepper stepper;
  testsupport::LogCapture log;
};

TEST_F(SmoothCameraOrbitTest, EnablingMakesATargetInFrontAndAnIdleCameraHoldsItsPose) {
  SmoothCameraOrbit* orbit = MakeOrbit(30);
  GameObject* target = GameObject::Find("Cam Target");
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(orbit->target.Get(), target->transform());
  const Vector3 start(0, 0, -10);
  ExpectNear(target->transform()->position(), start + orbit->transform()->forward() * 5.0f);
  EXPECT_NEAR(orbit->xDeg, 0.0f, 1e-3f);
  EXPECT_NEAR(orbit->yDeg, 30.0f, 1e-3f);
  EXPECT_EQ(orbit->currentDistance, 5.0f);

  // Idle, before auto-rotation: the camera turns towards the angles it already has and stays put.
  stepper.StepFrames(8);
  ExpectNear(orbit->transform()->position(), start);
  EXPECT_NEAR(orbit->transform()->eulerAngles().x, 30.0f, 1e-2f);
  EXPECT_EQ(orbit->xDeg, 0.0f);
  EXPECT_EQ(orbit->idleTimer, 1.0f);
  // Past autoRotate it starts circling, easing in.
  stepper.StepFrames(2);
  EXPECT_GT(orbit->xDeg, 0.0f);
  EXPECT_GT(orbit->idleSmooth, 0.0f);
  EXPECT_LT(orbit->idleSmooth, 0.01f);

  // Re-enabling starts again from the camera's pose, with the same target.
  orbit->desiredDistance = 12;
  orbit->SetEnabled(false);
  orbit->SetEnabled(true);
  EXPECT_EQ(orbit->desiredDistance, 5.0f);
  EXPECT_EQ(orbit->target.Get(), target->transform());
  int targets = 0;
  for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>())
    targets += t->gameObject()->name == "Cam Target" ? 1 : 0;
  EXPECT_EQ(targets, 1);
}

TEST_F(SmoothCameraOrbitTest, InputCasesAndTheirLimits) {
  struct Row {
    const char* name;
    std::function<void(SmoothCameraOrbit&)> setUp;
    int frames;
    std::function<void(SmoothCameraOrbit&)> check;
  } rows[] = {
      {"scrolling in stops at the minimum distance",
       [](SmoothCameraOrbit&) { Input::SetAxis("Mouse ScrollWheel", 100); }, 40,
       [](SmoothCameraOrbit& o) {
         EXPECT_EQ(o.desiredDistance, 0.6f);
         EXPECT_NEAR(o.currentDistance, 0.6f, 1e-3f);
         EXPECT_NEAR((o.transform()->position() - o.target->position()).magnitude(), 0.6f, 1e-3f);
       }},
      {"scrolling out stops at the maximum distance",
       [](SmoothCameraOrbit&) { Input::SetAxis("Mouse ScrollWheel", -100); }, 40,
       [](SmoothCameraOrbit& o) {
         EXPECT_EQ(o.desiredDistance, 20.0f);
         EXPECT_NEAR(o.currentDistance, 20.0f, 1e-2f);
       }},
      {"dragging the pitch up stops at 80",
       [](SmoothCameraOrbit&) {
         Input::SetMouseButton(0, true);
         Input::SetAxis("Mouse Y", -50);
       },
       60,
       [](SmoothCameraOrbit& o) {
         EXPECT_EQ(o.yDeg, 80.0f);
         EXPECT_NEAR(o.transform()->eulerAngles().x, 80.0f, 0.05f);
         EXPECT_EQ(o.idleTimer, 0.0f);
         // Still orbiting the target at its distance.
         ExpectNear(o.transform()->position(), o.target->position() - o.transform()->forward() * 5.0f);
       }},
      {"dragging sideways yaws", [](SmoothCameraOrbit&) {
         Input::SetMouseButton(0, true);
         Input::SetAxis("Mouse X", 5);
       },
       1, [](SmoothCameraOrbit& o) { EXPECT_EQ(o.xDeg, 20.0f); }},
      {"middle button with Alt and Control zooms by Mouse Y and leaves the turn alone",
       [](SmoothCameraOrbit&) {
         Input::SetMouseButton(2, true);
         Input::SetMouseButton(0, true);
         Input::SetKey(KeyCode::LeftAlt, true);
         Input::SetKey(KeyCode::LeftControl, true);
         Input::SetAxis("Mouse Y", 1);
         Input::SetAxis("Mouse X", 5);
       },
       1,
       [](SmoothCameraOrbit& o) {
         EXPECT_EQ(o.desiredDistance, 5.0f - 5.0f * 0.125f * 40 * 0.125f);
         EXPECT_EQ(o.xDeg, 0.0f);
         EXPECT_EQ(o.idleTimer, 0.0f);
       }},
      {"middle button without Control is no zoom", [](SmoothCameraOrbit&) {
         Input::SetMouseButton(2, true);
         Input::SetKey(KeyCode::LeftAlt, true);
         Input::SetAxis("Mouse Y", 1);
       },
       1,
       [](SmoothCameraOrbit& o) {
         EXPECT_EQ(o.desiredDistance, 5.0f);
         EXPECT_EQ(o.idleTimer, 0.125f);
       }},
      {"autoRotate 0 never circles", [](SmoothCameraOrbit& o) { o.autoRotate = 0; }, 80,
       [](SmoothCameraOrbit& o) {
         EXPECT_EQ(o.xDeg, 0.0f);
         ExpectNear(o.transform()->position(), Vector3(0, 0, -10));
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Input::Reset();
    SmoothCameraOrbit* orbit = MakeOrbit();
    r.setUp(*orbit);
    stepper.StepFrames(r.frames);
    r.check(*orbit);
    engine::DestroyImmediate(orbit->gameObject());
    engine::DestroyImmediate(GameObject::Find("Cam Target"));
  }
  log.ExpectNoErrors();
}

TEST_F(SmoothCameraOrbitTest, ClampAngleTakesOffOneTurnThenClamps) {
  struct Row {
    float angle, expected;
  } rows[] = {{-370, -10}, {370, 10}, {-400, -40}, {725, 80}, {-100, -80}, {45, 45}};
  for (const Row& r : rows) EXPECT_EQ(SmoothCameraOrbit::ClampAngle(r.angle, -80, 80), r.expected) << r.angle;
}

TEST_F(SmoothCameraOrbitTest, ADestroyedTargetLeavesTheCameraWhereItIs) {
  SmoothCameraOrbit* orbit = MakeOrbit();
  stepper.Step();  // past Start, which would make a new target
  engine::DestroyImmediate(orbit->target->gameObject());
  Input::SetAxis("Mouse ScrollWheel", 1);
  stepper.StepFrames(3);
  ExpectNear(orbit->transform()->position(), Vector3(0, 0, -10));
  log.ExpectNoErrors();
}

}  // namespace
}  // namespace HuntGame
