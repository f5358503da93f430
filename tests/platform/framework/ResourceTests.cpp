/*
 * Checks how ResourceComponent loads, counts and refuses assets, one frame at a time. The tests
 * write small files under package/ and data/, ask for a load, then call Step so the queued result
 * reaches the callbacks. Those callbacks turn each result into a line of text in a shared journal
 * and keep the latest asset, status and message for closer checks. Synchronous loads skip the
 * callbacks and return the asset or null directly.
 */
#include <gmock/gmock.h>

#include "FrameworkFixture.h"
#include "platform/engine/Image.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/framework/ResourceComponent.h"
#include "support/LogCapture.h"

namespace {

using framework::LoadAssetCallbacks;
using framework::LoadResourceStatus;
using framework::ResourceComponent;
using framework::UserData;
using fwtest::Journal;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ResourceTest : public fwtest::FrameworkTest {
 protected:
  Journal journal;
  ResourceComponent* resources = nullptr;
  std::shared_ptr<engine::Asset> last;
  LoadResourceStatus lastStatus = LoadResourceStatus::Success;
  std::string lastMessage;

  void SetUp() override {
    FrameworkTest::SetUp();
    Base();
    resources = Add<ResourceComponent>();
  }

  // The lambdas write into the fixture through this. User data goes into the success line as its
  // text, so a load without any leaves a trailing space, as in "ok b.txt ".
  LoadAssetCallbacks Callbacks() {
    LoadAssetCallbacks c;
    c.success = [this](const std::string& name, const std::shared_ptr<engine::Asset>& asset, float,
                       const UserData& data) {
      journal.push_back("ok " + name + " " + std::string(data.text()));
      last = asset;
    };
    c.failure = [this](const std::string& name, LoadResourceStatus status, const std::string& message,
                       const UserData&) {
      journal.push_back("fail " + name + " " + std::string(framework::LoadResourceStatusName(status)));
      lastStatus = status;
      lastMessage = message;
    };
    return c;
  }
};

TEST_F(ResourceTest, LoadsCompleteInTheNextUpdateNeverInTheCall) {
  Write("package/Assets/_Project_Assets/Json/a.json", "{}");
  resources->LoadAsset("Assets/_Project_Assets/Json/a.json", Callbacks(), "first");
  EXPECT_TRUE(journal.empty());
  Step();
  EXPECT_THAT(journal, ElementsAre("ok Assets/_Project_Assets/Json/a.json first"));
  // Cached now, still not in the call.
  resources->LoadAsset("Assets/_Project_Assets/Json/a.json", Callbacks(), "second");
  EXPECT_EQ(journal.size(), 1u);
  Step();
  EXPECT_EQ(journal.back(), "ok Assets/_Project_Assets/Json/a.json second");
  // Both loads gave the same cached asset, and each added one to its count.
  EXPECT_EQ(resources->LoadedCount(last.get()), 2);
}

TEST_F(ResourceTest, ALoadAskedForByACallbackCompletesInTheUpdateAfter) {
  Write("package/a.txt", "a");
  Write("package/b.txt", "b");
  LoadAssetCallbacks chain = Callbacks();
  // Just the success callback is replaced; a failed load of a.txt would still be journaled by the
  // one from Callbacks().
  chain.success = [this](const std::string&, const std::shared_ptr<engine::Asset>&, float, const UserData&) {
    journal.push_back("a done");
    resources->LoadAsset("b.txt", Callbacks());
  };
  resources->LoadAsset("a.txt", chain);
  Step();
  EXPECT_THAT(journal, ElementsAre("a done"));
  Step();
  EXPECT_THAT(journal, ElementsAre("a done", "ok b.txt "));
}

TEST_F(ResourceTest, TheReadWritePathComesBeforeTheReadOnlyOne) {
  Write("package/Configs/x.txt", "package");
  Write("data/Configs/x.txt", "updated");
  EXPECT_EQ(resources->ReadWritePath(), Data().string());
  EXPECT_EQ(resources->ReadOnlyPath(), Package().string());
  auto text = resources->LoadAssetSync<engine::TextAsset>("Configs/x.txt");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "updated");
}

