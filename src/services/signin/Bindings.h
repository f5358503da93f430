#pragma once
#include "platform/script/BindingTable.h"

namespace HuntGame {

// The sign-in agents, their control and the static operation front for the scripts.
void RegisterSignInBindings(script::BindingTable& table);

}  // namespace HuntGame
