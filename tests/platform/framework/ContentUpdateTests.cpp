// The pieces of verified content updates: digests, signatures, the version list and byte texts.
#include <gmock/gmock.h>
#include <openssl/evp.h>

#include <limits>
#include <memory>
#include <string>

#include "ContentFixture.h"
#include "FrameworkFixture.h"
#include "support/TempDir.h"
#include "platform/framework/ByteLengthText.h"
#include "platform/framework/ContentSignature.h"
#include "platform/framework/Sha256.h"
#include "platform/framework/VersionList.h"

namespace {

using framework::ContentSignature;
using framework::Sha256;
using framework::VersionList;
using ::testing::HasSubstr;

// The SHA-256 of "abc" (FIPS 180-2).
constexpr const char* kAbc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

// Checks one digest along three routes: fed in pieces, computed in one call and read from a file.
// It also pins the text form of a hash to 64 lower-case hex digits.
TEST(Sha256Test, PiecesFilesAndUtilAgree) {
  Sha256 h;
  h.Update("a");
  // An empty piece must leave the running digest unchanged, so "a", "" and "bc" together hash as
  // "abc".
  h.Update("");
  h.Update("bc");
  EXPECT_EQ(h.FinalHex(), kAbc);
  h.Update("abc");  // starts again after Final
  EXPECT_EQ(h.FinalHex(), kAbc);
  EXPECT_EQ(Sha256::HexOf(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");

  testsupport::TempDir dir;
  // Larger than one read chunk, so the loop runs more than once.
  std::string big(200'000, 'q');
  const auto file = dir.Write("big.bin", big);
  std::vector<std::uint8_t> digest;
  std::string error;
  ASSERT_TRUE(Sha256::DigestFile("SHA256", file, digest, error)) << error;
  Sha256::Digest expected = Sha256::Of(big);
  // The form with four iterators also compares lengths, so a digest that was cut short cannot pass
  // as a matching prefix.
  EXPECT_TRUE(std::equal(digest.begin(), digest.end(), expected.begin(), expected.end()));
  EXPECT_FALSE(Sha256::DigestFile("SHA256", dir.path() / "missing", digest, error));
  EXPECT_THAT(error, HasSubstr("missing"));
  // The file exists here, so the failure comes from the unknown digest name alone.
  EXPECT_FALSE(Sha256::DigestFile("NO-SUCH-DIGEST", file, digest, error));

  EXPECT_TRUE(Sha256::IsHex(kAbc));
  // Dropping the first character leaves 63 digits, one too few.
  EXPECT_FALSE(Sha256::IsHex(std::string(kAbc).substr(1)));
  std::string upper = kAbc;
  upper[0] = 'B';
  EXPECT_FALSE(Sha256::IsHex(upper));
}

using fwtest::KeyPair;

// A signature holds for one exact message and one key. Besides the refusal itself, each case
// checks the reason, so that malformed input is told apart from a well-formed signature that does
// not match.
TEST(ContentSignatureTest, VerifiesOnlyTheExactBytesUnderTheKey) {
  const KeyPair key = KeyPair::Make();
  const KeyPair other = KeyPair::Make();
  const std::string list = "{\"format\": \"hunt-content/1\"}\n";
  const std::string signature = key.Sign(list);
  std::string error;
  EXPECT_TRUE(ContentSignature::Verify(list, signature, key.publicBase64, &error)) << error;
  // A signature file may end in a new line.
  EXPECT_TRUE(ContentSignature::Verify(list, signature + "\n", key.publicBase64));

  struct Case {
    const char* name;
    std::string message, signature, key;
    const char* reason;
  };
  std::string flipped = signature;
  // Swapping one base64 letter for another keeps the text decodable to 64 bytes, so this case
  // reaches the real verification and does not stop at the decoding check. The choice between 'A'
  // and 'B' guarantees that the character changes.
  flipped[3] = flipped[3] == 'A' ? 'B' : 'A';
  const Case cases[] = {
      {"one byte more", list + " ", signature, key.publicBase64, "does not verify"},
      {"another key", list, signature, other.publicBase64, "does not verify"},
      {"changed signature", list, flipped, key.publicBase64, "does not verify"},
      {"no key", list, signature, "", "no content key"},
      {"key not base64", list, signature, "not*base64", "not a base64 Ed25519 public key"},
      {"key too short", list, signature, ContentSignature::EncodeBase64("short"), "not a base64 Ed25519 public key"},
      {"empty signature", list, "", key.publicBase64, "not a base64 Ed25519 signature"},
      {"signature not base64", list, "!!!!", key.publicBase64, "not a base64 Ed25519 signature"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_FALSE(ContentSignature::Verify(c.message, c.signature, c.key, &why));
    EXPECT_THAT(why, HasSubstr(c.reason));
  }

  std::string decoded;
  // Two bytes need three base64 characters and one '=' to fill the group of four. Padding in the
  // middle, or a group left at three characters, is refused below.
  EXPECT_TRUE(ContentSignature::DecodeBase64("aGk=", decoded));
  EXPECT_EQ(decoded, "hi");
  EXPECT_FALSE(ContentSignature::DecodeBase64("a=Gk", decoded));
  EXPECT_FALSE(ContentSignature::DecodeBase64("aGk", decoded));
}

// Has the right form for a SHA-256, 64 lower-case hex digits, which is enough here because the
// parser sees no file to compare it with.
const std::string kHash(64, 'a');

// Builds the JSON text by hand, so that a case can break one rule the writer would not break.
// Replacing the head tests the top-level keys; the default head is valid.
std::string ListText(const std::string& files, const std::string& head = R"("format": "hunt-content/1", "InternalResourceVersion": 2)") {
  return "{" + head + ", \"files\": [" + files + "]}";
}
// Size is text, not a number, so a case can pass "-1" or "1e30". The path goes in without
// escaping, so a backslash must already be doubled for JSON: the C++ literal "a\\\\b" puts two
// backslashes in the text and the parsed path has one.
std::string Entry(const std::string& path, const std::string& size = "1", const std::string& sha = kHash) {
  return R"({"path": ")" + path + R"(", "size": )" + size + R"(, "sha256": ")" + sha + R"("})";
}

// An empty file is a valid entry: the sizes 2841 and 0 give a total of 2841.
TEST(VersionListTest, ReadsWritesAndRoundTrips) {
  const std::string text = ListText(Entry("Assets/a.js", "2841") + ", " + Entry("Assets/b/猎.json", "0"));
  std::string error;
  auto list = VersionList::Parse(text, &error);
  ASSERT_TRUE(list) << error;
  EXPECT_EQ(list->internalResourceVersion, 2);
  ASSERT_EQ(list->files.size(), 2u);
  EXPECT_EQ(list->files[0].size, 2841);
  EXPECT_EQ(list->TotalSize(), 2841);
  ASSERT_NE(list->Find("Assets/b/猎.json"), nullptr);
  EXPECT_EQ(list->Find("Assets/c"), nullptr);

  // Write sorts and is stable: its own output reads back the same and writes the same bytes.
  VersionList shuffled = *list;
  // Reversing the entries shows that the writer sorts them itself. The parser refuses an unsorted
  // list, so without that sort the text could not be read back.
  std::swap(shuffled.files[0], shuffled.files[1]);
  const std::string written = shuffled.Write();
  EXPECT_EQ(written, list->Write());
  auto again = VersionList::Parse(written, &error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(again->files, list->files);
  EXPECT_EQ(again->Write(), written);
}

// Each text breaks a rule, and the expected reason shows that this rule stopped it. Entry errors
// carry the index from zero and, once the path is known, the path as well. Paths must rise
// strictly in byte order: an equal neighbour is reported as listed twice, a smaller one as out of
// order.
TEST(VersionListTest, EachBrokenRuleIsRefusedNamingItsEntry) {
  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  };
  const Case cases[] = {
      {"not json", "{", "not JSON"},
      {"not an object", "[]", "not a JSON object"},
      {"other format", ListText("", R"("format": "hunt-content/2", "InternalResourceVersion": 2)"), "format"},
      {"no version", ListText("", R"("format": "hunt-content/1")"), "InternalResourceVersion is missing"},
      {"float version", ListText("", R"("format": "hunt-content/1", "InternalResourceVersion": 2.5)"),
       "InternalResourceVersion"},
      {"negative version", ListText("", R"("format": "hunt-content/1", "InternalResourceVersion": -1)"), "negative"},
      {"key twice", ListText("", R"("format": "hunt-content/1", "InternalResourceVersion": 1, "InternalResourceVersion": 2)"),
       "InternalResourceVersion"},
      {"unknown key", ListText("", R"("format": "hunt-content/1", "InternalResourceVersion": 2, "extra": 1)"),
       "unknown key"},
      {"entry not object", ListText("1"), "entry 0 is not an object"},
      {"no path", ListText(R"({"size": 1, "sha256": ")" + kHash + "\"}"), "entry 0: path is not a string"},
      {"no size", ListText(R"({"path": "a", "sha256": ")" + kHash + "\"}"), "entry 0 ('a'): size is missing"},
      {"negative size", ListText(Entry("a", "-1")), "entry 0 ('a'): the size is negative"},
      {"huge size", ListText(Entry("a", "1e30")), "entry 0 ('a'): size"},
      {"upper-case hash", ListText(Entry("a", "1", std::string(64, 'A'))), "entry 0 ('a'): sha256"},
      {"short hash", ListText(Entry("a", "1", "abc")), "sha256"},
      {"climbing", ListText(Entry("a/../../x")), "entry 0 ('a/../../x'): the path climbs"},
      {"absolute", ListText(Entry("/etc/passwd")), "starts with '/'"},
      {"drive", ListText(Entry("C:/x")), "drive letter"},
      {"backslash", ListText(Entry("a\\\\b")), "backslash"},
      {"empty segment", ListText(Entry("a//b")), "empty segment"},
      {"dot segment", ListText(Entry("./a")), "'.' segment"},
      {"empty path", ListText(Entry("")), "the path is empty"},
      {"the list itself", ListText(Entry("version-list.json")), "version list itself"},
      {"the signature", ListText(Entry("version-list.json.sig")), "version list itself"},
      {"download folder", ListText(Entry("DownloadTemp/a")), "download folder"},
      {"unfinished file", ListText(Entry("a.js.download")), "'.download'"},
      {"twice", ListText(Entry("a") + "," + Entry("a")), "entry 1 ('a'): the path is listed twice"},
      {"unsorted", ListText(Entry("b") + "," + Entry("a")), "entry 1 ('a'): the path is out of order"},
      // Sorted by bytes: "B" (0x42) comes before "a" (0x61).
      {"case order", ListText(Entry("a") + "," + Entry("B")), "out of order"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(VersionList::Parse(c.text, &error));
    EXPECT_THAT(error, HasSubstr(c.reason));
  }
  // The byte 0xff cannot occur in UTF-8. The path is checked directly here, without going through
  // JSON text, which has to be UTF-8 itself.
  EXPECT_THAT(VersionList::CheckPath("a\xff"), HasSubstr("UTF-8"));
  // An empty result means the path is accepted. The reserved folder is matched as a whole segment,
  // so a longer name that merely begins with it is allowed.
  EXPECT_EQ(VersionList::CheckPath("DownloadTempX/a"), "");
}

// The value is signed 32-bit, so a digest whose first byte is 0x80 or more gives a negative
// number: 0xba7816bf becomes -1166534977. Reading the bytes in the other order would change the
// value stored in the version file.
TEST(VersionListTest, HashCodeIsTheFirstFourDigestBytesBigEndian) {
  // SHA-256("abc") starts ba 78 16 bf.
  EXPECT_EQ(VersionList::HashCode("abc"), static_cast<std::int32_t>(0xba7816bfu));
  // e3 b0 c4 42 for the empty text.
  EXPECT_EQ(VersionList::HashCode(""), static_cast<std::int32_t>(0xe3b0c442u));
}

// Plain bytes have no decimals; larger units have two. The unit must be chosen with rounding in
// mind: 1048575 bytes is 1023.999 KB, which moves up to 1.00 MB. The smallest 64-bit value is -8
// times 2^60, and its positive counterpart does not fit the type, so it covers the sign handling.
TEST(ByteLengthTextTest, UsesBase1024AndTwoDecimals) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0 B"},
      {1023, "1023 B"},
      {1024, "1.00 KB"},
      {1536, "1.50 KB"},
      {1024 * 1024 - 1, "1.00 MB"},  // 1023.999 KB would read 1024.00 KB
      {1024 * 1024 * 3 / 2, "1.50 MB"},
      {std::int64_t{5} << 30, "5.00 GB"},
      {-2048, "-2.00 KB"},
      {std::numeric_limits<std::int64_t>::min(), "-8.00 EB"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(framework::ByteLengthText::Format(bytes), text) << bytes;
}

}  // namespace
