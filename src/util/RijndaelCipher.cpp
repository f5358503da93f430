/*
 * Keeps one set of AES settings, checked on construction, and builds a new CipherTransform from
 * them per request.
 */
#include "util/RijndaelCipher.h"

namespace ServiceKit {

RijndaelCipher::RijndaelCipher(HuntGame::EAesMode mode, HuntGame::EAesPadding padding, Bytes key, Bytes iv)
    : m_Mode(mode), m_Padding(padding), m_Key(std::move(key)), m_Iv(std::move(iv)) {
  // The checks read the members because the parameters have already been moved from.
  HuntGame::EvpHelpers::CheckAesKey(m_Key.size());
  if (m_Mode == HuntGame::EAesMode::Cbc) HuntGame::EvpHelpers::CheckAesIv(m_Iv.size());
}

CipherTransform RijndaelCipher::CreateEncryptor() const {
  return CipherTransform(m_Mode, m_Padding, m_Key, m_Iv, ECipherDirection::Encrypt);
}

CipherTransform RijndaelCipher::CreateDecryptor() const {
  return CipherTransform(m_Mode, m_Padding, m_Key, m_Iv, ECipherDirection::Decrypt);
}

}  // namespace ServiceKit
