/*
 * Passes orders to a ShellCraterController and turns the outcome into tree results. The start task
 * finds the crater in the scene and stores it in a shared variable; the other two read theirs from
 * such a variable, so it must be filled before they start. Starting and stopping are settled on
 * the first update, while the diversion stays Running until the controller's completion handler
 * sets isComplete. A missing object or component is logged in OnStart and comes back as Failure
 * from OnUpdate.
 */
#include "hunt/ShellPathTasks.h"

#include <algorithm>

#include "hunt/VehicleTasks.h"
#include "platform/bt/TaskFactory.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "sim/AnimalActor.h"
#include "sim/BehaviorInfo.h"
#include "sim/HunterActor.h"

namespace HuntSim {
namespace {

void LogMissing(const bt::Task& task, const std::string& what, const engine::Object* on) {
  engine::Debug::LogError(std::string(task.TypeName()) + ": " + what + " missing on " + engine::Object::ToString(on) +
                          (task.Comment().empty() ? std::string() : " (" + task.Comment() + ")"));
}

ShellCraterController* CraterOf(const bt::SharedSceneObject& obj) {
  engine::GameObject* go = obj.Get().Get();
  return go != nullptr ? go->GetComponent<ShellCraterController>() : nullptr;
}

// Picks the object an error is reported on: the crater object if the variable holds one, else the
// task's owner.
engine::Object* Where(const bt::SharedSceneObject& obj, const bt::Task& task) {
  engine::GameObject* go = obj.Get().Get();
  return go != nullptr ? go : task.OwnerObject();
}

}  // namespace

// The inner max keeps the upper bound at 1 or more, because std::clamp is undefined when its
// bounds cross. Ground 0 with rank 5 of 3 paths gives ShellPath_1_3, and rank 0 gives
// ShellPath_1_1.
std::string ShellPathName(int huntGroundId, int rank, int pathCount) {
  const int r = std::clamp(rank, 1, std::max(pathCount, 1));
  return "ShellPath_" + std::to_string(huntGroundId + 1) + "_" + std::to_string(r);
}

void StartShellPathAction::OnStart() {
  // Failure is assumed until the controller is found, so each early return below needs no status
  // of its own.
  m_Failed = true;
  controller = nullptr;
  BehaviorInfo* info = Info();
  const int ground = info != nullptr ? info->HuntGroundId : 0;
  const std::string path = ShellPathName(ground, HuntGroundRankOf(info), pathCount);
  const std::string container = GroundPath(containerPath, info);
  engine::GameObject* box = GetWorldObject(container);
  if (box == nullptr) {
    LogMissing(*this, "container " + container, OwnerObject());
    return;
  }
  engine::Transform* crater = box->transform()->Find(shellCraterNodeName);
  // Written even when the child is not found, so the variable does not keep a crater from an
  // earlier start.
  shellCraterObject.Set(crater != nullptr ? crater->gameObject() : nullptr);
  ShellCraterController* c = crater != nullptr ? crater->gameObject()->GetComponent<ShellCraterController>() : nullptr;
  controller = c;
  if (c == nullptr) {
    // Covers two cases: a missing child is reported on the container, a child without the
    // component on the child itself.
    LogMissing(*this, crater == nullptr ? "shell crater " + shellCraterNodeName : std::string("ShellCraterController"),
               crater != nullptr ? static_cast<engine::Object*>(crater->gameObject()) : box);
    return;
  }
  m_Failed = false;
  c->Move(path, moveToPath);
}

// Success means that the move was ordered, not that the crater has reached the end of its path.
bt::TaskStatus StartShellPathAction::OnUpdate() {
  return m_Failed ? bt::TaskStatus::Failure : bt::TaskStatus::Success;
}

void MoveShellToTargetAction::OnStart() {
  // Numbers this run, so that a handler left by an earlier one cannot mark it complete.
  ++m_Serial;
  isComplete = false;
  m_Failed = true;
  engine::GameObject* actor = GetActor();
  HunterActor* h = actor != nullptr ? actor->GetComponent<HunterActor>() : nullptr;
  hunter = h;
  if (h == nullptr) {
    LogMissing(*this, "HunterActor", actor != nullptr ? actor : OwnerObject());
    return;
  }
  AnimalActor* animal = h->Target();
  // Unlike a missing hunter or controller, a missing target is no failure.
  target = animal != nullptr ? animal->transform() : nullptr;
  ShellCraterController* c = CraterOf(shellCraterObject);
  controller = c;
  if (c == nullptr) {
    LogMissing(*this, "ShellCraterController", Where(shellCraterObject, *this));
    return;
  }
  m_Failed = false;
  c->Pause();
  // Without a target the slide ends at once and the shell goes straight back.
  c->MoveShellTo(target.Get(), speed);
  // Stays until it fires, so that the path resumes even after this run has ended.
  c->OnMoveShellCompleteHandler = [handle = Handle(), serial = m_Serial, crater = engine::Ref<ShellCraterController>(c)] {
    // The captures are copied to locals first, because clearing the handler below destroys the
    // closure that holds them.
    const bt::TaskHandle task = handle;
    const std::uint32_t run = serial;
    ShellCraterController* owner = crater.Get();
    if (owner == nullptr) return;
    owner->OnMoveShellCompleteHandler = nullptr;  // this closure is gone from here on: only locals below
    // If run 1 was cut short and run 2 is under way, serial 1 does not match 2 and isComplete is
    // left alone.
    if (auto* t = task.As<MoveShellToTargetAction>(); t != nullptr && t->IsRunning() && t->m_Serial == run)
      t->isComplete = true;
    // Outside the test above, so the path paused in OnStart goes on whichever run is current.
    owner->Resume();
  };
}

bt::TaskStatus MoveShellToTargetAction::OnUpdate() {
  if (m_Failed) return bt::TaskStatus::Failure;
  return isComplete ? bt::TaskStatus::Success : bt::TaskStatus::Running;
}

void StopShellAction::OnStart() {
  ShellCraterController* c = CraterOf(shellCraterObject);
  controller = c;
  m_Failed = c == nullptr;
  if (m_Failed) {
    LogMissing(*this, "ShellCraterController", Where(shellCraterObject, *this));
    return;
  }
  c->Stop(false);
}

bt::TaskStatus StopShellAction::OnUpdate() {
  return m_Failed ? bt::TaskStatus::Failure : bt::TaskStatus::Success;
}

// The run state hunter, target and isComplete is registered too, but m_Serial and m_Failed are
// not.
void RegisterShellPathTasks() {
  using bt::TaskFactory;
  using S = StartShellPathAction;
  TaskFactory::Register<S, BTActionBase>("StartShellPathAction")
      .Field("containerPath", &S::containerPath)
      .Field("shellCraterNodeName", &S::shellCraterNodeName)
      .Field("shellCraterObject", &S::shellCraterObject)
      .Field("moveToPath", &S::moveToPath)
      .Field("pathCount", &S::pathCount)
      .Field("controller", &S::controller);
  using M = MoveShellToTargetAction;
  TaskFactory::Register<M, BTActionBase>("MoveShellToTargetAction")
      .Field("shellCraterObject", &M::shellCraterObject)
      .Field("speed", &M::speed)
      .Field("controller", &M::controller)
      .Field("hunter", &M::hunter)
      .Field("target", &M::target)
      .Field("isComplete", &M::isComplete);
  TaskFactory::Register<StopShellAction, BTActionBase>("StopShellAction")
      .Field("shellCraterObject", &StopShellAction::shellCraterObject)
      .Field("controller", &StopShellAction::controller);
}

}  // namespace HuntSim
