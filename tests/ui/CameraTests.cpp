/*
 * Tests how the game camera is panned and pinched by touches, how it flies to and follows targets,
 * and how a move range limits it. A test builds a rig with CameraRig(), which supplies
 * `controller` and `camera`, then feeds touches or starts a follow and advances time through
 * `stepper`. The controller holds one current strategy at a time, so the tests check both which
 * strategy object is in place and the pose and size it gives the camera. A frame lasts 0.125 s,
 * eight to the second, and the expected numbers are points on the easing curves at whole frames.
 * The usual start is position (0, 50, -50), size 50, looking down at 45 degrees.
 */
#include <gmock/gmock.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <typeinfo>

#include "platform/engine/Time.h"
#include "support/AllocationCounter.h"
#include "ui/UiFixture.h"
#include "ui/camera/CameraMoveRange.h"
#include "ui/camera/CameraMoverAndZoomer.h"
#include "ui/camera/DragStrategy.h"

namespace {

using namespace HuntGame;
using engine::ELogLevel;
using engine::Vector2;
using engine::Vector3;

// Tolerance for positions that come out of normalised directions and trigonometry. Where a value
// must not have been touched at all, the tests use EXPECT_EQ instead.
constexpr float kTol = 1e-3f;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tol = kTol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

// Ids run from 0 to n - 1 and the fingers stand 100 pixels apart, starting at x = 100. Zero
// fingers give an empty list, the same as a screen nobody touches.
std::vector<engine::Touch> Fingers(int n) {
  std::vector<engine::Touch> touches;
  for (int i = 0; i < n; ++i) touches.push_back({i, Vector2(100.0f + 100.0f * i, 500), Vector2::zero()});
  return touches;
}

// The fixture's name hides the engine's camera class inside the tests, which is why they write
// engine::Camera in full.
class Camera : public testsupport::UiFixture {
 protected:
  // DropRig() does not destroy these targets, so in a table test the targets of earlier rows are
  // still in the scene when a later row runs.
  engine::Transform* Target(const Vector3& at) {
    engine::Transform* t = engine::GameObject::Create("Target")->transform();
    t->SetPosition(at);
    return t;
  }
  // The camera's goal for a ground point g with the rig's pitch and working height 50.
  static Vector3 Goal(const Vector3& g) { return {g.x, 50, g.z - 50 + g.y}; }
  // Gives null when the current strategy is of another type, so callers test the result before
  // using it. The pointer is borrowed from the controller and is dead once a gesture, a follow or
  // a stop installs another strategy.
  template <class S>
  S* Strategy() {
    return dynamic_cast<S*>(controller->currentStrategy.get());
  }
  // Compares the exact type. The pan, pinch and follow strategies derive from DragStrategy, so a
  // dynamic_cast to it would succeed for them too and tell nothing.
  bool IsPlain() const { return typeid(*controller->currentStrategy) == typeid(DragStrategy); }
  // Ends the rig so that a table row can build a fresh one.
  void DropRig() {
    // Destruction has to be immediate: a controller still alive when the next row builds its rig
    // would make the new one the refused second instance. The statics are reset last because
    // values such as SpeedRate outlive the objects and would leak into the next row.
    engine::DestroyImmediate(controller->gameObject());
    engine::DestroyImmediate(camera->gameObject());
    HuntGame::CameraMoverAndZoomer::ResetStatics();
  }
};

// --- routing and the controller ---

TEST_F(Camera, TheNumberOfTouchesAtBeginDragPicksTheStrategy) {
  CameraRig();
  struct Row {
    int touches;
    const std::type_info& type;
    float camMin;
  };
  // Only one and two fingers have a strategy of their own; zero or three fall back to the plain
  // one, whose minimum size is then 60 instead of 42.
  for (const Row& r : {Row{0, typeid(DragStrategy), 60}, Row{1, typeid(SingleFingerDragStrategy), 42},
                       Row{2, typeid(TwoFingerDragStrategy), 42}, Row{3, typeid(DragStrategy), 60}}) {
    SCOPED_TRACE(r.touches);
    engine::Input::SetTouches(Fingers(r.touches));
    controller->BeginDrag();
    // The touches are needed only while BeginDrag() counts them. Clearing them keeps the fingers
    // of one row out of the next.
    engine::Input::SetTouches({});
    DragStrategy& s = *controller->currentStrategy;
    EXPECT_EQ(typeid(s), r.type);
    EXPECT_EQ(s.camera.Get(), camera);
    EXPECT_EQ(s.range, controller->range());
    EXPECT_EQ(s.camMin, r.camMin);
    EXPECT_EQ(s.camMax, 56);
    EXPECT_EQ(s.scaleBackDuration, 0.5f);
    EXPECT_FLOAT_EQ(s.whRate, 1080.0f / 1920.0f);
    if (auto* pan = dynamic_cast<SingleFingerDragStrategy*>(&s)) {
      EXPECT_EQ(pan->beginIntertiaTime, -0.1f);
      EXPECT_EQ(pan->endInertiaTime, 0.5f);
      // FLT_MAX as the end time means the drag has not ended yet, so no coasting can be due.
      EXPECT_EQ(pan->endDragTime, FLT_MAX);
    }
    if (auto* pinch = dynamic_cast<TwoFingerDragStrategy*>(&s)) {
      EXPECT_EQ(pinch->cameraSizeMinScaling, 27);
      EXPECT_EQ(pinch->scaleBackStartTime, FLT_MAX / 2);
    }
  }
}

// Size 10 lies far below any minimum used here, yet it stays: the strategy present before the
// first gesture has no camera to act on.
TEST_F(Camera, BeforeAnyGestureThePlainStrategyIsInert) {
  CameraRig();
  EXPECT_TRUE(IsPlain());
  EXPECT_EQ(controller->currentStrategy->camera.Get(), nullptr);
  camera->orthographicSize = 10;
  stepper.StepFrames(4);
  EXPECT_EQ(camera->orthographicSize, 10);
}

TEST_F(Camera, ThreeFingersEaseTheSizeUpToTheDefaultAboveTheCeiling) {
  CameraRig();
  engine::Input::SetTouches(Fingers(3));
  controller->BeginDrag();
  engine::Input::SetTouches({});
  // The floor wins over the ceiling of 56.
  std::vector<float> sizes;
  for (int i = 0; i < 5; ++i) {
    stepper.Step(dt);
    sizes.push_back(camera->orthographicSize);
  }
  // Each frame closes a growing share of what is left to 60, the share being elapsed time over 0.5
  // s. From 50: a quarter of 10 gives 52.5, half of 7.5 gives 56.25, three quarters of 3.75 gives
  // 59.0625, and the fourth frame closes the rest.
  EXPECT_THAT(sizes, ::testing::ElementsAre(52.5f, 56.25f, 59.0625f, 60.0f, 60.0f));  // and it stays
}

TEST_F(Camera, ASecondControllerIsRefusedAndItsEndKeepsTheFirst) {
  CameraRig();
  engine::GameObject* dup = engine::GameObject::Create("Second");
  // The refused component stays on its object but must not take over the static instance. Its
  // destruction must not clear that instance either, which is what the check after
  // DestroyImmediate(dup) guards.
  dup->AddComponent<CameraMoverAndZoomer>();
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "重复"));
  EXPECT_EQ(CameraMoverAndZoomer::instance(), controller);
  engine::DestroyImmediate(dup);
  EXPECT_EQ(CameraMoverAndZoomer::instance(), controller);
  engine::DestroyImmediate(controller->gameObject());
  // Asking for the instance when there is none returns null and also logs, so this line has to run
  // before the log check below it.
  EXPECT_EQ(CameraMoverAndZoomer::instance(), nullptr);
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "CameraMoverAndZoomer in null"));
}

