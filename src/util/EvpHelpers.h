#pragma once
// Digests, MACs, key derivation and AES over OpenSSL 3's EVP interfaces. Every call sets up its own
// context, so a call never depends on an earlier one. Failures throw CryptoError.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "util/CryptoError.h"

namespace HuntGame {

enum class EAesMode { Cbc, Ecb };
// Zeros fills up to the next block with zero bytes (nothing when the length is already a multiple of the
// block) and is not removed on decryption; None needs whole blocks both ways.
enum class EAesPadding { None, Zeros, Pkcs7 };

class EvpHelpers {
 public:
  using Bytes = std::vector<std::uint8_t>;
  static constexpr std::size_t kAesBlockSize = 16;

  static std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
  }
  static std::string ToHex(std::span<const std::uint8_t> bytes, bool upperCase = false);

  static Bytes Md5(std::span<const std::uint8_t> data);
  static Bytes Sha256(std::span<const std::uint8_t> data);
  // The digest ("MD5", "SHA256", ...) of a whole file, read in chunks. A file that cannot be opened or
  // read throws std::filesystem::filesystem_error.
  static Bytes DigestFile(const std::string& digestName, const std::filesystem::path& path);
  static Bytes HmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data);
  // PBKDF2 (RFC 2898) with HMAC over `digestName` ("SHA1", "SHA256").
  static Bytes Pbkdf2(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                      unsigned iterations, std::size_t length, const std::string& digestName = "SHA1");

  // The key must be 16, 24 or 32 bytes; a CBC IV 16 bytes (ECB ignores it).
  static Bytes AesEncrypt(EAesMode mode, EAesPadding padding, std::span<const std::uint8_t> key,
                          std::span<const std::uint8_t> iv, std::span<const std::uint8_t> data);
  static Bytes AesDecrypt(EAesMode mode, EAesPadding padding, std::span<const std::uint8_t> key,
                          std::span<const std::uint8_t> iv, std::span<const std::uint8_t> data);
  // Checks what AesEncrypt / AesDecrypt would refuse, without running a cipher.
  static void CheckAesKey(std::int64_t keyBytes);
  static void CheckAesIv(std::int64_t ivBytes);

  static Bytes RandomBytes(std::size_t count);
};

}  // namespace HuntGame
