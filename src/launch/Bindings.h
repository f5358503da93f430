#pragma once
// Every layer's script classes, in layer order, and the launch's own.
#include "platform/script/BindingTable.h"

namespace HuntGame {

// ProcedureLaunchTsEnv.LaunchEnv, TsLoader, TsEnvScriptableObject and ApplicationEvent.
void RegisterLaunchBindings(script::BindingTable& table);

}  // namespace HuntGame

namespace launch {

// The table every new environment materialises: engine, bridge, sim, then launch. Filled on the first call.
const script::BindingTable& RegisterAllBindings();

}  // namespace launch
