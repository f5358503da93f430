#include "hunt/Bindings.h"
#include "hunt/DogTasks.h"
#include "hunt/GuideStepTasks.h"
#include "hunt/HuntTasks.h"
#include "hunt/HunterSearchTasks.h"
#include "hunt/HunterStateTasks.h"

namespace HuntSim {

void RegisterHunterSearchTasks() {
  RegisterHunterSearchTaskTypes();
  RegisterDogTasks();
  RegisterGuideStepTasks();
  RegisterHunterStateTasks();
}

// The dog's component type and its template field are the simulation's; the enums register with their tasks.
void RegisterHunterSearchTypes() {}

// No task or enum of this group is script-callable.
void BindHunterSearchClasses(script::BindingTable&) {}

}  // namespace HuntSim
