/*
 * Turns a configured code or its hex digest into a stored SHA-256 and checks passwords against it.
 * The factories differ in where the digest comes from; Accepts hashes the password the same way as
 * FromCode.
 */
#include "launch/DebugAccess.h"

#include <openssl/crypto.h>

#include <algorithm>

#include "launch/DebugAccessDigest.h"
#include "util/EvpHelpers.h"

namespace HuntGame {
namespace {

// Answers 0..15, or -1 for any character that is no hex digit.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

DebugAccess::Digest Hash(std::string_view text) {
  const EvpHelpers::Bytes bytes = EvpHelpers::Sha256(EvpHelpers::AsBytes(text));
  DebugAccess::Digest digest{};
  std::copy_n(bytes.begin(), digest.size(), digest.begin());
  return digest;
}

}  // namespace

DebugAccess DebugAccess::FromBuild() { return FromDigestHex(generated::kDebugAccessDigest); }

DebugAccess DebugAccess::FromDigestHex(std::string_view hex) {
  DebugAccess access;
  // Two digits for each of the 32 bytes.
  if (hex.size() != 64) return access;
  Digest digest{};
  for (std::size_t i = 0; i < digest.size(); ++i) {
    const int hi = HexValue(hex[2 * i]);
    const int lo = HexValue(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return access;
    // The high digit comes first: "af" gives 10 * 16 + 15 = 175.
    digest[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  // Stored once all digits have parsed, so a bad one leaves the object unconfigured rather than
  // half filled.
  access.m_Digest = digest;
  return access;
}

DebugAccess DebugAccess::FromCode(std::string_view code) {
  DebugAccess access;
  access.m_Digest = Hash(code);
  return access;
}

bool DebugAccess::Accepts(std::string_view password) const {
  if (!m_Digest) return false;
  const Digest given = Hash(password);
  return CRYPTO_memcmp(given.data(), m_Digest->data(), given.size()) == 0;
}

}  // namespace HuntGame
