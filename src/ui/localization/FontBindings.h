/*
 * Declares the function that registers the localized font types for scripts.
 */
#pragma once
#include "platform/script/BindingTable.h"

namespace HuntGame {

void BindLocalizedFonts(script::BindingTable& table);

}  // namespace HuntGame
