#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "services/analytics/AnalyticsHub.h"
#include "services/analytics/StaticProp.h"
#include "services/queue/MessageManager.h"
#include "support/Deadline.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"
#include "support/SdkStandInScope.h"

namespace {

using engine::ELogLevel;
using HuntGame::MessageManager;
using HuntGame::StaticProp;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// SDK answers arrive on a thread of their own; the continuations only post to the update queue through a
// handle taken on the main thread, so every effect lands in a later Update.
TEST(AnalyticsThreads, SdkCompletionsOnAnotherThreadTakeEffectAtTheNextUpdate) {
  testsupport::Deadline deadline("AnalyticsThreads.SdkCompletions");
  testsupport::SdkStandInScope sdks;
  testsupport::FrameStepper stepper;
  testsupport::LogCapture log;
  StaticProp::FAInit = false;
  engine::GameObject::Create("MessageManager")->AddComponent<MessageManager>();
  stepper.Step();

  // Both callbacks copy this shared_ptr, so the SDK thread need not call
  // MessageManager::instance() and the queues live as long as a callback holds them.
  const std::shared_ptr<HuntGame::ActionQueues> queues = MessageManager::instance()->Queues();
  bool activated = false;  // game state, main thread only
  sdk::Sdks::Facebook().Init([queues, &activated] {
    queues->Post([&activated] {
      sdk::Sdks::Facebook().ActivateApp();
      activated = true;
    }, MessageManager::updateQueue);
  });
  sdk::Sdks::Firebase().CheckAndFixDependenciesAsync([queues](sdk::DependencyStatus status) {
    queues->Post([status] {
      if (status != sdk::DependencyStatus::Available) return;
      sdk::Sdks::Firebase().DefaultInstance();
      StaticProp::FAInit = true;
      engine::Debug::Log("FAInit");
    }, MessageManager::updateQueue);
  });

  std::thread sdkThread([&] {
    sdks.facebook().CompleteInit();
    sdks.firebase().CompleteDependencyCheck(sdk::DependencyStatus::Available);
  });
  // Joining first means both completions have finished, so the false values below show actions
  // waiting in the queue and not a slow thread.
  sdkThread.join();
  EXPECT_TRUE(sdks.facebook().IsInitialized()) << "the SDK's own state is set on its thread";
  EXPECT_FALSE(StaticProp::FAInit.load());
  EXPECT_FALSE(activated);
  EXPECT_THAT(sdks.Lines(), Not(Contains("Facebook.ActivateApp()")));

  stepper.Step();
  EXPECT_TRUE(activated);
  EXPECT_FALSE(StaticProp::FAInit.load()) << "one action per frame";
  stepper.Step();
  EXPECT_TRUE(StaticProp::FAInit.load());
  EXPECT_TRUE(log.Contains(ELogLevel::Info, "FAInit"));
  EXPECT_THAT(sdks.Lines(), ElementsAre("Facebook.Init()", "Firebase.CheckAndFixDependenciesAsync()",
                                        "Facebook.ActivateApp()", "Firebase.DefaultInstance()"));

  HuntGame::AnalyticsHub::LogEvent("Ads", "Interstitial", "Check");
  EXPECT_THAT(sdks.Lines(), Contains(R"(Firebase.LogEvent("Ads", ["Interstitial"="Check"]))"));
  // FAInit is static and outlives this test, so it goes back to false for the next test in the
  // process.
  StaticProp::FAInit = false;
}

}  // namespace
