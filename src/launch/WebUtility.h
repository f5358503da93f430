#pragma once
// Percent-encoding of address data (RFC 3986): unreserved characters stay, every other UTF-8 byte is %XX.
#include <string>
#include <string_view>

namespace HuntGame {

class WebUtility {
 public:
  static std::string EscapeString(std::string_view stringToEscape);
  // A "%" not followed by two hex digits stays as it is.
  static std::string UnescapeString(std::string_view stringToUnescape);
};

}  // namespace HuntGame
