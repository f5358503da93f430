/*
 * Checks AES-256-GCM sealing and opening, the hex and Base64 forms of its data, and the lookup of
 * Adjust tokens by key. Seal gives the ciphertext with the tag behind it, and decrypt takes that
 * as hex and gives back text, or an empty string on failure.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "services/analytics/AdjustIds.h"
#include "services/analytics/AesGcm256.h"
#include "util/ServiceSettings.h"

namespace {

using HuntGame::AesGcm256;

std::vector<std::uint8_t> Bytes(std::string_view hex) { return AesGcm256::HexToByte(hex); }

// The GCM paper's AES-256 cases 13 and 14 (zero key, zero 96-bit nonce).
TEST(AesGcm256, PublishedVectors) {
  const auto key = Bytes(std::string(64, '0'));
  const auto nonce = Bytes(std::string(24, '0'));
  // With no plaintext the output is the tag alone, 32 hex digits for 16 bytes. The next vector
  // gives 64 digits: 16 bytes of ciphertext, then the tag.
  EXPECT_EQ(AesGcm256::toHex(AesGcm256::Seal(key, nonce, {})), "530F8AFBC74536B9A963B4F1C4CB738B");
  const auto sealed = AesGcm256::Seal(key, nonce, Bytes(std::string(32, '0')));
  EXPECT_EQ(AesGcm256::toHex(sealed), "CEA7403D4D606B6E074EC5D3BAF39D18D0D1C8A799996BF0265B98B5D48AB919");
  EXPECT_EQ(AesGcm256::Open(key, nonce, sealed), Bytes(std::string(32, '0')));
}

TEST(AesGcm256, DecryptTakesHexAndAnyNonceLength) {
  const auto key = AesGcm256::NewKey();
  EXPECT_EQ(key.size(), 32u);
  // GCM uses a 12-byte nonce directly and hashes other lengths into its counter block, so 1 and 16
  // take the other path.
  for (std::size_t nonceBytes : {1u, 12u, 16u}) {
    const std::vector<std::uint8_t> nonce(nonceBytes, 7);
    const std::string plain = R"({"campaign_group_name":"c"})";
    const auto sealed = AesGcm256::Seal(key, nonce, {reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()});
    EXPECT_EQ(AesGcm256::decrypt(AesGcm256::toHex(sealed), key, nonce), plain) << nonceBytes;
    // Trailing line ends and NULs go.
    const std::string padded = plain + "\r\n";
    // The extra byte is the NUL that ends a std::string, so three bytes must be stripped: CR, LF
    // and NUL.
    const auto sealed2 =
        AesGcm256::Seal(key, nonce, {reinterpret_cast<const std::uint8_t*>(padded.data()), padded.size() + 1});
    EXPECT_EQ(AesGcm256::decrypt(AesGcm256::toHex(sealed2), key, nonce), plain);
  }
}

TEST(AesGcm256, FailuresPrintTwoLinesAndAnswerEmpty) {
  const auto key = AesGcm256::NewKey();
  const std::vector<std::uint8_t> nonce(12, 1);
  auto sealed = AesGcm256::Seal(key, nonce, Bytes("00112233"));
  // The last byte belongs to the tag, so this text parses as hex but fails authentication, while
  // "zz" already fails as hex.
  sealed.back() ^= 1;
  for (const std::string& text : {AesGcm256::toHex(sealed), std::string("zz")}) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(AesGcm256::decrypt(text, key, nonce), "");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_THAT(out, testing::EndsWith("\n   at HuntGame.AesGcm256.decrypt\n")) << text;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2);
  }
}

TEST(AesGcm256, HexForms) {
  // An odd last digit is dropped: "0a" gives 10 and the F is ignored.
  EXPECT_EQ(AesGcm256::HexToByte("0aF"), std::vector<std::uint8_t>{10});
  EXPECT_EQ(AesGcm256::HexToByte("ABCD"), (std::vector<std::uint8_t>{171, 205}));
  EXPECT_THROW(AesGcm256::HexToByte("0g"), std::invalid_argument);
  EXPECT_EQ(AesGcm256::toHex(std::vector<std::uint8_t>{0x0a, 0xff}), "0AFF");
  // The text overload writes lower case and the byte overload upper case: 'A' is 41 and the line
  // feed 0a.
  EXPECT_EQ(AesGcm256::toHex(std::string_view("A\n")), "410a");
  EXPECT_EQ(AesGcm256::NewIv().size(), 16u);
  // encrypt gives Base64 of ciphertext and tag.
  const auto key = Bytes(std::string(64, '0'));
  EXPECT_EQ(AesGcm256::encrypt("", key, Bytes(std::string(24, '0'))), "Uw+K+8dFNrmpY7TxxMtziw==");
}

TEST(AdjustIds, ExactKeysOnly) {
  const auto& tokens = ServiceKit::ServiceSettings::Current().adjustTokens;
  std::set<std::string> seen;
  for (std::string_view key : ServiceKit::ServiceSettings::AdjustKeys()) {
    const std::string token = HuntGame::AdjustIds::GetAdjustId(key);
    EXPECT_EQ(token.size(), 6u) << key;
    seen.insert(token);
  }
  // The set drops duplicates, so two keys sharing a token would make it smaller.
  EXPECT_EQ(seen.size(), 32u);
  // This ties "gem1" to the eighth pair of the settings table, so a pair inserted before it breaks
  // the check.
  EXPECT_EQ(HuntGame::AdjustIds::GetAdjustId("gem1"), tokens[7].second);
  for (const char* other : {"Gem1", "gem1 ", "gem7", ""}) EXPECT_EQ(HuntGame::AdjustIds::GetAdjustId(other), "Unknown");
}

}  // namespace
