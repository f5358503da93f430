/*
 * Finds a product key's event token by scanning the current settings in order, the first exact
 * match winning.
 */
#include "services/analytics/AdjustIds.h"

#include "util/ServiceSettings.h"

namespace HuntGame {

std::string AdjustIds::GetAdjustId(std::string_view envetid) {
  for (const auto& [key, token] : ServiceKit::ServiceSettings::Current().adjustTokens)
    if (key == envetid) return token;
  return "Unknown";
}

}  // namespace HuntGame
