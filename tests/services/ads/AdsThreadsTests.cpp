#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "AdsFixture.h"

namespace {

using HuntGame::AdMediator;

struct AdsThreads : adstest::AdsFixture {
  void Drain() {
    while (manager->Queues()->Count(HuntGame::MessageManager::updateQueue) > 0) stepper.Step();
  }
};

// Each show's display, reward and hide come from four SDK threads at once while the main thread drains:
// every show pays once, nothing is cancelled, and one reward is collected per show.
TEST_F(AdsThreads, EventsFromFourThreadsPayOncePerShow) {
  sdk::MaxSdkStandIn& max = sdks.maxSdk();
  AdMediator::Initialize();
  FromSdkThread([&] { max.OnSdkInitializedEvent().Raise({}); });
  Drain();
  const std::string unit = settings.rewardedAdUnitId;
  constexpr int kShows = 40;
  int paid = 0, canceled = 0;
  for (int show = 0; show < kShows; ++show) {
    max.SetRewardedAdReady(unit, true);
    ASSERT_TRUE(AdMediator::ShowRewardedVideo([&] { ++paid; }, [&] { ++canceled; }));
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
      threads.emplace_back([&] {
        while (!go.load()) std::this_thread::yield();
        max.Rewarded().OnAdDisplayedEvent.Raise(unit, {});
        max.Rewarded().OnAdReceivedRewardEvent.Raise(unit, {"reward", 1}, {});
        max.Rewarded().OnAdHiddenEvent.Raise(unit, {});
      });
    go = true;
    stepper.StepFrames(3);  // drains race the raises
    for (std::thread& t : threads) t.join();
    Drain();
    ASSERT_EQ(paid, show + 1);
  }
  EXPECT_EQ(canceled, 0);
  const auto events = Events();
  EXPECT_EQ(std::count(events.begin(), events.end(), "Ads:RewardedVideo:CollectReward"), kShows);
}

}  // namespace
