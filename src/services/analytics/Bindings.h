#pragma once
#include "platform/script/BindingTable.h"

namespace HuntGame {

// AnalyticsHub and AdjustIds for the scripts.
void RegisterAnalyticsBindings(script::BindingTable& table);

// A script number in the 32-bit form of FBLogEvent, FALogEvent, Earn and Spend: the fraction dropped,
// NaN as 0, values beyond the range at its ends.
std::int32_t ScriptNumberToInt32(double value);

}  // namespace HuntGame
