/*
 * Checks MaxSource through the lines in the SDK journal, the waits between loads and the callbacks
 * a show ends in. An SDK event is raised on a thread that is joined at once; its handler posts a
 * body to the MessageManager queue, and the work happens when the stepper runs a frame. Tests
 * therefore raise, then step or drain, and then read the journal or the callbacks. Start brings
 * the source to the initialised state and empties the journal, so later lines come from the test's
 * own actions.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "AdsFixture.h"
#include "platform/engine/Time.h"

namespace {

using adstest::AdsFixture;
using HuntGame::MaxSource;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct MaxSourceFlow : AdsFixture {
  MaxSource& max = *MaxSource::instance();
  sdk::MaxSdkStandIn& sdk = sdks.maxSdk();

  std::string Inter() const { return "\"" + settings.interstitialAdUnitId + "\""; }
  std::string Rewarded() const { return "\"" + settings.rewardedAdUnitId + "\""; }

  // Initialise and let the SDK report it; the test then starts from a clean journal.
  void Start() {
    // Initialize has to come first, because it subscribes the init handler; an event raised
    // earlier would reach nobody. The step then runs the posted body, which loads both ad kinds,
    // and Clear removes the lines this produced.
    max.Initialize();
    FromSdkThread([&] { sdk.OnSdkInitializedEvent().Raise({}); });
    stepper.Step();
    sdks.journal().Clear();
  }
  // Steps until every posted body has run.
  void Drain() {
    while (manager->Queues()->Count(HuntGame::MessageManager::updateQueue) > 0) stepper.Step();
  }
};

TEST_F(MaxSourceFlow, StartsInOrderAndSubscribesOnce) {
  max.Initialize();
  EXPECT_THAT(LinesOf("MaxSdk."), ElementsAre("MaxSdk.SetSdkKey(\"" + settings.maxSdkKey + "\")",
                                              "MaxSdk.InitializeSdk()"));
  EXPECT_EQ(sdk.OnSdkInitializedEvent().SubscriberCount(), 1u);
  FromSdkThread([&] { sdk.OnSdkInitializedEvent().Raise({}); });
  // Only posted so far: the SDK thread touched nothing.
  EXPECT_FALSE(max.isInit);
  EXPECT_EQ(LinesOf("MaxSdk.").size(), 2u);
  stepper.Step();
  EXPECT_TRUE(max.isInit);
  EXPECT_THAT(sdks.Lines(), ElementsAre("MaxSdk.SetSdkKey(\"" + settings.maxSdkKey + "\")", "MaxSdk.InitializeSdk()",
                                        "MaxSdk.LoadInterstitial(" + Inter() + ")",
                                        "MaxSdk.LoadRewardedAd(" + Rewarded() + ")", "Singular.InitializeSingularSDK()"));
  // Subscribers of the init event, of the four interstitial events and of the seven rewarded
  // events, as three sums. With one handler per event they read 1, 4, 7; subscribing the ad
  // handlers twice would give 8 and 14.
  auto counts = [&] {
    auto& i = sdk.Interstitial();
    auto& r = sdk.Rewarded();
    return std::vector<std::size_t>{
        sdk.OnSdkInitializedEvent().SubscriberCount(),
        i.OnAdLoadedEvent.SubscriberCount() + i.OnAdLoadFailedEvent.SubscriberCount() +
            i.OnAdDisplayFailedEvent.SubscriberCount() + i.OnAdHiddenEvent.SubscriberCount(),
        r.OnAdLoadedEvent.SubscriberCount() + r.OnAdLoadFailedEvent.SubscriberCount() +
            r.OnAdDisplayFailedEvent.SubscriberCount() + r.OnAdDisplayedEvent.SubscriberCount() +
            r.OnAdClickedEvent.SubscriberCount() + r.OnAdHiddenEvent.SubscriberCount() +
            r.OnAdReceivedRewardEvent.SubscriberCount()};
  };
  EXPECT_THAT(counts(), ElementsAre(1u, 4u, 7u));

  // A second Initialize leaves the old handlers first, so nothing is doubled.
  max.Initialize();
  // The ad handlers are gone as soon as Initialize returns and come back when the init event is
  // handled again. The init handler is swapped, not added, so its count stays 1.
  EXPECT_THAT(counts(), ElementsAre(1u, 0u, 0u));
  FromSdkThread([&] { sdk.OnSdkInitializedEvent().Raise({}); });
  stepper.Step();
  EXPECT_THAT(counts(), ElementsAre(1u, 4u, 7u));
  log.ExpectNoErrors();
}

TEST_F(MaxSourceFlow, NotReadyBeforeTheSdkReportsInit) {
  // Both ads are ready in the SDK from the start, so the false results below can come only from
  // the missing init report.
  sdk.SetRewardedAdReady(settings.rewardedAdUnitId, true);
  sdk.SetInterstitialReady(settings.interstitialAdUnitId, true);
  max.Initialize();
  EXPECT_FALSE(max.IsRewardedVideoReady());
  EXPECT_FALSE(max.IsInterstitialReady());
  FromSdkThread([&] { sdk.OnSdkInitializedEvent().Raise({}); });
  stepper.Step();
  EXPECT_TRUE(max.IsRewardedVideoReady());
  EXPECT_TRUE(max.IsInterstitialReady());
}

// Failed loads come back after 2, 4, 8 s of real time, also with the game's time stopped; a success
// brings the wait back to 2 s.
TEST_F(MaxSourceFlow, LoadRetriesBackOffInRealTime) {
  Start();
  // With a scale of 0 a wait measured in scaled time would never end, so the retries below prove
  // that real time is used.
  engine::Time::SetTimeScale(0);
  struct Kind {
    const char* line;
    std::function<void()> fail;
    std::function<void()> load;
  };
  const std::vector<Kind> kinds = {
      {"MaxSdk.LoadInterstitial(", [&] { sdk.Interstitial().OnAdLoadFailedEvent.Raise("u", {}); },
       [&] { sdk.Interstitial().OnAdLoadedEvent.Raise("u", {}); }},
      {"MaxSdk.LoadRewardedAd(", [&] { sdk.Rewarded().OnAdLoadFailedEvent.Raise("u", {}); },
       [&] { sdk.Rewarded().OnAdLoadedEvent.Raise("u", {}); }},
  };
  for (const Kind& kind : kinds) {
    // Seconds from the failure's handling to the next load.
    auto retryWait = [&] {
      // The step handles the failure and starts the wait. The journal is cleared and the clock
      // read after it, so the measured time runs from the handling to the retry's load line.
      FromSdkThread(kind.fail);
      stepper.Step();
      sdks.journal().Clear();
      const double start = engine::Time::realtimeSinceStartup();
      EXPECT_TRUE(stepper.StepUntil([&] { return !LinesOf(kind.line).empty(); }, 200));
      return engine::Time::realtimeSinceStartup() - start;
    };
    std::vector<double> waits;
    // Three failures in a row double the wait: 2, 4, 8. The load event then resets it, and the
    // fourth failure waits 2 again instead of 16.
    for (int i = 0; i < 3; ++i) waits.push_back(retryWait());
    FromSdkThread(kind.load);
    stepper.Step();
    waits.push_back(retryWait());
    EXPECT_THAT(waits, ElementsAre(2.0, 4.0, 8.0, 2.0)) << kind.line;
  }
  engine::Time::SetTimeScale(1);
}

TEST_F(MaxSourceFlow, HideAndDisplayFailureLoadAtOnce) {
  Start();
  // The events name the unit u while the expected loads carry the ids from the settings: the
  // handlers load the configured unit, not the one named by the event.
  const std::vector<std::pair<std::function<void()>, std::string>> rows = {
      {[&] { sdk.Interstitial().OnAdHiddenEvent.Raise("u", {}); }, "MaxSdk.LoadInterstitial(" + Inter() + ")"},
      {[&] { sdk.Interstitial().OnAdDisplayFailedEvent.Raise("u", {}, {}); }, "MaxSdk.LoadInterstitial(" + Inter() + ")"},
      {[&] { sdk.Rewarded().OnAdHiddenEvent.Raise("u", {}); }, "MaxSdk.LoadRewardedAd(" + Rewarded() + ")"},
      {[&] { sdk.Rewarded().OnAdDisplayFailedEvent.Raise("u", {}, {}); }, "MaxSdk.LoadRewardedAd(" + Rewarded() + ")"},
  };
  for (const auto& [raise, line] : rows) {
    sdks.journal().Clear();
    FromSdkThread(raise);
    stepper.Step();
    EXPECT_THAT(sdks.Lines(), ElementsAre(line));
  }
}

// Each row: SDK events after an accepted rewarded show (or none), raised from an SDK thread.
TEST_F(MaxSourceFlow, RewardedShowPaysOnceAndCancelsOnDisplayFailure) {
  enum Step { Show, Displayed, Reward, Hidden, DisplayFailed };
  struct Row {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> outcome;  // "reward<n>" / "cancel<n>" by show number
    int collected;                     // CollectReward events and AdRevenue reports
  };
  // A pending reward lives until it is paid, cancelled or replaced; a hide leaves it in place, so
  // a reward after the hide still pays. In the display failure row the first failure runs cancel1
  // and drops the show, so the later reward and failure find nothing. In the replacing row show 1
  // gets neither callback, the first reward pays show 2 and the second pays nobody.
  const std::vector<Row> rows = {
      {"full show", {Show, Displayed, Reward, Hidden}, {"reward1"}, 1},
      {"reward twice", {Show, Displayed, Reward, Reward, Hidden}, {"reward1"}, 1},
      {"reward after the hide", {Show, Displayed, Hidden, Reward}, {"reward1"}, 1},
      {"reward before the display", {Show, Reward, Displayed, Hidden}, {"reward1"}, 1},
      {"reward with no show", {Reward, Reward}, {}, 0},
      {"hidden without reward", {Show, Displayed, Hidden}, {}, 0},
      {"display failure", {Show, DisplayFailed, Reward, DisplayFailed}, {"cancel1"}, 0},
      {"a new show replaces the pending reward", {Show, Show, Reward, Reward}, {"reward2"}, 1},
      {"two shows, two rewards", {Show, Reward, Hidden, Show, Reward, Hidden}, {"reward1", "reward2"}, 2},
  };
  Start();
  // The rows share one source, so their order matters. The row with no show needs the row before
  // it to have used up its reward; a leftover callback would run there and write to an outcome
  // vector that no longer exists. The reward still pending after the row hidden without reward is
  // replaced by the next row's Show.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    sdks.journal().Clear();
    std::vector<std::string> outcome;
    int shows = 0;
    for (Step step : row.steps) {
      const std::string unit = settings.rewardedAdUnitId;
      switch (step) {
        case Show: {
          sdk.SetRewardedAdReady(unit, true);
          const int n = ++shows;
          ASSERT_TRUE(max.ShowRewardedVideo([&outcome, n] { outcome.push_back("reward" + std::to_string(n)); },
                                            [&outcome, n] { outcome.push_back("cancel" + std::to_string(n)); }));
          break;
        }
        case Displayed: FromSdkThread([&] { sdk.Rewarded().OnAdDisplayedEvent.Raise(unit, {}); }); break;
        case Reward: {
          sdk::AdInfo info;
          info.revenue = 0.25;
          FromSdkThread([&] { sdk.Rewarded().OnAdReceivedRewardEvent.Raise(unit, {"reward", 1}, info); });
          break;
        }
        case Hidden: FromSdkThread([&] { sdk.Rewarded().OnAdHiddenEvent.Raise(unit, {}); }); break;
        case DisplayFailed: FromSdkThread([&] { sdk.Rewarded().OnAdDisplayFailedEvent.Raise(unit, {}, {}); }); break;
      }
      Drain();
    }
    EXPECT_EQ(outcome, row.outcome);
    // One paid reward gives one CollectReward event and one revenue report. With 0 both lists are
    // empty, so unpaid and cancelled shows must send neither.
    std::vector<std::string> collected(row.collected, "Ads:RewardedVideo:CollectReward");
    EXPECT_EQ(Events(), collected);
    std::vector<std::string> revenue(row.collected,
                                     R"(Singular.AdRevenue({adPlatform="AppLovin", currency="USD", revenue=f64:0.25}))");
    EXPECT_EQ(LinesOf("Singular."), revenue);
  }
}

TEST_F(MaxSourceFlow, ShowsWhileNotReadyAreRefusedWithoutAnSdkCall) {
  Start();
  bool ran = false;
  EXPECT_FALSE(max.ShowRewardedVideo([&] { ran = true; }, nullptr));
  EXPECT_FALSE(max.ShowInterstitial([&] { ran = true; }));
  EXPECT_THAT(sdks.Lines(), IsEmpty());
  stepper.Step();
  EXPECT_FALSE(ran);
}

// The close action runs once, when the interstitial is hidden or fails to display.
TEST_F(MaxSourceFlow, InterstitialCloseRunsOnceOnHideOrDisplayFailure) {
  Start();
  // The last row hides twice; the first hide uses up the close action, so the count must stay 1.
  const std::vector<std::vector<std::function<void()>>> rows = {
      {[&] { sdk.Interstitial().OnAdHiddenEvent.Raise("u", {}); }},
      {[&] { sdk.Interstitial().OnAdDisplayFailedEvent.Raise("u", {}, {}); }},
      {[&] { sdk.Interstitial().OnAdHiddenEvent.Raise("u", {}); },
       [&] { sdk.Interstitial().OnAdHiddenEvent.Raise("u", {}); }},
  };
  for (std::size_t r = 0; r < rows.size(); ++r) {
    SCOPED_TRACE(r);
    sdk.SetInterstitialReady(settings.interstitialAdUnitId, true);
    int closes = 0;
    sdks.journal().Clear();
    ASSERT_TRUE(max.ShowInterstitial([&] { ++closes; }));
    EXPECT_THAT(sdks.Lines(), ElementsAre("MaxSdk.ShowInterstitial(" + Inter() + ", null, null)"));
    EXPECT_EQ(closes, 0);
    for (const auto& raise : rows[r]) {
      FromSdkThread(raise);
      Drain();
    }
    EXPECT_EQ(closes, 1);
  }
}

TEST_F(MaxSourceFlow, WindowsAndMacEditorsRewardAtOnce) {
  Start();
  // On Windows and Mac the reward comes inside the call and the journal stays empty. The Linux
  // editor goes to the SDK, so the journal has a line and the reward is still open when the call
  // returns.
  for (auto [platform, atOnce] : {std::pair{engine::RuntimePlatform::WindowsEditor, true},
                                  std::pair{engine::RuntimePlatform::OSXEditor, true},
                                  std::pair{engine::RuntimePlatform::LinuxEditor, false}}) {
    engine::Application::SetPlatform(platform);
    sdks.journal().Clear();
    sdk.SetRewardedAdReady(settings.rewardedAdUnitId, true);
    bool rewarded = false;
    EXPECT_TRUE(max.ShowRewardedVideo([&] { rewarded = true; }, nullptr));
    EXPECT_EQ(rewarded, atOnce);
    EXPECT_EQ(sdks.Lines().empty(), atOnce);
  }
}

// The host's SDK answers by itself: init, loads, and a show that pays its one reward.
TEST_F(MaxSourceFlow, HostSdkRunsAWholeShow) {
  sdk.AnswerFromWorker(true);
  max.Initialize();
  ASSERT_TRUE(stepper.StepUntil([&] {
    // Joining inside the condition lets the worker finish before the check, so the frames needed
    // depend less on thread timing.
    sdk.JoinWorkers();
    return max.IsRewardedVideoReady();
  }, 20));
  int rewards = 0;
  ASSERT_TRUE(max.ShowRewardedVideo([&] { ++rewards; }, nullptr));
  // The show uses up the loaded ad; the wait below ends after the reward is handled and another ad
  // is ready.
  EXPECT_FALSE(max.IsRewardedVideoReady());
  ASSERT_TRUE(stepper.StepUntil([&] {
    sdk.JoinWorkers();
    return rewards == 1 && max.IsRewardedVideoReady();
  }, 20));
  EXPECT_THAT(Events(), ElementsAre("Ads:RewardedVideo:CollectReward"));
}

// Without a MessageManager the SDK's events go nowhere.
TEST_F(MaxSourceFlow, NoMessageManagerDropsTheEvents) {
  // Destroyed before Initialize, so the source finds no queue to post to. Drain reads the queue
  // through this manager, so the test steps frames instead.
  engine::DestroyImmediate(manager->gameObject());
  max.Initialize();
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error,
                           "Cannot find singleton instance of MessageManager in scene or resources"));
  FromSdkThread([&] { sdk.OnSdkInitializedEvent().Raise({}); });
  stepper.StepFrames(2);
  EXPECT_FALSE(max.isInit);
}

}  // namespace
