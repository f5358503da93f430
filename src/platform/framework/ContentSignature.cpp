/*
 * Checks a detached Ed25519 signature over raw message bytes, and converts to and from strict
 * base64 on the way. Verify decodes the key and the signature, holds each to its exact raw length,
 * and only then hands them to OpenSSL. Each refusal goes through one helper that fills the
 * optional error text, and a successful check leaves that text untouched.
 */
#include "platform/framework/ContentSignature.h"

#include <openssl/evp.h>

#include <memory>
#include <vector>

namespace framework {
namespace {

std::string_view Trim(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

}  // namespace

// Stricter than EVP_DecodeBlock alone: white space inside the text, a missing pad or a stray
// character is refused before decoding. Empty text decodes to zero bytes and returns true, so
// callers must check the length. out is written only on success.
bool ContentSignature::DecodeBase64(std::string_view text, std::string& out) {
  text = Trim(text);
  if (text.size() % 4 != 0) return false;
  for (char c : text)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
          c == '='))
      return false;
  std::vector<unsigned char> buffer(text.size() / 4 * 3 + 1);
  const int n = EVP_DecodeBlock(buffer.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<int>(text.size()));
  if (n < 0) return false;
  // EVP_DecodeBlock counts the padding as zero bytes.
  std::size_t len = static_cast<std::size_t>(n);
  // The padding is taken off the decoded length. A 32-byte key is 44 characters with one '=': 44 /
  // 4 * 3 = 33, less 1 is 32. A 64-byte signature is 88 characters with two: 66 - 2 = 64.
  std::size_t pad = 0;
  for (std::size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) ++pad;
  if (pad > 2) return false;
  // '=' only at the end.
  if (text.substr(0, text.size() - pad).find('=') != std::string_view::npos) return false;
  len -= pad;
  out.assign(reinterpret_cast<const char*>(buffer.data()), len);
  return true;
}

std::string ContentSignature::EncodeBase64(std::string_view bytes) {
  // Every started group of 3 bytes becomes 4 characters, and EVP_EncodeBlock also writes a closing
  // NUL, hence the + 1. For 32 bytes: 34 / 3 = 11 groups, 44 characters, 45 bytes of buffer.
  std::vector<unsigned char> buffer((bytes.size() + 2) / 3 * 4 + 1);
  const int n = EVP_EncodeBlock(buffer.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                                static_cast<int>(bytes.size()));
  return std::string(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(n));
}

bool ContentSignature::Verify(std::string_view message, std::string_view signatureBase64,
                              std::string_view publicKeyBase64, std::string* error) {
  std::string key;
  // Tested apart from the decoding, because empty text is valid base64 and would otherwise be
  // reported as a malformed key.
  if (Trim(publicKeyBase64).empty()) return Fail(error, "no content key is set");
  if (!DecodeBase64(publicKeyBase64, key) || key.size() != 32)
    return Fail(error, "the content key is not a base64 Ed25519 public key");
  std::string signature;
  if (!DecodeBase64(signatureBase64, signature) || signature.size() != 64)
    return Fail(error, "the signature is not a base64 Ed25519 signature");
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                                  key.size()),
      &EVP_PKEY_free);
  if (!pkey) return Fail(error, "the content key is not a usable Ed25519 public key");
  // Declared after pkey, so the context is freed before the key it was set up with.
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  // The digest argument is null because Ed25519 does its own hashing; OpenSSL refuses a separate
  // digest for it. It also has no incremental form, so the whole message goes into a single
  // EVP_DigestVerify call.
  if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1)
    return Fail(error, "the signature cannot be checked");
  const int rc = EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                                  signature.size(), reinterpret_cast<const unsigned char*>(message.data()),
                                  message.size());
  // The call gives 1 for a match, 0 for a mismatch and may be negative on other errors, so
  // anything but 1 counts as a refusal.
  if (rc != 1) return Fail(error, "the signature does not verify under the content key");
  return true;
}

}  // namespace framework
