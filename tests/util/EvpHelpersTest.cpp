/*
 * Runs the crypto helpers against known answers and against inputs they must refuse. Digests, MACs
 * and derived keys are compared as hex text; AES is checked by a round trip and by the length of
 * the cipher text. Key, IV, mode and padding are handed over with each AES call, so no call
 * depends on an earlier one.
 */
#include "util/EvpHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace HuntGame {
namespace {

std::string Hex(const EvpHelpers::Bytes& bytes) { return EvpHelpers::ToHex(bytes); }

// The last vector has an empty key and an empty message. HMAC fills a short key with zeros up to
// the block size, so an empty one is valid and must be accepted.
TEST(EvpHelpersTest, DigestsAndMacsMatchTheirReferenceVectors) {
  // printf 'abc' | openssl dgst -sha256
  EXPECT_EQ(Hex(EvpHelpers::Sha256(EvpHelpers::AsBytes("abc"))),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // printf 'what do ya want for nothing?' | openssl dgst -sha256 -hmac Jefe   (RFC 4231, case 2)
  EXPECT_EQ(Hex(EvpHelpers::HmacSha256(EvpHelpers::AsBytes("Jefe"), EvpHelpers::AsBytes("what do ya want for nothing?"))),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  // python3 -c "import hmac,hashlib; print(hmac.new(b'', b'', hashlib.sha256).hexdigest())"
  EXPECT_EQ(Hex(EvpHelpers::HmacSha256({}, {})), "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

TEST(EvpHelpersTest, Pbkdf2HmacSha1MatchesRfc6070) {
  struct Case {
    unsigned iterations;
    // The derived key that is expected, in lower-case hex; the password is the same for all cases.
    const char* key;
  };
  // openssl kdf -keylen 20 -kdfopt pass:password -kdfopt salt:salt -kdfopt iter:N -kdfopt digest:SHA1 PBKDF2
  const Case cases[] = {{1, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
                        {2, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
                        {4096, "4b007901b765489abead49d926f721d065a429c1"}};
  // 20 bytes is exactly one SHA-1 output. The 25-byte vector after the loop needs a second block,
  // cut to its first 5 bytes.
  for (const Case& c : cases)
    EXPECT_EQ(Hex(EvpHelpers::Pbkdf2(EvpHelpers::AsBytes("password"), EvpHelpers::AsBytes("salt"), c.iterations, 20)),
              c.key);
  // openssl kdf -keylen 25 -kdfopt pass:passwordPASSWORDpassword
  //   -kdfopt salt:saltSALTsaltSALTsaltSALTsaltSALTsalt -kdfopt iter:4096 -kdfopt digest:SHA1 PBKDF2
  EXPECT_EQ(Hex(EvpHelpers::Pbkdf2(EvpHelpers::AsBytes("passwordPASSWORDpassword"),
                                   EvpHelpers::AsBytes("saltSALTsaltSALTsaltSALTsaltSALTsalt"), 4096, 25)),
            "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038");
}

TEST(EvpHelpersTest, AesModesAndPaddings) {
  const EvpHelpers::Bytes key(16, 0x2b);
  const EvpHelpers::Bytes iv(16, 0x01);
  // 17 bytes, one more than a block, so padding has to fill 15.
  const auto plain = EvpHelpers::AsBytes("seventeen bytes!!");

  const auto zeros = EvpHelpers::AesEncrypt(EAesMode::Cbc, EAesPadding::Zeros, key, iv, plain);
  ASSERT_EQ(zeros.size(), 32u);
  // Zero padding stays in the result, because it cannot be told from data that ends in zeros. The
  // caller gets 32 bytes and must know the real length.
  const auto back = EvpHelpers::AesDecrypt(EAesMode::Cbc, EAesPadding::Zeros, key, iv, zeros);
  EXPECT_EQ(std::string(back.begin(), back.end()), std::string("seventeen bytes!!") + std::string(15, '\0'));
  // There is nothing to fill, so no block is added. PKCS #7 below adds a whole block of 16 even to
  // an empty message.
  EXPECT_TRUE(EvpHelpers::AesEncrypt(EAesMode::Cbc, EAesPadding::Zeros, key, iv, {}).empty());

  const auto pkcs = EvpHelpers::AesEncrypt(EAesMode::Ecb, EAesPadding::Pkcs7, key, {}, plain);
  ASSERT_EQ(pkcs.size(), 32u);
  const auto unpadded = EvpHelpers::AesDecrypt(EAesMode::Ecb, EAesPadding::Pkcs7, key, {}, pkcs);
  EXPECT_EQ(std::string(unpadded.begin(), unpadded.end()), "seventeen bytes!!");
  EXPECT_EQ(EvpHelpers::AesEncrypt(EAesMode::Ecb, EAesPadding::Pkcs7, key, {}, {}).size(), 16u);

  // Every call starts from the IV: the same message gives the same cipher text.
  EXPECT_EQ(EvpHelpers::AesEncrypt(EAesMode::Cbc, EAesPadding::Zeros, key, iv, plain), zeros);
}

TEST(EvpHelpersTest, AesRefusals) {
  const EvpHelpers::Bytes key(16, 7), iv(16, 0);
  const EvpHelpers::Bytes fifteen(15, 0);
  // Each entry breaks one rule. Zeros fills up the last block only when encrypting, so 15 bytes
  // are refused on decryption. The last entry passes a whole block, which meets the length rule
  // and fails on the padding.
  const struct {
    // Wrapped in a function so that the throw happens inside the try below and not while the table
    // is built.
    std::function<void()> call;
    const char* message;
  } cases[] = {
      {[&] { EvpHelpers::AesEncrypt(EAesMode::Ecb, EAesPadding::Pkcs7, EvpHelpers::Bytes(3, 1), {}, fifteen); },
       "invalid key size: 3 bytes (AES needs 16, 24 or 32)"},
      {[&] { EvpHelpers::AesEncrypt(EAesMode::Cbc, EAesPadding::Zeros, key, EvpHelpers::Bytes(8, 0), fifteen); },
       "invalid IV size: 8 bytes (AES needs 16)"},
      {[&] { EvpHelpers::AesEncrypt(EAesMode::Cbc, EAesPadding::None, key, iv, fifteen); },
       "input length 15 is not a multiple of the AES block size (16)"},
      {[&] { EvpHelpers::AesDecrypt(EAesMode::Cbc, EAesPadding::Zeros, key, iv, fifteen); },
       "input length 15 is not a multiple of the AES block size (16)"},
      {[&] { EvpHelpers::AesDecrypt(EAesMode::Ecb, EAesPadding::Pkcs7, key, {}, EvpHelpers::Bytes(16, 0)); },
       "AES decryption failed: bad PKCS #7 padding"},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      // Not fatal, so the remaining entries still run.
      ADD_FAILURE() << "no error for: " << c.message;
    } catch (const CryptoError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace HuntGame
