#pragma once
// The simulation's classes for scripts: the behaviour runtime, the actor record with its tags, the actors,
// tuning, snapshots and the script task.
#include "platform/script/BindingTable.h"

namespace HuntSim {

void RegisterSimBindings(script::BindingTable& table);

}  // namespace HuntSim
