#pragma once
// Every layer's script classes, in layer order, and the launch's own.
#include "platform/script/BindingTable.h"

namespace HuntGame {

// ProcedureLaunchTsEnv.LaunchEnv, TsLoader, TsEnvScriptableObject, ApplicationEvent, GameEntry with its
// components, the procedures' UseNativeDialog, StaticProp, ProcedureLaunch.LogMultiThreadCallback and
// ButtonPointEvent.
void RegisterLaunchBindings(script::BindingTable& table);

}  // namespace HuntGame

namespace launch {

// The table every new environment materialises: engine, util, bridge, sim, then launch. Filled on the first call.
const script::BindingTable& RegisterAllBindings();

}  // namespace launch
