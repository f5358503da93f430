/*
 * Makes the classic reaction code known to three registries: behaviour tasks, engine component
 * types and script classes. The task step only forwards to each task group's own function, while
 * the other two describe AnimalEscape directly.
 */
#include "hunt/AnimalEscape.h"
#include "hunt/Bindings.h"
#include "hunt/ClassicSightTasks.h"
#include "hunt/GuideAnimalTasks.h"
#include "hunt/MeatShowTasks.h"
#include "hunt/TrapTasks.h"
#include "hunt/HuntTasks.h"
#include "platform/engine/Component.h"
#include "platform/packages/WaypointPath.h"
#include "platform/script/Binder.h"

namespace HuntSim {

void RegisterClassicReactionTasks() {
  RegisterClassicSightTasks();
  RegisterMeatShowTasks();
  RegisterGuideAnimalTasks();
  RegisterTrapTasks();
}

void RegisterClassicReactionTypes() {
  // The same four fields are listed again in the script binding below; a field added to one list
  // does not appear in the other.
  engine::ComponentTypes::Register<AnimalEscape>("HuntSim.AnimalEscape")
      .Field("Category", &AnimalEscape::Category)
      .Field("SpawnPosId", &AnimalEscape::SpawnPosId)
      .Field("AttackPos", &AnimalEscape::AttackPos)
      .Field("armAnimator", &AnimalEscape::armAnimator);
}

void BindClassicReactionClasses(script::BindingTable& table) {
  using script::Class;
  using script::Handle;
  Class<AnimalEscape>(table, "HuntSim.AnimalEscape", Handle)
      .Base<engine::Component>()
      .Field("Category", &AnimalEscape::Category)
      .Field("SpawnPosId", &AnimalEscape::SpawnPosId)
      .Field("AttackPos", &AnimalEscape::AttackPos)
      .Field("armAnimator", &AnimalEscape::armAnimator)
      .Method("Escape", &AnimalEscape::Escape)
      .Property("PathName", &AnimalEscape::PathName)
      .Method("PrintEvent", &AnimalEscape::PrintEvent)
      .Function("GetPathManager", [](const std::string& name) {
        // Wraps the result in an engine Ref, so script receives a reference rather than the bare
        // return value.
        return engine::Ref<pkg::WaypointPath>(AnimalEscape::GetPathManager(name));
      });
}

}  // namespace HuntSim
