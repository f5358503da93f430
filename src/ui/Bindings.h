#pragma once
// The camera, screen and world-marker classes for scripts.
#include "platform/script/BindingTable.h"

namespace HuntGame {

void RegisterUiBindings(script::BindingTable& table);

}  // namespace HuntGame
