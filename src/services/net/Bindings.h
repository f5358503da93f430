#pragma once
#include "platform/script/BindingTable.h"

namespace HuntGame {

// The packet classes, PacketType, a byte buffer for streams and the channel helper's codec for the
// scripts. Pooled packets and headers cross as watched wrappers: once back in the pool, a kept wrapper
// throws.
void RegisterNetBindings(script::BindingTable& table);

}  // namespace HuntGame