// A running gesture keeps the range it began with; a swap on the controller reaches the strategies
// made afterwards. Otherwise a pan could find itself outside its polygon halfway through.
TEST_F(Camera, SetMoveRangeSwapsThePolygonButNotTheRunningStrategys) {
  CameraRig({Square(-100, 100, 50), Square(-200, 200, 50)});
  const CameraRange level0 = controller->range();
  ASSERT_EQ(level0->size(), 4u);
  EXPECT_EQ((*level0)[1], Vector3(100, 50, -100));
  engine::Input::SetTouches(Fingers(1));
  controller->BeginDrag();
  engine::Input::SetTouches({});
  // With two polygons the valid levels are 0 and 1. A negative level, the first one past the end
  // and one far past it all leave the current range in place.
  for (int level : {-1, 2, 7}) {
    CameraMoverAndZoomer::SetMoveRange(level);
    EXPECT_EQ(controller->range(), level0) << level;
  }
  CameraMoverAndZoomer::SetMoveRange(1);
  EXPECT_EQ((*controller->range())[1], Vector3(200, 50, -200));
  EXPECT_EQ(controller->currentStrategy->range, level0);
}

TEST_F(Camera, WithoutATemplateTheRangeIsEmptyAndLogged) {
  CameraRig({}, false);
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "CameraMoverAndZoomer: no rangeObjProto, the move range is empty"));
  // The range handle itself is still valid without a template; it points to a polygon with no
  // corners, so callers can dereference it.
  EXPECT_TRUE(controller->range()->empty());
}

TEST_F(Camera, TheLookAtPointIsWhereTheViewRayMeetsTheGround) {
  CameraRig();
  SetCamPos({10, 80, -50});
  engine::Transform* p = CameraMoverAndZoomer::GetCameraLookAtPos();
  ASSERT_NE(p, nullptr);
  // At 45 degrees the ray goes one unit forward for each unit down. A drop of 50 from (10, 80,
  // -50) ends at height 30 and z = 0.
  EXPECT_EQ(p->gameObject()->name, "CameraLookAtPos");
  // Measured from the working height 50, not the camera's 80.
  ExpectNear(p->position(), {10, 30, 0});
  // The second call returns the same transform: one helper object is moved about rather than a new
  // one made for every query.
  EXPECT_EQ(CameraMoverAndZoomer::GetCameraLookAtPos(), p);
  // These two measure from the camera's real height. Down to 0 is a drop of 80, so z = -50 + 80 =
  // 30; down to 20 is a drop of 60, so z = 10.
  ExpectNear(controller->GetLookAtV3H0(), {10, 0, 30});
  ExpectNear(controller->GetLookAtV3(20), {10, 20, 10});
}

// The working height comes from the polygon's corners. With none to read, the camera's own 80 is
// used, and the ray reaches the ground at z = 30.
TEST_F(Camera, AnEmptyPolygonMeasuresTheLookAtPointFromTheCamerasHeight) {
  CameraRig({{}});
  EXPECT_TRUE(controller->range()->empty());
  SetCamPos({10, 80, -50});
  ExpectNear(controller->GetLookAtPoint()->position(), {10, 0, 30});
}

