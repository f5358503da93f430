/*
 * Tests the action queues with real threads posting while the main thread runs the actions. Two
 * tests go through a MessageManager and stepped frames; the other two call ActionQueues directly
 * to pin down its locking. Together they check that actions run on the main thread, at most once
 * and in each producer's order, that a post waits for the running action of its own queue but not
 * of another, and that emptying the queues during posting leaves them usable.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include "platform/engine/Engine.h"
#include "services/queue/MessageManager.h"
#include "support/Deadline.h"
#include "support/FrameStepper.h"

namespace {

using engine::GameObject;
using HuntGame::ActionQueues;
using HuntGame::MessageManager;
using namespace std::chrono_literals;

// Records who posted an action and its place in that producer's sequence for one queue.
struct Ran {
  int producer;
  int seq;
};

TEST(ActionQueueThreads, ProducersIntoAllQueuesRunOnceOnTheMainThreadInOrder) {
  testsupport::Deadline deadline("ActionQueueThreads.Producers", 60s);
  constexpr int kProducers = 6;
  constexpr int kPerQueue = 150;
  testsupport::FrameStepper stepper;
  engine::Time::SetFixedDeltaTime(0.125f);
  auto* manager = GameObject::Create("MessageManager")->AddComponent<MessageManager>();
  // Producers post through this shared pointer and never touch the component, which belongs to the
  // main thread.
  std::shared_ptr<ActionQueues> queues = manager->Queues();
  const auto mainThread = std::this_thread::get_id();

  // Written only by the actions, which must all run on the main thread.
  std::array<std::vector<Ran>, MessageManager::totalQueueCount> ran;
  // Atomic because it would be raised from the wrong thread in exactly the case it counts.
  std::atomic<int> offThread{0};
  std::atomic<int> producersDone{0};

  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p)
    producers.emplace_back([&, p] {
      // Each producer posts number i to all queues before it moves on to i + 1, so its numbers
      // rise by one within each queue.
      for (int i = 0; i < kPerQueue; ++i)
        for (int q = 0; q < MessageManager::totalQueueCount; ++q)
          queues->Post([&, p, i, q] {
            if (std::this_thread::get_id() != mainThread) ++offThread;
            ran[static_cast<std::size_t>(q)].push_back({p, i});
          }, q);
      ++producersDone;
    });

  // 6 producers times 150 posts give 900 actions per queue.
  const auto total = static_cast<std::size_t>(kProducers * kPerQueue);
  // Frames may outpace the producers; the deadline ends a run that never drains.
  while (producersDone.load() < kProducers || ran[0].size() < total || ran[1].size() < total ||
         ran[2].size() < total)
    stepper.Step();
  for (auto& t : producers) t.join();
  // The queues should be empty by now; the extra frames would bring out an action that runs a
  // second time.
  stepper.StepFrames(3);

  EXPECT_EQ(offThread.load(), 0);
  for (int q = 0; q < MessageManager::totalQueueCount; ++q) {
    const auto& list = ran[static_cast<std::size_t>(q)];
    ASSERT_EQ(list.size(), total) << "each action runs exactly once, queue " << q;
    // Producers may interleave freely, so one counter is kept per producer. The sequence A0 B0 A1
    // passes, A1 before A0 does not.
    std::array<int, kProducers> next{};
    for (const Ran& r : list) {
      ASSERT_EQ(r.seq, next[static_cast<std::size_t>(r.producer)]) << "producer " << r.producer << " queue " << q;
      ++next[static_cast<std::size_t>(r.producer)];
    }
  }
}

TEST(ActionQueueThreads, PostWaitsForTheRunningActionOfItsQueue) {
  // A locking mistake here would hang rather than fail, and the deadline ends such a run.
  testsupport::Deadline deadline("ActionQueueThreads.PostWaits");
  ActionQueues queues;
  std::atomic<bool> actionStarted{false};
  std::atomic<bool> posterReady{false};
  std::atomic<bool> actionFinished{false};
  std::atomic<bool> finishedBeforePostReturned{false};

  // The two flags make sure the action is already running when the poster is about to post. The
  // action then ends only after the pause, so a post that did not wait would read actionFinished
  // as false.
  queues.Post([&] {
    actionStarted = true;
    while (!posterReady.load()) std::this_thread::yield();
    // Give the poster time to reach the lock; a post that did not wait returns meanwhile.
    std::this_thread::sleep_for(50ms);
    actionFinished = true;
  }, 0);

  std::thread poster([&] {
    while (!actionStarted.load()) std::this_thread::yield();
    posterReady = true;
    queues.Post([] {}, 0);
    finishedBeforePostReturned = actionFinished.load();
  });
  EXPECT_TRUE(queues.RunOne(0));
  poster.join();
  EXPECT_TRUE(finishedBeforePostReturned.load());
  // The posted action is queued but not run, because RunOne takes a single action.
  EXPECT_EQ(queues.Count(0), 1u);
}

TEST(ActionQueueThreads, PostToAnotherQueueDoesNotWait) {
  testsupport::Deadline deadline("ActionQueueThreads.OtherQueue");
  ActionQueues queues;
  std::atomic<bool> posted{false};
  queues.Post([&] {
    std::thread poster([&] {
      queues.Post([] {}, 2);
      posted = true;
    });
    poster.join();  // would hang if queue 2 shared queue 0's lock
  }, 0);
  // The action runs on this thread with queue 0 in use, and it returns only after the poster's
  // post to queue 2 has gone through.
  EXPECT_TRUE(queues.RunOne(0));
  EXPECT_TRUE(posted.load());
  EXPECT_EQ(queues.Count(2), 1u);
}

TEST(ActionQueueThreads, InitializeWhilePosting) {
  testsupport::Deadline deadline("ActionQueueThreads.Initialize", 60s);
  constexpr int kProducers = 4;
  constexpr int kPosts = 2000;
  testsupport::FrameStepper stepper;
  auto* manager = GameObject::Create("MessageManager")->AddComponent<MessageManager>();
  std::shared_ptr<ActionQueues> queues = manager->Queues();

  std::set<int> ranIds;  // main thread only
  int duplicates = 0;
  std::atomic<int> producersDone{0};
  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p)
    producers.emplace_back([&, p] {
      for (int i = 0; i < kPosts; ++i) {
        // Ids never overlap: producer 0 uses 0 to 1999, producer 1 starts at 2000, and the last id
        // is 7999.
        const int id = p * kPosts + i;
        queues->Post([&, id] {
          if (!ranIds.insert(id).second) ++duplicates;
        }, i % MessageManager::totalQueueCount);
      }
      ++producersDone;
    });
  int frames = 0;
  while (producersDone.load() < kProducers) {
    stepper.Step();
    // Initialize empties the queues while producers are still posting. Which actions get dropped
    // depends on timing, so the test checks only for duplicates, not for a total.
    if (++frames % 3 == 0) manager->Initialize();
  }
  for (auto& t : producers) t.join();
  // With the producers joined, this drops what is left, so the action posted next is the only one
  // waiting.
  manager->Initialize();
  // -1 lies outside the producers' ids, so finding it proves that this very action ran.
  queues->Post([&] { ranIds.insert(-1); }, MessageManager::updateQueue);
  stepper.StepFrames(2);

  EXPECT_EQ(duplicates, 0);
  EXPECT_TRUE(ranIds.contains(-1)) << "the queues keep working after being emptied";
  for (int q = 0; q < MessageManager::totalQueueCount; ++q) EXPECT_EQ(queues->Count(q), 0u);
}

}  // namespace
