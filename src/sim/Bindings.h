#pragma once
// The simulation's classes for scripts: the behaviour runtime, the actor record with its tags, the actors,
// tuning, snapshots and the script task.
#include "platform/script/BindingTable.h"

namespace HuntSim {

void RegisterSimBindings(script::BindingTable& table);
// The movers, the sampler and the path registries (MoveBindings.cpp).
void BindMovers(script::BindingTable& table);
// The tasks scripts may make, the label enums and the hunting-ground scene helpers (TaskBindings.cpp).
void BindTasksAndSceneHelpers(script::BindingTable& table);
// MoveAction and its settings (MoveTaskBindings.cpp).
void BindMoveTasks(script::BindingTable& table);

}  // namespace HuntSim
