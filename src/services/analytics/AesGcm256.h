#pragma once
// AES-256-GCM with a 128-bit tag, as the install-referrer payload uses it: decrypt takes hexadecimal
// text of ciphertext then tag, encrypt gives Base64. Both write a failure to the standard output (the
// message, then the place) and answer the empty text. Nonces may have any length from 1 byte.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace HuntGame {

class AesGcm256 {
 public:
  using Bytes = std::vector<std::uint8_t>;
  static constexpr int NonceBitSize = 128;
  static constexpr int MacBitSize = 128;
  static constexpr int KeyBitSize = 256;

  static std::string decrypt(std::string_view EncryptedText, std::span<const std::uint8_t> key,
                             std::span<const std::uint8_t> iv);
  static std::string encrypt(std::string_view PlainText, std::span<const std::uint8_t> key,
                             std::span<const std::uint8_t> iv);
  // Pairs of hexadecimal digits of either case; an odd last digit is ignored. Other characters throw
  // std::invalid_argument.
  static Bytes HexToByte(std::string_view hexStr);
  static Bytes NewKey();
  static Bytes NewIv();
  static std::string toHex(std::span<const std::uint8_t> bytes);  // upper case
  static std::string toHex(std::string_view text);                  // each character, lower case

  // The cipher itself: ciphertext followed by the tag. Seal throws std::runtime_error; Open answers
  // nothing when the key, nonce or tag does not fit or the tag does not verify.
  static Bytes Seal(std::span<const std::uint8_t> key, std::span<const std::uint8_t> nonce,
                    std::span<const std::uint8_t> plain, std::span<const std::uint8_t> aad = {});
  static std::optional<Bytes> Open(std::span<const std::uint8_t> key, std::span<const std::uint8_t> nonce,
                                   std::span<const std::uint8_t> sealed, std::span<const std::uint8_t> aad = {});
};

}  // namespace HuntGame
