/*
 * Checks that a relative path is resolved under a root folder or refused with one logged error.
 * Each test works in a temporary directory with a content folder as the root, and covers refusal
 * by spelling, normalisation of accepted paths, and symlinks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "support/TempDir.h"

namespace {

using engine::Paths;
using namespace std::string_literals;

class PathsTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  // Initialised from dir, so it must stay declared after it.
  std::filesystem::path root = dir.path() / "content";
  void SetUp() override { std::filesystem::create_directories(root); }
};

TEST_F(PathsTest, RefusesPathsThatLeaveTheRoot) {
  // The s suffix keeps the embedded NUL: without it the last case would shrink to the valid path
  // "a". Paths that name the root itself, such as "a/..", are refused too.
  const std::string cases[] = {"../x", "/etc/x", "\\etc\\x", "a/../../x", "a/..", "C:/x", "c:x", "", "./", "//",
                               "a\0b"s};
  for (const std::string& relative : cases) {
    SCOPED_TRACE(relative);
    std::vector<engine::LogEntry> errors;
    const int id = engine::Log::AddListener([&](const engine::LogEntry& e) {
      if (e.level == engine::ELogLevel::Error) errors.push_back(e);
    });
    EXPECT_EQ(Paths::ResolveUnder(root, relative), std::nullopt);
    // Removed before the assertions, since a failing ASSERT returns and would leave a listener
    // that refers to the dead errors vector.
    engine::Log::RemoveListener(id);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text.rfind("path refused: ", 0), 0u);
    EXPECT_FALSE(errors[0].context.empty());
  }
}

TEST_F(PathsTest, NormalisesAcceptedPaths) {
  struct Case {
    const char* relative;
    std::filesystem::path expected;
  };
  // Two dots are harmless inside a longer name such as "a..b".
  const Case cases[] = {
      {"a/./b//c", "a/b/c"}, {"a\\b", "a/b"}, {"./x.json", "x.json"}, {"dir/", "dir"}, {"a..b/c", "a..b/c"}};
  for (const Case& c : cases) {
    EXPECT_EQ(Paths::ResolveUnder(root, c.relative), root / c.expected) << c.relative;
  }
  EXPECT_EQ(Paths::ResolveUnder(dir.path() / "content/", "x"), dir.path() / "content/" / "x");
}

TEST_F(PathsTest, FollowsSymlinksAndRefusesThoseLeadingOut) {
  std::filesystem::create_directories(dir.path() / "outside");
  std::filesystem::create_directories(root / "real");
  std::filesystem::create_directory_symlink(dir.path() / "outside", root / "escape");
  std::filesystem::create_directory_symlink(root / "real", root / "inner");
  // A sibling whose name starts like the root must not count as inside it.
  std::filesystem::create_directories(dir.path() / "content2");
  std::filesystem::create_directory_symlink(dir.path() / "content2", root / "twin");

  EXPECT_EQ(Paths::ResolveUnder(root, "escape/file"), std::nullopt);
  EXPECT_EQ(Paths::ResolveUnder(root, "escape"), std::nullopt);
  EXPECT_EQ(Paths::ResolveUnder(root, "twin/file"), std::nullopt);
  // The result keeps the link's own path, not its target root/real.
  EXPECT_EQ(Paths::ResolveUnder(root, "inner/file"), root / "inner/file");
}

}  // namespace