TEST_F(Camera, SettersAndTheFarPlane) {
  CameraRig();
  EXPECT_EQ(CameraMoverAndZoomer::expStatic, 2);
  controller->Set(-3, 4, 5);
  EXPECT_EQ(controller->cameraMoveSpeedMul, -3);
  EXPECT_EQ(controller->inertiaTime, 4);
  EXPECT_EQ(controller->exp, 5);
  // Set() writes the exponent twice, to the member and to the static copy, and the two must stay
  // equal.
  EXPECT_EQ(CameraMoverAndZoomer::expStatic, 5);
  CameraMoverAndZoomer::KeepOutCarmera();
  // Keeping the world out of view is done by pulling the far plane in to 1; the second call puts
  // it back to 500.
  EXPECT_EQ(camera->farClipPlane, 1);
  CameraMoverAndZoomer::NotKeepOutCarmera();
  EXPECT_EQ(camera->farClipPlane, 500);
  EXPECT_EQ(CameraMoverAndZoomer::GetDefaultSize(), 60);
  EXPECT_EQ(CameraMoverAndZoomer::GetCamera(), camera);
}

TEST_F(Camera, ASecondCameraFollowsTheMainCamerasSize) {
  CameraRig();
  engine::GameObject* go = engine::GameObject::Create("UiCamera");
  engine::Camera* second = go->AddComponent<engine::Camera>();
  go->AddComponent<FollowMainCameraSize>();
  camera->orthographicSize = 33;
  stepper.Step(dt);
  EXPECT_EQ(second->orthographicSize, 33);
}

// --- flies and follows ---

TEST_F(Camera, TheSpeedFlyTimeHasAFloorOfHalfASecond) {
  struct Row {
    Vector3 dest;
    float speed;
    float speedRate;
    float time;
  };
  // Speed 0 would give an infinite (or NaN) time: it takes the floor.
  for (const Row& r : {Row{{3, 0, -50}, 20, 1, 0.5f}, Row{{0, 7, 50}, 20, 1, 5}, Row{{0, 0, 50}, 20, 2, 2.5f},
                       Row{{3, 0, -50}, 0, 1, 0.5f}, Row{{0, 0, -50}, 0, 1, 0.5f}}) {
    CameraRig();
    CameraMoverAndZoomer::SpeedRate = r.speedRate;
    // Read before the follow starts, because the stop time is stored as an absolute time on the
    // same clock.
    const float start = DragStrategy::Now();
    EXPECT_FLOAT_EQ(CameraMoverAndZoomer::FollowTarget(Target(r.dest), r.speed, 0, false, true), r.time);
    auto* s = Strategy<FollowTargetStrategyOffset>();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->remainCamSnapTime, r.time);
    EXPECT_FLOAT_EQ(s->autoStopFollowTime, start + r.time);
    EXPECT_EQ(s->autoStopFollow, 1);
    EXPECT_TRUE(controller->followingTarget);
    DropRig();
  }
}

// The three rows are the three endings: still following, released but with the follow strategy
// left in place, and replaced by the plain strategy. Released means that a new gesture may take
// over, not that the camera stops tracking.
TEST_F(Camera, HowATimedFlyEnds) {
  struct Row {
    bool alwaysLookAt;
    bool autoStop;
    bool followingAfter;
    bool plainAfter;
  };
  for (const Row& r : {Row{true, true, true, false}, Row{false, true, false, false}, Row{false, false, false, true}}) {
    SCOPED_TRACE(testing::Message() << r.alwaysLookAt << r.autoStop);
    CameraRig();
    engine::Transform* deer = Target({20, 0, 40});
    CameraMoverAndZoomer::MoveToTarget(deer, 1, 30, r.alwaysLookAt, r.autoStop);
    // Seven frames are 0.875 s of a 1 s fly, so nothing may have ended yet; the eighth reaches the
    // full second.
    stepper.StepFrames(7);
    EXPECT_TRUE(controller->followingTarget);
    stepper.StepFrames(1);
    EXPECT_EQ(controller->followingTarget, r.followingAfter);
    EXPECT_EQ(IsPlain(), r.plainAfter);
    // A released fly keeps tracking; a stopped one does not.
    deer->SetPosition({30, 0, 40});
    stepper.Step(dt);
    // A follow that is past its easing sits on the target's goal, so x jumps to 30 within the one
    // frame. Under the plain strategy it stays at 20.
    EXPECT_EQ(CamPos().x == 30, !r.plainAfter) << CamPos().x;
    if (!r.followingAfter) {
      engine::Input::SetTouches(Fingers(1));
      controller->BeginDrag();
      engine::Input::SetTouches({});
      EXPECT_NE(Strategy<SingleFingerDragStrategy>(), nullptr);
    }
    DropRig();
  }
}

TEST_F(Camera, AStoppedFlyEasesTheSizeBack) {
  CameraRig();
  CameraMoverAndZoomer::MoveToTarget(Target({0, 0, 0}), 0.5f, 30, false, false);
  stepper.StepFrames(4);
  // The plain strategy took over in the fourth frame, from the size the third frame left (eased 0.9375).
  EXPECT_TRUE(IsPlain());
  // The size was on its way from 50 to 30: 50 - 20 * 0.9375 = 31.25. The frame that swaps the
  // strategy does not apply the last bit of the fly's own easing.
  EXPECT_FLOAT_EQ(camera->orthographicSize, 31.25f);
  stepper.StepFrames(4);
  // Below the minimum of 42 the plain strategy scales back, and after its 0.5 s it rests exactly
  // there.
  EXPECT_FLOAT_EQ(camera->orthographicSize, 42);
}

