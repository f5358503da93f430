#pragma once
// An AES key with its mode, padding and IV, from which matching encryptors and decryptors are made.
#include <cstdint>
#include <vector>

#include "util/CipherTransform.h"

namespace ServiceKit {

class RijndaelCipher {
 public:
  using Bytes = std::vector<std::uint8_t>;

  // Checks the key and IV as CipherTransform does.
  RijndaelCipher(HuntGame::EAesMode mode, HuntGame::EAesPadding padding, Bytes key, Bytes iv);

  CipherTransform CreateEncryptor() const;
  CipherTransform CreateDecryptor() const;

 private:
  HuntGame::EAesMode m_Mode;
  HuntGame::EAesPadding m_Padding;
  Bytes m_Key;
  Bytes m_Iv;
};

}  // namespace ServiceKit
