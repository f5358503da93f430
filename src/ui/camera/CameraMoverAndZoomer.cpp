/*
 * Owns the current DragStrategy and feeds it: gestures arrive through BeginDrag, Drag and EndDrag,
 * while Update and LateUpdate drive its motion. The follow methods build a follow strategy,
 * initialise it with the camera, polygon and size limits, and install it, which sets
 * followingTarget and keeps new gestures from taking over until the follow is stopped. The static
 * methods look up the one registered controller, so they work after Awake and fall back to null, 0
 * or no action without it. Start must have made rangeObj before strategies get a non-empty
 * polygon.
 */
#include "ui/camera/CameraMoverAndZoomer.h"

#include <cfloat>
#include <cmath>

#include "platform/engine/Animator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/events/ExecuteEvents.h"
#include "ui/camera/FollowSteps.h"
#include "util/PointerOverUiChecker.h"

namespace HuntGame {

using engine::Vector3;

// A strategy exists from construction on, and Replace is always handed a new one, so the steps
// dereference currentStrategy without a null check.
CameraMoverAndZoomer::CameraMoverAndZoomer() : currentStrategy(std::make_shared<DragStrategy>()) {}

// Statics outlive a controller, so they are put back to their initial values here. The look-at
// object itself is not destroyed, only the reference to it is dropped.
void CameraMoverAndZoomer::ResetStatics() {
  LookAtPoint = nullptr;
  _instance = nullptr;
  SpeedRate = 1;
  expStatic = 2;
}

void CameraMoverAndZoomer::Awake() {
  // The first controller keeps the registration; a second one logs and stays unregistered.
  if (_instance && _instance.Get() != this) {
    engine::Debug::LogError("重复");
    return;
  }
  _instance = this;
}

void CameraMoverAndZoomer::OnDestroy() {
  // Only the registered controller's end clears the registration; a refused duplicate leaves it.
  if (_instance.Get() == this) _instance = nullptr;
}

void CameraMoverAndZoomer::Start() {
  expStatic = exp;
  if (CameraMoveRange* proto = rangeObjProto.Get()) {
    // The controller works on its own instance, so level changes never touch the prototype. Init
    // selects level 0.
    rangeObj = engine::Instantiate(proto);
    if (rangeObj) rangeObj->Init();
  } else {
    engine::Debug::LogError("CameraMoverAndZoomer: no rangeObjProto, the move range is empty");
  }
}

void CameraMoverAndZoomer::Update() {
  // A follow's auto-stop may replace the strategy inside its own step.
  const StepScope step(*this);
  // This reference stays valid even if the step replaces the strategy, since m_Retired keeps the
  // old one alive until the scope ends.
  DragStrategy& s = *currentStrategy;
  // The cast is unchecked: a strategy may report FollowLinear only if it really is a
  // FollowTargetLinearStrategy.
  if (s.stepKind() == DragStrategy::StepKind::FollowLinear)
    static_cast<FollowTargetLinearStrategy&>(s).Step();
  else
    s.Update();
}

void CameraMoverAndZoomer::LateUpdate() {
  const StepScope step(*this);
  DragStrategy& s = *currentStrategy;
  // Both plain follows keep the base scale-back.
  if (s.stepKind() != DragStrategy::StepKind::Virtual)
    static_cast<FollowStrategyBase&>(s).ScaleBackStep();
  else
    s.LateUpdate();
}

void CameraMoverAndZoomer::Replace(std::shared_ptr<DragStrategy> strategy) {
  // m_Stepping is a depth, not a flag: with a step nested in another it goes from 2 to 1 without
  // releasing anything, and only the outermost return clears m_Retired. Outside a step the old
  // strategy is let go by the assignment below.
  if (m_Stepping > 0) m_Retired.push_back(std::move(currentStrategy));
  currentStrategy = std::move(strategy);
}

void CameraMoverAndZoomer::ReleaseRetired() { m_Retired.clear(); }

void CameraMoverAndZoomer::ReportMissing() { engine::Debug::LogError("CameraMoverAndZoomer in null"); }

engine::Camera* CameraMoverAndZoomer::cam() {
  // Looked up again whenever the reference is empty, so a camera that appears later is still
  // found.
  if (!_camera) _camera = engine::Camera::main();
  return _camera.Get();
}

engine::Animator* CameraMoverAndZoomer::getAnimator() {
  if (!anim) {
    if (engine::Camera* c = cam()) anim = c->GetComponent<engine::Animator>();
  }
  return anim.Get();
}

CameraRange CameraMoverAndZoomer::range() const {
  // One shared empty polygon stands in for a missing one, so callers can use the result without a
  // null check.
  static const CameraRange kEmpty = std::make_shared<const std::vector<Vector3>>();
  const CameraMoveRange* r = rangeObj.Get();
  return r != nullptr && r->range ? r->range : kEmpty;
}

engine::Camera* CameraMoverAndZoomer::GetCamera() {
  CameraMoverAndZoomer* controller = instance();
  return controller != nullptr ? controller->cam() : nullptr;
}

float CameraMoverAndZoomer::GetDefaultSize() {
  CameraMoverAndZoomer* controller = instance();
  return controller != nullptr ? controller->defaultSize : 0;
}

float CameraMoverAndZoomer::GetCamSize() {
  engine::Camera* c = cam();
  return c != nullptr ? c->orthographicSize : 0;
}

void CameraMoverAndZoomer::SetMoveRange(int level) {
  CameraMoverAndZoomer* controller = instance();
  // The new polygon reaches the camera with the next gesture or follow, as a running strategy
  // holds the one passed to its Init.
  if (controller != nullptr && controller->rangeObj) controller->rangeObj->SetMoveRange(level);
}

engine::Transform* CameraMoverAndZoomer::GetLookAtPoint() {
  // One object is shared by all callers and moved on each call, so a follow that has it as target
  // sees it move when someone asks again.
  if (!LookAtPoint) LookAtPoint = engine::GameObject::Create("CameraLookAtPos")->transform();
  engine::Camera* c = cam();
  if (c == nullptr) return LookAtPoint.Get();
  const engine::Transform* t = c->transform();
  const Vector3 f = t->forward().normalized();
  const Vector3 p = t->position();
  const CameraRange polygon = range();
  // Without corners the camera's own height stands in for the working height.
  const float h = polygon->empty() ? p.y : (*polygon)[0].y;
  LookAtPoint->SetPosition(p - f * (h / f.y));
  return LookAtPoint.Get();
}

engine::Transform* CameraMoverAndZoomer::GetCameraLookAtPos() {
  CameraMoverAndZoomer* controller = instance();
  return controller != nullptr ? controller->GetLookAtPoint() : nullptr;
}

Vector3 CameraMoverAndZoomer::GetLookAtV3(float h) {
  engine::Camera* c = cam();
  if (c == nullptr) return Vector3::zero();
  const engine::Transform* t = c->transform();
  const Vector3 f = t->forward().normalized();
  const Vector3 p = t->position();
  // Runs along the view ray to the plane y = h. With p.y = 50, h = 0 and f.y = -0.5 the factor is
  // -100, so the result is p + 100 f, whose height is 50 - 50 = 0. The camera must not look level,
  // as f.y is the divisor.
  return p - f * ((p.y - h) / f.y);
}

float CameraMoverAndZoomer::FollowTarget(engine::Transform* dest, float speed, float targetSize, bool alwaysLookAt,
                                         bool autoStop) {
  CameraMoverAndZoomer* controller = instance();
  if (controller == nullptr) return 0;
  if (dest == nullptr) dest = controller->GetLookAtPoint();
  engine::Camera* c = controller->cam();
  float d = 0;
  if (c != nullptr) {
    const Vector3 p = c->transform()->position();
    const Vector3 q = dest->position();
    // Height is left out: only the ground distance sets the flying time.
    d = Vector3::Distance(Vector3(p.x, 0, p.z), Vector3(q.x, 0, q.z));
  }
  // At SpeedRate 1 and speed 20, a distance of 30 takes 1.5 s; a distance of 5 would take 0.25 s
  // and is raised to 0.5 s.
  float time = d / (SpeedRate * speed);
  // A speed of 0 would freeze the camera for good (or give NaN at d = 0): it takes the floor instead.
  if (!std::isfinite(time) || time < 0.5f) time = 0.5f;
  MoveToTarget(dest, time, targetSize, alwaysLookAt, autoStop);
  return time;
}

void CameraMoverAndZoomer::MoveToTarget(engine::Transform* dest, float time, float targetSize, bool alwaysLookAt,
                                        bool autoStop) {
  if (dest == nullptr) dest = GetCameraLookAtPos();
  CameraMoverAndZoomer* controller = instance();
  if (controller == nullptr) return;
  // alwaysLookAt passes FLT_MAX as the follow duration, so it practically never runs out;
  // otherwise the follow lasts as long as the flight.
  controller->FollowTarget(dest, time, Vector3::zero(), targetSize, alwaysLookAt ? FLT_MAX : time,
                           autoStop ? 1.0f : 0.0f);
}

void CameraMoverAndZoomer::Install(std::shared_ptr<DragStrategy> strategy) {
  Replace(std::move(strategy));
  // From here BeginDrag returns early until StopFollowImmediately or AllowNotFollow clears the
  // flag.
  followingTarget = true;
}

void CameraMoverAndZoomer::FollowTarget(engine::Transform* target, float camSnapTime, const Vector3& offset,
                                        float targetSize, float autoStopFollowDuration, float autoStopFollow) {
  auto strategy = std::make_shared<FollowTargetStrategyOffset>();
  strategy->InitWithTarget(target, camSnapTime, offset);
  // A targetSize of 0 or less keeps the present size. The result takes the place of cameraSizeMax
  // in Init, and camSnapTime that of the scale-back duration, so zoom and flight share one time.
  const float size = targetSize > 0 ? targetSize : GetCamSize();
  strategy->Init(cam(), range(), cameraSizeMin, size, camSnapTime, autoStopFollowDuration, autoStopFollow);
  Install(std::move(strategy));
}

void CameraMoverAndZoomer::FollowTargetoffset(engine::Transform* target, float camSnapTime, const Vector3& offset,
                                              float autoStopFollowDuration, float autoStopFollow) {
  auto strategy = std::make_shared<FollowTargetStrategyOffset>();
  strategy->InitWithTarget(target, camSnapTime, offset);
  // Unlike the overload with a target size, this keeps the configured size limits and scale-back
  // duration.
  strategy->Init(cam(), range(), cameraSizeMin, cameraSizeMax, cameraAutoScaleBackDuration, autoStopFollowDuration,
                 autoStopFollow);
  Install(std::move(strategy));
}

void CameraMoverAndZoomer::FollowTarget(engine::Transform* target, float camSnapTime, float autoStopFollowDuration,
                                        float autoStopFollow) {
  engine::Debug::LogError("线性移动");
  auto strategy = std::make_shared<FollowTargetLinearStrategy>();
  strategy->InitWithTarget(target, camSnapTime);
  strategy->Init(cam(), range(), cameraSizeMin, cameraSizeMax, cameraAutoScaleBackDuration, autoStopFollowDuration,
                 autoStopFollow);
  Install(std::move(strategy));
}

void CameraMoverAndZoomer::FollowTargetAsymptotic(engine::Transform* target, float camSnapTime,
                                                  float autoStopFollowDuration, float autoStopFollow) {
  engine::Debug::LogError("渐近移动");
  auto strategy = std::make_shared<FollowTargetStrategy>();
  strategy->InitWithTarget(target, camSnapTime);
  strategy->Init(cam(), range(), cameraSizeMin, cameraSizeMax, cameraAutoScaleBackDuration, autoStopFollowDuration,
                 autoStopFollow);
  Install(std::move(strategy));
}

void CameraMoverAndZoomer::FollowTargetWithOffset(engine::Transform* target, float camSnapTime, const Vector3& offset,
                                                  float autoStopFollow) {
  if (CameraMoverAndZoomer* controller = instance())
    controller->FollowTargetoffset(target, camSnapTime, offset, camSnapTime, autoStopFollow);
}

void CameraMoverAndZoomer::StopFollow() {
  if (CameraMoverAndZoomer* controller = instance()) controller->StopFollowImmediately();
}

void CameraMoverAndZoomer::StopFollowImmediately() {
  // Only a follow is swapped for a plain strategy; a pan or pinch in progress stays. The flag is
  // cleared in both cases.
  if (dynamic_cast<FollowStrategyBase*>(currentStrategy.get()) != nullptr) {
    auto strategy = std::make_shared<DragStrategy>();
    strategy->Init(cam(), range(), cameraSizeMin, cameraSizeMax, cameraAutoScaleBackDuration, 0, 0);
    Replace(std::move(strategy));
  }
  followingTarget = false;
}

void CameraMoverAndZoomer::BeginDrag() {
  if (followingTarget) return;
  std::shared_ptr<DragStrategy> strategy;
  switch (engine::Input::touchCount()) {
    case 2:
      strategy = std::make_shared<TwoFingerDragStrategy>();
      // cameraSizeMinScaling goes in as val1: with the defaults a pinch may zoom in to 27, below
      // the resting minimum of 42.
      strategy->Init(cam(), range(), cameraSizeMin, cameraSizeMax, cameraAutoScaleBackDuration, cameraSizeMinScaling,
                     0);
      break;
    case 1:
      strategy = std::make_shared<SingleFingerDragStrategy>();
      // The last two values are the ease-in and glide times. At -0.1 the ease-in never applies,
      // and the glide lasts 0.5 s.
      strategy->Init(cam(), range(), cameraSizeMin, cameraSizeMax, cameraAutoScaleBackDuration, -0.1f, 0.5f);
      break;
    default:
      strategy = std::make_shared<DragStrategy>();
      // Taken for no touch, as with a mouse, and for three or more. The floor is defaultSize here,
      // not cameraSizeMin.
      strategy->Init(cam(), range(), defaultSize, cameraSizeMax, cameraAutoScaleBackDuration, 0, 0);
      break;
  }
  Replace(strategy);
  // The local pointer was copied into Replace, not moved, because it is still needed for this
  // call.
  strategy->OnBeginDrag();
}

void CameraMoverAndZoomer::Drag() {
  const StepScope step(*this);
  currentStrategy->OnDrag();
}

void CameraMoverAndZoomer::EndDrag() {
  const StepScope step(*this);
  currentStrategy->OnEndDrag();
}

void CameraMoverAndZoomer::OnPointerClick(engine::PointerEventData& eventData) {
  PointerOverUiChecker::PassEvent<engine::IPointerClickHandler>(eventData, engine::ExecuteEvents::pointerClickHandler);
}

void CameraMoverAndZoomer::Set(float speedMul, float inertia, float inertiaExp) {
  cameraMoveSpeedMul = speedMul;
  inertiaTime = inertia;
  exp = inertiaExp;
  // Start copies exp just once, so a later change has to write the static as well.
  expStatic = inertiaExp;
}

void CameraMoverAndZoomer::KeepOutCarmera() {
  // Leaves almost nothing to draw: geometry more than 1 unit from the camera is clipped.
  if (engine::Camera* c = GetCamera()) c->farClipPlane = 1;
}

void CameraMoverAndZoomer::NotKeepOutCarmera() {
  // Sets a fixed distance; the value from before KeepOutCarmera is not remembered.
  if (engine::Camera* c = GetCamera()) c->farClipPlane = 500;
}

}  // namespace HuntGame
