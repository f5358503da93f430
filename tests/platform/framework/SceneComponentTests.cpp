/*
 * Drives SceneComponent frame by frame with a small scene file of four roots and checks what the
 * rest of the engine can see at each point. Requests are made directly, but their outcome arrives
 * as events in later updates, which the fixture turns into text lines. A Pointer behaviour on the
 * roots records its Awake, so tests can compare the moment of waking with progress, scene count
 * and object lookup.
 */
#include <gmock/gmock.h>

#include <cstdio>

#include "FrameworkFixture.h"
#include "platform/engine/SceneAsset.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/framework/SceneComponent.h"
#include "platform/framework/SceneEventArgs.h"

namespace {

using framework::EventHandler;
using framework::GameEventArgs;
using framework::SceneComponent;
using fwtest::Journal;
using ::testing::ElementsAre;

// Notes its Awake and points at another object, maybe under another root.
class Pointer : public engine::Behaviour {
  ENGINE_COMPONENT(Pointer, engine::Behaviour)
  static inline Journal* woken = nullptr;
  engine::Ref<engine::GameObject> target;
  void Awake() override {
    // woken is static and set just between SetUp and TearDown; outside that time Awake records
    // nothing.
    if (woken != nullptr) woken->push_back(gameObject()->name);
  }
};

// Root1 refers to id 41, a child of the last root, so the reference crosses roots and its target
// is built after it. The scene holds five objects in four roots: three single ones, and Root4 with
// Deep.
constexpr const char* kFourRoots = R"({"format": "hunt-scene/1", "roots": [
  {"id": 1, "name": "Root1", "components": [{"type": "fwtest.Pointer", "fields": {"target": {"ref": 41}}}]},
  {"id": 2, "name": "Root2", "components": [{"type": "fwtest.Pointer"}]},
  {"id": 3, "name": "Root3", "components": [{"type": "fwtest.Pointer"}]},
  {"id": 4, "name": "Root4", "components": [{"type": "fwtest.Pointer"}],
   "children": [{"id": 41, "name": "Deep"}]}]})";

class SceneComponentTest : public fwtest::FrameworkTest {
 protected:
  Journal events;
  Journal woken;
  SceneComponent* scenes = nullptr;
  const std::string four = "Assets/Scenes/Four.tessel";

  void SetUp() override {
    FrameworkTest::SetUp();
    engine::ComponentTypes::Register<Pointer>("fwtest.Pointer").Field("target", &Pointer::target);
    Pointer::woken = &woken;
    Base();
    Add<framework::ResourceComponent>();
    auto* ev = Add<framework::EventComponent>();
    scenes = Add<SceneComponent>();
    Write("package/" + four, kFourRoots);
    // The inner lambda copies text because it outlives SetUp; ev is captured by reference but used
    // before SetUp returns.
    auto on = [&](int id, std::function<std::string(GameEventArgs&)> text) {
      ev->Subscribe(id, EventHandler([this, text](const void*, GameEventArgs& e) { events.push_back(text(e)); }));
    };
    on(framework::LoadSceneUpdateEventArgs::EventId, [](GameEventArgs& e) {
      auto& a = static_cast<framework::LoadSceneUpdateEventArgs&>(e);
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.3f", a.Progress());
      return "update " + a.SceneAssetName() + " " + buf;
    });
    on(framework::LoadSceneSuccessEventArgs::EventId, [](GameEventArgs& e) {
      auto& a = static_cast<framework::LoadSceneSuccessEventArgs&>(e);
      return "ok " + a.SceneAssetName() + " " + std::string(a.GetUserData().text());
    });
    on(framework::LoadSceneFailureEventArgs::EventId, [](GameEventArgs& e) {
      auto& a = static_cast<framework::LoadSceneFailureEventArgs&>(e);
      return "fail " + a.ErrorMessage();
    });
    on(framework::UnloadSceneSuccessEventArgs::EventId, [](GameEventArgs& e) {
      return "unloaded " + static_cast<framework::UnloadSceneSuccessEventArgs&>(e).SceneAssetName();
    });
    on(framework::UnloadSceneFailureEventArgs::EventId, [](GameEventArgs& e) {
      return "unload fail " + static_cast<framework::UnloadSceneFailureEventArgs&>(e).ErrorMessage();
    });
  }
  // The base teardown runs first, while woken still points at a live journal. objectsPerFrame is
  // static, so without the reset a test that set it to 1 would slow the loads of later tests.
  void TearDown() override {
    FrameworkTest::TearDown();
    Pointer::woken = nullptr;
    engine::SceneManager::objectsPerFrame = 256;
  }
  // Returns the lines and empties the journal, so each comparison covers what happened since the
  // last Take.
  Journal Take() { return std::exchange(events, {}); }
};

