#pragma once
// The hunts' classes for scripts; after the simulation's.
#include "platform/script/BindingTable.h"

namespace HuntSim {

void RegisterHuntBindings(script::BindingTable& table);

// One per family group; each group's file defines its own.
void BindV2CustomerClasses(script::BindingTable& table);
void BindV2AnimalClasses(script::BindingTable& table);
void BindClassicAnimalClasses(script::BindingTable& table);
void BindClassicReactionClasses(script::BindingTable& table);
void BindHunterSearchClasses(script::BindingTable& table);
void BindHunterVehicleClasses(script::BindingTable& table);

}  // namespace HuntSim
