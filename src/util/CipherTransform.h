#pragma once
// A one-shot AES block transform: each TransformFinalBlock takes a whole message, returns the whole result
// and starts the next message from the IV again, so one transform serves any number of messages.
#include <cstdint>
#include <span>
#include <vector>

#include "util/EvpHelpers.h"

namespace ServiceKit {

enum class ECipherDirection { Encrypt, Decrypt };

class CipherTransform {
 public:
  using Bytes = std::vector<std::uint8_t>;

  // A key that is not 16, 24 or 32 bytes, or a CBC IV that is not 16 bytes, throws CryptoError.
  CipherTransform(HuntGame::EAesMode mode, HuntGame::EAesPadding padding, Bytes key, Bytes iv,
                  ECipherDirection direction);

  Bytes TransformFinalBlock(std::span<const std::uint8_t> input) const;

  HuntGame::EAesMode mode() const { return m_Mode; }
  HuntGame::EAesPadding padding() const { return m_Padding; }
  ECipherDirection direction() const { return m_Direction; }

 private:
  HuntGame::EAesMode m_Mode;
  HuntGame::EAesPadding m_Padding;
  Bytes m_Key;
  Bytes m_Iv;
  ECipherDirection m_Direction;
};

}  // namespace ServiceKit