TEST_F(Camera, MoveToTargetWithoutADestinationFliesToTheLookAtPoint) {
  CameraRig();
  CameraMoverAndZoomer::MoveToTarget(nullptr, 0.5f, 0, true, true);
  auto* s = Strategy<FollowTargetStrategyOffset>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->target->gameObject()->name, "CameraLookAtPos");
  stepper.StepFrames(4);
  // Kept as specified: the offset follow always ends at height 70.
  ExpectNear(CamPos(), {0, 70, -50});
  // A size of 0 passed to the fly means no size change, so the camera keeps its 50.
  EXPECT_EQ(camera->orthographicSize, 50);
}

TEST_F(Camera, TheOffsetFollowEasesOutQuadToHeight70) {
  struct Row {
    bool clampSize;
    float snap;
    Vector3 pos;  // after 4 frames (0.5 s)
    float size;
  };
  // After half of a 1 s snap the ease is 1 - 0.5 * 0.5 = 0.75. From (0, 50, -50) towards (20, 70,
  // -10) that gives (15, 65, -20), and the size goes from 50 to 35 on its way to 30. With the
  // clamp switch off the position is the same but the size is left alone.
  for (const Row& r : {Row{true, 1, {15, 65, -20}, 35}, Row{false, 1, {15, 65, -20}, 50},
                       Row{true, 0, {20, 70, -10}, 30}, Row{true, -1, {20, 70, -10}, 30}}) {
    SCOPED_TRACE(r.snap);
    CameraRig();
    controller->runCameraClamOrthographicSize = r.clampSize;
    controller->FollowTarget(Target({20, 0, 40}), r.snap, Vector3::zero(), 30, 100, 1);
    auto* s = Strategy<FollowTargetStrategyOffset>();
    ASSERT_NE(s, nullptr);
    if (r.snap <= 0) {
      // Nothing to ease over: arrived at the first step.
      stepper.Step(dt);
      EXPECT_EQ(s->_Evaluate, 1);
      ExpectNear(CamPos(), r.pos);
      // Running on to the fourth frame shows that an arrived camera stays where it is.
      stepper.StepFrames(3);
    } else {
      stepper.StepFrames(4);
      EXPECT_FLOAT_EQ(s->_Evaluate, 0.75f);
    }
    ExpectNear(CamPos(), r.pos);
    EXPECT_FLOAT_EQ(camera->orthographicSize, r.size);
    DropRig();
  }
}

TEST_F(Camera, FollowTargetoffsetAndWithOffsetEaseToTheCeiling) {
  CameraRig();
  CameraMoverAndZoomer::FollowTargetWithOffset(Target({0, 0, 0}), 1, {5, 10, 0}, 0);
  auto* s = Strategy<FollowTargetStrategyOffset>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->camMax, 56);
  EXPECT_EQ(s->offset, Vector3(5, 10, 0));
  // The goal's z is -40 instead of -50, since the reference point is 10 units up and the ray from
  // height 50 has only 40 to drop.
  stepper.StepFrames(8);
  // The offset's y lowers the reference height: a = (50 - 10) / f.y.
  ExpectNear(CamPos(), {5, 70, -40});
  // Its own duration of 1 s stopped it in the eighth frame; the size is the seventh frame's (eased 0.984375).
  EXPECT_TRUE(IsPlain());
  EXPECT_FLOAT_EQ(camera->orthographicSize, 50 + 6 * 0.984375f);
}

TEST_F(Camera, TheAsymptoticFollowClosesAShrinkingFractionOfTheGap) {
  CameraRig();
  controller->FollowTargetAsymptotic(Target({40, 0, 50}), 1, 100, 0);
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "渐近移动"));
  const Vector3 start = CamPos();
  const Vector3 goal = Goal({40, 0, 50});
  float left = 1;
  for (int step = 1; step <= 11; ++step) {
    // The share closed in a frame is the time since the first step over the 1 s snap time: nothing
    // in step 1, 0.125 in step 2, 0.25 in step 3. What is left shrinks as 1, 0.875, 0.65625 and so
    // on. In step 9 the share reaches 1 and the gap is gone; max() keeps later steps from turning
    // negative.
    left *= std::max(0.0f, 1.0f - 0.125f * static_cast<float>(step - 1));
    stepper.Step(dt);
    SCOPED_TRACE(step);
    ExpectNear(CamPos(), goal + (start - goal) * left);
  }
  ExpectNear(CamPos(), goal);
}

TEST_F(Camera, TheLinearFollowArrivesOnTheMovingTargetsCurrentGoal) {
  CameraRig();
  engine::Transform* deer = Target({0, 0, 40});
  controller->FollowTarget(deer, 1, 100, 0);
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "线性移动"));
  // The first step counts as time zero, so a 1 s follow needs nine steps to arrive, not eight. The
  // target moves in each of them, so a goal fixed at the start would miss x = 9.
  for (int step = 1; step <= 9; ++step) {
    deer->SetPosition({static_cast<float>(step), 0, 40});
    stepper.Step(dt);
  }
  ExpectNear(CamPos(), Goal({9, 0, 40}));
  // After arrival there is no easing left: the camera takes the new goal within one frame.
  deer->SetPosition({12, 0, 40});
  stepper.Step(dt);
  ExpectNear(CamPos(), Goal({12, 0, 40}));
}

