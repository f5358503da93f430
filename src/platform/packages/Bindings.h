#pragma once
// The packages' classes for scripts: waypoint paths and their mover.
#include "platform/script/BindingTable.h"

namespace pkg {

void RegisterPackageBindings(script::BindingTable& table);

}  // namespace pkg
