#pragma once
// The shake a tree plays when an animal leaves through it, and the animal task that starts it at the
// ground's vanish point. The tree's animator runs only during a knock.
#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "sim/TaskBases.h"

namespace HuntSim {

class TreeKnockedControl : public engine::Behaviour {
  ENGINE_COMPONENT(TreeKnockedControl, engine::Behaviour)

  TreeKnockedControl() = default;
  // A copy runs no knock of the original's.
  TreeKnockedControl(const TreeKnockedControl& other) : engine::Behaviour(other), anim(other.anim) {}

  engine::Ref<engine::Animator> anim;
  // The knock routine running, empty when idle.
  engine::Coroutine DelayClose;

  void Awake() override;
  // A knock still running starts again from its beginning.
  void PlayKnock();

 private:
  engine::Routine Knock();
};

class PlayKnockTreeAction : public BTActionBase {
 public:
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

void RegisterTreeKnockTasks();

}  // namespace HuntSim
