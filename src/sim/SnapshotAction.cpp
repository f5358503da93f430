/*
 * Records the chosen kinds of snapshot of one actor when the task starts. Without a behaviour or
 * an actor it records nothing, while a missing component is logged and the remaining kinds still
 * go ahead.
 */
#include "sim/SnapshotAction.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Debug.h"
#include "sim/Behavior.h"
#include "sim/MoveAgent.h"
#include "sim/Snapshots.h"

namespace HuntSim {

void SnapshotAction::OnStart() {
  HuntSim::Behavior* behavior = Behavior();
  engine::GameObject* actor = Actor.Get().Get();
  if (behavior == nullptr || actor == nullptr) return;
  // The first three kinds share the Destroy type, of which a snapshot agent keeps one per object,
  // so their order here decides which one wins.
  if (Destroy) behavior->Record(actor, std::make_shared<DestroySnapshot>(actor));
  if (isActive) behavior->Record(actor, std::make_shared<ActiveSnapshot>(actor));
  if (Position) behavior->Record(actor, std::make_shared<PositionSnapshot>(actor));
  if (Animator) {
    if (auto* animator = actor->GetComponent<engine::Animator>()) {
      behavior->Record(actor, std::make_shared<AnimatorSnapshot>(animator));
    } else {
      engine::Debug::LogError(actor->name + "没有Animator组件");
    }
  }
  if (NavAgent) {
    if (auto* agent = actor->GetComponent<MoveAgent>()) {
      behavior->Record(actor, std::make_shared<NavMoveSnapshot>(agent));
    } else {
      engine::Debug::LogError(actor->name + "没有NavMove组件");
    }
  }
}

}  // namespace HuntSim
