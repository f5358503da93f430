#include "hunt/Bindings.h"
#include "hunt/HuntTasks.h"

namespace HuntSim {

void RegisterHunterSearchTasks() {}

void RegisterHunterSearchTypes() {}

void BindHunterSearchClasses(script::BindingTable&) {}

}  // namespace HuntSim
