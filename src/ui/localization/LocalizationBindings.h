/*
 * Declares the function that registers the localization types for scripts.
 */
#pragma once
#include "platform/script/BindingTable.h"

namespace HuntGame {

void BindLocalization(script::BindingTable& table);

}  // namespace HuntGame