TEST_F(SceneComponentTest, FourRootsAtOneRootAFrameWakeTogetherInTheLastStep) {
  engine::SceneManager::objectsPerFrame = 1;  // Root4 and its child still come as one root
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  const int before = engine::SceneManager::sceneCount();
  int loadedEvents = 0;
  engine::SceneManager::sceneLoaded().AddListener([&](engine::Scene* s, engine::LoadSceneMode mode) {
    ++loadedEvents;
    EXPECT_EQ(s->name(), "Four");
    EXPECT_EQ(mode, engine::LoadSceneMode::Additive);
  });
  scenes->LoadScene(four, 0, "sender");
  EXPECT_TRUE(scenes->SceneIsLoading(four));
  // Building makes up the first 0.9 of the progress, shared over five objects: 0.9 * 1/5 = 0.180,
  // then 0.360 and 0.540. Root4 adds two objects in one frame, so the next value is 0.900 and
  // 0.720 does not appear.
  const std::vector<std::string> progress = {"0.000", "0.180", "0.360", "0.540"};
  for (const std::string& p : progress) {
    SCOPED_TRACE(p);
    Step();
    EXPECT_THAT(Take(), ElementsAre("update " + four + " " + p));
    // Until the last root is built, nothing wakes, Find does not see the finished roots and the
    // scene is not counted.
    EXPECT_TRUE(woken.empty());
    EXPECT_EQ(engine::GameObject::Find("Root1"), nullptr);
    EXPECT_EQ(engine::SceneManager::sceneCount(), before);
  }
  Step();  // Root4 (two objects) built: 0.9; the scene wakes in this frame's scene-load step
  EXPECT_THAT(Take(), ElementsAre("update " + four + " 0.900"));
  EXPECT_THAT(woken, ElementsAre("Root1", "Root2", "Root3", "Root4"));
  EXPECT_EQ(loadedEvents, 1);
  EXPECT_EQ(engine::SceneManager::sceneCount(), before + 1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene(), active);
  // The scene is awake one frame before the success event, which arrives with the next update.
  Step();
  EXPECT_THAT(Take(), ElementsAre("ok " + four + " sender"));
  EXPECT_THAT(scenes->GetLoadedSceneAssetNames(), ElementsAre(four));

  // The ref from Root1 reaches Root4's child in the built scene, not the hidden original.
  engine::GameObject* root1 = engine::GameObject::Find("Root1");
  ASSERT_NE(root1, nullptr);
  engine::GameObject* deep = root1->GetComponent<Pointer>()->target.Get();
  ASSERT_NE(deep, nullptr);
  EXPECT_EQ(deep, engine::GameObject::Find("Root4/Deep"));
  EXPECT_EQ(deep->scene(), scenes->GetScene(four));
  EXPECT_EQ(root1->name, "Root1");  // scene roots keep their names
}

TEST_F(SceneComponentTest, MissingAndBrokenFilesFailWithTheResourceMessage) {
  Write("package/Assets/Scenes/Broken.tessel", R"({"format": "hunt-scene/1", "roots": [{"name": 3}]})");
  Write("package/Assets/Scenes/Old.tessel", R"({"format": "hunt-scene/0", "roots": []})");
  Write("package/Assets/Scenes/Dangling.tessel", R"({"format": "hunt-scene/1", "roots": [
      {"name": "A", "components": [{"type": "fwtest.Pointer", "fields": {"target": {"ref": 9}}}]}]})");
  struct Row {
    std::string asset;
    std::string message;
  };
  const std::vector<Row> rows = {
      {"Assets/Scenes/Missing.tessel", "Missing.tessel"},
      {"Assets/Scenes/Broken.tessel", "scene 'Assets/Scenes/Broken.tessel': a node's name must be a string"},
      {"Assets/Scenes/Old.tessel", "scene 'Assets/Scenes/Old.tessel': expected \"format\": \"hunt-scene/1\""},
      {"Assets/Scenes/Dangling.tessel", "reference to id 9, which no node has"},
  };
  const int before = engine::SceneManager::sceneCount();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.asset);
    scenes->LoadScene(row.asset);
    Step();
    const Journal got = Take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_THAT(got[0], ::testing::StartsWith("fail "));
    EXPECT_THAT(got[0], ::testing::HasSubstr(row.message));
    EXPECT_FALSE(scenes->HasScene(row.asset));  // may be tried again
  }
  EXPECT_EQ(engine::SceneManager::sceneCount(), before);
  // Dangling.tessel has a Pointer that could wake, so this shows that no part of it was brought to
  // life.
  EXPECT_TRUE(woken.empty());
}

