/*
 * Checks native UI classes by calling them directly, without scripts or touches. UiTest gives a
 * case its own stepper and log. Taps adds a RayManager and handlers that write into calls, and
 * feeds DispatchHits a hand-made hit list in place of a raycast, so the order and priority of the
 * hits are fully under the test's control.
 */
#include <gmock/gmock.h>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"
#include "ui/CameraMoverAndZoomer.h"
#include "ui/localization/LocalizationRead.h"
#include "util/RayManager.h"
#include "util/RayPriority.h"
#include "ui/UIAdapter.h"

namespace {

using namespace HuntGame;
using ::testing::ElementsAre;

struct UiTest : ::testing::Test {
  testsupport::FrameStepper stepper;
  testsupport::LogCapture log;
};

TEST_F(UiTest, TheAdapterTakesTheFullScreenAsItsSafeArea) {
  // Taller than the fixture's usual 1920, so the height read back below must come from the screen.
  engine::Screen::SetResolution(1080, 2340);
  UIAdapter* adapter = engine::GameObject::Create("UIAdapter")->AddComponent<UIAdapter>();
  EXPECT_EQ(UIAdapter::Instance.Get(), adapter);
  EXPECT_EQ(adapter->GetAnchor(), engine::Vector4(0, 0, 1, 1));
  EXPECT_EQ(adapter->GetDefaultHeight(), 2340);
  // No frame has been stepped since the component was added, so initialisation is still pending.
  EXPECT_FALSE(adapter->InitDone);
  EXPECT_EQ(adapter->GetWorldUiScale(), 1);
  // A negative scale is read back as its absolute value: -2.5 gives 2.5.
  adapter->worldUiScale = -2.5f;
  EXPECT_EQ(adapter->GetWorldUiScale(), 2.5f);
  // UiTest does not derive from UiFixture, so the resolution is put back by hand.
  engine::Screen::Reset();
}

TEST(LocalizationRead, EveryKeyIsUndefinedWithoutATable) {
  EXPECT_EQ(LocalizationRead::GetMultilineText("Menu.Title"), "[NoDefine]Menu.Title");
  // An empty key is no special case: the marker comes back with nothing after it.
  EXPECT_EQ(LocalizationRead::GetMultilineText(""), "[NoDefine]");
}

class Taps : public UiTest {
 protected:
  RayManager* rays = nullptr;
  std::vector<std::string> calls;

  void SetUp() override { rays = engine::GameObject::Create("RayManager")->AddComponent<RayManager>(); }

  // Without a priority no RayPriority component is added at all, which is a different case from a
  // priority of 0.
  engine::Transform* Hit(const char* name, std::optional<int> priority = std::nullopt) {
    engine::GameObject* go = engine::GameObject::Create(name);
    if (priority) go->AddComponent<RayPriority>()->Priority = *priority;
    return go->transform();
  }
  // The instance id tells apart objects of the same name. The handler captures this, so it must
  // not be called after the fixture is gone.
  RayManager::Handler Record(std::string tag) {
    return [this, tag](engine::Transform* t) { calls.push_back(tag + ":" + t->gameObject()->name + "#" + std::to_string(t->GetInstanceID())); };
  }
};

TEST_F(Taps, ASecondHandlerForTheSamePairKeepsTheFirst) {
  EXPECT_EQ(RayManager::Instance.Get(), rays);
  rays->Register("MeatObj", "MeatClick", Record("first"));
  // Same object name and same tag as before: the call logs an error and the first handler stays.
  rays->Register("MeatObj", "MeatClick", Record("second"));
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "func Register -> MeatObj - MeatClick same handler exist !"));
  // A different tag on the same object is a separate entry, so one hit runs both handlers, in the
  // order they were registered.
  rays->Register("MeatObj", "Guide", Record("guide"));
  engine::Transform* meat = Hit("MeatObj");
  EXPECT_TRUE(rays->DispatchHits({meat}));
  const std::string id = "#" + std::to_string(meat->GetInstanceID());
  EXPECT_THAT(calls, ElementsAre("first:MeatObj" + id, "guide:MeatObj" + id));
}

TEST_F(Taps, TheHighestPriorityAnswersAndTheFirstHitWinsATie) {
  rays->Register("A", "x", Record("a"));
  rays->Register("B", "x", Record("b"));
  struct Case {
    std::optional<int> a;
    std::optional<int> b;
    const char* winner;
  };
  // An equal priority of 5 goes to A, the earlier hit. An object without RayPriority loses to 1
  // but not to -1, which fits a default of 0.
  for (const Case& c : {Case{0, 5, "B"}, Case{5, 5, "A"}, Case{std::nullopt, 1, "B"}, Case{std::nullopt, -1, "A"},
                        Case{std::nullopt, std::nullopt, "A"}}) {
    calls.clear();
    // Has the highest priority and comes first in the list, yet no handler is registered for it,
    // so it must not take part.
    engine::Transform* unregistered = Hit("Tree", 100);
    engine::Transform* a = Hit("A", c.a);
    engine::Transform* b = Hit("B", c.b);
    ASSERT_TRUE(rays->DispatchHits({unregistered, a, b}));
    ASSERT_EQ(calls.size(), 1u);
    // An entry looks like "b:B#" followed by the id, so index 2 is the first letter of the
    // object's name.
    EXPECT_EQ(calls[0].substr(2, 1), c.winner) << calls[0];
  }
  calls.clear();
  // With no registered object among the hits, the result is false and no handler runs.
  EXPECT_FALSE(rays->DispatchHits({Hit("Tree"), Hit("Rock")}));
  EXPECT_TRUE(calls.empty());
}

TEST_F(UiTest, TheControllersCameraIsTheMainCameraTakenOnFirstUse) {
  // There is no controller yet: the call returns null and logs an error.
  EXPECT_EQ(CameraMoverAndZoomer::GetCamera(), nullptr);
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "CameraMoverAndZoomer in null"));
  engine::GameObject* other = engine::GameObject::Create("Other");
  // This camera is created first but has no tag, so picking the first camera found would fail the
  // test.
  other->AddComponent<engine::Camera>();
  engine::GameObject* main = engine::GameObject::Create("Main Camera");
  main->SetTag("MainCamera");
  engine::Camera* camera = main->AddComponent<engine::Camera>();
  engine::GameObject::Create("Controller")->AddComponent<CameraMoverAndZoomer>();
  EXPECT_EQ(CameraMoverAndZoomer::GetCamera(), camera);
  // Kept: another main camera later does not replace it.
  main->SetTag("Untagged");
  // The tag has moved to the other camera, so a fresh lookup would now return that one.
  other->SetTag("MainCamera");
  EXPECT_EQ(CameraMoverAndZoomer::GetCamera(), camera);
}

}  // namespace
