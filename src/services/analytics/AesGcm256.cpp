/*
 * Encrypts and decrypts with AES-256-GCM through OpenSSL's EVP interface, in two layers. Seal and
 * Open work on raw bytes and share one setup step for the key and nonce. The text calls wrap them:
 * decrypt turns hexadecimal into bytes, opens them and trims the end of the text, while encrypt
 * seals and then encodes as Base64. Failures surface as exceptions or an empty optional below, and
 * the text calls turn both into a printed report and an empty string.
 */
#include "services/analytics/AesGcm256.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "util/Base64.h"

namespace HuntGame {
namespace {

// 128 / 8 = 16 bytes, the amount by which sealed data is longer than its plaintext.
constexpr std::size_t kTagBytes = AesGcm256::MacBitSize / 8;
constexpr std::size_t kKeyBytes = AesGcm256::KeyBitSize / 8;

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The pointer owns the context and frees it on every return or throw. It is null when OpenSSL
// cannot allocate, so callers test it before use.
Context NewContext() { return Context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free); }

// Initialises in three steps whose order matters: choose the cipher, set the nonce length, then
// load key and nonce. GCM assumes a 12-byte nonce unless told otherwise, so the 16-byte ones from
// NewIv need the length set before the nonce is read.
bool Setup(EVP_CIPHER_CTX* ctx, bool encrypt, std::span<const std::uint8_t> key, std::span<const std::uint8_t> nonce) {
  // The length call takes an int, hence the upper bound on the nonce.
  if (key.size() != kKeyBytes || nonce.empty() || nonce.size() > 0x7fffffff) return false;
  const auto init = encrypt ? EVP_EncryptInit_ex : EVP_DecryptInit_ex;
  return init(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
         EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(nonce.size()), nullptr) == 1 &&
         init(ctx, nullptr, nullptr, key.data(), nonce.data()) == 1;
}

// Gives 0 to 15, for example 'b' - 'a' + 10 = 11. The exception ends up in decrypt's handler when
// the bad character came from its input.
int Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw std::invalid_argument("Could not find any recognizable digits.");
}

void Report(const std::string& message, const char* where) {
  std::printf("%s\n   at HuntGame.AesGcm256.%s\n", message.c_str(), where);
  std::fflush(stdout);
}

}  // namespace

AesGcm256::Bytes AesGcm256::Seal(std::span<const std::uint8_t> key, std::span<const std::uint8_t> nonce,
                                 std::span<const std::uint8_t> plain, std::span<const std::uint8_t> aad) {
  Context ctx = NewContext();
  if (!ctx || !Setup(ctx.get(), true, key, nonce)) throw std::runtime_error("AES-GCM key or nonce refused");
  // GCM ciphertext is as long as its plaintext, so one buffer holds both parts: 5 bytes of text
  // give 5 + 16 = 21.
  Bytes out(plain.size() + kTagBytes);
  int len = 0;
  // Additional data must go in before the text. The null output marks it as authenticated only, so
  // it does not appear in the result.
  if (!aad.empty() && EVP_EncryptUpdate(ctx.get(), nullptr, &len, aad.data(), static_cast<int>(aad.size())) != 1)
    throw std::runtime_error("AES-GCM failed");
  int written = 0;
  if (!plain.empty() &&
      EVP_EncryptUpdate(ctx.get(), out.data(), &written, plain.data(), static_cast<int>(plain.size())) != 1)
    throw std::runtime_error("AES-GCM failed");
  // The tag exists only once the final call has run, so it is fetched afterwards and placed right
  // behind the ciphertext.
  if (EVP_EncryptFinal_ex(ctx.get(), out.data() + written, &len) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, out.data() + plain.size()) != 1)
    throw std::runtime_error("AES-GCM failed");
  return out;
}

