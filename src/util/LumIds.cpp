/*
 * Builds ids from OpenSSL's random bytes and passes on the engine's application identifier.
 */
#include "util/LumIds.h"

#include <openssl/rand.h>

#include <array>
#include <stdexcept>

#include "platform/engine/Application.h"

namespace ServiceKit {

std::string LumIds::_versionID;

std::string LumIds::newGuid() {
  std::array<unsigned char, 16> b{};
  // Throwing here keeps an unfilled buffer from becoming an id that repeats.
  if (RAND_bytes(b.data(), static_cast<int>(b.size())) != 1) throw std::runtime_error("no random bytes for an id");
  // Sets the version digit: 0xB7 becomes 0x47.
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
  // Sets the top bits to 10, so this group starts with 8, 9, a or b.
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (std::size_t i = 0; i < b.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
    out.push_back(kHex[b[i] >> 4]);
    out.push_back(kHex[b[i] & 0x0F]);
  }
  return out;
}

const std::string& LumIds::bundleID() { return engine::Application::identifier(); }

}  // namespace ServiceKit
