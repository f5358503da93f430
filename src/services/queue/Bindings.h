#pragma once
#include "platform/script/BindingTable.h"

namespace HuntGame {

// MessageManager for the scripts.
void RegisterQueueBindings(script::BindingTable& table);

}  // namespace HuntGame
