#include "hunt/Bindings.h"
#include "hunt/HuntTasks.h"

namespace HuntSim {

void RegisterHunterVehicleTasks() {}

void RegisterHunterVehicleTypes() {}

void BindHunterVehicleClasses(script::BindingTable&) {}

}  // namespace HuntSim
