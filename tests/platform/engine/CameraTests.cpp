/*
 * Checks the camera's conversions between world, viewport and screen space, and its rays, in
 * perspective and in orthographic projection. MakeCamera puts a camera with a given pose on a new
 * object; the tests then compare converted points with computed ones or convert them there and
 * back. Pixel results depend on the shared Screen, which the tests expect to be 1080 by 1920 after
 * a reset. In screen and viewport points x and y are positions on the picture, while z is the
 * depth in world units.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "support/FrameStepper.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Quaternion;
using engine::Ray;
using engine::Screen;
using engine::Vector3;

constexpr float kTol = 2e-3f;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tol = kTol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

class CameraTest : public ::testing::Test {
 protected:
  // The screen size is shared static state, so it is reset before and after a test; otherwise a
  // resolution set in one would change the pixels expected in the next.
  void SetUp() override { Screen::Reset(); }
  void TearDown() override { Screen::Reset(); }

  Camera* MakeCamera(const Vector3& position, const Quaternion& rotation, bool orthographic) {
    GameObject* go = GameObject::Create("cam");
    go->transform()->SetPositionAndRotation(position, rotation);
    Camera* camera = go->AddComponent<Camera>();
    camera->orthographic = orthographic;
    return camera;
  }

  testsupport::FrameStepper stepper;
};

TEST_F(CameraTest, FieldsStartAtTheirDefaultsAndTheAspectFollowsTheScreenUntilSet) {
  Camera* camera = MakeCamera(Vector3::zero(), Quaternion::identity(), false);
  EXPECT_FALSE(camera->orthographic);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
  EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.3f);
  EXPECT_FLOAT_EQ(camera->farClipPlane, 1000.0f);
  EXPECT_EQ(camera->pixelWidth(), 1080);
  EXPECT_EQ(camera->pixelHeight(), 1920);
  EXPECT_FLOAT_EQ(camera->aspect(), 1080.0f / 1920.0f);
  Screen::SetResolution(1600, 800);
  EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
  // A set aspect stays at 1.5 while the screen turns square; ResetAspect ties it to the screen
  // again, which gives 100 / 100 = 1.
  camera->SetAspect(1.5f);
  Screen::SetResolution(100, 100);
  EXPECT_FLOAT_EQ(camera->aspect(), 1.5f);
  camera->ResetAspect();
  EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
}

TEST_F(CameraTest, ViewportCornersSpanTheFrustumAndTheOrthographicBox) {
  Screen::SetResolution(2000, 1000);
  // Half of the default 60 degree field of view, so about 0.577. With the 2:1 screen, the top
  // right corner at depth 10 lies at about (11.55, 5.77).
  const float halfH = std::tan(30.0f * 3.14159265f / 180.0f);
  struct Case {
    bool orthographic;
    Vector3 viewport;
    Vector3 world;
  } cases[] = {
      // Perspective: the half height at depth d is d * tan(fov / 2), the half width that times the aspect.
      {false, {0.5f, 0.5f, 10}, {0, 0, 10}},
      {false, {1, 1, 10}, {20 * halfH, 10 * halfH, 10}},
      {false, {0, 0, 4}, {-8 * halfH, -4 * halfH, 4}},
      {false, {1, 0.5f, 1}, {2 * halfH, 0, 1}},
      // Orthographic: half height orthographicSize (5) at every depth.
      {true, {1, 1, 10}, {10, 5, 10}},
      {true, {0, 0, 2}, {-10, -5, 2}},
      {true, {0.75f, 0.5f, 0}, {5, 0, 0}},
  };
  // The table is read both ways: viewport to world and back. In the last row, viewport x 0.75 is a
  // quarter of the picture right of the centre, and a quarter of the full width of 20 is 5.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.orthographic ? "ortho " : "persp ") << c.viewport.ToString());
    Camera* camera = MakeCamera(Vector3::zero(), Quaternion::identity(), c.orthographic);
    ExpectNear(camera->ViewportToWorldPoint(c.viewport), c.world);
    ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport);
    const Vector3 screen(c.viewport.x * 2000, c.viewport.y * 1000, c.viewport.z);
    ExpectNear(camera->ViewportToScreenPoint(c.viewport), screen);
    ExpectNear(camera->ScreenToViewportPoint(screen), c.viewport);
    // The tolerance is wider because pixels magnify the error: a viewport error of 0.00001 in x is
    // already 0.02 pixels on a screen 2000 wide.
    ExpectNear(camera->WorldToScreenPoint(c.world), screen, 0.05f);
  }
}

TEST_F(CameraTest, WorldPointsRoundTripThroughScreenAndViewportForAMovedAndTurnedCamera) {
  const Vector3 points[] = {{0, 0, 0}, {3, -2, 15}, {-40, 12, 60}, {0.5f, 0.25f, -3}};
  for (bool orthographic : {false, true}) {
    Camera* camera = MakeCamera({5, 10, -20}, Quaternion::Euler(25, -40, 10), orthographic);
    camera->fieldOfView = 45;
    camera->orthographicSize = 8;
    for (const Vector3& p : points) {
      SCOPED_TRACE(testing::Message() << (orthographic ? "ortho " : "persp ") << p.ToString());
      const Vector3 screen = camera->WorldToScreenPoint(p);
      const Vector3 viewport = camera->WorldToViewportPoint(p);
      ExpectNear(camera->ScreenToWorldPoint(screen), p);
      ExpectNear(camera->ViewportToWorldPoint(viewport), p);
      // z is the distance along the forward axis in both forms.
      const float depth = Vector3::Dot(p - camera->transform()->position(), camera->transform()->forward());
      // Depth is measured along the forward axis, not as the straight distance to the point; the
      // two differ for points off the centre line.
      EXPECT_NEAR(screen.z, depth, kTol);
      EXPECT_NEAR(viewport.z, depth, kTol);
    }
  }
}

TEST_F(CameraTest, TheRayThroughTheScreenCentreIsTheForwardAxis) {
  for (bool orthographic : {false, true}) {
    SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
    Camera* camera = MakeCamera({1, 2, 3}, Quaternion::Euler(30, 60, 0), orthographic);
    const Vector3 forward = camera->transform()->forward();
    const Vector3 position = camera->transform()->position();
    // (540, 960) is the middle of the reset screen. The z of 123 must have no effect on the ray.
    for (const Ray& ray : {camera->ScreenPointToRay({540, 960, 123}), camera->ViewportPointToRay({0.5f, 0.5f, 0})}) {
      ExpectNear(ray.direction, forward, 1e-5f);
      // Rays start on the near plane, not at the camera's position.
      ExpectNear(ray.origin, position + forward * camera->nearClipPlane, 1e-4f);
    }
  }
}

TEST_F(CameraTest, RaysOffTheCentrePassThroughTheirScreenPoint) {
  // Perspective rays fan out from the camera; orthographic ones run parallel to the forward axis.
  Camera* persp = MakeCamera({0, 1, 0}, Quaternion::Euler(0, 90, 0), false);
  const Ray corner = persp->ScreenPointToRay({1080, 1920, 0});
  const Vector3 far = persp->ScreenToWorldPoint({1080, 1920, 50});
  // Walks along the ray by the distance to the far point and must arrive there, which ties
  // ScreenPointToRay to ScreenToWorldPoint.
  ExpectNear(corner.GetPoint(Vector3::Distance(corner.origin, far)), far, 1e-2f);
  // The corner direction is (0.325, 0.577, 1) before normalizing, so its cosine to the forward
  // axis is about 0.83. The bounds just show that the ray leans outward without turning sideways.
  EXPECT_GT(Vector3::Dot(corner.direction, persp->transform()->forward()), 0.5f);
  EXPECT_LT(Vector3::Dot(corner.direction, persp->transform()->forward()), 0.99f);

  Camera* ortho = MakeCamera({0, 1, 0}, Quaternion::Euler(0, 90, 0), true);
  const Ray side = ortho->ViewportPointToRay({0, 1, 0});
  ExpectNear(side.direction, ortho->transform()->forward(), 1e-5f);
  // The ray starts at the near plane, 0.3 in front of the camera, so 30 units along it the depth
  // is 30.3.
  ExpectNear(ortho->WorldToViewportPoint(side.GetPoint(30)), {0, 1, 30.3f});
}

TEST_F(CameraTest, APointBehindAPerspectiveCameraHasANegativeDepth) {
  Camera* camera = MakeCamera(Vector3::zero(), Quaternion::identity(), false);
  // The depth must keep its minus sign: if it were lost, the way back would end in front of the
  // camera.
  const Vector3 behind = camera->WorldToScreenPoint({1, 1, -5});
  EXPECT_NEAR(behind.z, -5, kTol);
  ExpectNear(camera->ScreenToWorldPoint(behind), {1, 1, -5});
}

}  // namespace
