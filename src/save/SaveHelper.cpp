/*
 * Wraps file access and AES text encryption so that file and cipher failures surface as SaveError.
 * Encrypted text is AES output in Base64; decryption undoes the two steps in reverse order and
 * needs the same key.
 */
#include "save/SaveHelper.h"

#include <filesystem>

#include "save/AtomicFile.h"
#include "save/SaveSettings.h"
#include "util/Base64.h"
#include "util/CryptoError.h"
#include "util/EvpHelpers.h"
#include "util/FormatError.h"
#include "util/Utf16.h"

namespace HuntGame {

const std::string& SaveHelper::M_KEY() { return SaveSettings::Current().HelperKey; }

// A folder, a missing path and a path that cannot be examined all give false, so false does not
// prove that the name is free.
bool SaveHelper::IsFileExist(const std::string& filePath) {
  std::error_code ec;
  return std::filesystem::is_regular_file(filePath, ec);
}

bool SaveHelper::IsDirectoryExists(const std::string& filePath) {
  std::error_code ec;
  return std::filesystem::is_directory(filePath, ec);
}

void SaveHelper::CreateFile(const std::string& fileName, std::string_view content) {
  AtomicFile::Write(fileName, content);
}

void SaveHelper::CreateDirectory(const std::string& filePath) {
  std::error_code ec;
  // Creates missing parents as well, and a folder that already exists is no error.
  std::filesystem::create_directories(filePath, ec);
  if (ec) throw SaveError(ESaveErrorKind::Io, "cannot create folder " + filePath + ": " + ec.message());
}

std::string SaveHelper::ReadAllText(const std::string& filePath) {
  const std::vector<std::uint8_t> bytes = AtomicFile::ReadAll(filePath);
  return std::string(bytes.begin(), bytes.end());
}

// No initial vector is used, so equal text and key give equal output. Padding always adds bytes:
// 16 bytes of text become 32 and then 44 Base64 characters.
std::string SaveHelper::RijndaelEncrypt(std::string_view pString, std::string_view pKey) {
  try {
    return Base64::Encode(EvpHelpers::AesEncrypt(EAesMode::Ecb, EAesPadding::Pkcs7, EvpHelpers::AsBytes(pKey), {},
                                                 EvpHelpers::AsBytes(pString)));
  } catch (const CryptoError& e) {
    throw SaveError(ESaveErrorKind::Cipher, e.what());
  }
}

std::string SaveHelper::RijndaelDecrypt(std::string_view pString, std::string_view pKey) {
  std::vector<std::uint8_t> cipher;
  try {
    // Decoded in its own try so that broken Base64 is reported as Format, while a failing
    // decryption is reported as Cipher.
    cipher = Base64::Decode(pString);
  } catch (const FormatError& e) {
    throw SaveError(ESaveErrorKind::Format, e.what());
  }
  try {
    const auto plain = EvpHelpers::AesDecrypt(EAesMode::Ecb, EAesPadding::Pkcs7, EvpHelpers::AsBytes(pKey), {}, cipher);
    return Utf16::ValidUtf8(std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()));
  } catch (const CryptoError& e) {
    throw SaveError(ESaveErrorKind::Cipher, e.what());
  }
}

}  // namespace HuntGame
