/*
 * Moves an actor to a point as a behaviour tree task, either by handing the walk to the actor's
 * IMove or by shifting the transform frame by frame. OnStart fixes the target, the first OnUpdate
 * does the set-up through OnMoveStart, and later updates poll for arrival. In a mesh walk the
 * mover's callback and the stall check both report through _navMoveArrived, which OnUpdate turns
 * into Success. OnRunComplete drops the looked-up components so that the next run finds them
 * afresh. Small agent tasks, shared helpers and the factory registration complete it.
 */
#include "sim/MoveTasks.h"

#include <algorithm>

#include "platform/engine/Animator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/navigation/NavMeshAgent.h"
#include "sim/AnimalActor.h"
#include "sim/BehaviorInfo.h"
#include "sim/BehaviorPointFinder.h"
#include "sim/HuntTuning.h"
#include "sim/IMove.h"
#include "sim/NavPathFinder.h"

namespace HuntSim {

std::string TaskDisplayName(const bt::Task& task) {
  return task.Comment().empty() ? std::string(task.TypeName()) : task.Comment();
}

// Asks the tuning anew on each call, which is how NavTick notices a multiplier that changes during
// a walk. A null record asks for ground 0.
float GroundSpeedMul(const BehaviorInfo* info) {
  return HuntTuning::GetHuntGroundSpeedMul(info != nullptr ? info->HuntGroundId : 0);
}

NavPathFinder* FindNavPathFinder() {
  engine::GameObject* go = BehaviorPointFinder::instance().FindPoint("Game1NavMesh/NavPathFinder").Get();
  return go != nullptr ? go->GetComponent<NavPathFinder>() : nullptr;
}

namespace {

engine::Animator* AnimatorOf(engine::GameObject* go) {
  return go != nullptr ? go->GetComponentInChildren<engine::Animator>(true) : nullptr;
}

// Casts across from the interface to the component, because a Ref can track a component's
// destruction but not a bare IMove. Mover() makes the reverse cast. Null when there is no mover or
// it is not a component.
engine::Component* MoverComponent(engine::GameObject* go) { return dynamic_cast<engine::Component*>(IMove::Of(go)); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// MoveAction

IMove* MoveAction::Mover() const { return dynamic_cast<IMove*>(_navMeshAgent.Get()); }

// Resets the state of a run, as the same task object may run many times. The movement itself is
// not set up here but on the first OnUpdate, through _isMoveStart.
void MoveAction::OnStart() {
  // Makes callbacks given out by earlier runs stale; it must change before a new callback is
  // created.
  ++m_Run;
  WasReturnedTimeOut.Set(false);
  _navMoveArrived = false;
  _isMoveStart = false;
  timer = 0;
  engine::GameObject* self = ActorSelf.Get().Get();
  // An unset or destroyed ActorSelf falls back to the tree's own actor. The animator below is
  // looked up on the tree's actor in either case.
  _actorSelf = self != nullptr ? self : GetActor();
  if (!finder) finder = FindNavPathFinder();
  if (!animator) animator = AnimatorOf(GetActor());
  // Scatters the target over a square, not a circle: with OffsetR 2, x and z each shift by -2 to
  // 2, so a corner lies about 2.83 away. Height is untouched. Drawn once per run, so the target
  // stays fixed while walking.
  const float r1 = engine::Random::Range(-OffsetR, OffsetR);
  const float r2 = engine::Random::Range(-OffsetR, OffsetR);
  _targetPos = Destination.Get() + engine::Vector3(r1, 0, r2);
}

// One tick: check the actor, start on the first call, test the time-out, then move or poll. The
// time-out is tested before arrival, so it wins when both fall in the same frame.
bt::TaskStatus MoveAction::OnUpdate() {
  engine::GameObject* self = _actorSelf.Get();
  // The handle is read again every tick because the actor can be destroyed in the middle of a
  // walk.
  if (self == nullptr) {
    ForceFinish();
    return bt::TaskStatus::Failure;
  }
  if (!_isMoveStart) {
    // Set before the attempt, so a failed start is not tried again within the same run.
    _isMoveStart = true;
    if (!OnMoveStart()) return bt::TaskStatus::Failure;
  }
  const float dt = engine::Time::deltaTime();
  if (IsReturnTimeOut) {
    timer += dt;
    if (timer > TimeOut) {
      // Running out of time still counts as Success, so a sequence goes on; WasReturnedTimeOut is
      // what tells it from a real arrival. No end animation is played on this way out.
      WasReturnedTimeOut.Set(true);
      return bt::TaskStatus::Success;
    }
  }
  engine::Transform* t = self->transform();
  switch (EPathFindingType) {
    case HuntSim::EPathFindingType::Navmesh:
      // Also catches a mover that calls back at once from within OnMoveStart: the walk then ends
      // in this same tick.
      if (_navMoveArrived) {
        OnMoveEnd();
        return bt::TaskStatus::Success;
      }
      NavMoveHandler();
      return bt::TaskStatus::Running;
    case HuntSim::EPathFindingType::Direct:
    case HuntSim::EPathFindingType::DirectNoTowards: {
      const bool towards = EPathFindingType == HuntSim::EPathFindingType::Direct;
      if (towards)
        DirectMoveHandler();
      else
        DirectNoTowardsMoveHandler();
      // Squared distance against these limits, as the game has always compared them.
      const float limit = std::max(towards ? 2.0f : 1.0f, MoveSpeed.Get() * dt * 3.0f);
      // With MoveSpeed 5 and a 0.02 s frame, three steps make 0.3, so the limit is 2 and the actor
      // snaps from about 1.41 units away. The speed term takes over for fast movers or long
      // frames, where a step could otherwise jump past the target again and again.
      if ((t->position() - _targetPos).sqrMagnitude() < limit) {
        t->SetPosition(_targetPos);
        OnMoveEnd();
        return bt::TaskStatus::Success;
      }
      return bt::TaskStatus::Running;
    }
  }
  return bt::TaskStatus::Running;
}

bool MoveAction::OnMoveStart() {
  engine::Transform* t = _actorSelf.Get()->transform();
  if (EPathFindingType != HuntSim::EPathFindingType::Navmesh) {
    // Derives the speed from the wanted duration: 10 units with MoveTime 2 gives 5. It is written
    // to the shared MoveSpeed, so whatever shares that variable sees the new value. The default
    // MoveTime of -1 keeps the configured speed.
    if (MoveTime.Get() > 0) MoveSpeed.Set(engine::Vector3::Distance(_targetPos, t->position()) / MoveTime.Get());
    return true;
  }
  // Looked up on the actor being moved, which may differ from the tree's actor.
  _navMeshAgent = MoverComponent(_actorSelf.Get());
  IMove* mover = Mover();
  if (mover == nullptr) {
    engine::Debug::LogError(_actorSelf.Get()->name + "     dont have  imove interface ");
    return false;
  }
  const float dt = engine::Time::deltaTime();
  mover->ChangeSpeed(MoveSpeed.Get());
  // Three frames of travel, but at least 0.3, so the mover does not step over its target. At 0.02
  // s per frame, MoveSpeed 5 gives 0.3 and a current speed of 10 gives 0.6, so 0.6 is used.
  // ChangeSpeed comes first, so GetCurMoveSpeed is read after it.
  mover->SetStopDistance(std::max({0.3f, MoveSpeed.Get() * dt * 3.0f, mover->GetCurMoveSpeed() * dt * 3.0f}));
  mover->SetIgnoreZ(IgnoreZ);
  engine::Animator* anim = animator.Get();
  if (!MoveStartAnimName.Get().empty() && anim != nullptr) anim->speed = AniamtorSpeed.Get();
  engine::Vector3 euler = t->localEulerAngles();
  // Keeps the heading and levels out pitch and roll, so an actor left tilted walks upright.
  t->SetLocalEulerAngles({0, euler.y, 0});
  // Baseline for NavMoveHandler; without it the first stall check would measure from a position of
  // an earlier run.
  lastCheckPos = t->position();
  lastCheckTime = 0;
  if (checkArrivedInterval > 0) mover->SetCheckArrivedInterval(checkArrivedInterval);
  // The callback holds a handle and the run number instead of this, since the mover may fire it
  // after the tree has been destroyed or reused.
  const bt::TaskHandle handle = Handle();
  const std::uint32_t run = m_Run;
  mover->MoveToWithoutSample(
      _targetPos, TaskDisplayName(*this),
      [handle, run] {
        auto* task = handle.As<MoveAction>();
        // An arrival of an earlier run of a pooled tree must not end this one.
        if (task == nullptr || !task->IsRunning() || task->m_Run != run) return;
        // Returns the animator to normal speed after AniamtorSpeed was applied at the start.
        if (engine::Animator* a = task->animator.Get()) a->speed = 1.0f;
        task->_navMoveArrived = true;
      },
      offset);
  if (!MoveStartAnimName.Get().empty())
    if (engine::Animator* a = animator.Get()) a->Play(MoveStartAnimName.Get(), 0, 0.0f);
  return true;
}

// Plays the closing animation. An empty MoveEndAnimName switches it off for flying animals too,
// even when MoveEndAnimNameOfFlyAnimal is set.
void MoveAction::OnMoveEnd() {
  if (MoveEndAnimName.Get().empty()) return;
  engine::GameObject* self = _actorSelf.Get();
  engine::Animator* anim = AnimatorOf(self);
  if (anim == nullptr) return;
  const AnimalActor* animal = self->GetComponent<AnimalActor>();
  anim->Play(animal != nullptr && animal->isFlyAnimal ? MoveEndAnimNameOfFlyAnimal.Get() : MoveEndAnimName.Get(), 0,
             0.0f);
}

// Ends a mesh walk that has stopped making progress, when sampleNavMeshPoint is on. Every
// CheckInterval seconds it compares the position with the one at the last check; with the
// defaults, moving less than 1 unit in 5 seconds counts as arrived. OnUpdate acts on the flag in
// the next tick.
void MoveAction::NavMoveHandler() {
  if (!sampleNavMeshPoint) return;
  const float dt = engine::Time::deltaTime();
  lastCheckTime += dt;
  if (lastCheckTime < CheckInterval) return;
  lastCheckTime = 0;
  const engine::Vector3 here = _actorSelf.Get()->transform()->position();
  // The speed term raises the limit above 1 for fast movers: speed 50 at 0.02 s per frame gives 3.
  if (engine::Vector3::Distance(here, lastCheckPos) < std::max(1.0f, MoveSpeed.Get() * dt * 3.0f))
    _navMoveArrived = true;
  lastCheckPos = here;
}

// Steps straight towards the target by speed times frame time, for example 5 * 0.02 = 0.1 units,
// with no regard for the mesh, and turns the actor as it goes.
void MoveAction::DirectMoveHandler() {
  engine::Transform* t = _actorSelf.Get()->transform();
  const engine::Vector3 dir = (_targetPos - t->position()).normalized();
  t->SetPosition(t->position() + dir * (engine::Time::deltaTime() * MoveSpeed.Get()));
  const engine::Vector3 forward = t->forward();
  // Halfway between the present and the wanted direction, so the turn eases in over several
  // frames. If they are exactly opposite the halves cancel to zero, which gives no direction to
  // look in; the test below then keeps the old rotation.
  const engine::Vector3 half = forward + (dir - forward) * 0.5f;
  if (half.sqrMagnitude() > 0) t->SetRotation(engine::Quaternion::LookRotation(half));
}

// The same step as DirectMoveHandler, but the rotation is left as it is.
void MoveAction::DirectNoTowardsMoveHandler() {
  engine::Transform* t = _actorSelf.Get()->transform();
  const engine::Vector3 dir = (_targetPos - t->position()).normalized();
  t->SetPosition(t->position() + dir * (engine::Time::deltaTime() * MoveSpeed.Get()));
}

// Clearing animator matters because OnStart looks it up only while it is unset; a kept one could
// belong to an earlier actor. The finder stays for later runs.
void MoveAction::OnRunComplete() {
  _navMeshAgent = nullptr;
  animator = nullptr;
  _navMoveArrived = false;
}

// ---------------------------------------------------------------------------------------------
// The agent tasks

void StopMove::OnStart() {
  engine::GameObject* actor = GetActor();
  // The lookup is skipped while a handle from this run is live. The cast on the next line gives
  // null for a null component, so an actor without a mover is passed over quietly.
  if (!_navMeshAgent) _navMeshAgent = MoverComponent(actor);
  if (auto* mover = dynamic_cast<IMove*>(_navMeshAgent.Get())) mover->StopMove();
  if (!animator) animator = AnimatorOf(actor);
  if (engine::Animator* a = animator.Get()) a->speed = 1.0f;
}

void StopMove::OnRunComplete() {
  _navMeshAgent = nullptr;
  animator = nullptr;
}

void SetAutoBrakingAction::OnStart() {
  engine::GameObject* actor = GetActor();
  if (auto* agent = actor != nullptr ? actor->GetComponent<engine::NavMeshAgent>() : nullptr)
    agent->autoBraking = AutoBraking;
}

namespace {

// Leaves agent unset for an actor that is missing or has no AnimalActor, so these tasks touch
// animals only. A live handle is kept.
void LookUpAnimalAgent(BTActionBase& task, engine::Ref<engine::NavMeshAgent>& agent) {
  engine::GameObject* actor = task.GetActor();
  if (actor == nullptr || actor->GetComponent<AnimalActor>() == nullptr) return;
  if (!agent) agent = actor->GetComponent<engine::NavMeshAgent>();
}

}  // namespace

void SetAgentPriority::OnStart() { LookUpAnimalAgent(*this, agent); }
void SetAgentPriority::OnRunComplete() { agent = nullptr; }
void RecyleAgentPriority::OnStart() { LookUpAnimalAgent(*this, agent); }
void RecyleAgentPriority::OnRunComplete() { agent = nullptr; }

// The strings are the names tree data is matched against, separate from the C++ members, so
// renaming a member must leave its string alone. Run state such as timer and _targetPos is left
// out on purpose of being reset by OnStart.
void RegisterMoveTasks() {
  bt::TaskFactory::Register<MoveAction, BTActionBase>("MoveAction")
      .Field("ActorSelf", &MoveAction::ActorSelf)
      .Field("Destination", &MoveAction::Destination)
      .Field("EPathFindingType", &MoveAction::EPathFindingType)
      .Field("MoveSpeed", &MoveAction::MoveSpeed)
      .Field("AniamtorSpeed", &MoveAction::AniamtorSpeed)
      .Field("MoveTime", &MoveAction::MoveTime)
      .Field("MoveStartAnimName", &MoveAction::MoveStartAnimName)
      .Field("MoveEndAnimName", &MoveAction::MoveEndAnimName)
      .Field("MoveEndAnimNameOfFlyAnimal", &MoveAction::MoveEndAnimNameOfFlyAnimal)
      .Field("sampleNavMeshPoint", &MoveAction::sampleNavMeshPoint)
      .Field("OffsetR", &MoveAction::OffsetR)
      .Field("IgnoreZ", &MoveAction::IgnoreZ)
      .Field("offset", &MoveAction::offset)
      .Field("checkArrivedInterval", &MoveAction::checkArrivedInterval)
      .Field("IsSetPriority", &MoveAction::IsSetPriority)
      .Field("IsReturnTimeOut", &MoveAction::IsReturnTimeOut)
      .Field("TimeOut", &MoveAction::TimeOut)
      .Field("WasReturnedTimeOut", &MoveAction::WasReturnedTimeOut)
      .Field("CheckInterval", &MoveAction::CheckInterval)
      .Field("threshold", &MoveAction::threshold);
  bt::TaskFactory::Register<StopMove, BTActionBase>("StopMove");
  bt::TaskFactory::Register<SetAutoBrakingAction, BTActionBase>("SetAutoBrakingAction")
      .Field("AutoBraking", &SetAutoBrakingAction::AutoBraking);
  bt::TaskFactory::Register<SetAgentPriority, BTActionBase>("SetAgentPriority")
      .Field("OriPriority", &SetAgentPriority::OriPriority);
  bt::TaskFactory::Register<RecyleAgentPriority, BTActionBase>("RecyleAgentPriority")
      .Field("OriPriority", &RecyleAgentPriority::OriPriority);
}

}  // namespace HuntSim
