#pragma once
// Registration of the debug aids: their component and asset types, and their script classes.
#include "platform/script/BindingTable.h"

namespace HuntGame {

void RegisterDebugAidTypes();
void BindDebugAids(script::BindingTable& table);

}  // namespace HuntGame
