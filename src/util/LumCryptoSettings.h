#pragma once
// The secrets of the value ciphers. A default-made object holds the build's configured values.
#include <string>

namespace ServiceKit {

struct LumCryptoSettings {
  LumCryptoSettings();

  std::string defaultPassword;
  // Salt of the AES key derivation, used as its UTF-8 bytes.
  std::string aesSaltKey;
  // IV of every AES transform, used as its UTF-8 bytes: must be 16 bytes.
  std::string aesRgbIvKey;
};

}  // namespace ServiceKit
