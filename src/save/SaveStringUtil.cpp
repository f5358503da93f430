/*
 * Tests text for plain ASCII and converts it to and from Base64, passing decoded bytes through
 * UTF-8 validation before they are returned as text.
 */
#include "save/SaveStringUtil.h"

#include "util/Base64.h"
#include "util/Utf16.h"

namespace HuntGame {

bool SaveStringUtil::IsAscii(std::string_view str) {
  // The unsigned type matters: as a signed char, a byte above 127 would be negative and pass the
  // test.
  for (unsigned char c : str)
    if (c > 127) return false;
  return true;
}

std::string SaveStringUtil::ConvertToBase64(std::string_view str) { return Base64::Encode(str); }

std::string SaveStringUtil::ConvertFromBase64(std::string_view base64) {
  const std::vector<std::uint8_t> bytes = Base64::Decode(base64);
  return Utf16::ValidUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace HuntGame
