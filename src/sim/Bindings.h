#pragma once
// The simulation's classes for scripts: the behaviour runtime, the actor record with its tags, the actors,
// tuning, snapshots and the script task.
#include "platform/script/BindingTable.h"

namespace HuntSim {

void RegisterSimBindings(script::BindingTable& table);
// The movers, the sampler and the path registries (MoveBindings.cpp).
void BindMovers(script::BindingTable& table);

}  // namespace HuntSim
