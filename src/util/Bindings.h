#pragma once
// The utility library's classes for scripts: asset paths and the resource loader, with the loaded assets they
// hand over.
#include "platform/script/BindingTable.h"

namespace HuntGame {

void RegisterUtilBindings(script::BindingTable& table);

}  // namespace HuntGame
