#pragma once
// Ed25519 signatures of version lists. The content key is public: a base64 raw 32-byte Ed25519 key.
#include <string>
#include <string_view>

namespace framework {

class ContentSignature {
 public:
  // Whether signatureBase64 (base64 of the 64-byte signature, surrounding white space ignored) signs the exact
  // bytes of message under publicKeyBase64. False, with the reason in error, otherwise.
  static bool Verify(std::string_view message, std::string_view signatureBase64, std::string_view publicKeyBase64,
                     std::string* error = nullptr);
  // Standard base64 with padding; nothing when the text is not that.
  static bool DecodeBase64(std::string_view text, std::string& out);
  static std::string EncodeBase64(std::string_view bytes);
};

}  // namespace framework
