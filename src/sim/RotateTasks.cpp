/*
 * Turns objects over several ticks. The three Look tasks fix the start rotation, end rotation and
 * duration in OnStart, then pass themselves to TurnTick, which blends between the two until its
 * clock reaches the duration. RotateAction has its own timer and blends from the current rotation
 * instead. All of them compute the goal once, at start, so a target that moves during the turn is
 * not followed.
 */
#include "sim/RotateTasks.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "sim/MoveTasks.h"
#include "util/Vector3Extension.h"

namespace HuntSim {
namespace {

// Degrees between the two, 0 within the quaternion's equality tolerance.
float AngleBetween(const engine::Quaternion& a, const engine::Quaternion& b) {
  if (a == b) return 0.0f;
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped. The cap at 1 keeps rounding from pushing acos out of its domain.
  const float dot = std::min(std::abs(engine::Quaternion::Dot(a, b)), 1.0f);
  // A dot of 0.7071 gives 2 * 0.7854 = 1.5708 radians, or 90 degrees.
  return std::abs(2.0f * std::acos(dot) * 57.29578f);
}

// At speed 0 a turn of some angle takes for ever and a turn of none no time.
float DurationFor(float angle, float angSpd) {
  if (angle == 0.0f) return 0.0f;
  // 90 degrees at speed 45 take 2 seconds; abs lets a negative speed count like a positive one.
  return angSpd != 0.0f ? std::abs(angle / angSpd) : std::numeric_limits<float>::infinity();
}

// Shared tick of the Look tasks; T must offer obj, timeUsed, InOutSine, qBegin, qEnd and Info().
// An object lost during the turn fails the task.
template <class T>
bt::TaskStatus TurnTick(T& task, float duration) {
  engine::GameObject* go = task.obj.Get().Get();
  if (go == nullptr) return bt::TaskStatus::Failure;
  // The ground's multiplier scales the clock, not the duration: at 2 a one-second turn ends after
  // half a second.
  task.timeUsed += engine::Time::deltaTime() * GroundSpeedMul(task.Info());
  engine::Transform* t = go->transform();
  // A duration of 0 skips this branch, so nothing is divided by zero and the end rotation is set
  // at once. An infinite one keeps p at 0 and the task running.
  if (duration > task.timeUsed) {
    float p = task.timeUsed / duration;
    // Slow at both ends: p = 0.25 becomes about 0.146, while 0.5 stays 0.5.
    if (task.InOutSine) p = (1.0f - std::cos(engine::Mathf::PI * p)) * 0.5f;
    t->SetRotation(engine::Quaternion::Normalize(engine::Quaternion::Lerp(task.qBegin, task.qEnd, p)));
    return bt::TaskStatus::Running;
  }
  t->SetRotation(task.qEnd);
  return bt::TaskStatus::Success;
}

engine::Quaternion FacingOf(const engine::Vector3& from, const engine::Vector3& to) {
  const engine::Vector3 dir = (to - from).normalized();
  // Identical positions give no direction to look along, so identity is used.
  return dir.sqrMagnitude() > 0 ? engine::Quaternion::LookRotation(dir, engine::Vector3::up())
                                : engine::Quaternion::identity();
}

}  // namespace

void LookAtRotAction::OnStart() {
  timeUsed = 0;
  engine::GameObject* go = obj.Get().Get();
  if (go == nullptr) return;
  qBegin = go->transform()->rotation();
  qEnd = FacingOf(go->transform()->position(), lookAt.Get());
  // A time of 0 or more overrides angSpd; a negative one asks for a duration derived from the
  // angle.
  if (time >= 0) {
    _time = time;
    return;
  }
  angleTotal = AngleBetween(qBegin, qEnd);
  _time = DurationFor(angleTotal, angSpd);
}

bt::TaskStatus LookAtRotAction::OnUpdate() { return TurnTick(*this, _time); }

void LookAsRotAction::OnStart() {
  timeUsed = 0;
  engine::GameObject* go = obj.Get().Get();
  engine::Transform* as = lookAs.Get().Get();
  if (go == nullptr) return;
  qBegin = go->transform()->rotation();
  // Without a model the turn goes nowhere; OnUpdate then reports the failure.
  qEnd = as != nullptr ? as->rotation() : qBegin;
  if (time >= 0) {
    _time = time;
    return;
  }
  angleTotal = AngleBetween(qBegin, qEnd);
  _time = DurationFor(angleTotal, angSpd);
}

bt::TaskStatus LookAsRotAction::OnUpdate() {
  if (lookAs.Get().Get() == nullptr) return bt::TaskStatus::Failure;
  return TurnTick(*this, _time);
}

void LookAtRotYOnlyAction::OnStart() {
  timeUsed = 0;
  engine::GameObject* go = obj.Get().Get();
  if (go == nullptr) return;
  const engine::Vector3 at = go->transform()->position();
  qBegin = go->transform()->rotation();
  // Taking the object's own height flattens the direction: from (0, 1, 0) to (3, 5, 4) it becomes
  // (0.6, 0, 0.8), so the end rotation has no pitch.
  qEnd = FacingOf(at, HuntGame::Vector3Extension::NewY(lookAt.Get(), at.y));
  if (time >= 0) return;
  angleTotal = AngleBetween(qBegin, qEnd);
  time = DurationFor(angleTotal, angSpd);
}

bt::TaskStatus LookAtRotYOnlyAction::OnUpdate() { return TurnTick(*this, time); }

void RotateAction::OnStart() {
  engine::GameObject* actor = GetActor();
  target = actor != nullptr ? actor->transform() : nullptr;
  timer = 0;
  // A shared, non-zero rotation takes precedence over a shared object. If neither applies,
  // targetRotation keeps the value it had.
  if (TargetRotation.IsShared() && !EqualZero(TargetRotation.Get())) {
    targetRotation = TargetRotation.Get();
  } else if (TargetObj.IsShared()) {
    engine::GameObject* other = TargetObj.Get().Get();
    if (other != nullptr && actor != nullptr)
      targetRotation = engine::Quaternion::LookRotation(other->transform()->position() - actor->transform()->position());
  }
}

bt::TaskStatus RotateAction::OnUpdate() {
  engine::Transform* t = target.Get();
  if (t == nullptr) return bt::TaskStatus::Failure;
  // Testing before the blend means a Duration of 0 succeeds without reaching the division.
  if (timer >= Duration) return bt::TaskStatus::Success;
  // Each step starts from where the last one ended, so the turn eases out.
  t->SetRotation(engine::Quaternion::Slerp(t->rotation(), targetRotation, timer / Duration));
  timer += engine::Time::deltaTime();
  return bt::TaskStatus::Running;
}

void RegisterRotateTasks() {
  bt::TaskFactory::Register<LookAtRotAction, BTActionBase>("LookAtRotAction")
      .Field("obj", &LookAtRotAction::obj)
      .Field("lookAt", &LookAtRotAction::lookAt)
      .Field("InOutSine", &LookAtRotAction::InOutSine)
      .Field("time", &LookAtRotAction::time)
      .Field("angSpd", &LookAtRotAction::angSpd);
  bt::TaskFactory::Register<LookAsRotAction, BTActionBase>("LookAsRotAction")
      .Field("obj", &LookAsRotAction::obj)
      .Field("lookAs", &LookAsRotAction::lookAs)
      .Field("InOutSine", &LookAsRotAction::InOutSine)
      .Field("time", &LookAsRotAction::time)
      .Field("angSpd", &LookAsRotAction::angSpd);
  bt::TaskFactory::Register<LookAtRotYOnlyAction, BTActionBase>("LookAtRotYOnlyAction")
      .Field("obj", &LookAtRotYOnlyAction::obj)
      .Field("lookAt", &LookAtRotYOnlyAction::lookAt)
      .Field("InOutSine", &LookAtRotYOnlyAction::InOutSine)
      .Field("time", &LookAtRotYOnlyAction::time)
      .Field("angSpd", &LookAtRotYOnlyAction::angSpd);
  bt::TaskFactory::Register<RotateAction, BTActionBase>("RotateAction")
      .Field("TargetRotation", &RotateAction::TargetRotation)
      .Field("TargetObj", &RotateAction::TargetObj)
      .Field("Duration", &RotateAction::Duration);
}

}  // namespace HuntSim
