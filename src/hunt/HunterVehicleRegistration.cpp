/*
 * Gathers the registration calls of the separate task groups into single entry points, so a new
 * group of this kind needs its call added here.
 */
#include "hunt/Bindings.h"
#include "hunt/FacilityAudioTasks.h"
#include "hunt/GatlingTasks.h"
#include "hunt/HuntTasks.h"
#include "hunt/HunterWorldUiTasks.h"
#include "hunt/MeatCollectTasks.h"
#include "hunt/ShellPathTasks.h"
#include "hunt/TouristAnimatorStateBehavior.h"
#include "hunt/VehicleTasks.h"

namespace HuntSim {

void RegisterHunterVehicleTasks() {
  RegisterMeatCollectTasks();
  RegisterHunterWorldUiTasks();
  RegisterVehicleTasks();
  RegisterGatlingTasks();
  RegisterShellPathTasks();
  RegisterFacilityAudioTasks();
  // Alongside the animation tasks' own state behaviours, which register with their tasks.
  RegisterTouristAnimatorStateBehavior();
}

// Kept apart from the task registration above; only the gatling code has types to add.
void RegisterHunterVehicleTypes() {
  RegisterGatlingTypes();
}

// Binds nothing and leaves the table untouched.
void BindHunterVehicleClasses(script::BindingTable&) {}

}  // namespace HuntSim
