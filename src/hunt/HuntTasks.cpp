/*
 * Calls the six hunt groups one after another, tasks through one function and component types
 * through the other, both in the same group order.
 */
#include "hunt/HuntTasks.h"

namespace HuntSim {

void RegisterHuntTasks() {
  RegisterV2CustomerTasks();
  RegisterV2AnimalTasks();
  RegisterClassicAnimalTasks();
  RegisterClassicReactionTasks();
  RegisterHunterSearchTasks();
  RegisterHunterVehicleTasks();
}

void RegisterHuntTypes() {
  RegisterV2CustomerTypes();
  RegisterV2AnimalTypes();
  RegisterClassicAnimalTypes();
  RegisterClassicReactionTypes();
  RegisterHunterSearchTypes();
  RegisterHunterVehicleTypes();
}

}  // namespace HuntSim
