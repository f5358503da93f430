/*
 * Writes small files under the stepper's directory, loads them through the asset store, the
 * built-in resources and the path lookup, and checks which file is found, which type it gets and
 * which status a failure reports. The fixture names two roots, first and second, and their order
 * is the search order. A test has to write its files before it loads them, since the fixture
 * prepares none.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/AssetTypes.h"
#include "platform/engine/BuiltinResources.h"
#include "platform/engine/ContentPath.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"

namespace {

using engine::AssetStore;
using engine::EAssetStatus;

// Builds just the start of a PNG, with no pixel data after it, so the sprite sizes the tests
// expect can come from these bytes alone.
std::string Png(std::uint32_t width, std::uint32_t height) {
  // The explicit lengths here and below keep the zero bytes; without them the string would end at
  // the first zero.
  std::string b("\x89PNG\r\n\x1a\n", 8);
  b += std::string("\0\0\0\x0dIHDR", 8);
  // Writes both numbers as four bytes, highest first: a width of 4 becomes 0, 0, 0, 4.
  for (std::uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xFF);
  b += std::string("\x08\x06\0\0\0", 5);
  return b;
}

class AssetTest : public ::testing::Test {
 protected:
  testsupport::FrameStepper stepper;
  // Both paths are built from stepper, so it must stay declared above them.
  std::filesystem::path first = stepper.dir().path() / "data";
  std::filesystem::path second = stepper.dir().path() / "package";
  void Write(const std::string& relative, const std::string& bytes) { stepper.dir().Write(relative, bytes); }
};

TEST_F(AssetTest, TheFirstRootThatHoldsTheFileWins) {
  Write("package/a.txt", "package");
  Write("package/b.txt", "only package");
  Write("data/a.txt", "updated");
  AssetStore store({first, second});
  EXPECT_EQ(store.Load<engine::TextAsset>("a.txt")->text(), "updated");
  EXPECT_EQ(store.Load<engine::TextAsset>("b.txt")->text(), "only package");
  // An absent file and a path that climbs out of the root get different statuses.
  EXPECT_EQ(store.Load("c.txt", "TextAsset").status, EAssetStatus::NotExist);
  EXPECT_EQ(store.Load("../a.txt", "TextAsset").status, EAssetStatus::PathRefused);
}

TEST_F(AssetTest, ALiveAssetIsSharedAndKeepsItsType) {
  Write("data/bg.png", Png(4, 2));
  Write("data/note.txt", "\xEF\xBB\xBFhello");
  AssetStore store({first});

  std::shared_ptr<engine::Sprite> sprite = store.Load<engine::Sprite>("bg.png");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->width(), 4);
  EXPECT_EQ(sprite->height(), 2);
  EXPECT_EQ(sprite->name, "bg");
  EXPECT_EQ(sprite->path(), "bg.png");
  // Compares pointers: while the first sprite is held, a second load must return the same object.
  EXPECT_EQ(store.Load<engine::Sprite>("bg.png"), sprite);

  engine::AssetResult asText = store.Load("bg.png", "TextAsset");
  EXPECT_EQ(asText.status, EAssetStatus::TypeError) << asText.message;
  sprite.reset();  // nobody holds it now: another type may load the file
  EXPECT_TRUE(store.Load("bg.png", "TextAsset").ok());

  EXPECT_EQ(store.Load<engine::TextAsset>("note.txt")->text(), "hello");
  // The text asset loaded above was a temporary and is already gone, so this fails on the file's
  // content, not on a type clash with a live asset.
  EXPECT_EQ(store.Load("note.txt", "Sprite").status, EAssetStatus::AssetError);
  EXPECT_EQ(store.Load("note.txt", "NoSuchType").status, EAssetStatus::TypeError);
}

TEST_F(AssetTest, BuiltinResourcesFindTheFirstExtensionOfTheType) {
  Write("package/BuiltinResources/LauncherBg/Default.jpg", std::string("\xFF\xD8\xFF\xC0\0\x11\x08\0\x02\0\x03", 11));
  // Same name, other extension: a Sprite request has to pass over this file.
  Write("package/BuiltinResources/LauncherBg/Default.txt", "not an image");
  Write("package/BuiltinResources/Env/TsEnvConfig.json", "{}");

  std::shared_ptr<engine::Sprite> bg = engine::BuiltinResources::Load<engine::Sprite>("LauncherBg/Default");
  ASSERT_TRUE(bg);
  EXPECT_EQ(bg->width(), 3);
  EXPECT_EQ(bg->height(), 2);
  EXPECT_TRUE(engine::BuiltinResources::Exists("Env/TsEnvConfig"));
  EXPECT_FALSE(engine::BuiltinResources::Exists("Env/TsEnvConfig", "Sprite"));
  EXPECT_EQ(engine::BuiltinResources::Load("Env/Missing"), nullptr);

  testsupport::LogCapture log;
  EXPECT_EQ(engine::BuiltinResources::Load("../package/BuiltinResources/Env/TsEnvConfig"), nullptr);
  EXPECT_EQ(log.Entries(engine::ELogLevel::Error).size(), 1u);
}

TEST_F(AssetTest, LocateRefusesUnderEveryRootAndSeesOnlyFiles) {
  // A directory bearing the wanted name in the first root must not hide the file in the second.
  std::filesystem::create_directories(first / "dir.txt");
  Write("package/dir.txt", "file");
  const engine::ContentPath::Found found = engine::ContentPath::Locate({first, second}, "dir.txt");
  EXPECT_EQ(found.state, engine::ContentPath::EFound::File);
  EXPECT_EQ(found.file, second / "dir.txt");
  // Going into a and up twice ends above the root, so the path is refused, not reported as
  // missing.
  EXPECT_EQ(engine::ContentPath::Locate({first, second}, "a/../../x").state, engine::ContentPath::EFound::Refused);
}

}  // namespace
