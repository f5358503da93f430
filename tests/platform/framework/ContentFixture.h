/*
 * Makes signed test content in memory. A key pair signs arbitrary text and hands out its public
 * half and its signatures as base64, the form the verifier takes. A release turns a map of paths
 * and bytes into a version list, from which the text to sign is written.
 */
#pragma once
// Content releases for the update tests: an Ed25519 key pair, signed version lists and a served release tree.
#include <openssl/evp.h>

#include <map>
#include <memory>
#include <string>

#include "platform/framework/ContentSignature.h"
#include "platform/framework/Sha256.h"
#include "platform/framework/VersionList.h"

namespace fwtest {

struct KeyPair {
  std::string publicBase64;
  std::shared_ptr<EVP_PKEY> key;

  static KeyPair Make() {
    KeyPair k;
    k.key.reset(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), &EVP_PKEY_free);
    unsigned char raw[32];
    std::size_t len = sizeof raw;
    EVP_PKEY_get_raw_public_key(k.key.get(), raw, &len);
    k.publicBase64 = framework::ContentSignature::EncodeBase64(std::string(reinterpret_cast<char*>(raw), len));
    return k;
  }
  // Ed25519 hashes internally, so no digest is named and the whole message goes through in one
  // call.
  std::string Sign(const std::string& message) const {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get());
    unsigned char sig[64];
    std::size_t len = sizeof sig;
    EVP_DigestSign(ctx.get(), sig, &len, reinterpret_cast<const unsigned char*>(message.data()), message.size());
    return framework::ContentSignature::EncodeBase64(std::string(reinterpret_cast<char*>(sig), len));
  }
};

// One content version: its files, and the list's text.
struct Release {
  int version = 1;
  std::map<std::string, std::string> files;

  framework::VersionList List() const {
    framework::VersionList list;
    list.internalResourceVersion = version;
    // The map iterates in byte order of its paths, so the entries come out sorted without a
    // separate step.
    for (const auto& [path, bytes] : files)
      list.files.push_back({path, static_cast<std::int64_t>(bytes.size()), framework::Sha256::HexOf(bytes)});
    return list;
  }
  std::string ListText() const { return List().Write(); }
};

}  // namespace fwtest
