#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>

#include "AdsFixture.h"

namespace {

using adstest::AdsFixture;
using engine::ELogLevel;
using HuntGame::AdMediator;
using HuntGame::AdSource;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A source that accepts or refuses as told and keeps what it was handed.
class FakeSource final : public AdSource {
 public:
  FakeSource(std::string name, bool accepts) : m_Name(std::move(name)), accepts(accepts) {}
  std::string name() const override { return m_Name; }
  void Initialize() override { ++initialized; }
  bool IsInterstitialReady() override { return accepts; }
  bool ShowInterstitial(Action onClose) override {
    ++shows;
    close = std::move(onClose);
    return accepts;
  }
  bool IsRewardedVideoReady() override { return accepts; }
  bool ShowRewardedVideo(Action onRewarded, Action onCanceled) override {
    ++shows;
    rewarded = std::move(onRewarded);
    canceled = std::move(onCanceled);
    return accepts;
  }
  void OnPause() override { ++pauses; }
  void OnResume() override {}

  std::string m_Name;
  bool accepts;
  int initialized = 0, shows = 0, pauses = 0;
  Action close, rewarded, canceled;
};

struct Mediator : AdsFixture {
  // Replaces the platform's sources with fakes, as the scripts could.
  std::vector<std::shared_ptr<FakeSource>> UseFakes(std::vector<std::pair<std::string, bool>> specs) {
    std::vector<std::shared_ptr<FakeSource>> out;
    AdMediator::supportedSources.clear();
    AdMediator::interstitialSources.clear();
    AdMediator::rewardedVideoSources.clear();
    for (auto& [name, accepts] : specs) {
      out.push_back(std::make_shared<FakeSource>(name, accepts));
      AdMediator::AddSource(out.back());
      AdMediator::interstitialSources.push_back(name);
      AdMediator::rewardedVideoSources.push_back(name);
    }
    AdMediator::totalSources = AdMediator::interstitialSources;
    AdMediator::initialized = true;
    return out;
  }
};

TEST_F(Mediator, DeviceUsesMaxAndEditorsTheDummy) {
  AdMediator::Initialize();
  EXPECT_TRUE(log.Contains(ELogLevel::Info, "AdMediator Initializing..."));
  EXPECT_TRUE(log.Contains(ELogLevel::Info, "add global ad source: max"));
  EXPECT_THAT(AdMediator::totalSources, ElementsAre("max"));
  EXPECT_THAT(LinesOf("MaxSdk."), ElementsAre("MaxSdk.SetSdkKey(\"" + settings.maxSdkKey + "\")",
                                              "MaxSdk.InitializeSdk()"));
  EXPECT_FALSE(AdMediator::ShowInterstitial(nullptr));
  EXPECT_TRUE(log.Contains(ELogLevel::Info, "ShowInterstitial: max"));

  engine::Application::SetPlatform(engine::RuntimePlatform::LinuxEditor);
  sdks.journal().Clear();
  AdMediator::Initialize();
  EXPECT_TRUE(log.Contains(ELogLevel::Info, "[DummySource] initialized"));
  EXPECT_THAT(AdMediator::interstitialSources, ElementsAre("dummy"));
  bool closed = false;
  EXPECT_TRUE(AdMediator::ShowInterstitial([&] { closed = true; }));
  EXPECT_TRUE(log.Contains(ELogLevel::Info, "ShowInterstitial: dummy"));
  EXPECT_THAT(Events(), ElementsAre("Ads:Interstitial:Check", "Ads:Interstitial:Show"));
  EXPECT_FALSE(closed);  // posted, never run inside the call
  stepper.Step();
  EXPECT_TRUE(closed);
}

TEST_F(Mediator, AcceptingSourceMovesToTheEnd) {
  auto fakes = UseFakes({{"A", true}, {"B", true}});
  EXPECT_TRUE(AdMediator::ShowInterstitial(nullptr));
  EXPECT_THAT(AdMediator::interstitialSources, ElementsAre("B", "A"));
  EXPECT_TRUE(AdMediator::ShowInterstitial(nullptr));
  EXPECT_EQ(fakes[0]->shows, 1);
  EXPECT_EQ(fakes[1]->shows, 1);

  AdMediator::interstitialSourcesPolling = false;
  EXPECT_TRUE(AdMediator::ShowInterstitial(nullptr));
  EXPECT_THAT(AdMediator::interstitialSources, ElementsAre("A", "B"));
}

TEST_F(Mediator, AllRefusingSendsOnlyTheCheck) {
  auto fakes = UseFakes({{"A", false}, {"B", false}});
  AdMediator::interstitialSources.push_back("missing");
  EXPECT_FALSE(AdMediator::ShowInterstitial(nullptr));
  EXPECT_FALSE(AdMediator::ShowRewardedVideo(nullptr, nullptr));
  EXPECT_THAT(Events(), ElementsAre("Ads:Interstitial:Check", "Ads:RewardedVideo:Check"));
  EXPECT_TRUE(log.Contains(ELogLevel::Info, "ShowInterstitial: A,B,missing"));
  EXPECT_FALSE(AdMediator::IsInterstitialReady());
}

TEST_F(Mediator, NotInitialisedAnswersFalseAndSendsNothing) {
  auto fakes = UseFakes({{"A", true}});
  AdMediator::initialized = false;
  EXPECT_FALSE(AdMediator::IsInterstitialReady());
  EXPECT_FALSE(AdMediator::IsRewardedVideoReady());
  EXPECT_FALSE(AdMediator::ShowInterstitial(nullptr));
  EXPECT_FALSE(AdMediator::ShowRewardedVideo(nullptr, nullptr));
  AdMediator::OnPause();
  EXPECT_THAT(Events(), IsEmpty());
  EXPECT_EQ(fakes[0]->shows + fakes[0]->pauses, 0);
}

TEST_F(Mediator, RewardedEventNamesHuntingGroundThree) {
  auto fakes = UseFakes({{"A", true}});
  // Unset: the slot's one error, and the locked answer.
  EXPECT_TRUE(AdMediator::ShowRewardedVideo(nullptr, nullptr));
  EXPECT_EQ(log.Count(ELogLevel::Error, "TSBridge.IsHg3Unlocked is not set, using the default"), 1u);
  HuntGame::TSBridge::IsHg3Unlocked = [] { return true; };
  EXPECT_TRUE(AdMediator::ShowRewardedVideo(nullptr, nullptr));
  EXPECT_THAT(Events(), ElementsAre("Ads:RewardedVideo:Check", "Ads:RewardedVideo:ShowHg3Locked",
                                    "Ads:RewardedVideo:Check", "Ads:RewardedVideo:ShowHg3Unlocked"));
}

// The wrappers of one request post once, whichever runs first; a null callback posts nothing.
TEST_F(Mediator, WrappersOfOneRequestPostOnce) {
  auto fakes = UseFakes({{"A", true}});
  std::vector<std::string> ran;
  ASSERT_TRUE(AdMediator::ShowRewardedVideo([&] { ran.push_back("reward"); }, [&] { ran.push_back("cancel"); }));
  FakeSource& a = *fakes[0];
  FromSdkThread([&] {
    a.rewarded();
    a.rewarded();
    a.canceled();
  });
  EXPECT_EQ(manager->Queues()->Count(HuntGame::MessageManager::updateQueue), 1u);
  stepper.StepFrames(2);
  EXPECT_THAT(ran, ElementsAre("reward"));

  ASSERT_TRUE(AdMediator::ShowRewardedVideo(nullptr, [&] { ran.push_back("cancel"); }));
  a.rewarded();  // the null reward runs first: nothing is posted, and the cancel no longer posts
  a.canceled();
  EXPECT_EQ(manager->Queues()->Count(HuntGame::MessageManager::updateQueue), 0u);
  EXPECT_THAT(Events(), ElementsAre("Ads:RewardedVideo:Check", "Ads:RewardedVideo:ShowHg3Locked",
                                    "Ads:RewardedVideo:Check", "Ads:RewardedVideo:ShowHg3Locked"));
}

TEST_F(Mediator, CallbacksAreDroppedWithoutMessageManager) {
  auto fakes = UseFakes({{"A", true}});
  engine::DestroyImmediate(manager->gameObject());
  bool closed = false;
  EXPECT_TRUE(AdMediator::ShowInterstitial([&] { closed = true; }));
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "Cannot find singleton instance of MessageManager in scene or resources"));
  fakes[0]->close();
  stepper.Step();
  EXPECT_FALSE(closed);
}

