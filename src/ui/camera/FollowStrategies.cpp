/*
 * Steps a camera that follows a target. Each follow first lets the auto-stop run, then finds the
 * point on the camera's view line through the target at the height of the range's first corner,
 * and moves the camera towards it. Two follows count remainCamSnapTime down, while the offset
 * follow keeps it as the full duration and counts _Acc up. Init supplies the camera, range and
 * stop time, and InitWithTarget the target and easing time. Both drop the prepared lookups, so the
 * next linear step takes the full path.
 */
#include <cfloat>
#include <limits>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "ui/camera/CameraMoverAndZoomer.h"
#include "ui/camera/DragStrategy.h"
#include "ui/camera/FollowSteps.h"

namespace HuntGame {

using engine::Mathf;
using engine::Vector3;

namespace {

float FrameTime() { return engine::Time::unscaledDeltaTime(); }

}  // namespace

void FollowStrategyBase::InitWithTarget(engine::Transform* t, float snapTime) {
  target = t;
  m_Prepared.valid = false;
  remainCamSnapTime = snapTime;
  // The divisor is kept above zero: a snap time of 0 then gives 0 / denorm_min = 0 and the camera
  // arrives at once, where 0 / 0 would give NaN.
  camSnapTime = std::max(snapTime, std::numeric_limits<float>::denorm_min());
}

void FollowStrategyBase::Init(engine::Camera* cam, CameraRange polygon, float min, float max, float duration,
                              float val1, float val2) {
  if (cam == nullptr) cam = engine::Camera::main();
  DragStrategy::Init(cam, std::move(polygon), min, max, duration, val1, val2);
  m_Prepared.valid = false;
  // Without a corner there is no height to aim at, so the steps leave the camera where it is.
  m_HasWorkingHeight = range && !range->empty();
  m_WorkingHeight = m_HasWorkingHeight ? (*range)[0].y : 0;
  autoStopFollowTime = Now() + val1;
  autoStopFollow = val2;
}

void FollowStrategyBase::RunAutoStop(engine::Transform* t) {
  if (t == nullptr) {
    // A missing target makes the stop due immediately, whatever delay Init had set.
    autoStopFollowTime = 0;
    if (!(Now() >= autoStopFollowTime)) return;
  }
  // Both calls may replace this strategy; the controller keeps it alive until the step returns.
  if (CameraMoverAndZoomer* controller = CameraMoverAndZoomer::instance()) {
    // The sign of autoStopFollow only picks which controller call ends the follow; its size is not
    // used.
    if (autoStopFollow > 0)
      controller->AllowNotFollow();
    else
      controller->StopFollowTarget();
  }
  autoStopFollowTime = kFarFuture;
}

void FollowStrategyBase::ReportEmptyRange() {
  if (m_ReportedEmptyRange) return;
  m_ReportedEmptyRange = true;
  engine::Debug::LogError("CameraMoverAndZoomer: the move range has no corners, the follow leaves the camera");
}

void FollowTargetStrategy::Update() {
  if (!AutoStop()) return;
  engine::Camera* cam = camera.Get();
  float h = 0;
  if (cam == nullptr || !WorkingHeight(h)) return;
  engine::Transform* t = CameraTransform(cam);
  const Vector3 C = FollowSteps::ViewLineGoal(WorldPosition(target.Get()), ViewDirection(t), h);
  const float k = Mathf::Clamp(remainCamSnapTime / camSnapTime, 0.0f, 1.0f);
  // Eases from the camera's current position, so the gap shrinks by k each step: with 0.25 of 0.5
  // seconds left, k is 0.5 and half of the present gap remains. At k = 0 the camera sits on the
  // goal and tracks the target exactly.
  t->SetPosition(C + (WorldPosition(t) - C) * k);
  remainCamSnapTime = std::max(0.0f, remainCamSnapTime - FrameTime());
}

void FollowTargetLinearStrategy::Init(engine::Camera* cam, CameraRange polygon, float min, float max, float duration,
                                      float val1, float val2) {
  FollowStrategyBase::Init(cam, std::move(polygon), min, max, duration, val1, val2);
  // The start stays fixed for the whole ease, and it is read after the base Init because that may
  // have fallen back to the main camera.
  if (camera) cameraBeginPos = WorldPosition(camera->transform());
}

void FollowTargetLinearStrategy::Update() { Step(); }

void FollowTargetLinearStrategy::FullStep() {
  if (!AutoStop()) return;
  engine::Camera* cam = camera.Get();
  float h = 0;
  if (cam == nullptr || !WorkingHeight(h)) return;
  engine::Transform* t = CameraTransform(cam);
  Place(t, WorldPosition(target.Get()), ViewDirection(t), h);
  // Must come after Place: it records the transform's stamp including this step's own write. A
  // stamp taken earlier would not match at the next step, which would then repeat every lookup.
  Prepare(t);
}

void FollowTargetStrategyOffset::InitWithTarget(engine::Transform* t, float snapTime) {
  InitWithTarget(t, snapTime, Vector3::zero());
}

void FollowTargetStrategyOffset::InitWithTarget(engine::Transform* t, float snapTime, const Vector3& off) {
  FollowStrategyBase::InitWithTarget(t, snapTime);
  offset = off;
  _Acc = 0;
  _Original.reset();
  _OriginalSize.reset();
}

void FollowTargetStrategyOffset::Update() {
  if (!AutoStop()) return;
  engine::Camera* cam = camera.Get();
  float h = 0;
  if (cam == nullptr || !WorkingHeight(h)) return;
  engine::Transform* t = CameraTransform(cam);
  if (!_Original) _Original = WorldPosition(t);
  // _Acc stops at the duration, so the ratio below never passes 1. An ease-out follows: 0.25 of
  // 0.5 seconds gives u = 0.5 and _Evaluate = 0.5 * 1.5 = 0.75.
  _Acc = Mathf::Clamp(_Acc + FrameTime(), 0.0f, remainCamSnapTime);
  if (remainCamSnapTime > 0) {
    const float u = _Acc / remainCamSnapTime;
    _Evaluate = u * (2.0f - u);
  } else {
    _Evaluate = 1;  // nothing to ease over: arrive at once
  }
  const Vector3 f = ViewDirection(t);
  const Vector3 G = WorldPosition(target.Get());
  // Distance along the view direction from the target to height h less offset.y. With h = 40, G.y
  // = 0, offset.y = 4 and f.y = -0.8 it is 36 / -0.8 = -45, so the point lies backwards along the
  // view.
  const float a = (h - G.y - offset.y) / f.y;
  const Vector3 goal(G.x + f.x * a + offset.x, 70.0f, G.z + f.z * a + offset.z);
  t->SetPosition(*_Original + (goal - *_Original) * Mathf::Clamp01(_Evaluate));
}

void FollowTargetStrategyOffset::LateUpdate() {
  engine::Camera* cam = camera.Get();
  if (cam == nullptr) return;
  CameraMoverAndZoomer* controller = CameraMoverAndZoomer::instance();
  if (controller == nullptr || !controller->runCameraClamOrthographicSize) return;
  // The starting size is taken at the first step that may write it, then eased to camMax with the
  // _Evaluate that Update computed, which keeps zoom and movement in pace.
  if (!_OriginalSize) _OriginalSize = cam->orthographicSize;
  cam->orthographicSize = Mathf::Lerp(*_OriginalSize, camMax, Mathf::Clamp01(_Evaluate));
}

}  // namespace HuntGame
