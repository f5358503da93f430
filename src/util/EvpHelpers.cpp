/*
 * Runs one-shot OpenSSL operations that hand back fresh byte vectors and turn failures into
 * exceptions. Digests and MACs write into a buffer of the largest digest size and then cut it to
 * the length OpenSSL reports. Both AES directions go through RunAes, which checks key, IV and
 * input length before it fetches a cipher. OpenSSL objects are held by unique_ptr, so a throw
 * halfway through still frees them.
 */
#include "util/EvpHelpers.h"

#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

#include "platform/framework/Sha256.h"
#include "util/NumberFormat.h"

namespace HuntGame {

namespace {

[[noreturn]] void Fail(const std::string& what) {
  // The library's queue can hold details of the failed call; they are not ours to show.
  ERR_clear_error();
  throw CryptoError(what);
}

// Deleters for the unique_ptrs below, one for each OpenSSL type because each has its own free
// function.
struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
struct CipherFree {
  void operator()(EVP_CIPHER* c) const { EVP_CIPHER_free(c); }
};
struct KdfFree {
  void operator()(EVP_KDF* k) const { EVP_KDF_free(k); }
};
struct KdfCtxFree {
  void operator()(EVP_KDF_CTX* k) const { EVP_KDF_CTX_free(k); }
};

EvpHelpers::Bytes QuickDigest(const char* name, std::span<const std::uint8_t> data) {
  // EVP_Q_digest takes no buffer size, so the buffer must hold the largest digest; MD5 then leaves
  // 16 bytes after the resize and SHA256 leaves 32.
  EvpHelpers::Bytes out(EVP_MAX_MD_SIZE);
  std::size_t len = 0;
  if (!EVP_Q_digest(nullptr, name, nullptr, data.data(), data.size(), out.data(), &len))
    Fail(std::string(name) + " digest failed");
  out.resize(len);
  return out;
}

// Builds the algorithm name from the key length, so 32 bytes in CBC mode give "AES-256-CBC". The
// length must have passed CheckAesKey first, or the name would match no cipher.
std::unique_ptr<EVP_CIPHER, CipherFree> FetchAes(EAesMode mode, std::size_t keyBytes) {
  const std::string name =
      "AES-" + NumberFormat::FormatInt64(static_cast<std::int64_t>(keyBytes * 8)) + (mode == EAesMode::Cbc ? "-CBC" : "-ECB");
  std::unique_ptr<EVP_CIPHER, CipherFree> cipher(EVP_CIPHER_fetch(nullptr, name.c_str(), nullptr));
  if (!cipher) Fail(name + " is not available");
  return cipher;
}

EvpHelpers::Bytes RunAes(bool encrypt, EAesMode mode, EAesPadding padding, std::span<const std::uint8_t> key,
                         std::span<const std::uint8_t> iv, std::span<const std::uint8_t> data) {
  EvpHelpers::CheckAesKey(key.size());
  if (mode == EAesMode::Cbc) EvpHelpers::CheckAesIv(iv.size());
  const std::size_t block = EvpHelpers::kAesBlockSize;

  EvpHelpers::Bytes input(data.begin(), data.end());
  // Rounds up to whole blocks: 20 bytes become (20 / 16 + 1) * 16 = 32, while 0 or 16 bytes stay
  // as they are.
  if (encrypt && padding == EAesPadding::Zeros && input.size() % block != 0)
    input.resize((input.size() / block + 1) * block, 0);
  // Zeros has already been filled up when encrypting, so this stops None in both directions and
  // Zeros on decryption.
  if (padding != EAesPadding::Pkcs7 && input.size() % block != 0)
    Fail("input length " + NumberFormat::FormatInt64(static_cast<std::int64_t>(input.size())) + " is not a multiple of the AES block size (16)");
  // PKCS #7 adds 1 to 16 bytes, so its ciphertext is at least one block long and empty input
  // cannot be valid.
  if (!encrypt && padding == EAesPadding::Pkcs7 && (input.empty() || input.size() % block != 0))
    Fail("input length " + NumberFormat::FormatInt64(static_cast<std::int64_t>(input.size())) + " is not a whole number of AES blocks");

  const auto cipher = FetchAes(mode, key.size());
  std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx || !EVP_CipherInit_ex2(ctx.get(), cipher.get(), key.data(), mode == EAesMode::Cbc ? iv.data() : nullptr,
                                  encrypt ? 1 : 0, nullptr))
    Fail("AES set-up failed");
  // Padding is on by default in OpenSSL, so it has to be switched off for None and Zeros;
  // otherwise encryption would add PKCS #7 bytes and decryption would try to strip them.
  EVP_CIPHER_CTX_set_padding(ctx.get(), padding == EAesPadding::Pkcs7 ? 1 : 0);

  // One spare block leaves room for the padding: 16 bytes under PKCS #7 encrypt to 32.
  EvpHelpers::Bytes out(input.size() + block);
  int written = 0;
  int finalWritten = 0;
  if (!EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())))
    Fail(encrypt ? "AES encryption failed" : "AES decryption failed");
  // The final call writes after what the update produced. When decrypting with PKCS #7 it also
  // checks and drops the padding, so the plaintext may only be used once this has succeeded.
  if (!EVP_CipherFinal_ex(ctx.get(), out.data() + written, &finalWritten))
    Fail(encrypt ? "AES encryption failed" : "AES decryption failed: bad PKCS #7 padding");
  out.resize(static_cast<std::size_t>(written + finalWritten));
  return out;
}

}  // namespace

