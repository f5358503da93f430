#pragma once
// Digests and light ciphers for the scripts: hashes of texts and files, AES of texts and single values,
// Base64, pair-swap and XOR scramblings. Errors (bad keys, bad Base64, short data) are thrown to the
// caller; their texts never hold a secret.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Vector.h"
#include "util/CipherTransform.h"
#include "util/LumCryptoSettings.h"
#include "util/RijndaelCipher.h"

namespace ServiceKit {

class LumCrypto {
 public:
  using Bytes = std::vector<std::uint8_t>;
  static constexpr int AES_KEY_SIZE = 16;

  // Replaces the secrets and drops the cached transforms. An IV that is not 16 UTF-8 bytes throws
  // CryptoError and changes nothing.
  static void Configure(const LumCryptoSettings& settings);
  static const std::string& defaultPassword();

  // Lower-case hex.
  static std::string MD5(std::string_view input);
  static std::string MD5(const Bytes& inputBytes);
  // "" when no file exists there; a file that cannot be read throws std::filesystem::filesystem_error.
  static std::string MD5FromFilePath(const std::string& filePath);
  // Upper-case hex of HMAC-SHA256 keyed with `key`.
  static std::string SHA256(std::string_view input, std::string_view key);
  static std::string SHA256(std::string_view input);

  // Value ciphers: the value's bytes through the transform, in Base64, and back. The one-argument forms
  // use the default password's ECB transforms. Data too short for the type throws std::invalid_argument.
  static std::string EncryptString(std::string_view input, const CipherTransform& encryptor);
  static std::string EncryptString(std::string_view input);
  static std::string DecryptString(std::string_view input, const CipherTransform& decryptor);
  static std::string DecryptString(std::string_view input);
  static std::string EncryptBool(bool input, const CipherTransform& encryptor);
  static std::string EncryptBool(bool input);
  static bool DecryptBool(std::string_view input, const CipherTransform& decryptor);
  static bool DecryptBool(std::string_view input);
  static std::string EncryptChar(char16_t input, const CipherTransform& encryptor);
  static std::string EncryptChar(char16_t input);
  static char16_t DecryptChar(std::string_view input, const CipherTransform& decryptor);
  static char16_t DecryptChar(std::string_view input);
  static std::string EncryptShort(std::int16_t input, const CipherTransform& encryptor);
  static std::string EncryptShort(std::int16_t input);
  static std::int16_t DecryptShort(std::string_view input, const CipherTransform& decryptor);
  static std::int16_t DecryptShort(std::string_view input);
  static std::string EncryptInt(std::int32_t input, const CipherTransform& encryptor);
  static std::string EncryptInt(std::int32_t input);
  static std::int32_t DecryptInt(std::string_view input, const CipherTransform& decryptor);
  static std::int32_t DecryptInt(std::string_view input);
  static std::string EncryptLong(std::int64_t input, const CipherTransform& encryptor);
  static std::string EncryptLong(std::int64_t input);
  static std::int64_t DecryptLong(std::string_view input, const CipherTransform& decryptor);
  static std::int64_t DecryptLong(std::string_view input);
  static std::string EncryptFloat(float input, const CipherTransform& encryptor);
  static std::string EncryptFloat(float input);
  static float DecryptFloat(std::string_view input, const CipherTransform& decryptor);
  static float DecryptFloat(std::string_view input);
  static std::string EncryptDouble(double input, const CipherTransform& encryptor);
  static std::string EncryptDouble(double input);
  static double DecryptDouble(std::string_view input, const CipherTransform& decryptor);
  static double DecryptDouble(std::string_view input);

