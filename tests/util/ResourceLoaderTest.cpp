/*
 * Checks how ResourceLoader queues callers by path, shares one load between them and answers them
 * when it completes. Nothing is answered at the moment of asking: a test writes files below the
 * stepper's directory, registers callbacks, and then steps a frame to let the load finish. The
 * callbacks append a tagged line to a shared list, so the order of the answers can be compared as
 * text. Later tests cover the loading call that returns the asset at once, the refusal of paths
 * that leave the content roots, and the null check for engine objects.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "platform/engine/GameObject.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/FrameworkEntry.h"
#include "platform/framework/NullComponentError.h"
#include "platform/framework/ResourceComponent.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"
#include "util/AssetUtility.h"
#include "util/EngineObjectExtension.h"
#include "util/ResourceLoader.h"

namespace {

using HuntGame::ResourceLoader;
using ::testing::ElementsAre;

class ResourceLoaderTest : public ::testing::Test {
 protected:
  testsupport::FrameStepper stepper;
  testsupport::LogCapture log;
  // Points at the component created in SetUp and is used only to count the loads in progress.
  framework::ResourceComponent* resources = nullptr;
  std::vector<std::string> calls;
  std::vector<std::shared_ptr<engine::Asset>> assets;

  void SetUp() override {
    engine::GameObject* go = engine::GameObject::Create("Framework");
    go->AddComponent<framework::BaseComponent>();
    resources = go->AddComponent<framework::ResourceComponent>();
  }
  void TearDown() override {
    // The loader's queues are static and some tests end with a caller still waiting. Without the
    // reset the next test would find that caller, whose callbacks hold a pointer to a fixture that
    // is gone.
    framework::FrameworkEntry::Shutdown();
    ResourceLoader::Reset();
  }
  void Step() { stepper.Step(0.125); }
  void Write(const std::string& relative, const std::string& text) { stepper.dir().Write(relative, text); }

  // Ok and Fail build the callbacks. The tag is captured by value because the callback runs in a
  // later frame, and keeping the asset lets a test compare the objects that were handed out.
  ResourceLoader::SuccessCallback Ok(std::string tag) {
    return [this, tag](const std::string& name, const std::shared_ptr<engine::Asset>& asset) {
      calls.push_back(tag + " ok " + name);
      assets.push_back(asset);
    };
  }
  ResourceLoader::FailCallback Fail(std::string tag) {
    return [this, tag](const std::string& name, const std::string&) { calls.push_back(tag + " fail " + name); };
  }
};

TEST_F(ResourceLoaderTest, CallersOfOnePathShareOneRequestAndItsAssetInCallOrder) {
  const std::string path = HuntGame::AssetUtility::GetJsonAsset("Points");
  Write("package/" + path, "[1, 2]");
  // All three ask before a frame has passed, so the second and third join the queue of the first
  // instead of starting loads of their own.
  for (const char* tag : {"a", "b", "c"}) ResourceLoader::LoadAsset<engine::TextAsset>(path, Ok(tag), Fail(tag));
  EXPECT_EQ(resources->LoadingAssetCount(), 1u);
  EXPECT_TRUE(calls.empty());
  Step();
  EXPECT_THAT(calls, ElementsAre("a ok " + path, "b ok " + path, "c ok " + path));
  ASSERT_EQ(assets.size(), 3u);
  // Comparing shared pointers compares addresses, so this shows one shared asset and not equal
  // copies.
  EXPECT_EQ(assets[0], assets[2]);
  EXPECT_EQ(ResourceLoader::WaitingCount(path), 0u);
}

TEST_F(ResourceLoaderTest, FailuresReachOnlyTheCallersThatGaveAFailCallback) {
  ResourceLoader::LoadAsset("Assets/missing.txt", "TextAsset", Ok("a"), Fail("a"));
  ResourceLoader::LoadAsset("Assets/missing.txt", "TextAsset", Ok("b"));
  Step();
  // "b" gave no fail callback, so it leaves no entry and is simply dropped from the queue.
  EXPECT_THAT(calls, ElementsAre("a fail Assets/missing.txt"));
  // The queue was emptied: the next caller starts a new load.
  ResourceLoader::LoadAsset("Assets/missing.txt", "TextAsset", Ok("c"), Fail("c"));
  EXPECT_EQ(resources->LoadingAssetCount(), 1u);
}

TEST_F(ResourceLoaderTest, CompletionsOfOtherRequestsLeaveTheQueuesAlone) {
  Write("package/a.txt", "a");
  ResourceLoader::LoadAsset("a.txt", "TextAsset", Ok("mine"));
  // Both completions carry user data that is not the loader's own, so they must not answer the
  // waiting caller, even though the path matches. The real completion arrives with the step below.
  ResourceLoader::LoadAssetSuccessCallback("a.txt", nullptr, 0, framework::UserData("someone else"));
  ResourceLoader::LoadAssetFailureCallback("a.txt", framework::LoadResourceStatus::NotExist, "x", framework::UserData());
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(ResourceLoader::WaitingCount("a.txt"), 1u);
  Step();
  EXPECT_THAT(calls, ElementsAre("mine ok a.txt"));
}

TEST_F(ResourceLoaderTest, ACallerAskingAgainDuringTheDrainJoinsTheSamePass) {
  Write("package/a.txt", "a");
  // While others still wait, the new caller is drained in the same pass and no new load starts.
  ResourceLoader::LoadAsset("a.txt", "TextAsset", [this](const std::string& name, const std::shared_ptr<engine::Asset>&) {
    calls.push_back("first ok " + name);
    ResourceLoader::LoadAsset("a.txt", "TextAsset", Ok("again"));
  });
  ResourceLoader::LoadAsset("a.txt", "TextAsset", Ok("second"));
  Step();
  // The queue starts as first, second. The first callback appends "again" while "second" still
  // waits, so the pass goes on to second and then again.
  EXPECT_THAT(calls, ElementsAre("first ok a.txt", "second ok a.txt", "again ok a.txt"));
  EXPECT_EQ(resources->LoadingAssetCount(), 0u);

  // As the last one, the new caller starts a new load, and the drain, going on until the queue is empty,
  // hands it this pass's asset too; the new load then finds nobody waiting.
  calls.clear();
  ResourceLoader::LoadAsset("a.txt", "TextAsset", [this](const std::string& name, const std::shared_ptr<engine::Asset>&) {
    calls.push_back("last ok " + name);
    ResourceLoader::LoadAsset("a.txt", "TextAsset", Ok("again"));
  });
  Step();
  EXPECT_THAT(calls, ElementsAre("last ok a.txt", "again ok a.txt"));
  // This is the load the nested call started. The next step completes it with an empty queue, so
  // the number of calls stays at 2.
  EXPECT_EQ(resources->LoadingAssetCount(), 1u);
  Step();
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ResourceLoaderTest, AThrowingCallbackIsLoggedAndTheCallersBehindItAreStillAnswered) {
  Write("package/a.txt", "a");
  struct Case {
    const char* path;
    const char* handler;
  };
  // One existing and one missing file take the same scenario through the success and the failure
  // handler. Both rounds share one fixture, so the calls and the log are cleared at the start of
  // each.
  for (const Case& c : {Case{"a.txt", "LoadAssetSuccessCallback"}, Case{"missing.txt", "LoadAssetFailureCallback"}}) {
    SCOPED_TRACE(c.path);
    calls.clear();
    log.Clear();
    // Generic parameters let the same lambda serve as success callback and as fail callback, which
    // have different signatures.
    const auto boom = [](auto&&...) { throw std::runtime_error("caller broke"); };
    ResourceLoader::LoadAsset(c.path, "TextAsset", boom, boom);
    ResourceLoader::LoadAsset(c.path, "TextAsset", Ok("second"), Fail("second"));
    Step();
    const std::string outcome = std::string(c.path) == "a.txt" ? " ok " : " fail ";
    EXPECT_THAT(calls, ElementsAre("second" + outcome + c.path));
    const auto errors = log.Entries(engine::ELogLevel::Error);
    // Exactly one entry in both rounds: the exception from the callback. For the missing file this
    // also shows that the failed load logs no error of its own.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].type, engine::ELogType::Exception);
    EXPECT_EQ(errors[0].text, "caller broke");
    EXPECT_EQ(errors[0].context, std::string("ResourceLoader.") + c.handler + " on \"" + c.path + "\"");
    // The queue ended empty, so the path is not blocked: the next caller starts a new load and is answered.
    EXPECT_EQ(ResourceLoader::WaitingCount(c.path), 0u);
    ResourceLoader::LoadAsset(c.path, "TextAsset", Ok("later"), Fail("later"));
    EXPECT_EQ(resources->LoadingAssetCount(), 1u);
    Step();
    EXPECT_THAT(calls, ElementsAre("second" + outcome + c.path, "later" + outcome + c.path));
  }
}

TEST_F(ResourceLoaderTest, TheReadWritePathComesFirst) {
  // The same relative path exists under both roots with different text, so the text tells which
  // root was read.
  Write("package/Configs/x.txt", "package");
  Write("data/Configs/x.txt", "data");
  const auto asset = ResourceLoader::LoadAsset<engine::TextAsset>("Configs/x.txt");
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->text(), "data");
}

TEST_F(ResourceLoaderTest, PathsOutsideTheContentRootsAreRefused) {
  // The file lies next to the package directory and really exists, so "../outside.txt" is turned
  // down for where it points and not because nothing is there.
  const auto outside = stepper.dir().path() / "outside.txt";
  Write("outside.txt", "secret");
  std::filesystem::create_directories(stepper.dir().path() / "package" / "Assets");
  // The link's own path stays inside the package root; only its target lies outside, so checking
  // the text of the path would not be enough.
  std::filesystem::create_symlink(outside, stepper.dir().path() / "package" / "Assets" / "link.txt");
  const std::vector<std::string> refused = {"../outside.txt", "a/../../outside.txt", "/etc/passwd",
                                            "C:/x",           "a\\..\\..\\outside.txt", "",
                                            "Assets/link.txt", HuntGame::AssetUtility::GetPrefabAsset("../../../../x")};
  for (const std::string& path : refused) {
    log.Clear();
    EXPECT_EQ(ResourceLoader::LoadAsset(path, "TextAsset"), nullptr) << path;
    EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "LoadAsset为空:" + path)) << path;
    // The callback form does not fail at once. The refusal arrives through the fail callback at
    // the step below, in the order of asking.
    ResourceLoader::LoadAsset(path, "TextAsset", Ok(path), Fail(path));
  }
  Step();
  ASSERT_EQ(calls.size(), refused.size());
  for (std::size_t i = 0; i < refused.size(); ++i) EXPECT_EQ(calls[i], refused[i] + " fail " + refused[i]);
}

TEST_F(ResourceLoaderTest, WithoutAResourceComponentTheCallThrowsNamingIt) {
  framework::FrameworkEntry::Shutdown();
  EXPECT_THROW(ResourceLoader::LoadAsset("a.txt", "TextAsset"), framework::NullComponentError);
  EXPECT_THROW(ResourceLoader::LoadAsset("a.txt", "TextAsset", Ok("a")), framework::NullComponentError);
  // The throwing call must not leave its caller queued, or later callers for this path would join
  // a queue that no load is going to empty.
  EXPECT_EQ(ResourceLoader::WaitingCount("a.txt"), 0u);
}

TEST(EngineObjectExtension, NullAndDestroyedObjectsAreNull) {
  testsupport::FrameStepper stepper;
  engine::GameObject* go = engine::GameObject::Create("Thing");
  const engine::Ref<engine::GameObject> ref = go;
  EXPECT_TRUE(HuntGame::EngineObjectExtension::IsNull(static_cast<const engine::Object*>(nullptr)));
  EXPECT_FALSE(HuntGame::EngineObjectExtension::IsNull(go));
  EXPECT_FALSE(HuntGame::EngineObjectExtension::IsNull(ref));
  // The raw pointer may be checked only until the frame ends. After the step its memory is gone,
  // so the last check goes through the Ref.
  engine::DestroyImmediate(go);
  EXPECT_TRUE(HuntGame::EngineObjectExtension::IsNull(go));  // memory lives until the frame ends
  stepper.Step();
  EXPECT_TRUE(HuntGame::EngineObjectExtension::IsNull(ref));
}

}  // namespace