std::string EvpHelpers::ToHex(std::span<const std::uint8_t> bytes, bool upperCase) {
  const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const std::uint8_t b : bytes) {
    // High half first, so 0xAF gives "af" or "AF".
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

EvpHelpers::Bytes EvpHelpers::Md5(std::span<const std::uint8_t> data) { return QuickDigest("MD5", data); }

EvpHelpers::Bytes EvpHelpers::Sha256(std::span<const std::uint8_t> data) { return QuickDigest("SHA256", data); }

EvpHelpers::Bytes EvpHelpers::DigestFile(const std::string& digestName, const std::filesystem::path& path) {
  // framework::Sha256 holds the chunked loop; only the error shapes are ours.
  Bytes out;
  std::string error;
  if (!framework::Sha256::DigestFile(digestName, path, out, error)) {
    // The error text alone tells the two failures apart: one that starts with "cannot " becomes a
    // filesystem_error, anything else a CryptoError. Rewording those messages in framework::Sha256
    // would change the exception type callers see.
    if (error.rfind("cannot ", 0) == 0)
      throw std::filesystem::filesystem_error(error, path, std::make_error_code(std::errc::io_error));
    Fail(error);
  }
  return out;
}

EvpHelpers::Bytes EvpHelpers::HmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data) {
  Bytes out(EVP_MAX_MD_SIZE);
  std::size_t len = 0;
  // HMAC pads any key to the block size, so an empty key is valid; OpenSSL wants a non-null pointer.
  static const std::uint8_t kEmpty = 0;
  if (!EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, key.empty() ? &kEmpty : key.data(), key.size(),
                 data.data(), data.size(), out.data(), out.size(), &len))
    Fail("HMAC-SHA256 failed");
  out.resize(len);
  return out;
}

EvpHelpers::Bytes EvpHelpers::Pbkdf2(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                                     unsigned iterations, std::size_t length, const std::string& digestName) {
  // The context is declared after the KDF and so is freed before it. A failed fetch leaves the
  // context null too, which lets one check cover both steps.
  std::unique_ptr<EVP_KDF, KdfFree> kdf(EVP_KDF_fetch(nullptr, "PBKDF2", nullptr));
  std::unique_ptr<EVP_KDF_CTX, KdfCtxFree> ctx(kdf ? EVP_KDF_CTX_new(kdf.get()) : nullptr);
  if (!ctx) Fail("PBKDF2 is not available");
  // The parameter constructor wants a mutable char pointer, hence the copy.
  std::string digest = digestName;
  // 1 keeps the classic PKCS #5 rules: short salts and low counts (as in the RFC 6070 vectors) are allowed.
  int pkcs5 = 1;
  static std::uint8_t kEmpty = 0;
  // The parameters hold pointers, not values, so iterations, digest, pkcs5 and both input buffers
  // must stay alive until EVP_KDF_derive returns. The const_casts only satisfy the constructor's
  // signature, as the derivation just reads the inputs. A length of 0 for the digest name means it
  // is measured up to its terminating null.
  const OSSL_PARAM params[] = {
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_PASSWORD,
                                        password.empty() ? &kEmpty : const_cast<std::uint8_t*>(password.data()),
                                        password.size()),
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT,
                                        salt.empty() ? &kEmpty : const_cast<std::uint8_t*>(salt.data()), salt.size()),
      OSSL_PARAM_construct_uint(OSSL_KDF_PARAM_ITER, &iterations),
      OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest.data(), 0),
      OSSL_PARAM_construct_int(OSSL_KDF_PARAM_PKCS5, &pkcs5),
      OSSL_PARAM_construct_end(),
  };
  // The size of this buffer tells the KDF how many bytes to derive, and it may exceed one digest:
  // 32 bytes with SHA1 take two 20-byte blocks, the second cut short.
  Bytes out(length);
  if (!EVP_KDF_derive(ctx.get(), out.data(), out.size(), params)) Fail("PBKDF2 key derivation failed");
  return out;
}

// The count is signed, so a negative size is refused as well and shows up as such in the message.
void EvpHelpers::CheckAesKey(std::int64_t keyBytes) {
  if (keyBytes != 16 && keyBytes != 24 && keyBytes != 32)
    Fail("invalid key size: " + NumberFormat::FormatInt64(keyBytes) + " bytes (AES needs 16, 24 or 32)");
}

void EvpHelpers::CheckAesIv(std::int64_t ivBytes) {
  if (ivBytes != static_cast<std::int64_t>(kAesBlockSize)) Fail("invalid IV size: " + NumberFormat::FormatInt64(ivBytes) + " bytes (AES needs 16)");
}

EvpHelpers::Bytes EvpHelpers::AesEncrypt(EAesMode mode, EAesPadding padding, std::span<const std::uint8_t> key,
                                         std::span<const std::uint8_t> iv, std::span<const std::uint8_t> data) {
  return RunAes(true, mode, padding, key, iv, data);
}

EvpHelpers::Bytes EvpHelpers::AesDecrypt(EAesMode mode, EAesPadding padding, std::span<const std::uint8_t> key,
                                         std::span<const std::uint8_t> iv, std::span<const std::uint8_t> data) {
  return RunAes(false, mode, padding, key, iv, data);
}

EvpHelpers::Bytes EvpHelpers::RandomBytes(std::size_t count) {
  Bytes out(count);
  // RAND_bytes reports failure as 0 or -1, so only 1 counts as success. A count of 0 gives an
  // empty vector without asking the generator.
  if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1) Fail("random bytes are not available");
  return out;
}

}  // namespace HuntGame