// The follows keep the camera's view direction between frames: a turned camera and a target moved through
// its parent must still give the goal of the current poses.
TEST_F(Camera, FollowsUseTheCurrentPoseOfATurnedCameraAndAParentedTarget) {
  CameraRig();
  engine::Transform* herd = Target({10, 0, 0});
  engine::Transform* deer = Target({0, 0, 40});
  // The local pose is kept here, so the deer's world position becomes (10, 0, 40). Moving the herd
  // then moves the deer without any call on the deer itself.
  deer->SetParent(herd, false);
  // The general form of Goal(): go back from g along the current view direction until height 50.
  // Goal() holds for the 45 degree pitch alone and is wrong once the camera is turned.
  auto goal = [&](const Vector3& g) {
    const Vector3 f = camera->transform()->forward().normalized();
    return g + f * ((50 - g.y) / f.y);
  };
  for (int row = 0; row < 2; ++row) {
    SCOPED_TRACE(row);
    if (row == 0) controller->FollowTarget(deer, 1, 100, 0);
    else controller->FollowTargetAsymptotic(deer, 1, 100, 0);
    // The previous row left the camera turned and the herd moved; both go back so that the second
    // follow type starts from the same poses.
    camera->transform()->SetRotation(engine::Quaternion::Euler(45, 0, 0));
    herd->SetPosition({10, 0, 0});
    for (int step = 0; step < 10; ++step) stepper.Step(dt);
    ExpectNear(CamPos(), Goal({10, 0, 40}));
    camera->transform()->SetRotation(engine::Quaternion::Euler(60, 30, 0));
    stepper.Step(dt);
    ExpectNear(CamPos(), goal({10, 0, 40}));
    herd->SetPosition({20, 0, -5});
    stepper.Step(dt);
    ExpectNear(CamPos(), goal({20, 0, 35}));
  }
}

// A running linear follow reuses its lookups between frames; each change they rest on must be seen at the
// next frame: the target turned off and on, the camera turned, another target put in, another camera put in,
// the target moved under a parent, the target destroyed.
TEST_F(Camera, TheLinearFollowSeesEveryChangeToWhatItFollows) {
  CameraRig();
  engine::Transform* deer = Target({0, 0, 40});
  engine::Transform* doe = Target({-8, 0, 30});
  engine::GameObject* spare = engine::GameObject::Create("Spare");
  engine::Camera* other = spare->AddComponent<engine::Camera>();
  spare->transform()->SetPositionAndRotation({5, 50, 5}, engine::Quaternion::Euler(45, 0, 0));
  // A snap time of one frame gets the easing out of the way, so every later check sees the plain
  // goal of the current poses.
  controller->FollowTarget(deer, 0.125f, 100, 0);
  auto goal = [&](const Vector3& g, engine::Camera* cam = nullptr) {
    const Vector3 f = (cam != nullptr ? cam : camera)->transform()->forward().normalized();
    return g + f * ((50 - g.y) / f.y);
  };
  stepper.StepFrames(3);
  ExpectNear(CamPos(), Goal({0, 0, 40}));

  deer->gameObject()->SetActive(false);
  // Moved while inactive: the camera must ignore it at first, then catch up in the first frame
  // after the target is active again.
  deer->SetPosition({5, 0, 40});
  stepper.Step(dt);
  ExpectNear(CamPos(), Goal({0, 0, 40}));
  deer->gameObject()->SetActive(true);
  stepper.Step(dt);
  ExpectNear(CamPos(), Goal({5, 0, 40}));

  camera->transform()->SetRotation(engine::Quaternion::Euler(60, 20, 0));
  stepper.Step(dt);
  ExpectNear(CamPos(), goal({5, 0, 40}));

  // An unchanged frame between two changes lets the follow settle on its stored lookups, so the
  // next change is tested against stored values and not against fresh ones.
  stepper.Step(dt);
  Strategy<FollowTargetLinearStrategy>()->target = doe;
  stepper.Step(dt);
  ExpectNear(CamPos(), goal({-8, 0, 30}));

  stepper.Step(dt);
  const Vector3 left = CamPos();
  Strategy<FollowTargetLinearStrategy>()->camera = other;
  stepper.Step(dt);
  // Compared exactly, since the replaced camera must not be written to at all, not even with
  // nearly the same position.
  EXPECT_EQ(CamPos(), left);
  ExpectNear(spare->transform()->position(), goal({-8, 0, 30}, other));
  Strategy<FollowTargetLinearStrategy>()->camera = camera;

  engine::Transform* herd = Target({10, 0, 0});
  // The world pose is kept this time, so doe stays at (-8, 0, 30), which is (-18, 0, 30) relative
  // to the herd. With the herd at x = 20 she stands at 2, and with it at 30 she stands at 12.
  doe->SetParent(herd, true);
  herd->SetPosition({20, 0, 0});
  stepper.Step(dt);
  ExpectNear(CamPos(), goal({2, 0, 30}));
  herd->SetPosition({30, 0, 0});
  stepper.Step(dt);
  ExpectNear(CamPos(), goal({12, 0, 30}));

  const Vector3 last = CamPos();
  engine::DestroyImmediate(doe->gameObject());
  stepper.Step(dt);
  EXPECT_TRUE(IsPlain());
  EXPECT_EQ(CamPos(), last);
}