TEST_F(Mediator, PauseReachesEverySourceOnce) {
  auto fakes = UseFakes({{"A", true}, {"B", true}});
  AdMediator::OnPause();
  EXPECT_EQ(fakes[0]->pauses, 1);
  EXPECT_EQ(fakes[1]->pauses, 1);
  AdMediator::AddSource(std::make_shared<FakeSource>("A", false));  // an existing name stays
  EXPECT_EQ(log.Count(ELogLevel::Info, "add global ad source: A"), 1u);
}

// SDK events from four threads race main-thread shows: each show pays exactly once.
TEST_F(Mediator, AdsThreadsPayOncePerShow) {
  AdMediator::Initialize();
  auto& sdk = sdks.maxSdk();
  FromSdkThread([&] { sdk.OnSdkInitializedEvent().Raise({}); });
  stepper.Step();
  std::atomic<int> paid{0};
  constexpr int kShows = 20;
  for (int show = 1; show <= kShows; ++show) {
    sdk.SetRewardedAdReady(settings.rewardedAdUnitId, true);
    ASSERT_TRUE(AdMediator::ShowRewardedVideo([&] { ++paid; }, nullptr));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
      threads.emplace_back([&] {
        sdk.Rewarded().OnAdReceivedRewardEvent.Raise(settings.rewardedAdUnitId, {"reward", 1}, {});
        sdk.Rewarded().OnAdHiddenEvent.Raise(settings.rewardedAdUnitId, {});
      });
    for (int f = 0; f < 3; ++f) stepper.Step();  // main thread drains while the SDK threads post
    for (auto& t : threads) t.join();
    while (manager->Queues()->Count(HuntGame::MessageManager::updateQueue) > 0) stepper.Step();
    EXPECT_EQ(paid.load(), show);
  }
}

}  // namespace
