#pragma once
// Text helpers for stored strings. Texts are UTF-8.
#include <string>
#include <string_view>

namespace HuntGame {

class SaveStringUtil {
 public:
  // Every byte at most 127; true for the empty text.
  static bool IsAscii(std::string_view str);
  static std::string ConvertToBase64(std::string_view str);
  // Throws FormatError for text that is not strict Base64; bad UTF-8 decodes to U+FFFD.
  static std::string ConvertFromBase64(std::string_view base64);
};

}  // namespace HuntGame
