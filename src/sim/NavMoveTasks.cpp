/*
 * Walks actors with a NavMeshAgent directly, without IMove. The plain walk and the follow share
 * NavTick, which handles the start, aborts, arrival and stall detection; what differs is chosen at
 * compile time by the task type. OnStart readies the agent, and the first tick sets speed and
 * destination because the ground multiplier needs the actor's record. A third task keeps a pet
 * near a guide and stays Running.
 */
#include "sim/NavMoveTasks.h"

#include <algorithm>
#include <type_traits>

#include "platform/bt/TaskFactory.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/navigation/NavMeshAgent.h"
#include "sim/BehaviorInfo.h"
#include "sim/HuntActor.h"
#include "sim/HuntGroundRegistry.h"
#include "sim/MoveAgent.h"
#include "sim/MoveTasks.h"
#include "sim/SimTasks.h"
#include "util/DateTime.h"

namespace HuntSim {
namespace {

// Two texts because the follow has no abort on attack; the longer one names that cause as well.
constexpr std::string_view kAbortText = "移动时想要打人或被置为非自由状态或猎场状态变化";
constexpr std::string_view kFollowAbortText = "移动时被置为非自由状态或猎场状态变化";

void SetDebugInfo(BehaviorInfo& info, std::string_view text) {
  // The record may have no live actor, and then the text is dropped.
  if (HuntActor* actor = info.player.Get()) actor->DebugInfo = std::string(text);
}

// One tick of either walk; the follow re-reads its target's position and re-aims at each progress check.
template <class T>
bt::TaskStatus NavTick(T& task, const char* name) {
  // The branches on kFollow are resolved at compile time, so each task needs only the members its
  // own branch uses: abortByAttack is never asked of the follow.
  constexpr bool kFollow = std::is_same_v<T, MoveNavFollowAction>;
  BehaviorInfo* info = task.Info();
  if (info == nullptr) return bt::TaskStatus::Failure;
  engine::GameObject* actor = task.GetActor();
  if (actor == nullptr) {
    engine::Debug::LogError("寻路时obj意外为空, 猎场=" + std::to_string(info->HuntGroundId) +
                            ", actorType=" + info->actorType + ", UID=" + std::to_string(info->UID) +
                            ", obj=" + engine::Object::ToString(actor));
    return bt::TaskStatus::Failure;
  }
  engine::NavMeshAgent* agent = task.nav.Get();
  if (agent == nullptr) {
    engine::Debug::LogError(MoveAgent::MissingAgentText(actor));
    return bt::TaskStatus::Failure;
  }
  engine::Vector3 target;
  if constexpr (kFollow) {
    engine::GameObject* followed = task.moveTarget.Get().Get();
    if (followed == nullptr) {
      // Nothing left to follow: the walk ends where it is.
      agent->SetIsStopped(true);
      return bt::TaskStatus::Failure;
    }
    target = followed->transform()->position();
  } else {
    target = task.moveTarget.Get();
  }
  engine::Transform* t = actor->transform();
  const float mul = GroundSpeedMul(info);
  // Done here and not in OnStart, since RefreshSpeed needs the multiplier. The check position and
  // time are set too, so the first stall test comes a full second after the start.
  if (!task.started) {
    task.started = true;
    task.RefreshSpeed(mul);
    agent->SetDestination(target);
    task.lastCheckPos = t->position();
    task.lastCheckTime = engine::Time::time();
  }
  // Aborts are tested before arrival, so a walk that is both aborted and at its target fails. Each
  // cause has its own switch.
  bool abort = task.abortNotFree.Get() && !info->isFree;
  abort = abort || (task.abortByHgState && HuntGroundRegistry::GetHgState(info->HuntGroundId) == task.abortOnHgState);
  // A missing tag reads as -1 and does not abort; 0 already counts as a customer to attack.
  if constexpr (!kFollow) abort = abort || (task.abortByAttack.Get() && info->GetTag<int>("WillAttackCustomerUid", -1) >= 0);
  if (abort) {
    SetDebugInfo(*info, kFollow ? kFollowAbortText : kAbortText);
    agent->SetIsStopped(true);
    return bt::TaskStatus::Failure;
  }
  // Recomputes the stop distances only when the multiplier changes, so they keep the frame time of
  // that moment.
  if (task.oldMul != mul) task.RefreshSpeed(mul);
  // Tested every tick, ahead of the stall check, so an actor already standing at its target
  // arrives instead of being logged as stuck. For the follow, the distance is to the target's
  // present position.
  if (engine::Vector3::Distance(t->position(), target) < task._stopDist) {
    agent->SetIsStopped(true);
    if (task.setPosAfterStop) agent->Warp(target);
    return bt::TaskStatus::Success;
  }
  const double now = engine::Time::time();
  // Progress is judged once a second; everything above runs each tick.
  if (now < task.lastCheckTime + 1.0) return bt::TaskStatus::Running;
  // Less than 0.1 units in at least a second counts as stuck. The walk then ends with Success, so
  // the tree moves on instead of waiting forever.
  if (engine::Vector3::Distance(t->position(), task.lastCheckPos) < 0.1f) {
    agent->SetIsStopped(true);
    T::stuckLogs.append(name)
        .append(", 寻路疑似卡死, 已经置为结束, 猎场=")
        .append(std::to_string(info->HuntGroundId))
        .append(", UID=")
        .append(std::to_string(info->UID))
        .append(", obj=")
        .append(engine::Object::ToString(actor))
        .append(", 时间=")
        .append(HuntGame::DateTime::Now().ToString())
        .append("\n");
    const double unscaled = engine::Time::unscaledTime();
    // Logs at most once in 10 seconds of unscaled time. Entries in between pile up in stuckLogs,
    // shared by all tasks of type T, and go out together with the next stuck walk after that.
    if (unscaled - T::lastLogAt >= 10.0) {
      T::lastLogAt = unscaled;
      engine::Debug::Log(T::stuckLogs);
      T::stuckLogs.clear();
    }
    return bt::TaskStatus::Success;
  }
  // Re-aims after a second with progress, not every tick, which spares path searches. Until then
  // the agent heads for the target's older position.
  if constexpr (kFollow) agent->SetDestination(target);
  task.lastCheckTime = now;
  task.lastCheckPos = t->position();
  return bt::TaskStatus::Running;
}

// Looks the agent up afresh for each run and undoes the stop that an earlier walk left behind.
// Clearing started makes the next NavTick set speed and destination again.
void StartAgent(BTActionBase& task, engine::Ref<engine::NavMeshAgent>& nav, bool& started) {
  engine::GameObject* actor = task.GetActor();
  nav = actor != nullptr ? actor->GetComponent<engine::NavMeshAgent>() : nullptr;
  if (engine::NavMeshAgent* agent = nav.Get()) {
    agent->SetEnabled(true);
    agent->SetIsStopped(false);
  }
  started = false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

void MoveNavAction::OnStart() { StartAgent(*this, nav, started); }
bt::TaskStatus MoveNavAction::OnUpdate() { return NavTick(*this, "MoveNavAction"); }

// Called from NavTick after its agent check, so nav is valid here.
void MoveNavAction::RefreshSpeed(float mul) {
  oldMul = mul;
  const float dt = engine::Time::deltaTime();
  const float base = baseMoveSpeed.Get();
  // Two frames of travel at the multiplied speed, but at least stopDst. Base 5, multiplier 2 and a
  // 0.02 s frame give 0.4.
  _stopDist = std::max(base * oldMul * dt * 2.0f, stopDst);
  engine::NavMeshAgent* agent = nav.Get();
  agent->SetSpeed(base);
  // Kept at or below half of _stopDist, so the agent does not halt before NavTick sees the
  // arrival. In the example above: the smaller of 0.3 and 0.2, so 0.2.
  agent->SetStoppingDistance(std::min(base * oldMul * dt * 1.5f, _stopDist * 0.5f));
}

void MoveNavFollowAction::OnStart() { StartAgent(*this, nav, started); }
bt::TaskStatus MoveNavFollowAction::OnUpdate() { return NavTick(*this, "MoveNavFollowAction"); }

void MoveNavFollowAction::RefreshSpeed(float mul) {
  oldMul = mul;
  const float dt = engine::Time::deltaTime();
  const float base = baseMoveSpeed.Get();
  _stopDist = std::max(base * oldMul * dt * 2.0f, stopDst);
  engine::NavMeshAgent* agent = nav.Get();
  agent->SetSpeed(base);
  // Here the agent's own stopping distance equals the arrival distance, unlike in the plain walk,
  // where it is at most half.
  agent->SetStoppingDistance(_stopDist);
}

// ---------------------------------------------------------------------------------------------

void PetMoveAction::OnStart() {
  engine::GameObject* actor = GetActor();
  huntGuide = actor != nullptr ? actor->transform() : nullptr;
  animator = nullptr;
  petAgent = nullptr;
  engine::NavMeshAgent* pet = petAgent.Get();
  if (pet == nullptr) {
    engine::Debug::LogWarning("PetMoveAction: no pet agent");
    return;
  }
  pet->SetEnabled(true);
  pet->SetSpeed(MoveSpeed.Get());
}

// Stays Running with or without a pet or guide, so the task ends only from outside.
bt::TaskStatus PetMoveAction::OnUpdate() {
  engine::NavMeshAgent* pet = petAgent.Get();
  engine::Transform* guide = huntGuide.Get();
  if (pet == nullptr || guide == nullptr) return bt::TaskStatus::Running;
  // Offset is turned with the guide, so an offset behind it stays behind when it turns round.
  const engine::Vector3 follow = guide->position() + guide->TransformDirection(Offset.Get());
  // Within MaxDistance no new destination is set, so the pet does not react to each small step of
  // the guide.
  if (engine::Vector3::Distance(pet->transform()->position(), follow) > MaxDistance.Get()) pet->SetDestination(follow);
  // Picks the animation about twice a second, not each frame, as Play every tick could keep
  // restarting the clip. A speed above 0.1 counts as walking.
  if (animationDealy <= 0) {
    if (engine::Animator* a = animator.Get()) a->Play(pet->velocity().magnitude() > 0.1f ? "Walk" : "Idle");
    animationDealy = 0.5f;
  } else {
    animationDealy -= engine::Time::deltaTime();
  }
  return bt::TaskStatus::Running;
}

// Registers the designer's settings and leaves out run state. The follow has no abortByAttack
// entry, matching NavTick.
void RegisterNavMoveTasks() {
  bt::TaskFactory::Register<MoveNavAction, BTActionBase>("MoveNavAction")
      .Field("moveTarget", &MoveNavAction::moveTarget)
      .Field("baseMoveSpeed", &MoveNavAction::baseMoveSpeed)
      .Field("stopDst", &MoveNavAction::stopDst)
      .Field("setPosAfterStop", &MoveNavAction::setPosAfterStop)
      .Field("abortNotFree", &MoveNavAction::abortNotFree)
      .Field("abortByAttack", &MoveNavAction::abortByAttack)
      .Field("abortByHgState", &MoveNavAction::abortByHgState)
      .Field("abortOnHgState", &MoveNavAction::abortOnHgState);
  bt::TaskFactory::Register<MoveNavFollowAction, BTActionBase>("MoveNavFollowAction")
      .Field("moveTarget", &MoveNavFollowAction::moveTarget)
      .Field("baseMoveSpeed", &MoveNavFollowAction::baseMoveSpeed)
      .Field("stopDst", &MoveNavFollowAction::stopDst)
      .Field("setPosAfterStop", &MoveNavFollowAction::setPosAfterStop)
      .Field("abortNotFree", &MoveNavFollowAction::abortNotFree)
      .Field("abortByHgState", &MoveNavFollowAction::abortByHgState)
      .Field("abortOnHgState", &MoveNavFollowAction::abortOnHgState);
  bt::TaskFactory::Register<PetMoveAction, BTActionBase>("PetMoveAction")
      .Field("MaxDistance", &PetMoveAction::MaxDistance)
      .Field("MoveSpeed", &PetMoveAction::MoveSpeed)
      .Field("Offset", &PetMoveAction::Offset);
}

}  // namespace HuntSim
