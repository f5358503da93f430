#pragma once
#include "platform/script/BindingTable.h"

namespace HuntGame {

// Notifications, the review components and AIHelpUtil for the scripts.
void RegisterDeviceBindings(script::BindingTable& table);

}  // namespace HuntGame
