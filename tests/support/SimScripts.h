#pragma once
// A script environment over the bindings up to the simulation, with no modules, for the simulation's and the
// hunts' script tests (header only: the test binaries that include it link the simulation).
#include <memory>

#include "bridge/Bindings.h"
#include "platform/framework/Bindings.h"
#include "platform/packages/Bindings.h"
#include "platform/script/BindingTable.h"
#include "platform/script/EngineBindings.h"
#include "platform/script/ScriptEnv.h"
#include "sim/Bindings.h"
#include "support/NoScriptModules.h"
#include "util/Bindings.h"

namespace testsupport {

// The engine, bridge, utility, framework, package and simulation classes, in the launch's order.
inline void RegisterSimScriptBindings(script::BindingTable& table) {
  script::RegisterEngineBindings(table);
  HuntGame::RegisterBridgeBindings(table);
  HuntGame::RegisterUtilBindings(table);
  framework::RegisterFrameworkBindings(table);
  pkg::RegisterPackageBindings(table);
  HuntSim::RegisterSimBindings(table);
}

// The table must outlive the environment.
inline std::unique_ptr<script::ScriptEnv> MakeScriptEnv(script::BindingTable& table) {
  return std::make_unique<script::ScriptEnv>(std::make_shared<NoScriptModules>(), -1, table, script::ScriptEnvOptions{});
}

}  // namespace testsupport
