#include "hunt/Bindings.h"
#include "hunt/HuntTasks.h"

namespace HuntSim {

void RegisterV2CustomerTasks() {}

void RegisterV2CustomerTypes() {}

void BindV2CustomerClasses(script::BindingTable&) {}

}  // namespace HuntSim
