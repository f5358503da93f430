#pragma once
// The hunts' tasks and component types for tree assets and templates, and their registration.

namespace HuntSim {

// Every hunt task under its class name, with every field its asset sets; after RegisterSimTasks().
void RegisterHuntTasks();
// The hunts' component types ("HuntSim.<Class>"); after RegisterSimTypes().
void RegisterHuntTypes();

// One pair per family group; each group's file defines its own.
void RegisterV2CustomerTasks();
void RegisterV2CustomerTypes();
void RegisterV2AnimalTasks();
void RegisterV2AnimalTypes();
void RegisterClassicAnimalTasks();
void RegisterClassicAnimalTypes();
void RegisterClassicReactionTasks();
void RegisterClassicReactionTypes();
void RegisterHunterSearchTasks();
void RegisterHunterSearchTypes();
void RegisterHunterVehicleTasks();
void RegisterHunterVehicleTypes();

}  // namespace HuntSim
