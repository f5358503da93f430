#pragma once
// The debug access code of "debug_config.txt". The binary keeps only the code's SHA-256; a password is hashed
// and compared with it in constant time. Without a configured code no password passes.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace HuntGame {

class DebugAccess {
 public:
  using Digest = std::array<std::uint8_t, 32>;

  // The code configured with the build (HUNT_DEBUG_ACCESS_CODE).
  static DebugAccess FromBuild();
  // From a digest as 64 hex digits; any other text (the empty one included) configures nothing.
  static DebugAccess FromDigestHex(std::string_view hex);
  static DebugAccess FromCode(std::string_view code);
  static DebugAccess None() { return DebugAccess(); }

  bool Configured() const { return m_Digest.has_value(); }
  bool Accepts(std::string_view password) const;

 private:
  std::optional<Digest> m_Digest;
};

}  // namespace HuntGame
