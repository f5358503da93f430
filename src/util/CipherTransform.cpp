/*
 * Checks the key and IV sizes once at construction, then hands each whole message to the
 * EvpHelpers call that the stored direction selects.
 */
#include "util/CipherTransform.h"

namespace ServiceKit {

using HuntGame::EvpHelpers;

CipherTransform::CipherTransform(HuntGame::EAesMode mode, HuntGame::EAesPadding padding, Bytes key, Bytes iv,
                                 ECipherDirection direction)
    : m_Mode(mode), m_Padding(padding), m_Key(std::move(key)), m_Iv(std::move(iv)), m_Direction(direction) {
  EvpHelpers::CheckAesKey(m_Key.size());
  // Only CBC has its IV size checked; in another mode an IV of any length passes here.
  if (m_Mode == HuntGame::EAesMode::Cbc) EvpHelpers::CheckAesIv(m_Iv.size());
}

CipherTransform::Bytes CipherTransform::TransformFinalBlock(std::span<const std::uint8_t> input) const {
  return m_Direction == ECipherDirection::Encrypt ? EvpHelpers::AesEncrypt(m_Mode, m_Padding, m_Key, m_Iv, input)
                                                  : EvpHelpers::AesDecrypt(m_Mode, m_Padding, m_Key, m_Iv, input);
}

}  // namespace ServiceKit
