#pragma once
// Conversions between UTF-8 text and UTF-16 code units, for the operations defined on UTF-16 characters.
// Both directions are lossless for valid text and put U+FFFD in place of what does not decode.
#include <string>
#include <string_view>

namespace HuntGame {

class Utf16 {
 public:
  // Each ill-formed UTF-8 subsequence (maximal, as in the Unicode standard) becomes one U+FFFD.
  static std::u16string FromUtf8(std::string_view text);
  // A lone surrogate becomes U+FFFD.
  static std::string ToUtf8(std::u16string_view text);
  // Bytes read as UTF-8: valid text unchanged, ill-formed parts replaced as in FromUtf8.
  static std::string ValidUtf8(std::string_view bytes);
};

}  // namespace HuntGame
