#include "hunt/AnimalStateTasks.h"
#include "hunt/Bindings.h"
#include "hunt/ClassicShotTasks.h"
#include "hunt/HuntTasks.h"
#include "hunt/HuntTrapEventArgs.h"
#include "platform/script/Binder.h"
#include "sim/HuntTrap.h"

namespace HuntSim {

void RegisterClassicAnimalTasks() {
  RegisterAnimalStateTasks();
  RegisterClassicShotTasks();
}

void RegisterClassicAnimalTypes() {}

void BindClassicAnimalClasses(script::BindingTable& table) {
  // Instances belong to the framework's reference pool, which keeps them for the run: the wrapper does not own
  // the object.
  using E = HuntTrapEventArgs;
  script::Class<E>(table, "HuntSim.HuntTrapEventArgs", script::ByRef)
      .Base<framework::GameEventArgs>()
      .StaticProperty("EventId", [] { return E::EventId; })
      .Function("Create",
                [](int huntGroundId, engine::Ref<HuntTrap> trap) {
                  return std::shared_ptr<E>(std::shared_ptr<void>(), E::Create(huntGroundId, trap));
                })
      .Field("HuntGroundId", &E::HuntGroundId)
      .Field("Trap", &E::Trap)
      .Property("Id", &E::Id);
}

}  // namespace HuntSim
