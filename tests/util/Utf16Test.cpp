/*
 * Checks conversion between UTF-8 and UTF-16 and the repair of ill-formed input, where broken
 * parts turn into U+FFFD.
 */
#include "util/Utf16.h"

#include <gtest/gtest.h>

namespace HuntGame {
namespace {

TEST(Utf16Test, ValidTextRoundTripsThroughUtf16Units) {
  const std::string text = "a\xc3\xa9\xe4\xbd\xa0\xf0\x9f\x98\x80";  // a, é, 你, 😀
  const std::u16string units = Utf16::FromUtf8(text);
  // U+1F600 needs a surrogate pair: less 0x10000 it is 0xF600, whose upper bits give 0xD83D and
  // lower ten 0xDE00.
  EXPECT_EQ(units, (std::u16string{u'a', u'\u00e9', u'\u4f60', 0xD83D, 0xDE00}));
  EXPECT_EQ(Utf16::ToUtf8(units), text);
  EXPECT_EQ(Utf16::ValidUtf8(text), text);
}

TEST(Utf16Test, IllFormedPartsBecomeOneReplacementEach) {
  const std::string fffd = "\xef\xbf\xbd";
  // "a\xff" and "b" are separate literals because b would otherwise extend the hex escape.
  const std::pair<std::string, std::string> cases[] = {
      {"a\xff" "b", "a" + fffd + "b"},
      {"\xe4\xbd", fffd},                         // truncated sequence: one replacement
      {"\xc0\xaf", fffd + fffd},                  // overlong: each byte
      {"\xed\xa0\x80", fffd + fffd + fffd},       // encoded surrogate
      {"\xf4\x90\x80\x80", fffd + fffd + fffd + fffd},  // above U+10FFFF
      {fffd, fffd},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(Utf16::ValidUtf8(bytes), text);
    EXPECT_EQ(Utf16::ToUtf8(Utf16::FromUtf8(bytes)), text);
  }
  EXPECT_EQ(Utf16::ToUtf8(std::u16string{u'x', 0xD800}), "x" + fffd);
  // Low before high forms no pair, so each unit is replaced.
  EXPECT_EQ(Utf16::ToUtf8(std::u16string{0xDE00, 0xD83D}), fffd + fffd);
}

}  // namespace
}  // namespace HuntGame