TEST_F(SceneComponentTest, RequestsThatClashWithAStateAreRefusedNamingIt) {
  // The first call is accepted. The next two clash with its loading state, and the last names a
  // scene that was not loaded. The refusals show up in the next Step, ahead of the accepted load's
  // first progress line.
  scenes->LoadScene(four);
  scenes->LoadScene(four);
  scenes->UnloadScene(four);
  scenes->UnloadScene("Assets/Scenes/Other.tessel");
  Step();
  EXPECT_THAT(Take(), ElementsAre("fail Scene asset '" + four + "' is being loaded.",
                                  "unload fail Scene asset '" + four + "' is being loaded.",
                                  "unload fail Scene asset 'Assets/Scenes/Other.tessel' is not loaded.",
                                  "update " + four + " 0.000"));
  ASSERT_TRUE(stepper.StepUntil([&] { return scenes->SceneIsLoaded(four); }));
  Take();
  scenes->LoadScene(four);
  // This unload is accepted. The load and unload after it are refused because the scene is already
  // on its way out, and its own success line comes a step later than the lines compared here.
  scenes->UnloadScene(four);
  EXPECT_FALSE(scenes->SceneIsLoaded(four));  // leaves the list at once
  EXPECT_TRUE(scenes->SceneIsUnloading(four));
  scenes->LoadScene(four);
  scenes->UnloadScene(four);
  Step();
  EXPECT_THAT(Take(), ElementsAre("fail Scene asset '" + four + "' is already loaded.",
                                  "fail Scene asset '" + four + "' is being unloaded.",
                                  "unload fail Scene asset '" + four + "' is being unloaded."));
}

TEST_F(SceneComponentTest, AnUnloadDestroysTheSceneInTheEngineStepAndThenSucceeds) {
  ASSERT_TRUE(stepper.StepUntil([&] {
    // The predicate is called again as the steps go on; HasScene keeps it from asking twice, which
    // would add a refusal.
    if (!scenes->HasScene(four)) scenes->LoadScene(four);
    return scenes->SceneIsLoaded(four);
  }));
  Take();
  const int count = engine::SceneManager::sceneCount();
  scenes->UnloadScene(four);
  EXPECT_NE(engine::GameObject::Find("Root2"), nullptr);  // the engine destroys it in its scene-load step
  Step();
  EXPECT_EQ(engine::GameObject::Find("Root2"), nullptr);
  EXPECT_EQ(engine::SceneManager::sceneCount(), count - 1);
  // The object is gone in the first step, and the event follows in the second.
  EXPECT_TRUE(Take().empty());
  Step();
  EXPECT_THAT(Take(), ElementsAre("unloaded " + four));
  EXPECT_FALSE(scenes->HasScene(four));
}

TEST_F(SceneComponentTest, ShutdownDropsPendingLoadsWithoutEvents) {
  // With one root a frame the load needs five steps, so two leave it half built.
  engine::SceneManager::objectsPerFrame = 1;
  scenes->LoadScene(four);
  Step(2);
  Take();
  framework::FrameworkEntry::Shutdown();
  // Six more steps would be enough for a load that was still running to finish and report.
  Step(6);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(scenes->HasScene(four));
}

TEST(SceneNames, AreTheFileStem) {
  EXPECT_EQ(SceneComponent::GetSceneName("Assets/_Project_Assets/Scenes/DemoGround.tessel"), "DemoGround");
  EXPECT_EQ(SceneComponent::GetSceneName("Plain"), "Plain");
  // The folder is cut off up to the last slash and then the last ending, so "c.d.tessel" leaves
  // "c.d". A dot in a folder name does not count.
  EXPECT_EQ(SceneComponent::GetSceneName("a.b/c.d.tessel"), "c.d");
  EXPECT_EQ(SceneComponent::GetSceneName(""), "");
}

}  // namespace
