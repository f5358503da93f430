/*
 * Checks the LumCrypto digests, ciphers and encodings against known answers, round trips and exact
 * error texts. The settings are static: the fixture sets them before each test and resets them
 * afterwards, and a test that needs another password calls Configure again. Value ciphers run
 * along two paths. Without a transform argument they use the default password's characters
 * directly as an ECB key and strip the padding on decryption, so the password length matters. With
 * transforms from CreateAESEncryptor and CreateAESDecryptor, the key is derived from password and
 * salt, the mode is CBC, and zero padding stays in the decrypted data.
 */
#include "util/LumCrypto.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "util/Base64.h"
#include "util/EvpHelpers.h"
#include "util/FormatError.h"

namespace ServiceKit {
namespace {

using HuntGame::CryptoError;
using HuntGame::EvpHelpers;

// Salt and IV have defaults so that most tests vary just the password. The default IV is exactly
// 16 bytes, the length Configure insists on.
LumCryptoSettings Settings(std::string password, std::string salt = "dev-salt-16chars",
                           std::string iv = "dev-iv-16-chars!") {
  LumCryptoSettings s;
  s.defaultPassword = std::move(password);
  s.aesSaltKey = std::move(salt);
  s.aesRgbIvKey = std::move(iv);
  return s;
}

// The development secrets, set explicitly so the known answers hold whatever the build configured.
class LumCryptoTest : public ::testing::Test {
 protected:
  void SetUp() override { LumCrypto::Configure(Settings("dev")); }
  void TearDown() override { LumCrypto::Configure(LumCryptoSettings()); }
};

// Turns an exception into its message so that a test can compare the whole text. The "(no error)"
// result makes a call that wrongly succeeds show up as a readable mismatch.
std::string ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(no error)";
}

// The vectors include the empty text and lengths around the 64-byte MD5 block: with 62 characters
// the padding spills into a second block, and 80 characters fill more than one block by
// themselves.
TEST_F(LumCryptoTest, Md5MatchesRfc1321) {
  // Each: printf '<text>' | openssl dgst -md5
  const std::pair<std::string, const char*> vectors[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [text, digest] : vectors) {
    EXPECT_EQ(LumCrypto::MD5(text), digest) << text;
    // The byte overload must agree with the text overload on the same content.
    EXPECT_EQ(LumCrypto::MD5(LumCrypto::Bytes(text.begin(), text.end())), digest) << text;
  }
}

TEST_F(LumCryptoTest, Md5OfAFile) {
  testsupport::TempDir dir;
  const auto path = dir.Write("f.txt", "message digest");
  EXPECT_EQ(LumCrypto::MD5FromFilePath(path.string()), "f96b697d7cb7938d525a2f31aaf161d0");
  // A missing file and a directory both give an empty string instead of an exception, so callers
  // have to check for it.
  EXPECT_EQ(LumCrypto::MD5FromFilePath((dir.path() / "missing.txt").string()), "");
  EXPECT_EQ(LumCrypto::MD5FromFilePath(dir.path().string()), "");
}

TEST_F(LumCryptoTest, Sha256IsUpperCaseHmac) {
  // printf 'what do ya want for nothing?' | openssl dgst -sha256 -hmac Jefe | tr a-f A-F   (RFC 4231, case 2)
  EXPECT_EQ(LumCrypto::SHA256("what do ya want for nothing?", "Jefe"),
            "5BDCC146BF60754E6A042426089575C75A003F089D2739839DEC58B964EC3843");
  // printf hello | openssl dgst -sha256 -hmac dev | tr a-f A-F
  EXPECT_EQ(LumCrypto::SHA256("hello"), "E624941298BBA3EAB190D39E8BA7ADCC7CD986804F1AF8636D020BD7B8133A7F");
  // The second argument is the HMAC key; left out, as in the "hello" case above, the default
  // password "dev" takes its place.
  EXPECT_NE(LumCrypto::SHA256("hello", "k1"), LumCrypto::SHA256("hello", "k2"));
}

// The text ciphers derive their key from password and salt with PBKDF2, which is why the
// three-character password "dev" works here although it is no valid AES key by itself.
TEST_F(LumCryptoTest, AesOfTextsWithTheDefaultSecrets) {
  // openssl kdf -keylen 16 -kdfopt pass:dev -kdfopt salt:dev-salt-16chars -kdfopt iter:1000 -kdfopt digest:SHA1 PBKDF2
  const auto key = EvpHelpers::Pbkdf2(EvpHelpers::AsBytes("dev"), EvpHelpers::AsBytes("dev-salt-16chars"), 1000, 16);
  EXPECT_EQ(EvpHelpers::ToHex(key), "29c982d8731b81a5ad2feae78e2ff6c3");

  // (printf hello; head -c 11 /dev/zero) | openssl enc -aes-128-cbc -nopad -K 29c982d8731b81a5ad2feae78e2ff6c3
  //   -iv $(printf 'dev-iv-16-chars!' | xxd -p) | base64
  EXPECT_EQ(LumCrypto::EncryptByAES("hello"), "bXucmo+H/YkOxPHeaDVm0g==");
  // printf 0123456789abcdef | openssl enc -aes-128-cbc -nopad -K 29c982d8731b81a5ad2feae78e2ff6c3
  //   -iv $(printf 'dev-iv-16-chars!' | xxd -p) | base64
  EXPECT_EQ(LumCrypto::EncryptByAES("0123456789abcdef"), "ElwWmjEG00KCH+JXjOdYyw==");

  // "hello" is 5 bytes, filled with 11 zero bytes to reach 16. Decryption returns the whole block,
  // since padding zeros can't be told from zeros in the text; callers must expect the tail. A text
  // of exactly 16 bytes gets no extra block and comes back unchanged.
  EXPECT_EQ(LumCrypto::DecryptByAES("bXucmo+H/YkOxPHeaDVm0g=="), "hello" + std::string(11, '\0'));
  EXPECT_EQ(LumCrypto::DecryptByAES("ElwWmjEG00KCH+JXjOdYyw=="), "0123456789abcdef");
  // Empty input stays empty in both directions; no padding block is made for it.
  EXPECT_EQ(LumCrypto::EncryptByAES(""), "");
  EXPECT_EQ(LumCrypto::DecryptByAES(""), "");

  // The byte forms go through the cached transforms of the same secrets.
  const LumCrypto::Bytes hello{'h', 'e', 'l', 'l', 'o'};
  EXPECT_EQ(LumCrypto::EncryptByAES(hello), "bXucmo+H/YkOxPHeaDVm0g==");
  // The byte overload takes raw ciphertext, so the Base64 layer has to come off first.
  EXPECT_EQ(LumCrypto::DecryptByAES(HuntGame::Base64::Decode("bXucmo+H/YkOxPHeaDVm0g==")),
            "hello" + std::string(11, '\0'));
}

TEST_F(LumCryptoTest, AesWithAPasswordRoundTripsUpToTheNextBlock) {
  const std::string text = "你好, hunter";  // 14 UTF-8 bytes
  const std::string sealed = LumCrypto::EncryptByAES(text, "other password");
  // A different password gives a different derived key, hence other ciphertext for the same text.
  EXPECT_NE(sealed, LumCrypto::EncryptByAES(text));
  // 14 bytes of text leave 2 zero bytes up to the block end at 16.
  EXPECT_EQ(LumCrypto::DecryptByAES(sealed, "other password"), text + std::string(2, '\0'));
  const LumCrypto::Bytes raw = HuntGame::Base64::Decode(sealed);
  EXPECT_EQ(LumCrypto::DecryptByAES(raw, "other password"), text + std::string(2, '\0'));
  EXPECT_EQ(LumCrypto::EncryptByAES(LumCrypto::Bytes(text.begin(), text.end()), "other password"), sealed);
}

TEST_F(LumCryptoTest, AesInputErrors) {
  // Bad Base64 is reported as a FormatError. The next case, "aGVsbG8=", is valid Base64 for 5
  // bytes and fails later, on the block size.
  EXPECT_THROW(LumCrypto::DecryptByAES("not base64!"), HuntGame::FormatError);
  EXPECT_EQ(ErrorOf([] { LumCrypto::DecryptByAES("aGVsbG8="); }),
            "input length 5 is not a multiple of the AES block size (16)");
  // The second argument is the key length in bytes. 20 is not an AES key size, so creation fails
  // at once rather than at the first use of the transform.
  EXPECT_EQ(ErrorOf([] { LumCrypto::CreateAESEncryptor("pw", 20, "salt", "dev-iv-16-chars!"); }),
            "invalid key size: 20 bytes (AES needs 16, 24 or 32)");
  EXPECT_EQ(ErrorOf([] { LumCrypto::CreateAESDecryptor("pw", 16, "salt", "short iv"); }),
            "invalid IV size: 8 bytes (AES needs 16)");
  // AES-256 works as well.
  const auto enc = LumCrypto::CreateAESEncryptor("pw", 32, "salt", "dev-iv-16-chars!");
  const auto dec = LumCrypto::CreateAESDecryptor("pw", 32, "salt", "dev-iv-16-chars!");
  EXPECT_EQ(LumCrypto::DecryptInt(LumCrypto::EncryptInt(-77, enc), dec), -77);
}

TEST_F(LumCryptoTest, OneArgumentValueCiphersFailWithTheThreeCharacterPassword) {
  // These calls use "dev" directly as the key, and 3 bytes is no AES key size. For DecryptInt the
  // key error is the one reported, even though "AAAA" is itself too short for a block.
  const std::string expected = "invalid key size: 3 bytes (AES needs 16, 24 or 32)";
  EXPECT_EQ(ErrorOf([] { LumCrypto::EncryptInt(5); }), expected);
  // A failed creation is not cached: the next call tries again and fails the same way.
  EXPECT_EQ(ErrorOf([] { LumCrypto::DecryptInt("AAAA"); }), expected);
  EXPECT_EQ(ErrorOf([] { LumCrypto::EncryptVector3(engine::Vector3(1, 2, 3)); }), expected);

  // The same value through an explicit CBC transform works; the decryptor's 16 bytes hold it in the first 4.
  const auto enc = LumCrypto::CreateAESEncryptor("dev", 16, "dev-salt-16chars", "dev-iv-16-chars!");
  const auto dec = LumCrypto::CreateAESDecryptor("dev", 16, "dev-salt-16chars", "dev-iv-16-chars!");
  const std::string sealed = LumCrypto::EncryptInt(5, enc);
  // The integer's 4 bytes are padded with zeros to one full block of 16.
  EXPECT_EQ(HuntGame::Base64::Decode(sealed).size(), 16u);
  EXPECT_EQ(LumCrypto::DecryptInt(sealed, dec), 5);
}

TEST_F(LumCryptoTest, ValueCiphersWithASixteenCharacterPassword) {
  // Sixteen ASCII characters make a 16-byte key, so the default ECB transforms can now be created.
  LumCrypto::Configure(Settings("0123456789abcdef"));
  // printf '\x05\x00\x00\x00' | openssl enc -aes-128-ecb -K $(printf 0123456789abcdef | xxd -p) | base64
  EXPECT_EQ(LumCrypto::EncryptInt(5), "VY0PNk89Lw/xVe4v6qpcfg==");
  // printf '1.5,2,-0.25' | openssl enc -aes-128-ecb -K $(printf 0123456789abcdef | xxd -p) | base64
  EXPECT_EQ(LumCrypto::EncryptVector3(engine::Vector3(1.5f, 2.0f, -0.25f)), "8g0hywW0gpLXJW0+LjPBcQ==");
  EXPECT_EQ(LumCrypto::DecryptInt("VY0PNk89Lw/xVe4v6qpcfg=="), 5);
  // A vector is encrypted as comma-separated text, so DecryptString can read what EncryptVector3
  // wrote. The text comes back without a tail because this path removes the padding.
  EXPECT_EQ(LumCrypto::DecryptString("8g0hywW0gpLXJW0+LjPBcQ=="), "1.5,2,-0.25");

  // Configure drops the cached transforms.
  LumCrypto::Configure(Settings("fedcba9876543210"));
  // If Configure kept the transform built for the earlier password, this call would return the
  // earlier ciphertext.
  EXPECT_NE(LumCrypto::EncryptInt(5), "VY0PNk89Lw/xVe4v6qpcfg==");
}

// Every value type through the default ECB transforms and through explicit CBC ones with zero padding.
TEST_F(LumCryptoTest, EveryValueTypeRoundTrips) {
  // Thirty-two characters select AES-256 on the default path, while the explicit transforms below
  // use 16-byte keys.
  LumCrypto::Configure(Settings("0123456789abcdef0123456789abcdef"));
  const CipherTransform enc = LumCrypto::CreateAESEncryptor("pw", 16, "salt", "dev-iv-16-chars!");
  const CipherTransform dec = LumCrypto::CreateAESDecryptor("pw", 16, "salt", "dev-iv-16-chars!");
  const auto same = [](const auto& a, const auto& b) { return a == b; };
  // decltype of a parameter is a const reference here, and a reference type can't stand before
  // "::", so decay_t strips it to reach the type's static ExactlyEquals.
  const auto exactly = [](const auto& a, const auto& b) { return std::decay_t<decltype(a)>::ExactlyEquals(a, b); };
  const auto sameBox = [](const engine::Bounds& a, const engine::Bounds& b) {
    return engine::Vector3::ExactlyEquals(a.center, b.center) && engine::Vector3::ExactlyEquals(a.extents, b.extents);
  };
// A macro because the function names are pasted together from Name, which a template can't do. The
// value is evaluated once and sent through both paths. Commas inside value must stand in
// parentheses, as in Color(1, 0.5f, 0.25f, 0); the preprocessor would split the argument at commas
// that are merely in braces.
#define EXPECT_ROUND_TRIP(Name, value, equal)                                                     \
  do {                                                                                            \
    const auto v = value;                                                                         \
    EXPECT_TRUE(equal(LumCrypto::Decrypt##Name(LumCrypto::Encrypt##Name(v, enc), dec), v)) << #Name " CBC"; \
    EXPECT_TRUE(equal(LumCrypto::Decrypt##Name(LumCrypto::Encrypt##Name(v)), v)) << #Name " ECB"; \
  } while (false)

  EXPECT_ROUND_TRIP(Bool, true, same);
  EXPECT_ROUND_TRIP(Bool, false, same);
  // Only the first byte counts, and any value but 0 in it is true.
  EXPECT_TRUE(LumCrypto::DecryptBool(LumCrypto::EncryptString("\x80", enc), dec));
  EXPECT_TRUE(LumCrypto::DecryptBool(LumCrypto::EncryptString("\x02")));
  // The explicit length 2 is needed because a plain literal would end at its first zero byte. The
  // first byte is 0, so the result is false despite the 1 behind it.
  EXPECT_FALSE(LumCrypto::DecryptBool(LumCrypto::EncryptString(std::string("\0\1", 2), enc), dec));
  EXPECT_ROUND_TRIP(Char, u'文', same);
  EXPECT_ROUND_TRIP(Short, std::int16_t{-12345}, same);
  EXPECT_ROUND_TRIP(Int, std::numeric_limits<std::int32_t>::min(), same);
  EXPECT_ROUND_TRIP(Long, std::int64_t{-1234567890123456789}, same);
  EXPECT_ROUND_TRIP(Float, 0.1f, same);
  EXPECT_ROUND_TRIP(Double, -1e-300, same);
  EXPECT_ROUND_TRIP(Color, engine::Color(1, 0.5f, 0.25f, 0), same);
  // Vectors travel as text, so a small value such as 1e-5 checks that formatting and parsing lose
  // no digits.
  EXPECT_ROUND_TRIP(Vector2, engine::Vector2(-3.5f, 1e-5f), exactly);
  EXPECT_ROUND_TRIP(Vector3, engine::Vector3(1.5f, 2, -0.25f), exactly);
  EXPECT_ROUND_TRIP(Rect, engine::Rect(1, 2, 30, 40), same);
  EXPECT_ROUND_TRIP(Bounds, engine::Bounds(engine::Vector3(1, 2, 3), engine::Vector3(4, 6, 8)), sameBox);
#undef EXPECT_ROUND_TRIP

  const std::string text = "ünïcode 文字";  // 16 UTF-8 bytes: no padding either way
  EXPECT_EQ(LumCrypto::DecryptString(LumCrypto::EncryptString(text, enc), dec), text);
  EXPECT_EQ(LumCrypto::DecryptString(LumCrypto::EncryptString(text)), text);
  // The same three characters on both paths: CBC leaves 13 zero bytes behind "abc", while ECB
  // returns "abc" alone.
  EXPECT_EQ(LumCrypto::DecryptString(LumCrypto::EncryptString("abc", enc), dec), "abc" + std::string(13, '\0'));
  EXPECT_EQ(LumCrypto::DecryptString(LumCrypto::EncryptString("abc")), "abc");
  // NaN is unequal to itself, so the round-trip macro with its equality test can't be used here.
  EXPECT_TRUE(std::isnan(LumCrypto::DecryptDouble(LumCrypto::EncryptDouble(std::numeric_limits<double>::quiet_NaN()))));
}

// Two kinds of bad text are told apart: a wrong number of parts logs a warning and yields a
// default value, while a part that is not a number throws.
TEST_F(LumCryptoTest, CompositeTextsWithTheWrongShape) {
  const CipherTransform enc = LumCrypto::CreateAESEncryptor("pw", 16, "salt", "dev-iv-16-chars!");
  const CipherTransform dec = LumCrypto::CreateAESDecryptor("pw", 16, "salt", "dev-iv-16-chars!");
  testsupport::LogCapture log;

  const engine::Vector3 v = LumCrypto::DecryptVector3(LumCrypto::EncryptString("1,2", enc), dec);
  EXPECT_TRUE(engine::Vector3::ExactlyEquals(v, engine::Vector3::zero()));
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, "Invalid vector3 string: 1,2"));

  // Both too few and too many parts count as a wrong shape. In "x,2,3;4,5" the second vector has
  // just two parts, and the shape is judged before the numbers: "x" leads to the warning, not to a
  // FormatError.
  const struct {
    std::function<void()> call;
    const char* warning;
  } wrong[] = {
      {[&] { EXPECT_EQ(LumCrypto::DecryptColor(LumCrypto::EncryptString("1,2,3", enc), dec), engine::Color()); },
       "Invalid color string: 1,2,3"},
      {[&] { LumCrypto::DecryptVector2(LumCrypto::EncryptString("1", enc), dec); }, "Invalid vector2 string: 1"},
      {[&] { EXPECT_EQ(LumCrypto::DecryptRect(LumCrypto::EncryptString("1,2,3,4,5", enc), dec), engine::Rect()); },
       "Invalid rect string: 1,2,3,4,5"},
      {[&] { LumCrypto::DecryptBounds(LumCrypto::EncryptString("1,2,3", enc), dec); }, "Invalid bounds string: 1,2,3"},
      {[&] { LumCrypto::DecryptBounds(LumCrypto::EncryptString("x,2,3;4,5", enc), dec); },
       "Invalid bounds string: x,2,3;4,5"},
  };
  for (const auto& w : wrong) {
    w.call();
    EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, w.warning)) << w.warning;
  }

  // Three parts are the right shape for a vector, so parsing goes ahead and fails on "b". In the
  // next case the comma splits "1;5,2" into "1;5" and "2", and the first is not a number.
  EXPECT_THROW(LumCrypto::DecryptVector3(LumCrypto::EncryptString("1,b,3", enc), dec), HuntGame::FormatError);
  // The parts are invariant numbers: a comma is never a decimal point.
  EXPECT_THROW(LumCrypto::DecryptVector2(LumCrypto::EncryptString("1;5,2", enc), dec), HuntGame::FormatError);
}

// Uses the default path on purpose: zero padding would fill the data up to 16 bytes and hide that
// it is too short.
TEST_F(LumCryptoTest, DataTooShortForTheType) {
  LumCrypto::Configure(Settings("0123456789abcdef"));
  // The ECB decryptor removes the padding, so one byte stays.
  const std::string oneByte = LumCrypto::EncryptBool(true);
  EXPECT_EQ(ErrorOf([&] { LumCrypto::DecryptInt(oneByte); }), "decrypted data too short for Int: 1 bytes, needs 4");
  // An encrypted integer decrypts to 4 bytes where a double needs 8. The empty string in the next
  // case leaves not even the one byte a bool needs.
  EXPECT_THROW(LumCrypto::DecryptDouble(LumCrypto::EncryptInt(1)), std::invalid_argument);
  EXPECT_THROW(LumCrypto::DecryptBool(LumCrypto::EncryptString("")), std::invalid_argument);
}

TEST_F(LumCryptoTest, ConfigureChecksTheIvAndNeverShowsASecret) {
  // The IV is checked before anything is stored, so a rejected Configure leaves the earlier
  // settings in force, as the password check below shows.
  EXPECT_EQ(ErrorOf([] { LumCrypto::Configure(Settings("a password", "salt", "iv-secret")); }),
            "invalid IV size: 9 bytes (AES needs 16)");
  EXPECT_EQ(LumCrypto::defaultPassword(), "dev");  // unchanged

  LumCrypto::Configure(Settings("a secret"));
  const std::string error = ErrorOf([] { LumCrypto::EncryptInt(1); });
  EXPECT_EQ(error, "invalid key size: 8 bytes (AES needs 16, 24 or 32)");
  // The message gives the key's size, 8 bytes, but no part of the password "a secret".
  EXPECT_EQ(error.find("secret"), std::string::npos);
}

TEST_F(LumCryptoTest, SimpleCipherKeyTakesOneAsciiBytePerCharacter) {
  // 15 ASCII characters and "é": 16 characters, 17 UTF-8 bytes; the key is "0123456789abcde?".
  LumCrypto::Configure(Settings("0123456789abcde\xc3\xa9"));
  const std::string viaAccent = LumCrypto::EncryptInt(5);
  LumCrypto::Configure(Settings("0123456789abcde?"));
  // ECB uses no IV, so equal ciphertexts for the same integer show that both passwords lead to the
  // same key. Counting UTF-8 bytes would give 17 and fail on the key size instead.
  EXPECT_EQ(LumCrypto::EncryptInt(5), viaAccent);
}

TEST_F(LumCryptoTest, Encodings) {
  EXPECT_EQ(LumCrypto::EncodeByBase64("你好"), "5L2g5aW9");
  EXPECT_EQ(LumCrypto::DecodeByBase64("5L2g5aW9"), "你好");
  // With its last character dropped, the text has 7 characters, which is not a multiple of 4.
  EXPECT_THROW(LumCrypto::DecodeByBase64("5L2g5aW"), HuntGame::FormatError);

  // Despite its name, it swaps neighbours pair by pair: "12" becomes "21", "34" becomes "43", and
  // the odd "5" stays in place. Applying it twice therefore restores the input.
  EXPECT_EQ(LumCrypto::ReverseString(u"12345"), u"21435");
  EXPECT_EQ(LumCrypto::ReverseString(LumCrypto::ReverseString(u"12345")), u"12345");
  EXPECT_EQ(LumCrypto::ReverseString(u""), u"");
  std::u16string chars = u"abcd";
  LumCrypto::ReverseChars(chars);
  EXPECT_EQ(chars, u"badc");

  // "hello" is "aGVsbG8=" in Base64.
  EXPECT_EQ(LumCrypto::EncryptByB64Reverse("hello"), "GasVGb=8");
  // Decoding swaps the pairs back first, "Ga" to "aG" and "=8" to "8=", and then reads the Base64.
  EXPECT_EQ(LumCrypto::DecryptByB64Reverse("GasVGb=8"), "hello");
  EXPECT_EQ(LumCrypto::DecryptByB64Reverse(LumCrypto::EncryptByB64Reverse("狩猎 game")), "狩猎 game");
}

TEST_F(LumCryptoTest, Xor) {
  // XOR with the same key undoes itself, so encryption and decryption differ just in the side on
  // which Base64 is applied.
  EXPECT_EQ(LumCrypto::DecryptByB64XOR(LumCrypto::EncryptByB64XOR("猎人 hunter", "k3y"), "k3y"), "猎人 hunter");
  EXPECT_EQ(LumCrypto::DecryptByB64XOR(LumCrypto::EncryptByB64XOR("hunter")), "hunter");
  // A key longer than the text: only its first bytes count.
  EXPECT_EQ(LumCrypto::EncryptByB64XOR("ab", "\x01\x02"), LumCrypto::EncryptByB64XOR("ab", "\x01\x02zzzz"));
  // printf '\x60\x60' | base64   ('a' ^ 1, 'b' ^ 2)
  EXPECT_EQ(LumCrypto::EncryptByB64XOR("ab", "\x01\x02"), "YGA=");

  LumCrypto::Bytes bytes{1, 2, 3};
  // Works in place and returns its own argument. The single key byte is reused for each data byte:
  // 1 ^ 0xFF = 0xFE, 2 ^ 0xFF = 0xFD, 3 ^ 0xFF = 0xFC.
  EXPECT_EQ(&LumCrypto::XOR(bytes, {0xFF}), &bytes);
  EXPECT_EQ(bytes, (LumCrypto::Bytes{0xFE, 0xFD, 0xFC}));
  // An empty key has no byte to offer, so non-empty data throws. Empty data never asks for a key
  // byte, and the empty key is then accepted.
  EXPECT_THROW(LumCrypto::XOR(bytes, {}), std::out_of_range);
  EXPECT_THROW(LumCrypto::EncryptByB64XOR("abc", ""), std::out_of_range);
  LumCrypto::Bytes empty;
  EXPECT_TRUE(LumCrypto::XOR(empty, {}).empty());
}

}  // namespace
}  // namespace ServiceKit