// The goal is a world position. Written as a local one it would be off by the rig's (-6, 0, 2).
TEST_F(Camera, ALinearFollowPlacesACameraUnderAMovedRigInTheWorld) {
  CameraRig();
  engine::Transform* rig = Target({3, 0, 0});
  camera->transform()->SetParent(rig, true);
  engine::Transform* deer = Target({0, 0, 40});
  controller->FollowTarget(deer, 0.125f, 100, 0);
  stepper.StepFrames(3);
  ExpectNear(CamPos(), Goal({0, 0, 40}));
  rig->SetPosition({-6, 0, 2});
  deer->SetPosition({4, 0, 40});
  stepper.Step(dt);
  ExpectNear(CamPos(), Goal({4, 0, 40}));
}

TEST_F(Camera, AFollowWhoseCameraIsSwappedMovesTheNewCamera) {
  CameraRig();
  engine::Transform* deer = Target({0, 0, 40});
  controller->FollowTarget(deer, 0.125f, 100, 0);
  stepper.StepFrames(3);
  ExpectNear(CamPos(), Goal({0, 0, 40}));
  engine::GameObject* go = engine::GameObject::Create("Other");
  engine::Camera* other = go->AddComponent<engine::Camera>();
  go->transform()->SetPositionAndRotation({5, 50, 5}, engine::Quaternion::Euler(45, 0, 0));
  Strategy<FollowTargetLinearStrategy>()->camera = other;
  deer->SetPosition({10, 0, 40});
  stepper.Step(dt);
  // The old camera stays put; the new one takes the goal.
  ExpectNear(CamPos(), Goal({0, 0, 40}));
  ExpectNear(go->transform()->position(), Goal({10, 0, 40}));
}

// A follow of 2 s ends in the sixteenth frame. A positive auto-stop value clears the following
// flag but leaves the strategy tracking; zero puts the plain strategy in, and the camera stays at
// x = 0.
TEST_F(Camera, AutoStopReleasesOrReplacesTheFollow) {
  for (float autoStop : {1.0f, 0.0f}) {
    SCOPED_TRACE(autoStop);
    CameraRig();
    engine::Transform* deer = Target({0, 0, 40});
    controller->FollowTarget(deer, 0.5f, 2, autoStop);
    stepper.StepFrames(15);
    EXPECT_TRUE(controller->followingTarget);
    stepper.Step(dt);
    EXPECT_FALSE(controller->followingTarget);
    EXPECT_EQ(Strategy<FollowTargetLinearStrategy>() != nullptr, autoStop > 0);
    deer->SetPosition({10, 0, 40});
    stepper.Step(dt);
    EXPECT_EQ(CamPos().x, autoStop > 0 ? 10 : 0);
    DropRig();
  }
}

TEST_F(Camera, ADestroyedTargetEndsTheFollowAndAnInactiveOneFreezesIt) {
  CameraRig();
  engine::Transform* deer = Target({40, 0, 40});
  controller->FollowTargetAsymptotic(deer, 1, 100, 1);
  stepper.StepFrames(3);
  deer->gameObject()->SetActive(false);
  const Vector3 frozen = CamPos();
  // An inactive target halts the movement but does not end the follow, so the flag stays set. A
  // destroyed one ends it, as the second half checks.
  stepper.StepFrames(3);
  EXPECT_EQ(CamPos(), frozen);
  EXPECT_TRUE(controller->followingTarget);
  // The auto-stop replaces the strategy from inside its own step.
  controller->FollowTarget(deer, 1, 100, 0);
  engine::DestroyImmediate(deer->gameObject());
  stepper.Step(dt);
  EXPECT_TRUE(IsPlain());
  EXPECT_FALSE(controller->followingTarget);
  EXPECT_EQ(CamPos(), frozen);
}

// Without corners there is no working height and so no goal. The follow leaves the camera alone,
// logs once and not per frame, and its 0.5 s duration still runs out.
TEST_F(Camera, AFollowOverAnEmptyPolygonLogsOnceAndStillStops) {
  CameraRig({{}});
  controller->FollowTargetAsymptotic(Target({40, 0, 40}), 1, 0.5f, 0);
  stepper.StepFrames(3);
  ExpectNear(CamPos(), {0, 50, -50});
  EXPECT_EQ(log.Count(ELogLevel::Error, "CameraMoverAndZoomer: the move range has no corners, the follow leaves the camera"), 1u);
  stepper.StepFrames(2);
  EXPECT_TRUE(IsPlain());
}

TEST_F(Camera, BeginDragWhileFollowingChangesNothingUntilAllowNotFollow) {
  CameraRig();
  controller->FollowTargetAsymptotic(Target({0, 0, 0}), 1, 100, 0);
  const DragStrategy* follow = controller->currentStrategy.get();
  engine::Input::SetTouches(Fingers(1));
  controller->BeginDrag();
  EXPECT_EQ(controller->currentStrategy.get(), follow);
  // This lifts the block on gestures and nothing else; the follow runs on until the next
  // BeginDrag() replaces it.
  controller->AllowNotFollow();
  EXPECT_EQ(controller->currentStrategy.get(), follow);
  controller->BeginDrag();
  engine::Input::SetTouches({});
  EXPECT_NE(Strategy<SingleFingerDragStrategy>(), nullptr);
  // Stopping a non-follow keeps it.
  CameraMoverAndZoomer::StopFollow();
  EXPECT_NE(Strategy<SingleFingerDragStrategy>(), nullptr);
}

