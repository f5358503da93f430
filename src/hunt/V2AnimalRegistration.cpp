/*
 * Gathers the V2 animal registrations in three separate steps: task types for the behaviour trees,
 * the tree-knock component for the engine, and the same component for scripts.
 */
#include "hunt/Bindings.h"
#include "hunt/BirdTasks.h"
#include "hunt/BodyTasks.h"
#include "hunt/HuntTasks.h"
#include "hunt/SpreadTasks.h"
#include "hunt/TreeKnockedControl.h"
#include "hunt/V2AnimalTasks.h"
#include "platform/script/Binder.h"

namespace HuntSim {

void RegisterV2AnimalTasks() {
  RegisterV2AnimalTaskTypes();
  RegisterTreeKnockTasks();
  RegisterBodyTasks();
  RegisterSpreadTasks();
  RegisterBirdTasks();
}

void RegisterV2AnimalTypes() {
  engine::ComponentTypes::Register<TreeKnockedControl>("HuntSim.TreeKnockedControl")
      .Field("anim", &TreeKnockedControl::anim);
}

void BindV2AnimalClasses(script::BindingTable& table) {
  // Scripts get the animator and PlayKnock but not DelayClose, which PlayKnock and its routine
  // keep in step themselves.
  script::Class<TreeKnockedControl>(table, "HuntSim.TreeKnockedControl", script::Handle)
      .Base<engine::Component>()
      .Field("anim", &TreeKnockedControl::anim)
      .Method("PlayKnock", &TreeKnockedControl::PlayKnock);
}

}  // namespace HuntSim
