#pragma once
// Registration of the game's own widgets: their template types and their script classes.
#include "platform/script/BindingTable.h"

namespace HuntGame {

void RegisterWidgetTypes();
void BindWidgets(script::BindingTable& table);

}  // namespace HuntGame
