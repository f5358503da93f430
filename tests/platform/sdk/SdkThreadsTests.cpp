#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "platform/sdk/Sdks.h"
#include "support/Deadline.h"

namespace {

constexpr int kThreads = 6;
// Keep this a multiple of 50: the expected line count uses kCallsPerThread / 50, which equals the
// number of i with i % 50 == 0 only then. For 400 both are 8.
constexpr int kCallsPerThread = 400;

// Lines of one thread in the order they were written, from a journal of many threads.
std::map<int, std::vector<int>> SequencesByThread(const std::vector<std::string>& lines) {
  std::map<int, std::vector<int>> out;
  for (const std::string& line : lines) {
    int thread = 0, seq = 0;
    // Both numbers must be read for a line to count, so lines of other calls, such as
    // SetCustomDimension01, are skipped.
    if (std::sscanf(line.c_str(), "Singular.Event(\"t%d-%d\")", &thread, &seq) == 2) out[thread].push_back(seq);
  }
  return out;
}

TEST(SdkThreads, ConcurrentCallsKeepEveryLineInEachThreadsOrder) {
  testsupport::Deadline deadline("SdkThreads.ConcurrentCalls");
  sdk::StandIns s = sdk::StandIns::Make();
  std::vector<std::thread> threads;
  // The thread number is captured by value, because the loop changes t while earlier threads are
  // already running.
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&s, t] {
      for (int i = 0; i < kCallsPerThread; ++i) {
        s.singular->Event("t" + std::to_string(t) + "-" + std::to_string(i));
        if (i % 50 == 0) s.gameAnalytics->SetCustomDimension01("d" + std::to_string(t));
        // This call changes shared state but adds no journal line, so it does not enter the count
        // below.
        if (i % 50 == 0) s.facebook->SetInitialized(i % 100 == 0);
      }
    });
  for (auto& th : threads) th.join();

  const auto lines = s.journal->Lines();
  // Six threads write 400 events and 8 dimension lines, which makes 6 * 408 = 2448.
  EXPECT_EQ(lines.size(), static_cast<std::size_t>(kThreads * (kCallsPerThread + kCallsPerThread / 50)));
  const auto byThread = SequencesByThread(lines);
  ASSERT_EQ(byThread.size(), static_cast<std::size_t>(kThreads));
  for (const auto& [thread, seqs] : byThread) {
    // Checked before the loop, which indexes up to kCallsPerThread - 1. A fatal assertion stops
    // the test here and avoids reading past the end.
    ASSERT_EQ(seqs.size(), static_cast<std::size_t>(kCallsPerThread)) << "thread " << thread;
    for (int i = 0; i < kCallsPerThread; ++i) ASSERT_EQ(seqs[static_cast<std::size_t>(i)], i) << "thread " << thread;
  }
}

TEST(SdkThreads, RaiseDuringSubscribeAndUnsubscribe) {
  testsupport::Deadline deadline("SdkThreads.RaiseDuringSubscribe");
  sdk::StandIns s = sdk::StandIns::Make();
  sdk::Event<std::string>& event = s.performanceTuner->OnUploadTelemetry();
  // One steady handler journals every raise; churning handlers come and go around it.
  event.Subscribe([&s](std::string name) { s.singular->Event(name); });

  std::atomic<bool> stop{false};
  std::thread churn([&] {
    while (!stop.load()) {
      // The handler does nothing; its coming and going changes the subscriber list while the
      // raisers are walking through it.
      const int id = event.Subscribe([](std::string) {});
      event.Unsubscribe(id);
    }
  });
  std::vector<std::thread> raisers;
  for (int t = 0; t < 4; ++t)
    raisers.emplace_back([&event, t] {
      for (int i = 0; i < kCallsPerThread; ++i) event.Raise("t" + std::to_string(t) + "-" + std::to_string(i));
    });
  // The raisers are joined before stop is set, so the list keeps changing for as long as events
  // are raised.
  for (auto& th : raisers) th.join();
  stop = true;
  churn.join();

  // The churning thread removes what it adds before it looks at stop again, which leaves the
  // steady handler alone.
  EXPECT_EQ(event.SubscriberCount(), 1u);
  const auto byThread = SequencesByThread(s.journal->Lines());
  ASSERT_EQ(byThread.size(), 4u);
  for (const auto& [thread, seqs] : byThread) {
    ASSERT_EQ(seqs.size(), static_cast<std::size_t>(kCallsPerThread));
    for (int i = 0; i < kCallsPerThread; ++i) ASSERT_EQ(seqs[static_cast<std::size_t>(i)], i);
  }
}

