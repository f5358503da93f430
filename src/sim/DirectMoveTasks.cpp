/*
 * Moves transforms directly and registers the tasks that do so with their fields. The walks take
 * one step per update and let Finished decide arrival by distance. The arc fixes its duration at
 * the start and then sets the position from the time used, while the tween task hands the movement
 * to the tween library and waits for the completion callback. Progress kept between updates is set
 * anew in OnStart, so a task can run again.
 */
#include "sim/DirectMoveTasks.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "sim/BehaviorInfo.h"
#include "sim/HuntActor.h"
#include "sim/HuntGroundRegistry.h"
#include "sim/MoveTasks.h"
#include "sim/SimTasks.h"

namespace HuntSim {
namespace {

// The abort tests of the straight and forward walks; true when the task must fail.
template <class T>
bool Aborted(T& task, BehaviorInfo& info) {
  // One of the three tests is enough, and each is off unless its switch is set. A missing
  // WillAttackCustomerUid tag reads as -1, so a uid of 0 already counts as an attack.
  const bool abort = (task.abortNotFree.Get() && !info.isFree) ||
                     (task.abortByHgState && HuntGroundRegistry::GetHgState(info.HuntGroundId) == task.abortOnHgState) ||
                     (task.abortByAttack.Get() && info.GetTag<int>("WillAttackCustomerUid", -1) >= 0);
  if (abort)
    if (HuntActor* actor = info.player.Get()) actor->DebugInfo = "移动时想要打人或被置为非自由状态或猎场状态变化";
  return abort;
}

// Moves t by step; Success once within max(2 |step|, stopDst) of the target.
bool Finished(engine::Transform* t, const engine::Vector3& step, const engine::Vector3& target, float stopDst,
              bool setPosAfterStop) {
  // The step is taken before the distance is tested. At speed 5 and a frame of 0.02 s the step is
  // 0.1, so the walk ends within 0.2 of the target even with stopDst 0. Without that margin a
  // mover could step back and forth over the target and never hit it exactly.
  t->SetPosition(t->position() + step);
  if (engine::Vector3::Distance(t->position(), target) > std::max(2.0f * step.magnitude(), stopDst)) return false;
  // Closes the gap that the margin leaves; otherwise the mover stays where its last step ended.
  if (setPosAfterStop) t->SetPosition(target);
  return true;
}

bt::TaskStatus StraightStep(engine::Transform* t, const engine::Vector3& target, float speed, float stopDst,
                            bool setPosAfterStop) {
  const engine::Vector3 dir = (target - t->position()).normalized();
  const engine::Vector3 step = dir * (speed * engine::Time::deltaTime());
  // With no direction left, as on the target itself, there is nothing to look at and the last
  // rotation stays.
  if (dir.sqrMagnitude() > 0) t->LookAt(target, engine::Vector3::up());
  return Finished(t, step, target, stopDst, setPosAfterStop) ? bt::TaskStatus::Success : bt::TaskStatus::Running;
}

// Eases 0 to 1 along half a cosine wave, flat at both ends: 0 gives 0, 0.5 gives 0.5 and 1 gives
// 1.
float InOutSine(float x) { return (1.0f - std::cos(engine::Mathf::PI * x)) * 0.5f; }

}  // namespace

bt::TaskStatus MoveLinearAction::OnUpdate() {
  BehaviorInfo* info = Info();
  engine::GameObject* actor = GetActor();
  // Aborted takes the record by reference, so the null tests must stay in front of it.
  if (info == nullptr || actor == nullptr || Aborted(*this, *info)) return bt::TaskStatus::Failure;
  return StraightStep(actor->transform(), moveTarget.Get(), baseMoveSpeed.Get() * GroundSpeedMul(info), stopDst,
                      setPosAfterStop);
}

bt::TaskStatus MoveFwdRotAction::OnUpdate() {
  BehaviorInfo* info = Info();
  engine::GameObject* actor = GetActor();
  if (info == nullptr || actor == nullptr || Aborted(*this, *info)) return bt::TaskStatus::Failure;
  engine::Transform* t = actor->transform();
  const float dt = engine::Time::deltaTime();
  const engine::Vector3 target = moveTarget.Get();
  const engine::Vector3 dir = (target - t->position()).normalized();
  // The most the walk may turn this frame, to either side: angSpd 120 and a frame of 0.02 s allow
  // 2.4. A smaller angle is turned in full, so the walk doesn't swing past the target's direction.
  const float limit = angSpd * dt;
  const float a = std::clamp(engine::Vector3::SignedAngle(t->forward(), dir, engine::Vector3::up()), -limit, limit);
  t->Rotate(engine::Vector3::up(), a);
  // The step follows the forward that the turn has just left, not the line to the target, so the
  // path curves until the two agree.
  const engine::Vector3 step = t->forward() * (baseMoveSpeed.Get() * GroundSpeedMul(info) * dt);
  return Finished(t, step, target, stopDst, setPosAfterStop) ? bt::TaskStatus::Success : bt::TaskStatus::Running;
}

bt::TaskStatus MoveSpecificAction::OnUpdate() {
  // Unlike the two walks above, this one has no abort tests and does not fail for want of a
  // record; only a missing object makes it fail.
  engine::GameObject* moved = obj.Get().Get();
  if (moved == nullptr) return bt::TaskStatus::Failure;
  return StraightStep(moved->transform(), moveTarget.Get(), baseMoveSpeed.Get() * GroundSpeedMul(Info()), stopDst,
                      setPosAfterStop);
}

void MoveCurveUniformAction::OnStart() {
  engine::GameObject* actor = GetActor();
  // Without an actor the origin stands in, and OnUpdate fails before using it.
  beginPos = actor != nullptr ? actor->transform()->position() : engine::Vector3();
  beginTime = engine::Time::time();
  const float distance = engine::Vector3::Distance(beginPos, moveTarget.Get());
  const float speed = baseMoveSpeed.Get();
  // At speed 0 a distant target takes for ever and a target at the start none.
  const double duration =
      speed > 0 ? distance / speed : distance > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  // OnUpdate uses only the difference of the two times; progress is counted in usedTime, which the
  // ground's multiplier scales. A jump of 10 at speed 5 has a span of 2 s, and a multiplier of 0.5
  // makes it last 4 s.
  endTime = beginTime + duration;
  usedTime = 0;
  // Drawn once per start, so that the arc keeps one height from take-off to landing.
  yRnd = engine::Random::Range(yRndMin.Get(), yRndMax.Get());
}

bt::TaskStatus MoveCurveUniformAction::OnUpdate() {
  BehaviorInfo* info = Info();
  engine::GameObject* actor = GetActor();
  if (info == nullptr || actor == nullptr) return bt::TaskStatus::Failure;
  if (abortNotFree.Get() && !info->isFree) {
    engine::Debug::LogError("移动时被置为非自由状态, UID=" + std::to_string(info->UID));
    if (HuntActor* a = info->player.Get()) a->DebugInfo = "移动时被置为非自由状态";
    return bt::TaskStatus::Failure;
  }
  usedTime += engine::Time::deltaTime() * GroundSpeedMul(info);
  const double span = endTime - beginTime;
  engine::Transform* t = actor->transform();
  const engine::Vector3 target = moveTarget.Get();
  bt::TaskStatus status = bt::TaskStatus::Success;
  // A span of 0 goes straight to the target, which also keeps the division below from meeting
  // zero. With an infinite span the ratio stays 0 and the actor stays at its start, still Running.
  if (usedTime < span) {
    const float r = static_cast<float>(usedTime / span);
    const float along = std::clamp(r, 0.0f, 1.0f);
    // Rises from 0 to 1 over the first half of the jump and falls back over the second: r of 0.25,
    // 0.5 and 0.75 gives 0.5, 1 and 0.5. Eased and multiplied by yRnd it is the lift above the
    // straight line, so a yRnd of 6 lifts the actor by 3 at a quarter of the way.
    const float h = r < 0.5f ? 2.0f * r : 1.0f - 2.0f * (r - 0.5f);
    t->SetPosition(beginPos + (target - beginPos) * along + engine::Vector3::up() * (yRnd * InOutSine(h)));
    status = bt::TaskStatus::Running;
  } else {
    t->SetPosition(target);
  }
  // It faces the jump's straight direction, not the arc's tangent.
  const engine::Vector3 facing = (target - beginPos).normalized();
  // A jump that ends where it began has no direction, and the actor keeps its rotation.
  if (facing.sqrMagnitude() > 0) t->LookAt(t->position() + facing);
  return status;
}

void TweenMoveAction::OnStart() {
  // Counted up before the early return, so that completions of earlier tweens stop matching even
  // when this start finds nothing to move.
  ++m_Run;
  moveEnd = false;
  engine::GameObject* moved = self.Get().Get();
  // The actor moves when self names no object. m_Moved remembers which one it was, for OnUpdate to
  // notice its loss.
  if (moved == nullptr) moved = GetActor();
  m_Moved = moved;
  if (moved == nullptr) return;
  // The tween can outlast this run, so its callback looks the task up through the handle instead
  // of holding a pointer to it.
  const bt::TaskHandle handle = Handle();
  const std::uint32_t run = m_Run;
  pkg::Tweens::Move(moved->transform(), targetPos.Get(), duration).SetEase(ease).OnComplete([handle, run] {
    auto* task = handle.As<TweenMoveAction>();
    // A tween of an interrupted earlier run must not end this one.
    if (task != nullptr && task->IsRunning() && task->m_Run == run) task->moveEnd = true;
  });
}

bt::TaskStatus TweenMoveAction::OnUpdate() {
  // Completion is tested first, so a finished move succeeds even if the object has been destroyed
  // since.
  if (moveEnd) return bt::TaskStatus::Success;
  // The tween dies silently with its target, so without it the task would wait for good.
  return m_Moved ? bt::TaskStatus::Running : bt::TaskStatus::Failure;
}

void RegisterDirectMoveTasks() {
  bt::TaskFactory::Register<MoveLinearAction, BTActionBase>("MoveLinearAction")
      .Field("moveTarget", &MoveLinearAction::moveTarget)
      .Field("baseMoveSpeed", &MoveLinearAction::baseMoveSpeed)
      .Field("stopDst", &MoveLinearAction::stopDst)
      .Field("setPosAfterStop", &MoveLinearAction::setPosAfterStop)
      .Field("abortNotFree", &MoveLinearAction::abortNotFree)
      .Field("abortByAttack", &MoveLinearAction::abortByAttack)
      .Field("abortByHgState", &MoveLinearAction::abortByHgState)
      .Field("abortOnHgState", &MoveLinearAction::abortOnHgState);
  bt::TaskFactory::Register<MoveFwdRotAction, BTActionBase>("MoveFwdRotAction")
      .Field("moveTarget", &MoveFwdRotAction::moveTarget)
      .Field("baseMoveSpeed", &MoveFwdRotAction::baseMoveSpeed)
      .Field("stopDst", &MoveFwdRotAction::stopDst)
      .Field("angSpd", &MoveFwdRotAction::angSpd)
      .Field("setPosAfterStop", &MoveFwdRotAction::setPosAfterStop)
      .Field("abortNotFree", &MoveFwdRotAction::abortNotFree)
      .Field("abortByAttack", &MoveFwdRotAction::abortByAttack)
      .Field("abortByHgState", &MoveFwdRotAction::abortByHgState)
      .Field("abortOnHgState", &MoveFwdRotAction::abortOnHgState);
  bt::TaskFactory::Register<MoveSpecificAction, BTActionBase>("MoveSpecificAction")
      .Field("obj", &MoveSpecificAction::obj)
      .Field("moveTarget", &MoveSpecificAction::moveTarget)
      .Field("baseMoveSpeed", &MoveSpecificAction::baseMoveSpeed)
      .Field("stopDst", &MoveSpecificAction::stopDst)
      .Field("setPosAfterStop", &MoveSpecificAction::setPosAfterStop);
  // The times, beginPos and yRnd are not registered, as OnStart works them out for each run.
  bt::TaskFactory::Register<MoveCurveUniformAction, BTActionBase>("MoveCurveUniformAction")
      .Field("moveTarget", &MoveCurveUniformAction::moveTarget)
      .Field("baseMoveSpeed", &MoveCurveUniformAction::baseMoveSpeed)
      .Field("abortNotFree", &MoveCurveUniformAction::abortNotFree)
      .Field("yRndMin", &MoveCurveUniformAction::yRndMin)
      .Field("yRndMax", &MoveCurveUniformAction::yRndMax);
  // moveEnd stays out too: it is the callback's signal to OnUpdate, not a setting.
  bt::TaskFactory::Register<TweenMoveAction, BTActionBase>("TweenMoveAction")
      .Field("self", &TweenMoveAction::self)
      .Field("targetPos", &TweenMoveAction::targetPos)
      .Field("duration", &TweenMoveAction::duration)
      .Field("ease", &TweenMoveAction::ease);
}

}  // namespace HuntSim
