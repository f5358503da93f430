/*
 * Behaviour-tree tasks for hunters' rides: two of them run a movement to its end, the others look
 * up scene objects or test how much of the flight remains. The movement tasks share one pattern:
 * OnStart finds the components and hooks the end of the movement, the hook sets a flag, and
 * OnUpdate polls that flag. OnStart cannot return a status, so a failed lookup is logged there and
 * kept in m_Failed for OnUpdate to report. A serial number raised per run lets a hook left from an
 * earlier run see that it is out of date.
 */
#include "hunt/VehicleTasks.h"

#include "bridge/TSBridge.h"
#include "platform/bt/TaskFactory.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/framework/Log.h"
#include "platform/packages/WaypointPath.h"
#include "sim/BehaviorInfo.h"
#include "util/SceneObjectExtension.h"

namespace HuntSim {
namespace {

using HuntGame::TSBridge;

// The task's own comment is appended in brackets when it has one, which helps tell apart two tasks
// of the same type in the log.
void LogMissing(const bt::Task& task, const std::string& what, const engine::Object* on) {
  engine::Debug::LogError(std::string(task.TypeName()) + ": " + what + " missing on " + engine::Object::ToString(on) +
                          (task.Comment().empty() ? std::string() : " (" + task.Comment() + ")"));
}

HelicopterTimeLineController* ControllerOf(engine::GameObject* go) {
  return go != nullptr ? go->GetComponentInParent<HelicopterTimeLineController>(true) : nullptr;
}

}  // namespace

// Without a record the bridge is asked about ground id 0, so callers may pass null.
int HuntGroundRankOf(const BehaviorInfo* info) {
  return TSBridge::GetHuntGroundRank(info != nullptr ? info->HuntGroundId : 0);
}

// Ground ids count from 0 and the scene's names from 1: id 2 turns "Ground{0}" into "Ground3", and
// a missing record gives "Ground1".
std::string GroundPath(const std::string& format, const BehaviorInfo* info) {
  return framework::Log::Format(format, (info != nullptr ? info->HuntGroundId : 0) + 1);
}

// ---------------------------------------------------------------------------------------------
// VehicleMoveAction

void VehicleMoveAction::OnStart() {
  ++m_Serial;
  m_Failed = false;
  // Has to run before move and eventIndex are overwritten below, because it finds the previous
  // run's listener through them.
  RemoveListener();
  engine::GameObject* go = vehicle.Get().Get();
  if (go == nullptr) {
    LogMissing(*this, "vehicle", OwnerObject());
    m_Failed = true;
    return;
  }
  engine::Animator* anim = go->GetComponent<engine::Animator>();
  animator = anim;
  if (anim != nullptr) anim->Play(RunAnimationName, 0, 0);
  // The rank is appended to the prefix, so "Car" with rank 2 looks up the path "Car2".
  const std::string name = pathName + std::to_string(HuntGroundRankOf(Info()));
  pkg::WaypointPath* path = pkg::WaypointPaths::Get(name);
  pkg::SplineMove* mover = go->GetComponent<pkg::SplineMove>();
  move = mover;
  if (path == nullptr || mover == nullptr) {
    LogMissing(*this, path == nullptr ? "path " + name : std::string("SplineMove"), go);
    m_Failed = true;
    return;
  }
  mover->speed = speed.Get();
  mover->SetPath(path);
  // Arrival is the event of the last waypoint: a path of 5 waypoints gives index 4, an empty one
  // gives -1 and fails below.
  eventIndex = path->waypointCount() - 1;
  if (eventIndex < 0) {
    LogMissing(*this, "waypoints of " + name, go);
    m_Failed = true;
    return;
  }
  // The mover's event list may be shorter than the path. It is only ever grown, so events already
  // set up for other waypoints keep their place.
  if (mover->events.size() <= static_cast<std::size_t>(eventIndex))
    mover->events.resize(static_cast<std::size_t>(eventIndex) + 1);
  // The listener captures a handle and the serial instead of this, so a call that comes after the
  // task has gone, stopped or started again finds a mismatch and changes nothing.
  m_ListenerId = mover->events[static_cast<std::size_t>(eventIndex)].AddListener(
      [handle = Handle(), serial = m_Serial] {
        auto* task = handle.As<VehicleMoveAction>();
        if (task == nullptr || !task->IsRunning() || task->m_Serial != serial) return;
        task->moveEnd = true;
        if (engine::Animator* a = task->animator.Get()) a->Play(task->IdleAnimationName, 0, 0);
      });
}

bt::TaskStatus VehicleMoveAction::OnUpdate() {
  if (m_Failed) return bt::TaskStatus::Failure;
  if (!moveEnd) return bt::TaskStatus::Running;
  RemoveListener();
  return bt::TaskStatus::Success;
}

void VehicleMoveAction::RemoveListener() {
  // A negative id means that nothing is registered. That makes the call repeatable, as OnStart,
  // OnUpdate and OnEnd may each reach it within one run.
  if (m_ListenerId < 0) return;
  pkg::SplineMove* mover = move.Get();
  if (mover != nullptr && static_cast<std::size_t>(eventIndex) < mover->events.size())
    mover->events[static_cast<std::size_t>(eventIndex)].RemoveListener(m_ListenerId);
  m_ListenerId = -1;
}

void VehicleMoveAction::OnEnd() { RemoveListener(); }

// OnStart leaves the arrival flag alone, so this reset is what makes a later run wait for its own
// arrival.
void VehicleMoveAction::OnRunComplete() { moveEnd = false; }

// ---------------------------------------------------------------------------------------------
// HelicopterMoveAction

void HelicopterMoveAction::CompleteHook::operator()() const {
  auto* task = handle.As<HelicopterMoveAction>();
  // The pointer comparison with owner comes on top of the handle, and the serial rejects a
  // completion that belongs to an earlier run of the same task.
  if (task == nullptr || task != owner || !task->IsRunning() || task->m_Serial != serial) return;
  task->isMoveEnd = true;
}

void HelicopterMoveAction::OnStart() {
  // Must come before the serial is raised: the old hook is recognised by the old serial and would
  // otherwise stay in the controller.
  ReleaseComplete();
  ++m_Serial;
  m_Failed = false;
  isMoveEnd = false;
  engine::GameObject* go = vehicle.Get().Get();
  HelicopterTimeLineController* c = ControllerOf(go);
  controller = c;
  if (c == nullptr) {
    LogMissing(*this, "HelicopterTimeLineController", go != nullptr ? go : OwnerObject());
    m_Failed = true;
    return;
  }
  rank = HuntGroundRankOf(Info());
  // Ranks count from 1 and the controller's index from 0, so rank 1 selects entry 0.
  c->Initialize(rank - 1);
  if (c->proxy() != nullptr) c->Play();
  // OnComplete is a single slot, not a list of listeners: this assignment replaces whatever
  // callback was there.
  c->OnComplete = CompleteHook{Handle(), this, m_Serial};
}

bt::TaskStatus HelicopterMoveAction::OnUpdate() {
  if (m_Failed) return bt::TaskStatus::Failure;
  if (!isMoveEnd) return bt::TaskStatus::Running;
  ReleaseComplete();
  return bt::TaskStatus::Success;
}

void HelicopterMoveAction::ReleaseComplete() {
  HelicopterTimeLineController* c = controller.Get();
  if (c == nullptr) return;
  // target returns null unless the slot holds exactly a CompleteHook, so a callback of another
  // kind is left in place, as is a hook of another task or run.
  const CompleteHook* hook = c->OnComplete.target<CompleteHook>();
  if (hook != nullptr && hook->owner == this && hook->serial == m_Serial) c->OnComplete = nullptr;
}

void HelicopterMoveAction::OnEnd() { ReleaseComplete(); }

// ---------------------------------------------------------------------------------------------
// The helicopter's scene objects

void FindHelicopterObjectAction::OnStart() {
  const std::string path = GroundPath(TargetNode.Get(), Info());
  engine::GameObject* root = engine::GameObject::Find(path);
  engine::Transform* found = nullptr;
  if (root == nullptr) {
    engine::Debug::LogWarning("FindHelicopterObjectAction: no object at " + path);
  } else {
    const std::string& tag = targetTag;
    found = HuntGame::SceneObjectExtension::FindChild(
        root->transform(), [&tag](engine::Transform* t) { return t != nullptr && t->gameObject()->CompareTag(tag); },
        true);
    if (found == nullptr) engine::Debug::LogWarning("FindHelicopterObjectAction: nothing tagged " + tag + " below " + path);
  }
  // Target is cleared when nothing was found, while the position and rotation keep their earlier
  // values; readers can tell the two cases apart by Target.
  Target.Set(found != nullptr ? found->gameObject() : nullptr);
  if (found == nullptr) return;
  TargetPos.Set(found->position());
  TargetRotation.Set(found->rotation());
}

// TargetPos is written only when the object exists; otherwise it keeps its earlier value and the
// task itself logs nothing.
void FindHelicopterOnBoardPosAction::OnStart() {
  if (engine::GameObject* go = GetWorldObject(GroundPath(TargetNode.Get(), Info())))
    TargetPos.Set(go->transform()->position());
}

void FindHelicopterSitPosAction::OnStart() {
  engine::GameObject* go = plane.Get().Get();
  // A missing plane clears the seat, so one from an earlier plane is not carried over.
  sit.Set(go != nullptr ? go->transform()->Find(sitPath) : nullptr);
}

// The controller is looked up once per start and the remaining time is read at each update. A
// missing controller is logged here and then reads as "not landing".
void CheckHelicopterLanding::OnStart() {
  engine::GameObject* go = vehicle.Get().Get();
  HelicopterTimeLineController* c = ControllerOf(go);
  controller = c;
  if (c == nullptr) LogMissing(*this, "HelicopterTimeLineController", go != nullptr ? go : OwnerObject());
}

bt::TaskStatus CheckHelicopterLanding::OnUpdate() {
  const HelicopterTimeLineController* c = controller.Get();
  // The comparison is strict: with the default threshold of 2, a remainder of 2 still fails and
  // 1.9 succeeds.
  return c != nullptr && c->Remain() < timeThreshold ? bt::TaskStatus::Success : bt::TaskStatus::Failure;
}

// Run state such as moveEnd and eventIndex is registered beside the settings; the private serials,
// failure flags and listener id are not. CheckHelicopterLanding registers with the conditional
// base, the others with the action base.
void RegisterVehicleTasks() {
  using bt::TaskFactory;
  using V = VehicleMoveAction;
  TaskFactory::Register<V, BTActionBase>("VehicleMoveAction")
      .Field("vehicle", &V::vehicle)
      .Field("pathName", &V::pathName)
      .Field("speed", &V::speed)
      .Field("RunAnimationName", &V::RunAnimationName)
      .Field("IdleAnimationName", &V::IdleAnimationName)
      .Field("move", &V::move)
      .Field("animator", &V::animator)
      .Field("moveEnd", &V::moveEnd)
      .Field("eventIndex", &V::eventIndex);
  using H = HelicopterMoveAction;
  TaskFactory::Register<H, BTActionBase>("HelicopterMoveAction")
      .Field("vehicle", &H::vehicle)
      .Field("controller", &H::controller)
      .Field("rank", &H::rank)
      .Field("isMoveEnd", &H::isMoveEnd);
  using F = FindHelicopterObjectAction;
  TaskFactory::Register<F, BTActionBase>("FindHelicopterObjectAction")
      .Field("TargetNode", &F::TargetNode)
      .Field("Target", &F::Target)
      .Field("targetTag", &F::targetTag)
      .Field("TargetPos", &F::TargetPos)
      .Field("TargetRotation", &F::TargetRotation);
  TaskFactory::Register<FindHelicopterOnBoardPosAction, BTActionBase>("FindHelicopterOnBoardPosAction")
      .Field("TargetNode", &FindHelicopterOnBoardPosAction::TargetNode)
      .Field("TargetPos", &FindHelicopterOnBoardPosAction::TargetPos);
  TaskFactory::Register<FindHelicopterSitPosAction, BTActionBase>("FindHelicopterSitPosAction")
      .Field("plane", &FindHelicopterSitPosAction::plane)
      .Field("sitPath", &FindHelicopterSitPosAction::sitPath)
      .Field("sit", &FindHelicopterSitPosAction::sit);
  TaskFactory::Register<CheckHelicopterLanding, BTConditionalBase>("CheckHelicopterLanding")
      .Field("vehicle", &CheckHelicopterLanding::vehicle)
      .Field("timeThreshold", &CheckHelicopterLanding::timeThreshold)
      .Field("controller", &CheckHelicopterLanding::controller);
}

}  // namespace HuntSim
