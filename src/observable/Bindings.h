#pragma once
#include "platform/script/BindingTable.h"

namespace HuntGame {

// The typed and preference-backed properties whose value types the binder can carry.
void RegisterObservableBindings(script::BindingTable& table);

}  // namespace HuntGame