// Host mode: every answer comes from a worker, in the SDK's order, and the show takes the ad at once.
TEST(SdkThreads, HostMaxAnswersFromWorkers) {
  testsupport::Deadline deadline("SdkThreads.HostMax");
  sdk::StandIns s = sdk::StandIns::Make();
  s.maxSdk->AnswerFromWorker(true);
  std::mutex mutex;
  std::vector<std::string> events;
  std::set<std::thread::id> threads;
  // Handlers run on workers, so the lock covers both the list of events and the set of thread ids.
  auto note = [&](std::string e) {
    std::lock_guard lock(mutex);
    events.push_back(std::move(e));
    threads.insert(std::this_thread::get_id());
  };
  s.maxSdk->OnSdkInitializedEvent().Subscribe([&](sdk::SdkConfiguration) { note("init"); });
  auto& r = s.maxSdk->Rewarded();
  r.OnAdLoadedEvent.Subscribe([&](std::string u, sdk::AdInfo) { note("loaded " + u); });
  r.OnAdDisplayedEvent.Subscribe([&](std::string, sdk::AdInfo) { note("displayed"); });
  r.OnAdReceivedRewardEvent.Subscribe([&](std::string, sdk::Reward rw, sdk::AdInfo info) {
    note("reward " + rw.label + " " + std::to_string(rw.amount) + " " + std::to_string(info.revenue));
  });
  r.OnAdHiddenEvent.Subscribe([&](std::string, sdk::AdInfo) { note("hidden"); });
  s.maxSdk->Interstitial().OnAdHiddenEvent.Subscribe([&](std::string u, sdk::AdInfo) { note("inter hidden " + u); });

  s.maxSdk->InitializeSdk();
  // Joining after a step makes its answers arrive before the next step starts, which fixes the
  // order of the events. It also lets the test read the containers at the end without the lock.
  s.maxSdk->JoinWorkers();
  s.maxSdk->LoadRewardedAd("r");
  s.maxSdk->JoinWorkers();
  EXPECT_TRUE(s.maxSdk->IsRewardedAdReady("r"));
  s.maxSdk->ShowRewardedAd("r", std::nullopt, std::nullopt);
  // Asked before the join, so readiness must have been cleared by the show call itself and not by
  // a later answer.
  EXPECT_FALSE(s.maxSdk->IsRewardedAdReady("r"));
  s.maxSdk->JoinWorkers();
  s.maxSdk->ShowInterstitial("i", std::nullopt, std::nullopt);
  s.maxSdk->JoinWorkers();
  // In the reward entry the first word is the prefix from the handler and the second is the label.
  // The revenue has six decimals because std::to_string prints a double that way.
  EXPECT_THAT(events, ::testing::ElementsAre("init", "loaded r", "displayed", "reward reward 1 0.010000", "hidden",
                                             "inter hidden i"));
  // The calling thread's id is missing from the set, so no noted handler ran inside the calls
  // above.
  EXPECT_FALSE(threads.contains(std::this_thread::get_id()));
}

TEST(SdkThreads, HandlerMayUnsubscribeItselfWhileRaised) {
  testsupport::Deadline deadline("SdkThreads.SelfUnsubscribe");
  sdk::Event<int> event;
  int calls = 0;
  int id = 0;
  // The id is captured by reference, since Subscribe returns it after the lambda has been made. A
  // copy would still be 0 when the handler runs.
  id = event.Subscribe([&](int) {
    ++calls;
    event.Unsubscribe(id);
  });
  // The join completes the first raise before the second begins, so the plain counter is never
  // touched by two threads at once. The second raise finds no handler and calls stays at 1.
  std::thread([&] { event.Raise(1); }).join();
  event.Raise(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(event.SubscriberCount(), 0u);
}

}  // namespace
