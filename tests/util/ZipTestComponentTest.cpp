/*
 * Checks what a Test component does with base.zip from the persistent data folder. Each case
 * writes an archive or none, adds the component to a new object, steps one frame, then inspects
 * the Test folder and the captured error log.
 */
#include "util/Test.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"

namespace HuntGame {
namespace {

using engine::ELogLevel;
using Entries = std::vector<std::pair<std::string, std::string>>;

// The entries' text is borrowed, not copied: libzip reads it when zip_close runs, so entries must
// stay alive until then. A failed ASSERT leaves only this helper; the calling test goes on.
void WriteZip(const std::filesystem::path& path, const Entries& entries) {
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(zip, nullptr);
  for (const auto& [name, data] : entries) {
    zip_source_t* src = zip_source_buffer(zip, data.data(), data.size(), 0);
    zip_file_add(zip, name.c_str(), src, ZIP_FL_ENC_UTF_8);
  }
  ASSERT_EQ(zip_close(zip), 0);
}

TEST(ZipTestComponent, UnpacksBaseZipIntoTheTestFolder) {
  struct Case {
    const char* name;
    Entries entries;  // no archive when empty
    std::vector<std::pair<std::string, std::string>> files;
    std::string error;  // the start of the last error logged, before the archive's path
  };
  const std::vector<Case> cases = {
      {"unpacked", {{"a.txt", "alpha"}, {"sub/b.txt", "beta"}}, {{"a.txt", "alpha"}, {"sub/b.txt", "beta"}}, ""},
      {"no archive", {}, {}, "Test: cannot read "},
      {"refused archive", {{"ok.txt", "x"}, {"../escape.txt", "y"}}, {}, "Test: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::LogCapture log;
    testsupport::FrameStepper stepper;
    const std::filesystem::path data = engine::Application::persistentDataPath();
    if (!c.entries.empty()) WriteZip(data / "base.zip", c.entries);
    engine::GameObject::Create("Zip")->AddComponent<HuntGame::Test>();
    stepper.Step();
    // The folder has to exist in all cases, even with no archive to unpack.
    EXPECT_TRUE(std::filesystem::is_directory(data / "Test"));
    for (const auto& [file, text] : c.files) EXPECT_EQ(stepper.dir().Read("data/Test/" + file), text) << file;
    const auto errors = log.Entries(ELogLevel::Error);
    if (c.error.empty()) {
      EXPECT_TRUE(errors.empty());
    } else {
      ASSERT_FALSE(errors.empty());
      EXPECT_TRUE(errors.back().text.starts_with(c.error + (data / "base.zip").string())) << errors.back().text;
      // An archive is refused as a whole: ok.txt stands before ../escape.txt in the zip, yet it
      // must not remain in the folder either.
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data / "Test"), {}), 0);
      EXPECT_FALSE(std::filesystem::exists(data / "escape.txt"));
    }
  }
}

}  // namespace
}  // namespace HuntGame
