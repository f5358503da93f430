#include "hunt/Bindings.h"
#include "hunt/HuntTasks.h"

namespace HuntSim {

void RegisterClassicAnimalTasks() {}

void RegisterClassicAnimalTypes() {}

void BindClassicAnimalClasses(script::BindingTable&) {}

}  // namespace HuntSim