std::optional<AesGcm256::Bytes> AesGcm256::Open(std::span<const std::uint8_t> key, std::span<const std::uint8_t> nonce,
                                                std::span<const std::uint8_t> sealed,
                                                std::span<const std::uint8_t> aad) {
  // Exactly 16 bytes is valid and opens to an empty plaintext, which differs from the empty
  // optional of a failure.
  if (sealed.size() < kTagBytes) return std::nullopt;
  Context ctx = NewContext();
  if (!ctx || !Setup(ctx.get(), false, key, nonce)) return std::nullopt;
  const std::size_t cipherBytes = sealed.size() - kTagBytes;
  Bytes out(cipherBytes);
  int len = 0;
  if (!aad.empty() && EVP_DecryptUpdate(ctx.get(), nullptr, &len, aad.data(), static_cast<int>(aad.size())) != 1)
    return std::nullopt;
  int written = 0;
  if (cipherBytes > 0 &&
      EVP_DecryptUpdate(ctx.get(), out.data(), &written, sealed.data(), static_cast<int>(cipherBytes)) != 1)
    return std::nullopt;
  Bytes tag(sealed.begin() + static_cast<std::ptrdiff_t>(cipherBytes), sealed.end());
  // The expected tag must be set before the final call, which does the comparison. Until that
  // succeeds the bytes in out are unauthenticated, so no earlier path returns them.
  if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), out.data() + written, &len) != 1)
    return std::nullopt;
  return out;
}

std::string AesGcm256::decrypt(std::string_view EncryptedText, std::span<const std::uint8_t> key,
                               std::span<const std::uint8_t> iv) {
  try {
    const Bytes sealed = HexToByte(EncryptedText);
    std::optional<Bytes> plain = Open(key, iv, sealed);
    if (!plain) throw std::runtime_error("mac check in GCM failed");
    // Strips any trailing mix of carriage returns, line feeds and zero bytes, so "abc\r\n" becomes
    // "abc". The same characters inside the text stay.
    std::string text(plain->begin(), plain->end());
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == '\0')) text.pop_back();
    return text;
  } catch (const std::exception& e) {
    Report(e.what(), "decrypt");
    return {};
  }
}

std::string AesGcm256::encrypt(std::string_view PlainText, std::span<const std::uint8_t> key,
                               std::span<const std::uint8_t> iv) {
  try {
    const Bytes sealed =
        Seal(key, iv, {reinterpret_cast<const std::uint8_t*>(PlainText.data()), PlainText.size()});
    return Base64::Encode(sealed);
  } catch (const std::exception& e) {
    Report(e.what(), "encrypt");
    return {};
  }
}

AesGcm256::Bytes AesGcm256::HexToByte(std::string_view hexStr) {
  // Integer division drops an odd last character without looking at it: "4a7" gives the single
  // byte 4 * 16 + 10 = 74.
  Bytes out(hexStr.size() / 2);
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<std::uint8_t>(Digit(hexStr[2 * i]) * 16 + Digit(hexStr[2 * i + 1]));
  return out;
}

AesGcm256::Bytes AesGcm256::NewKey() {
  Bytes key(KeyBitSize / 8);
  // Throws rather than hand back a key that was not filled with random bytes.
  if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) throw std::runtime_error("no random bytes");
  return key;
}

// Draws 128 / 8 = 16 random bytes. GCM needs a different nonce for each message sealed under the
// same key, so call this once per message.
AesGcm256::Bytes AesGcm256::NewIv() {
  Bytes iv(NonceBitSize / 8);
  if (RAND_bytes(iv.data(), static_cast<int>(iv.size())) != 1) throw std::runtime_error("no random bytes");
  return iv;
}

std::string AesGcm256::toHex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    // High half first: 0x3F gives '3', then 'F'.
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

std::string AesGcm256::toHex(std::string_view text) {
  std::string out;
  char buffer[8];
  // The unsigned type keeps bytes above 127 at two digits; a signed char would be sign-extended
  // and print as eight.
  for (unsigned char c : text) {
    std::snprintf(buffer, sizeof buffer, "%02x", c);
    out += buffer;
  }
  return out;
}

}  // namespace HuntGame
