#include "hunt/Bindings.h"
#include "hunt/HuntTasks.h"

namespace HuntSim {

void RegisterV2AnimalTasks() {}

void RegisterV2AnimalTypes() {}

void BindV2AnimalClasses(script::BindingTable&) {}

}  // namespace HuntSim