// --- pan ---

TEST_F(Camera, TheInsideTestWorksForBothWindings) {
  // The corners in reverse order describe the same square. An inside test that relied on the sign
  // of one winding would fail for one of the two lists.
  std::vector<Vector3> ccw = Square(-100, 100, 50);
  std::vector<Vector3> cw(ccw.rbegin(), ccw.rend());
  struct Row {
    Vector3 pos;
    bool inside;
  };
  for (const Row& r : {Row{{0, 50, 0}, true}, Row{{99, 50, -99}, true}, Row{{0, 50, 150}, false},
                       Row{{-101, 50, 0}, false}, Row{{300, 50, 300}, false}}) {
    for (const auto* polygon : {&ccw, &cw}) {
      for (bool limit : {false, true}) {
        EXPECT_EQ(DragStrategy::IsInsideOfRange(*polygon, r.pos, limit, 179), r.inside)
            << r.pos.x << "," << r.pos.z << " limit " << limit << (polygon == &cw ? " cw" : " ccw");
      }
    }
  }
  // No corners enclose nothing, so even the origin counts as outside.
  EXPECT_FALSE(DragStrategy::IsInsideOfRange({}, Vector3::zero(), false, 179));
}

TEST_F(Camera, TheSlideOnTheDemoSquare) {
  const std::vector<Vector3> square = Square(-100, 100, 50);
  const Vector3 P(5, 50, -110);
  struct Row {
    const char* what;
    Vector3 B, T, N;
  };
  // B is where the step begins, T where it wants to go, P the result when no edge applies, N the
  // expected end. In the diagonal row the step meets z = -100 at x = 10, and the remaining 10
  // units of sideways movement carry on along the edge to x = 20. In the row past the end this
  // would reach 125, so the corner at 100 cuts it short.
  for (const Row& r : {
           Row{"straight out stops on the edge", {0, 50, -90}, {0, 50, -110}, {0, 50, -100}},
           Row{"diagonal slides by the tangential part", {0, 50, -90}, {20, 50, -110}, {20, 50, -100}},
           Row{"past the end stops at the corner", {95, 50, -90}, {125, 50, -110}, {100, 50, -100}},
           Row{"through the corner", {90, 50, -90}, {110, 50, -110}, {100, 50, -100}},
           Row{"the right edge", {90, 50, 0}, {110, 50, 10}, {100, 50, 10}},
           Row{"from outside no edge qualifies", {0, 50, -110}, {0, 50, -130}, P},
       }) {
    ExpectNear(SingleFingerDragStrategy::Slide(square, r.B, r.T, P), r.N);
    if (HasFailure()) {
      ADD_FAILURE() << r.what;
      // HasFailure() stays true for the rest of the test, so going on would blame the following
      // rows as well.
      return;
    }
  }
  EXPECT_EQ(SingleFingerDragStrategy::Slide({}, {0, 50, 0}, {1, 50, 0}, P), P);
}

// Adds gesture playback to the rig. PlayZ() records the camera's z after each frame, and Steps()
// turns that into movement per frame, which is what the speed and coasting checks compare.
class Pan : public Camera {
 protected:
  // The camera's z after every frame of the gesture and `after` frames more.
  std::vector<float> PlayZ(engine::TouchGestures& g, int after) {
    std::vector<float> zs;
    while (g.Apply()) {
      stepper.Step(dt);
      zs.push_back(CamPos().z);
    }
    for (int i = 0; i < after; ++i) {
      stepper.Step(dt);
      zs.push_back(CamPos().z);
    }
    return zs;
  }
  static std::vector<float> Steps(const std::vector<float>& zs, float from) {
    std::vector<float> d;
    for (float z : zs) {
      d.push_back(z - from);
      from = z;
    }
    return d;
  }
};

// One frame's 48-pixel move at size 50: 2 * 50 * (48 / 1920) * sqrt(2).
const float kStep = 100.0f * 0.025f * std::sqrt(2.0f);

TEST_F(Pan, ADragMovesTheGroundWithTheFingerAndCoastsForHalfASecond) {
  CameraRig();
  engine::TouchGestures g;
  // 192 pixels in four frames are 48 per frame. The first move only begins the drag, so three of
  // the four shift the camera.
  g.Press({540, 960}).Move({540, 1152}, 4).Release();
  const std::vector<float> d = Steps(PlayZ(g, 5), -50);
  ASSERT_EQ(d.size(), 11u);
  // press, begin-drag, three moves, release at full speed, then sin((1 - e / 0.5) * pi / 2).
  const float pi = 3.14159265f;
  const std::vector<float> expected = {0,      0, -kStep, -kStep, -kStep, -kStep, -kStep * std::sin(0.75f * pi / 2),
                                       -kStep * std::sin(0.5f * pi / 2), -kStep * std::sin(0.25f * pi / 2), 0, 0};
  for (std::size_t i = 0; i < d.size(); ++i) EXPECT_NEAR(d[i], expected[i], kTol) << "frame " << i;
  EXPECT_EQ(CamPos().y, 50);
  EXPECT_EQ(CamPos().x, 0);
  EXPECT_EQ(camera->orthographicSize, 50);  // the pan never sizes
}