TEST_F(ResourceTest, MissingAndRefusedPathsFailWithTheirStatus) {
  std::filesystem::create_directories(Data() / "Assets");
  std::filesystem::create_directories(stepper.dir().path() / "outside");
  Write("outside/secret.txt", "secret");
  // link/secret.txt has no .. in it and starts inside the package, so the refusal has to come from
  // where the link leads.
  std::filesystem::create_directory_symlink(stepper.dir().path() / "outside", Package() / "link");

  struct Case {
    std::string path;
    LoadResourceStatus status;
  };
  const Case cases[] = {
      {"Assets/none.txt", LoadResourceStatus::NotExist},   {"../x", LoadResourceStatus::PathRefused},
      {"a/../../x", LoadResourceStatus::PathRefused},      {"/etc/passwd", LoadResourceStatus::PathRefused},
      {"C:/x", LoadResourceStatus::PathRefused},           {"a\\..\\..\\x", LoadResourceStatus::PathRefused},
      {"", LoadResourceStatus::PathRefused},               {"link/secret.txt", LoadResourceStatus::PathRefused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    testsupport::LogCapture log;
    resources->LoadAsset(c.path, Callbacks());
    Step();
    ASSERT_FALSE(journal.empty());
    // The journal grows over the cases, and the path in the line keeps an earlier case's line from
    // matching.
    EXPECT_EQ(journal.back(), "fail " + c.path + " " + std::string(framework::LoadResourceStatusName(c.status)));
    // Refusals are logged where they happen; a missing file only reaches the caller.
    EXPECT_EQ(log.Entries(engine::ELogLevel::Error).size(), c.status == LoadResourceStatus::PathRefused ? 1u : 0u);
    // This comes after the log count because a failed synchronous load logs an error of its own.
    EXPECT_EQ(resources->LoadAssetSync(c.path), nullptr);
  }
}

TEST_F(ResourceTest, SyncLoadsLogWhyTheyFail) {
  testsupport::LogCapture log;
  EXPECT_EQ(resources->LoadAssetSync("Assets/none.txt"), nullptr);
  ASSERT_EQ(log.Entries(engine::ELogLevel::Error).size(), 1u);
  EXPECT_THAT(log.Entries(engine::ELogLevel::Error)[0].text, HasSubstr("Assets/none.txt"));
  EXPECT_THAT(log.Entries(engine::ELogLevel::Error)[0].text, HasSubstr("NotExist"));
}

TEST_F(ResourceTest, CountsPerLoadFreeAtZeroAndAnotherTypeFails) {
  // The explicit length of 24 is needed because the literal holds NUL bytes; without it the string
  // would end after its first 8.
  Write("package/UI/bg.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01", 24));
  std::weak_ptr<engine::Asset> watch;
  {
    auto first = resources->LoadAssetSync("UI/bg.png", "Sprite");
    auto second = resources->LoadAssetSync("UI/bg.png", "Sprite");
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(resources->LoadedCount(first.get()), 2);

    // The path is already held as a Sprite, so asking for a TextAsset fails, names the held type
    // and leaves the count at 2.
    resources->LoadAsset("UI/bg.png", "TextAsset", Callbacks());
    Step();
    EXPECT_EQ(lastStatus, LoadResourceStatus::TypeError);
    EXPECT_THAT(lastMessage, HasSubstr("Sprite"));

    resources->UnloadAsset(first);
    EXPECT_EQ(resources->LoadedCount(first.get()), 1);
    resources->UnloadAsset(first);
    EXPECT_EQ(resources->LoadedCount(first.get()), 0);
    // A weak pointer does not keep the asset alive. When the block ends, first and second are gone
    // too, so an unexpired watch would mean that something else still holds the asset.
    watch = first;
  }
  EXPECT_TRUE(watch.expired()) << "nobody holds it once the count is back to zero";
  EXPECT_TRUE(resources->LoadAssetSync("UI/bg.png", "TextAsset"));
}

TEST_F(ResourceTest, TemplatesLoadTheirAssetsFromTheSameStore) {
  // The sprite lies under data/ and the prefab that names it under package/, so the reference has
  // to be resolved across both folders.
  Write("data/Assets/_Project_Assets/UI/UISprites/bg.png",
        std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x02\0\0\0\x03", 24));
  Write("package/Assets/_Project_Assets/Prefabs/bg.prefab",
        R"({"root": {"name": "Bg", "rect": {}, "components": [{"type": "engine.Image",
           "fields": {"m_Sprite": {"asset": "Assets/_Project_Assets/UI/UISprites/bg.png"}, "m_Color": [1, 1, 1]}}]}})");
  resources->LoadAsset("Assets/_Project_Assets/Prefabs/bg.prefab", "ObjectTemplate", Callbacks());
  Step();
  ASSERT_TRUE(last);
  // The cast is not checked at run time; it rests on the load having asked for "ObjectTemplate".
  auto tpl = std::static_pointer_cast<engine::ObjectTemplate>(last);
  engine::GameObject* copy = engine::Instantiate(*tpl);
  ASSERT_TRUE(copy);
  auto* image = copy->GetComponent<engine::Image>();
  ASSERT_TRUE(image && image->sprite());
  // The last four bytes of the picture's header give its height, 3, so the value shows that the
  // sprite was read from the file written above.
  EXPECT_EQ(image->sprite()->height(), 3);
  EXPECT_EQ(image->color(), engine::Color::white());
}

}  // namespace
