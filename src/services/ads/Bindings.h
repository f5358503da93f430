#pragma once
#include "platform/script/BindingTable.h"

namespace HuntGame {

// AdMediator, its two sources and UserCategoryManager for the scripts.
void RegisterAdsBindings(script::BindingTable& table);

}  // namespace HuntGame
