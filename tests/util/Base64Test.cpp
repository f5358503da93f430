/*
 * Checks Base64 in both directions against known pairs, then checks that decoding ignores white
 * space but refuses bad padding, foreign characters and the URL alphabet. Decode reports failure
 * by throwing and TryDecode by returning false.
 */
#include "util/Base64.h"

#include <gtest/gtest.h>

#include <string>

#include "util/FormatError.h"

namespace HuntGame {
namespace {

std::string AsText(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(Base64Test, EncodesTheRfc4648Vectors) {
  // The last pair is binary and needs an explicit length, because it ends in a zero byte that
  // would cut a plain literal short.
  const std::pair<std::string, const char*> vectors[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {std::string("\xff\xfe\x00", 3), "//4A"},
  };
  for (const auto& [bytes, encoded] : vectors) {
    EXPECT_EQ(Base64::Encode(bytes), encoded);
    EXPECT_EQ(AsText(Base64::Decode(encoded)), bytes);
  }
}

TEST(Base64Test, DecodingSkipsWhiteSpaceAndRejectsEverythingElse) {
  EXPECT_EQ(AsText(Base64::Decode(" Zm9v\r\nYmE=\t")), "fooba");
  EXPECT_EQ(AsText(Base64::Decode("Zm 8 =")), "fo");

  for (const char* bad : {"Zm9", "Zg", "Zg=", "Z===", "====", "Zg==Zg==", "Zm9v=", "Z=g=", "Zm9v!A==", "Zm9-",
                          "Zm9_", "\xc3\xa9\xc3\xa9"}) {
    EXPECT_THROW(Base64::Decode(bad), FormatError) << bad;
    // Two bytes are put in first so that a failed call can be seen to leave them alone.
    std::vector<std::uint8_t> out{1, 2};
    EXPECT_FALSE(Base64::TryDecode(bad, out)) << bad;
    EXPECT_EQ(out.size(), 2u) << "written on failure: " << bad;
  }
}

}  // namespace
}  // namespace HuntGame
