/*
 * Shakes the vanish tree of an animal's ground by enabling its animator, firing the KnockTree
 * trigger and switching the animator off after one second. The action finds the tree by a path
 * built from the ground id and adds the component to it. Its OnUpdate succeeds even if no tree was
 * found, so missing scenery does not fail the animal's step.
 */
#include "hunt/TreeKnockedControl.h"

#include <string>

#include "platform/bt/TaskFactory.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "sim/BehaviorInfo.h"
#include "sim/BehaviorPointFinder.h"

namespace HuntSim {

void TreeKnockedControl::Awake() {
  anim = engine::Ref<engine::Animator>(gameObject()->GetComponentInChildren<engine::Animator>());
}

void TreeKnockedControl::PlayKnock() {
  engine::Animator* animator = anim.Get();
  if (animator == nullptr) return;
  // The old routine is stopped so that its pending switch-off cannot cut the new knock short: a
  // knock restarted after 0.6 s would otherwise lose its animator 0.4 s later.
  if (DelayClose) StopCoroutine(DelayClose);
  DelayClose = engine::Coroutine();
  DelayClose = StartCoroutine(Knock());
}

engine::Routine TreeKnockedControl::Knock() {
  if (engine::Animator* animator = anim.Get()) {
    animator->SetEnabled(true);
    animator->SetTrigger("KnockTree");
  }
  co_await engine::WaitForSeconds{1};
  // The ref is read again because the animator may be gone after the wait.
  if (engine::Animator* animator = anim.Get()) animator->SetEnabled(false);
  DelayClose = engine::Coroutine();
}

void PlayKnockTreeAction::OnStart() {
  BehaviorInfo* self = Info();
  if (self == nullptr) return;
  const std::string path =
      "HuntVer2BehaviorPoses/HuntGround" + std::to_string(self->HuntGroundId) + "/AnimalVanishPoses/Rnd0";
  engine::GameObject* tree = BehaviorPointFinder::instance().FindPoint(path).Get();
  if (tree == nullptr) {
    engine::Debug::LogWarning("PlayKnockTreeAction: no vanish tree " + path);
    return;
  }
  // Only the first vanish through a tree shakes it.
  if (tree->GetComponent<TreeKnockedControl>() != nullptr) return;
  // PlayKnock depends on Awake having filled anim, and returns without a knock otherwise.
  tree->AddComponent<TreeKnockedControl>()->PlayKnock();
}

bt::TaskStatus PlayKnockTreeAction::OnUpdate() {
  return Info() != nullptr ? bt::TaskStatus::Success : bt::TaskStatus::Failure;
}

void RegisterTreeKnockTasks() { bt::TaskFactory::Register<PlayKnockTreeAction, BTActionBase>("PlayKnockTreeAction"); }

}  // namespace HuntSim
