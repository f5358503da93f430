// The release tool's library: deterministic output that the updater accepts.
#include <gmock/gmock.h>
#include <openssl/pem.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>

#include "ContentFixture.h"
#include "ContentRelease.h"
#include "FrameworkFixture.h"
#include "platform/framework/Files.h"
#include "platform/framework/ZipExtractor.h"
#include "support/TempDir.h"

namespace {

using contentrelease::ContentRelease;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Writes the private key unencrypted, since no cipher or passphrase is given. The file is closed
// when the function returns, so the tool can read the complete key from the returned path.
std::string WritePem(const fwtest::KeyPair& key, const fs::path& path) {
  std::unique_ptr<std::FILE, decltype(&std::fclose)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
  PEM_write_PrivateKey(f.get(), key.key.get(), nullptr, nullptr, 0, nullptr, nullptr);
  return path.string();
}

// Keys are relative to the root and use forward slashes, so two trees built in different folders
// compare equal when their names and bytes match.
std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> out;
  for (const fs::path& p : framework::Files::List(root, true))
    out[p.lexically_relative(root).generic_string()] = *framework::Files::ReadAllBytes(p);
  return out;
}

// Builds the same source twice and compares the results byte for byte, then checks the first
// output with the framework's own parser, signature check and unzipper.
TEST(ContentReleaseTest, ABuildTwiceIsByteIdenticalAndIsAccepted) {
  testsupport::TempDir dir;
  dir.Write("src/_Project_Assets/TsScripts/bundle.js", "print('v1')");
  dir.Write("src/_Project_Assets/Json/猎.json", "{}");
  // Names starting with a dot are left out of a release: neither this folder nor the file below
  // appears in the list of names expected further down.
  dir.Write("src/.hidden/secret", "never");
  dir.Write("src/.DS_Store", "never");
  const fwtest::KeyPair key = fwtest::KeyPair::Make();
  contentrelease::Options o;
  o.source = dir.path() / "src";
  o.version = 3;
  o.prefix = "http://127.0.0.1:1/c";
  o.gameVersion = "1.0.0";
  o.internalGameVersion = 1;
  o.signKey = WritePem(key, dir.path() / "key.pem");
  o.out = dir.path() / "out1";
  o.baseZip = dir.path() / "zip1/jichu.zip";
  const contentrelease::Result first = ContentRelease::Build(o);
  ASSERT_TRUE(first.ok) << first.error;
  // The result reports the public half of the PEM key, in the same base64 form that the verifier
  // is given later.
  EXPECT_EQ(first.contentKey, key.publicBase64);
  // Only the output places change between the builds, so a difference in the trees or zips would
  // come from the build itself.
  o.out = dir.path() / "out2";
  o.baseZip = dir.path() / "zip2/jichu.zip";
  ASSERT_TRUE(ContentRelease::Build(o).ok);
  EXPECT_EQ(Tree(dir.path() / "out1"), Tree(dir.path() / "out2"));
  EXPECT_EQ(dir.Read("zip1/jichu.zip"), dir.Read("zip2/jichu.zip"));

  const auto tree = Tree(dir.path() / "out1");
  std::vector<std::string> names;
  for (const auto& [name, bytes] : tree) names.push_back(name);
  // The map is sorted by bytes: '3' comes before 'v', and the list comes before its signature
  // because its name is a prefix of the other. An extra file in the output fails here too.
  EXPECT_THAT(names, ::testing::ElementsAre("3/_Project_Assets/Json/猎.json", "3/_Project_Assets/TsScripts/bundle.js",
                                            "3/version-list.json", "3/version-list.json.sig", "version.json"));
  // The list, its signature and the version file agree.
  const std::string list = tree.at("3/version-list.json");
  auto parsed = framework::VersionList::Parse(list);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->internalResourceVersion, 3);
  EXPECT_TRUE(framework::ContentSignature::Verify(list, tree.at("3/version-list.json.sig"), key.publicBase64));
  const auto version = nlohmann::json::parse(tree.at("version.json"));
  // The exact count makes an added or dropped field show up, even one that is not compared below.
  EXPECT_EQ(version.size(), 9u);
  EXPECT_EQ(version["VersionListLength"], static_cast<int>(list.size()));
  EXPECT_EQ(version["VersionListHashCode"], framework::VersionList::HashCode(list));
  // Both fields carry the hash of the plain list text.
  EXPECT_EQ(version["VersionListCompressedHashCode"], version["VersionListHashCode"]);
  EXPECT_EQ(version["InternalResourceVersion"], 3);
  EXPECT_EQ(version["UpdatePrefixUri"], "http://127.0.0.1:1/c");

  // The base zip unpacks to the list and the files.
  framework::ZipExtractor unzip;
  ASSERT_TRUE(unzip.OpenFile(dir.path() / "zip1/jichu.zip", dir.path() / "data"));
  // With no bound, a single step has to unpack the whole archive; a bounded step could return with
  // work left.
  ASSERT_TRUE(unzip.Step(framework::ZipExtractor::kUnbounded));
  ASSERT_TRUE(unzip.result().ok) << unzip.result().error;
  EXPECT_EQ(dir.Read("data/version-list.json"), list);
  EXPECT_EQ(dir.Read("data/_Project_Assets/TsScripts/bundle.js"), "print('v1')");
}

// Each case adds one unacceptable item to an otherwise good source. The build must fail with a
// message that identifies it, and must not leave an output folder behind.
TEST(ContentReleaseTest, ASourceTheListCannotCarryStopsItNamingThePath) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;
  };
  const Case cases[] = {
      {"symlink", [](const fs::path& src) { fs::create_symlink("/etc/passwd", src / "a/link"); }, "'a/link' is a symbolic link"},
      {"unfinished name", [](const fs::path& src) { std::ofstream(src / "a/x.download") << "x"; }, "'a/x.download'"},
      {"download folder", [](const fs::path& src) {
         // An output stream does not create missing folders, so the folder has to exist before the
         // file is opened.
         fs::create_directories(src / "DownloadTemp");
         std::ofstream(src / "DownloadTemp/f") << "x";
       }, "'DownloadTemp/f'"},
      {"the list's own name", [](const fs::path& src) { std::ofstream(src / "version-list.json") << "x"; }, "version list itself"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    // This good file also creates the folder 'a', into which some of the cases put their item.
    dir.Write("src/a/ok.txt", "ok");
    c.make(dir.path() / "src");
    contentrelease::Options o;
    o.source = dir.path() / "src";
    o.version = 1;
    o.out = dir.path() / "out";
    const contentrelease::Result r = ContentRelease::Build(o);
    EXPECT_FALSE(r.ok);
    EXPECT_THAT(r.error, HasSubstr(c.reason));
    // The source is checked before anything is written, so a refused build leaves no partial
    // release.
    EXPECT_FALSE(fs::exists(dir.path() / "out"));
  }
  contentrelease::Options bad;
  bad.source = "/nonexistent-source";
  EXPECT_THAT(ContentRelease::Build(bad).error, HasSubstr("not a folder"));
}

}  // namespace
