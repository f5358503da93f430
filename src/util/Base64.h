#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding). Decoding is strict: padding is required, ASCII white
// space anywhere is skipped, and anything else that is not part of the alphabet is a FormatError.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace HuntGame {

class Base64 {
 public:
  static std::string Encode(std::span<const std::uint8_t> bytes);
  static std::string Encode(std::string_view bytes);
  static std::vector<std::uint8_t> Decode(std::string_view text);
  // As Decode, without throwing; `out` is only written on success.
  static bool TryDecode(std::string_view text, std::vector<std::uint8_t>& out);
};

}  // namespace HuntGame
