#pragma once
// Object templates, Instantiate, and component lookup by bound class for scripts.
#include "platform/script/BindingTable.h"

namespace script {

void RegisterObjectBindings(BindingTable& table);

}  // namespace script