  // Composite values travel as invariant text ("r,g,b,a"; "cx,cy,cz;sx,sy,sz" for a box). A text with
  // the wrong number of parts logs a warning and answers the zero value; a part that is not a number
  // throws HuntGame::FormatError.
  static std::string EncryptColor(const engine::Color& input, const CipherTransform& encryptor);
  static std::string EncryptColor(const engine::Color& input);
  static engine::Color DecryptColor(std::string_view input, const CipherTransform& decryptor);
  static engine::Color DecryptColor(std::string_view input);
  static std::string EncryptVector2(const engine::Vector2& input, const CipherTransform& encryptor);
  static std::string EncryptVector2(const engine::Vector2& input);
  static engine::Vector2 DecryptVector2(std::string_view input, const CipherTransform& decryptor);
  static engine::Vector2 DecryptVector2(std::string_view input);
  static std::string EncryptVector3(const engine::Vector3& input, const CipherTransform& encryptor);
  static std::string EncryptVector3(const engine::Vector3& input);
  static engine::Vector3 DecryptVector3(std::string_view input, const CipherTransform& decryptor);
  static engine::Vector3 DecryptVector3(std::string_view input);
  static std::string EncryptRect(const engine::Rect& input, const CipherTransform& encryptor);
  static std::string EncryptRect(const engine::Rect& input);
  static engine::Rect DecryptRect(std::string_view input, const CipherTransform& decryptor);
  static engine::Rect DecryptRect(std::string_view input);
  static std::string EncryptBounds(const engine::Bounds& input, const CipherTransform& encryptor);
  static std::string EncryptBounds(const engine::Bounds& input);
  static engine::Bounds DecryptBounds(std::string_view input, const CipherTransform& decryptor);
  static engine::Bounds DecryptBounds(std::string_view input);

  // CBC with zero padding, key from PBKDF2-HMAC-SHA1 (1,000 iterations) of the password and `salt`.
  // keySize is in bytes (16, 24 or 32); rgbIV must be 16 UTF-8 bytes.
  static CipherTransform CreateAESEncryptor(std::string_view password, int keySize, std::string_view salt,
                                            std::string_view rgbIV);
  static CipherTransform CreateAESDecryptor(std::string_view password, int keySize, std::string_view salt,
                                            std::string_view rgbIV);

  // The forms with a password, and the one-argument text forms, derive a fresh key on each call; the
  // one-argument byte forms use the cached default transforms. Decryption keeps the padding's NULs.
  static std::string EncryptByAES(const Bytes& value, std::string_view password);
  static std::string EncryptByAES(std::string_view value, std::string_view password);
  static std::string EncryptByAES(std::string_view value);
  static std::string EncryptByAES(const Bytes& value);
  // The byte forms take raw cipher bytes, the text forms Base64.
  static std::string DecryptByAES(const Bytes& value, std::string_view password);
  static std::string DecryptByAES(std::string_view value, std::string_view password);
  static std::string DecryptByAES(std::string_view value);
  static std::string DecryptByAES(const Bytes& value);

  static std::string EncodeByBase64(std::string_view value);
  static std::string DecodeByBase64(std::string_view value);
  // Swaps the UTF-16 units at 0 and 1, 2 and 3, ...; an odd last unit stays. Its own inverse.
  static void ReverseChars(std::u16string& chars);
  static std::u16string ReverseString(std::u16string_view value);
  static std::string EncryptByB64Reverse(std::string_view value);
  static std::string DecryptByB64Reverse(std::string_view value);
  // bytes[i] ^= key[i % key.size()], in place. An empty key with non-empty bytes throws std::out_of_range.
  static Bytes& XOR(Bytes& bytes, const Bytes& key);
  static std::string EncryptByB64XOR(std::string_view value, std::string_view key);
  static std::string EncryptByB64XOR(std::string_view value);
  static std::string DecryptByB64XOR(std::string_view value, std::string_view key);
  static std::string DecryptByB64XOR(std::string_view value);

 private:
  // ECB, PKCS #7, key = the password's characters as ASCII bytes.
  static RijndaelCipher CreateSimpleRijndael(std::string_view password);
  static const RijndaelCipher& defaultRijndael();
  static const CipherTransform& defaultEncryptor();
  static const CipherTransform& defaultDecryptor();
  static const CipherTransform& aesEncryptor();
  static const CipherTransform& aesDecryptor();

  struct Cache {
    LumCryptoSettings settings;
    std::optional<RijndaelCipher> defaultRijndael;
    std::optional<CipherTransform> defaultEncryptor;
    std::optional<CipherTransform> defaultDecryptor;
    std::optional<CipherTransform> aesEncryptor;
    std::optional<CipherTransform> aesDecryptor;
  };
  static Cache& State();
};

}  // namespace ServiceKit
