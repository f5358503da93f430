/*
 * Forwards escaping and unescaping of address data to framework::Uri; it holds no state and adds
 * no checks.
 */
#include "launch/WebUtility.h"

#include "platform/framework/Uri.h"

namespace HuntGame {

std::string WebUtility::EscapeString(std::string_view stringToEscape) {
  return framework::Uri::EscapeDataString(stringToEscape);
}

std::string WebUtility::UnescapeString(std::string_view stringToUnescape) {
  return framework::Uri::UnescapeDataString(stringToUnescape);
}

}  // namespace HuntGame
