#pragma once
// Percent-encoding of address data (RFC 3986): unreserved characters stay, every other byte of the UTF-8
// text becomes %XX.
#include <string>
#include <string_view>

namespace framework {

class Uri {
 public:
  static std::string EscapeDataString(std::string_view text);
  // %XX becomes its byte; a "%" not followed by two hex digits stays as it is.
  static std::string UnescapeDataString(std::string_view text);
};

}  // namespace framework
