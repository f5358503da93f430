/*
 * Registers the hunts' script classes by calling each family group's bind function on one table.
 */
#include "hunt/Bindings.h"

namespace HuntSim {

void RegisterHuntBindings(script::BindingTable& table) {
  BindV2CustomerClasses(table);
  BindV2AnimalClasses(table);
  BindClassicAnimalClasses(table);
  BindClassicReactionClasses(table);
  BindHunterSearchClasses(table);
  BindHunterVehicleClasses(table);
}

}  // namespace HuntSim
