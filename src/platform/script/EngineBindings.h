#pragma once
// The engine's classes for scripts, under host.engine: the math value types and the scene handles.
#include "platform/script/BindingTable.h"

namespace script {

void RegisterEngineBindings(BindingTable& table);

}  // namespace script