TEST_F(Pan, SmallMovesAddUpUntilTheyAreWorthAStep) {
  CameraRig();
  engine::TouchGestures g;
  // Half a pixel is 0.037 world units, below 0.05; the second half pixel moves by the whole pixel.
  g.Press({540, 960}).Move({540, 1000}, 1).Move({540, 1000.5f}, 1).Move({540, 1001}, 1).Hold(1);
  const std::vector<float> d = Steps(PlayZ(g, 0), -50);
  ASSERT_EQ(d.size(), 5u);
  // The refused half pixel must not be forgotten: if it became the new reference point, a slow
  // finger would never move the camera.
  EXPECT_EQ(d[2], 0);
  EXPECT_NEAR(d[3], -2.0f * 50 * (1.0f / 1920) * std::sqrt(2.0f), 1e-4f);
  EXPECT_EQ(d[4], 0);
}

TEST_F(Pan, AtTheBoundaryThePanSlidesAlongTheEdge) {
  CameraRig();
  SetCamPos({0, 50, -98});
  engine::TouchGestures g;
  // Up and to the left: out through the bottom edge, along it to the right.
  g.Press({540, 960}).Move({540, 1008}, 1).Move({492, 1056}, 1);
  PlayZ(g, 0);
  // The sideways part is 100 * (48 / 1080) * 0.5625 = 2.5. Downwards, -98 - 3.54 would pass the
  // edge, so z is held at -100 while x keeps its full step.
  ExpectNear(CamPos(), {2 * 50 * (48.0f / 1080) * 0.5625f, 50, -100});
}

// A camera that is already out, here by one unit, may come back but not go further. The inward row
// ends at -101 + 3.54, inside the square; the outward row does not move.
TEST_F(Pan, APanStartedOutsideMovesOnlyInwardFromThere) {
  struct Row {
    float beginY, toY;
    float z;
  };
  // Down moves the camera up the screen (+z) into the square; up would leave it where it is.
  for (const Row& r : {Row{950, 902, -101 + kStep}, Row{1008, 1056, -101}}) {
    CameraRig();
    SetCamPos({0, 50, -101});
    engine::TouchGestures g;
    g.Press({540, 960}).Move({540, r.beginY}, 1).Move({540, r.toY}, 1);
    PlayZ(g, 0);
    EXPECT_NEAR(CamPos().z, r.z, kTol) << r.toY;
    DropRig();
  }
}

// --- pinch ---

TEST_F(Camera, APinchZoomsBetweenItsFloorAndCeilingAndScalesBack) {
  struct Row {
    float startSize;
    float from, to;
    int frames;
    bool clamp;
    float pinched;
    std::vector<float> after;
  };
  // The begin-drag comes after the first move (25 pixels per finger), at from + 50 apart.
  for (const Row& r : {Row{56, 100, 300, 4, true, 28, {31.5f, 36.75f, 40.6875f, 42, 42}},
                       Row{50, 200, 500, 6, true, 27, {30.75f, 36.375f, 40.59375f, 42, 42}},
                       Row{50, 400, 200, 4, true, 56, {56, 56}}, Row{56, 100, 300, 4, false, 28, {28, 28}}}) {
    SCOPED_TRACE(testing::Message() << r.from << "->" << r.to);
    CameraRig();
    controller->runCameraClamOrthographicSize = r.clamp;
    camera->orthographicSize = r.startSize;
    engine::TouchGestures g;
    g.Pinch({540, 960}, r.from, r.to, r.frames);
    while (g.Apply()) stepper.Step(dt);
    EXPECT_NE(Strategy<TwoFingerDragStrategy>(), nullptr);
    EXPECT_FLOAT_EQ(camera->orthographicSize, r.pinched);
    std::vector<float> sizes;
    for (std::size_t i = 0; i < r.after.size(); ++i) {
      stepper.Step(dt);
      sizes.push_back(camera->orthographicSize);
    }
    EXPECT_THAT(sizes, ::testing::Pointwise(::testing::FloatEq(), r.after));
    DropRig();
  }
}

// --- allocations ---

TEST_F(Camera, PanAndFollowFramesAllocateNothing) {
  CameraRig();
  engine::Input::SetTouches({{0, Vector2(540, 960), Vector2::zero(), engine::TouchPhase::Moved}});
  controller->BeginDrag();
  auto frame = [&](float y) {
    // The touch list allocates, so it is set before the counter exists.
    engine::Input::SetTouches({{0, Vector2(540, y), Vector2::zero(), engine::TouchPhase::Moved}});
    testsupport::AllocationCounter counter;
    controller->Update();
    controller->LateUpdate();
    return counter.Count();
  };
  const Vector3 before = CamPos();
  EXPECT_EQ(frame(1000), 0);  // a moving pan frame
  // Shows that the counted frame did move the camera; a count of zero from a frame that did
  // nothing would prove little.
  EXPECT_NE(CamPos(), before);
  controller->EndDrag();
  engine::Input::SetTouches({});
  // Six frames are 0.75 s, past the 0.5 s of coasting, so the next counted frame is an idle one.
  stepper.StepFrames(6);
  {
    testsupport::AllocationCounter counter;  // an idle pan frame
    controller->Update();
    controller->LateUpdate();
    EXPECT_EQ(counter.Count(), 0);
  }
  controller->FollowTarget(Target({10, 0, 10}), 1, 100, 0);
  // One frame runs uncounted, which leaves any work of the follow's first step out of the
  // measurement.
  stepper.Step(dt);
  {
    testsupport::AllocationCounter counter;  // a follow frame
    controller->Update();
    controller->LateUpdate();
    EXPECT_EQ(counter.Count(), 0);
  }
}

}  // namespace
