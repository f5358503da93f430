/*
 * Declares the call that adds the XML localization helper to a binding table.
 */
#pragma once
#include "platform/script/BindingTable.h"

namespace HuntGame {

void BindXmlLocalization(script::BindingTable& table);

}  // namespace HuntGame
