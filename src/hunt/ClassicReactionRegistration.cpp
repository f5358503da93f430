#include "hunt/Bindings.h"
#include "hunt/HuntTasks.h"

namespace HuntSim {

void RegisterClassicReactionTasks() {}

void RegisterClassicReactionTypes() {}

void BindClassicReactionClasses(script::BindingTable&) {}

}  // namespace HuntSim
