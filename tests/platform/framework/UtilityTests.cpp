/*
 * Covers the small helpers of the framework: log formatting, URI escaping, path handling, file
 * access and the cache of bundle requests. Most checks feed one input and compare the exact
 * result, with the malformed cases next to the good ones. Where failure is reported through the
 * log as well as the return value, a LogCapture is created before the calls it should see.
 */
#include <gmock/gmock.h>

#include "FrameworkFixture.h"
#include "platform/framework/BundleRequestCache.h"
#include "platform/framework/Files.h"
#include "platform/framework/Log.h"
#include "platform/framework/PathUtil.h"
#include "platform/framework/Uri.h"
#include "support/LogCapture.h"

namespace {

using framework::Files;
using framework::Log;
using framework::PathUtil;
using framework::Uri;
using ::testing::ElementsAre;

TEST(FrameworkLog, FormatsPositionallyAndKeepsABadFormatRaw) {
  EXPECT_EQ(Log::Format("Latest game version is '{0} ({1})', local game version is '{2} ({3})'.", "1.2", 7, "1.1", 6),
            "Latest game version is '1.2 (7)', local game version is '1.1 (6)'.");
  EXPECT_EQ(Log::Format("{1}-{0}-{1}", "a", "b"), "b-a-b");
  // One placeholder that is no valid index, or has no argument, leaves the whole text unformatted
  // instead of raising an error.
  EXPECT_EQ(Log::Format("needs {True}", true), "needs {True}");
  EXPECT_EQ(Log::Format("{0}", false), "False");
  EXPECT_EQ(Log::Format("missing {1}", "only one"), "missing {1}");

  testsupport::LogCapture log;
  Log::Warning("Check version failure, error message is '{0}'.", "timeout");
  Log::Error("资源检查结束 {0}");  // no arguments: written as it stands
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, "Check version failure, error message is 'timeout'."));
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "资源检查结束 {0}"));
  EXPECT_EQ(log.Entries()[0].source, engine::ELogSource::Framework);
}

TEST(FrameworkUri, EscapesDataAsUtf8PercentCodes) {
  // The character is U+730E, three bytes in UTF-8 (E7 8C 8E), and each byte becomes one percent
  // code.
  EXPECT_EQ(Uri::EscapeDataString("猎"), "%E7%8C%8E");
  EXPECT_EQ(Uri::UnescapeDataString("%E7%8C%8E"), "猎");
  EXPECT_EQ(Uri::EscapeDataString(" "), "%20");
  EXPECT_EQ(Uri::UnescapeDataString("%20"), " ");
  // Letters, digits and "-_.~" stay as they are, while '/' and '?' are escaped, so this suits a
  // single component and not a whole address.
  EXPECT_EQ(Uri::EscapeDataString("a-Z_0.~/?"), "a-Z_0.~%2F%3F");
  EXPECT_EQ(Uri::UnescapeDataString("100%"), "100%");
  // A '%' without two hex digits after it is kept as text.
  EXPECT_EQ(Uri::UnescapeDataString("%zz%4"), "%zz%4");
}

TEST(FrameworkPathUtil, RegularisesAndCombines) {
  EXPECT_EQ(PathUtil::GetRegularPath("a\\b/c"), "a/b/c");
  // The join gets exactly one slash, even when both sides bring their own, and a leading slash on
  // the second part does not restart the path at the root.
  EXPECT_EQ(PathUtil::Combine("/data/", "/DownloadTemp"), "/data/DownloadTemp");
  EXPECT_EQ(PathUtil::Combine({"a", "", "b\\c"}), "a/b/c");
  EXPECT_EQ(PathUtil::GetRemotePath("/pkg/x"), "file:///pkg/x");
  EXPECT_EQ(PathUtil::GetFileName("Assets\\TS\\bundle.js"), "bundle.js");
}

class FilesTest : public fwtest::FrameworkTest {};

TEST_F(FilesTest, WritesReplaceWholeFilesAndFailuresAreLogged) {
  const auto file = Data() / "deep" / "f.txt";
  // The directory "deep" does not exist yet; the write creates it.
  ASSERT_TRUE(Files::WriteAllBytes(file, "one"));
  ASSERT_TRUE(Files::WriteAllBytes(file, "two"));
  EXPECT_EQ(Files::ReadAllBytes(file), "two");
  EXPECT_THAT(Files::List(Data() / "deep"), ElementsAre(file)) << "no temporary file left behind";

  ASSERT_TRUE(Files::WriteAllBytes(Data() / "g.txt", "g"));
  // The refused move leaves the source in place, which the next line relies on.
  EXPECT_FALSE(Files::Move(Data() / "g.txt", file, false));
  EXPECT_TRUE(Files::Move(Data() / "g.txt", file, true));
  EXPECT_EQ(Files::ReadAllBytes(file), "g");
  EXPECT_THAT(Files::List(Data(), true), ElementsAre(file));

  testsupport::LogCapture log;
  EXPECT_EQ(Files::ReadAllBytes(Data() / "none.txt"), std::nullopt);
  // The parent is a regular file, so no directory can be made there. With the missing file above,
  // this gives the two errors counted below.
  EXPECT_FALSE(Files::WriteAllBytes(file / "under-a-file", "x"));
  EXPECT_EQ(log.Entries(engine::ELogLevel::Error).size(), 2u);

  EXPECT_TRUE(Files::DeleteRecursive(Data() / "deep"));
  EXPECT_FALSE(Files::Exists(Data() / "deep"));
  // Deleting a file that is not there counts as success.
  EXPECT_TRUE(Files::Delete(Data() / "none.txt"));
}

TEST(BundleRequestCache, KeepsTheFirstRequestAndLogsEveryExtraCall) {
  testsupport::LogCapture log;
  auto first = std::make_shared<engine::AsyncOperation>();
  // The cache is reached through static calls and is not emptied here, so the object's address
  // goes into the path to keep the key apart from others.
  const std::string path = "/pkg/bundles/unique-" + std::to_string(reinterpret_cast<std::uintptr_t>(first.get()));
  framework::BundleRequestCache::CacheRequest(path, first);
  framework::BundleRequestCache::CacheRequest(path, std::make_shared<engine::AsyncOperation>());
  framework::BundleRequestCache::CacheRequest(path, std::make_shared<engine::AsyncOperation>());
  EXPECT_TRUE(framework::BundleRequestCache::HasRequest(path));
  EXPECT_EQ(framework::BundleRequestCache::GetRequest(path), first);
  // Three calls with one path: the first is stored, the other two are each logged and dropped.
  EXPECT_EQ(log.Count(engine::ELogLevel::Error, "已经存在AssetBundle异步请求:" + path), 2u);

  EXPECT_EQ(framework::BundleRequestCache::GetRequest(path + "x"), nullptr);
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "不存在AssetBundle异步请求:" + path + "x"));
}

}  // namespace
