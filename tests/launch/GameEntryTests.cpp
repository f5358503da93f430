#include <gmock/gmock.h>

#include "LaunchFixture.h"
#include "launch/ApplicationEvent.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/framework/NullComponentError.h"

namespace {

using HuntGame::GameEntry;
using launchtest::LaunchTest;

TEST_F(LaunchTest, TheLaunchSceneFillsEverySlotBeforeTheEntranceIsEntered) {
  ASSERT_NE(StartLaunch(), nullptr);
  Step();
  EXPECT_TRUE(GameEntry::Base && GameEntry::Config && GameEntry::DataNode && GameEntry::DataTable &&
              GameEntry::Debugger && GameEntry::Download && GameEntry::Entity && GameEntry::Event &&
              GameEntry::FileSystem && GameEntry::Fsm && GameEntry::Localization && GameEntry::Network &&
              GameEntry::ObjectPool && GameEntry::Procedure && GameEntry::Resource && GameEntry::Scene &&
              GameEntry::Setting && GameEntry::Sound && GameEntry::UI && GameEntry::WebRequest);
  ASSERT_TRUE(GameEntry::BuiltinData && GameEntry::UIFormLoader && GameEntry::SceneLoader);
  EXPECT_TRUE(GameEntry::ApplicationEvent);
  EXPECT_TRUE(GameEntry::UIFormLoader->initialized());
  EXPECT_TRUE(GameEntry::SceneLoader->initialized());
  // The entrance ran in the first frame, after GameEntry's Start, so it found its slots filled.
  EXPECT_EQ(CurrentProcedure(), "HuntGame.ProcedureLaunch");
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "Current user version: "));
}

TEST_F(LaunchTest, AMissingComponentLeavesItsSlotEmptyAndReachingThroughItNamesTheSlot) {
  engine::GameObject* go = engine::GameObject::Create("Framework");
  go->AddComponent<framework::BaseComponent>();
  go->AddComponent<HuntGame::UIFormLoader>();
  go->AddComponent<GameEntry>();
  Step();
  EXPECT_TRUE(GameEntry::Base);
  EXPECT_EQ(GameEntry::Setting.get(), nullptr);
  try {
    GameEntry::Setting->Save();
    ADD_FAILURE() << "no throw";
  } catch (const framework::NullComponentError& e) {
    EXPECT_EQ(e.slot(), "Setting");
  }
  // The missing scene loader is only met at its own Init, after the form loader's Init has run.
  EXPECT_TRUE(GameEntry::UIFormLoader->initialized());
  EXPECT_EQ(GameEntry::SceneLoader.get(), nullptr);
  EXPECT_EQ(log.Count(engine::ELogLevel::Error, "framework component 'SceneLoader' is missing"), 1u);
}

TEST_F(LaunchTest, FrameEventsCarryScaledAndUnscaledDeltasAlsoAtTimeScaleZero) {
  ASSERT_NE(StartLaunch(), nullptr);
  std::vector<std::pair<float, float>> updates;
  std::vector<bool> focus;
  HuntGame::ApplicationEvent::AddListener_OnUpdate([&](float dt, float unscaled) { updates.emplace_back(dt, unscaled); });
  HuntGame::ApplicationEvent::AddListener_OnApplicationFocus([&](bool f) { focus.push_back(f); });
  Step();
  engine::Time::SetTimeScale(0);
  Step();
  engine::Time::SetTimeScale(0.5f);
  Step();
  EXPECT_THAT(updates, ::testing::ElementsAre(std::pair{0.125f, 0.125f}, std::pair{0.0f, 0.125f},
                                              std::pair{0.0625f, 0.125f}));
  engine::Application::SetFocus(true);
  engine::Application::SetFocus(false);
  EXPECT_THAT(focus, ::testing::ElementsAre(true, false));
  // Listeners stay for the process; later tests must not see this one's vectors.
  updates.clear();
  HuntGame::ApplicationEvent::SOnUpdate.RemoveAllListeners();
  HuntGame::ApplicationEvent::SOnApplicationFocus.RemoveAllListeners();
}

}  // namespace
