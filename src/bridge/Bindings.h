#pragma once
// The bridge's classes for scripts: TSBridge with its slots and counters, and the request records.
#include "platform/script/BindingTable.h"

namespace HuntGame {

void RegisterBridgeBindings(script::BindingTable& table);

}  // namespace HuntGame
