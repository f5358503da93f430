/*
 * Gathers the version-2 customer check, shot and item tasks behind one registration call; its type
 * and binding hooks do nothing.
 */
#include "hunt/Bindings.h"
#include "hunt/HuntTasks.h"
#include "hunt/ItemTasks.h"
#include "hunt/V2CheckTasks.h"
#include "hunt/V2ShotTasks.h"

namespace HuntSim {

void RegisterV2CustomerTasks() {
  RegisterV2CheckTasks();
  RegisterV2ShotTasks();
  RegisterItemTasks();
}

void RegisterV2CustomerTypes() {}

void BindV2CustomerClasses(script::BindingTable&) {}

}  // namespace HuntSim
