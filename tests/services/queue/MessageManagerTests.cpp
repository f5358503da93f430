/*
 * Checks when, in which phase and how often actions posted to the message queues run, by stepping
 * the engine clock by hand. Most tests post closures through a manager component and compare a
 * shared string trace afterwards. Actions and probes append to that one trace with the frame
 * number, so the order of entries gives the order inside a frame. The singleton tests start
 * without a manager and look it up through its static accessor. The hook test sets a callback held
 * by the class, not by a component, and so has to clear it itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/Engine.h"
#include "services/queue/MessageManager.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"

namespace {

using engine::ELogLevel;
using engine::GameObject;
using HuntGame::MessageManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string Frame() { return std::to_string(engine::Time::frameCount()); }

// Writes "U<frame>" and "L<frame>" into the shared trace, so actions can be placed within a frame.
class PhaseProbe : public engine::Behaviour {
  ENGINE_COMPONENT(PhaseProbe, engine::Behaviour)
 public:
  void Update() override {
    trace->push_back("U" + Frame());
    // Emptying the member before the call makes the callback run once, and lets it install a new
    // callback from inside without losing it.
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
  void LateUpdate() override {
    trace->push_back("L" + Frame());
    if (onLateUpdate) std::exchange(onLateUpdate, nullptr)();
  }
  // Update and LateUpdate dereference this unchecked, so it must be set before the first frame is
  // stepped; AddProbe does that.
  std::vector<std::string>* trace = nullptr;
  std::function<void()> onUpdate;
  std::function<void()> onLateUpdate;
};

struct MessageManagerFrames : ::testing::Test {
  MessageManagerFrames() {
    // 0.125 is exact in binary, so frame lengths such as 0.25 divide into whole physics steps with
    // no rounding.
    engine::Time::SetFixedDeltaTime(0.125f);
    manager = GameObject::Create("MessageManager")->AddComponent<MessageManager>();
  }
  PhaseProbe* AddProbe() {
    auto* probe = GameObject::Create("probe")->AddComponent<PhaseProbe>();
    probe->trace = &trace;
    return probe;
  }
  // An action that notes its name and the frame it ran in.
  std::function<void()> Note(std::string name) {
    // The frame is read when the action runs, not when it is posted. The closure holds the
    // fixture's pointer and must not run after the fixture is gone.
    return [this, name] { trace.push_back(name + "@" + Frame()); };
  }

  // Members are built in this order before the constructor body runs, so the stepper and the log
  // capture already exist when the manager is created.
  testsupport::FrameStepper stepper;
  testsupport::LogCapture log;
  MessageManager* manager = nullptr;
  std::vector<std::string> trace;
};

TEST_F(MessageManagerFrames, UpdateQueueRunsOneActionPerFrameInPostingOrder) {
  for (const char* name : {"a", "b", "c"}) manager->AddActionToQueue(Note(name), MessageManager::updateQueue);
  // The fourth frame finds the queue empty and must add nothing to the trace.
  stepper.StepFrames(4);
  EXPECT_THAT(trace, ElementsAre("a@1", "b@2", "c@3"));
}

TEST_F(MessageManagerFrames, FixedUpdateQueueRunsOnePerPhysicsStep) {
  stepper.Step();  // physics steps start with the frame after Start
  for (const char* name : {"a", "b", "c", "d"}) manager->AddActionToQueue(Note(name), MessageManager::fixedUpdateQueue);
  // A frame of 0.25 s holds 0.25 / 0.125 = 2 physics steps, so a and b both run in frame 2. The
  // next frame has one step and takes c, which leaves d queued.
  stepper.Step(0.25);  // two physics steps
  stepper.Step(0.125);
  EXPECT_THAT(trace, ElementsAre("a@2", "b@2", "c@3"));
}

TEST_F(MessageManagerFrames, LateQueueRunsInTheSameFrameAndUpdateQueueInTheNext) {
  PhaseProbe* probe = AddProbe();
  stepper.Step();
  // Both callbacks are set after frame 1, so that frame leaves only U1 and L1. In frame 2 the late
  // post is picked up in the same frame, while the post made during LateUpdate has missed that
  // frame's update and waits for frame 3.
  probe->onUpdate = [&] { manager->AddActionToQueue(Note("late"), MessageManager::lateUpdateQueue); };
  probe->onLateUpdate = [&] { manager->AddActionToQueue(Note("update"), MessageManager::updateQueue); };
  stepper.StepFrames(2);
  // The manager's turn comes before the probe's in both phases: late@2 stands ahead of L2, and
  // update@3 ahead of U3.
  EXPECT_THAT(trace, ElementsAre("U1", "L1", "U2", "late@2", "L2", "update@3", "U3", "L3"));
}

TEST_F(MessageManagerFrames, DelayCycleRunsAtTheCycleAfterNextRun) {
  struct Case {
    // The action runs max(delayCycle, 0) + 1 frames after the post: 2 gives 3, 1 gives 2, and -5
    // counts as 0 and gives 1.
    int delayCycle;
    std::string expected;
  } cases[] = {{2, "x@3"}, {1, "x@2"}, {0, "x@1"}, {-5, "x@1"}};
  for (const Case& c : cases) {
    trace.clear();
    // Each row starts with empty queues. The frame counter is not reset between rows, so the trace
    // holds the distance from start instead of the absolute frame.
    manager->Initialize();
    const std::string start = Frame();
    manager->AddActionToQueueWithDelayCycle([this, start] {
      trace.push_back("x@" + std::to_string(engine::Time::frameCount() - std::stoll(start)));
    }, MessageManager::updateQueue, c.delayCycle);
    // Five frames outlast the longest wait of three, so the single expected entry also shows that
    // the action does not repeat.
    stepper.StepFrames(5);
    EXPECT_THAT(trace, ElementsAre(c.expected)) << "delayCycle " << c.delayCycle;
  }
}

TEST_F(MessageManagerFrames, DelayWaitsUnscaledTimeFromTheWrapperAndRunsInTheRoutinePhase) {
  AddProbe();
  // With a scale of zero, scaled time stands still, and a wait measured in it would never end.
  engine::Time::SetTimeScale(0);
  manager->AddActionToQueueWithDelay(Note("late"), MessageManager::updateQueue, 1.5f);
  stepper.StepFrames(14);
  // The wrapper ran in frame 1's update; 1.5 s of 0.125 s frames later is frame 13, after its updates.
  const auto at = std::find(trace.begin(), trace.end(), "late@13");
  ASSERT_NE(at, trace.end()) << ::testing::PrintToString(trace);
  // The neighbours place the action between the update and the late update of frame 13.
  EXPECT_EQ(*(at - 1), "U13");
  EXPECT_EQ(*(at + 1), "L13");
  // Probe entries begin with a capital U or L, so a lower-case l counts only the delayed action,
  // which must have run once.
  EXPECT_EQ(std::count_if(trace.begin(), trace.end(), [](const std::string& s) { return s[0] == 'l'; }), 1);
}

TEST_F(MessageManagerFrames, DestroyedComponentDropsDelaysAndLaterPostsGoNowhere) {
  manager->AddActionToQueueWithDelay(Note("delayed"), MessageManager::updateQueue, 0.25f);
  // This shared pointer keeps the queues alive after the component that drained them is destroyed.
  std::shared_ptr<HuntGame::ActionQueues> queues = manager->Queues();
  stepper.Step();  // the wrapper has started its wait
  engine::Destroy(manager->gameObject());
  // Five frames of 0.125 s make 0.625 s, well past the 0.25 s delay, so a surviving wait would
  // have shown itself.
  stepper.StepFrames(5);
  queues->Post(Note("orphan"), MessageManager::updateQueue);
  stepper.StepFrames(3);
  EXPECT_THAT(trace, IsEmpty());
  // The one entry is the orphan: it is accepted but nothing drains it. The delayed action is not
  // counted, so its wait ended without a post.
  EXPECT_EQ(queues->Count(MessageManager::updateQueue), 1u);
  log.ExpectNoErrors();
}

TEST_F(MessageManagerFrames, RefusedPostsLogAndQueueNothing) {
  // The row with a null action and queue 7 is wrong in both ways and expects the null warning, so
  // the null check has to come before the range check.
  struct Case {
    bool nullAction;
    int queueId;
    ELogLevel level;
    std::string text;
  } cases[] = {
      {false, 3, ELogLevel::Error, "[MessageManager] Action Will Added To Unknow QueueId: 3"},
      {false, -1, ELogLevel::Error, "[MessageManager] Action Will Added To Unknow QueueId: -1"},
      {true, 7, ELogLevel::Warning, "[MessageManager] The Action Is Null, Which Will Be Added To Queue7"},
      {true, 0, ELogLevel::Warning, "[MessageManager] The Action Is Null, Which Will Be Added To Queue0"},
  };
  for (const Case& c : cases) {
    const std::function<void()> action = c.nullAction ? std::function<void()>() : Note("x");
    // The three forms are the plain post, the timed delay and the cycle delay. No frame is stepped
    // before the log is read, so a delayed form must refuse at the call and not when its wait
    // ends.
    for (int form = 0; form < 3; ++form) {
      log.Clear();
      if (form == 0) manager->AddActionToQueue(action, c.queueId);
      if (form == 1) manager->AddActionToQueueWithDelay(action, c.queueId, 1);
      if (form == 2) manager->AddActionToQueueWithDelayCycle(action, c.queueId, 2);
      const auto entries = log.Entries();
      ASSERT_EQ(entries.size(), 1u) << c.text << " form " << form;
      EXPECT_EQ(entries[0].level, c.level);
      EXPECT_EQ(entries[0].text, c.text);
    }
  }
  for (int q = 0; q < MessageManager::totalQueueCount; ++q) EXPECT_EQ(manager->Queues()->Count(q), 0u);
}

TEST_F(MessageManagerFrames, ActionPostingIntoItsOwnQueueRunsNextFrame) {
  manager->AddActionToQueue([&] {
    trace.push_back("outer@" + Frame());
    manager->AddActionToQueue(Note("inner"), MessageManager::updateQueue);
  }, MessageManager::updateQueue);
  // The inner post arrives while the outer action is still running. It must neither block nor run
  // in the same turn, so it lands in frame 2.
  stepper.StepFrames(3);
  EXPECT_THAT(trace, ElementsAre("outer@1", "inner@2"));
}

TEST_F(MessageManagerFrames, ThrowingActionIsLoggedOnceAndTheRestGoOn) {
  manager->AddActionToQueue([] { throw std::runtime_error("bad action"); }, MessageManager::updateQueue);
  manager->AddActionToQueue(Note("next"), MessageManager::updateQueue);
  // The throwing action uses up frame 1's single turn, which is why next runs in frame 2 and not
  // in frame 1.
  stepper.Step();
  const auto errors = log.Entries(ELogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].type, engine::ELogType::Exception);
  EXPECT_EQ(errors[0].text, "bad action");
  EXPECT_EQ(errors[0].context, "MessageManager.Update");
  stepper.Step();
  manager->AddActionToQueue(Note("after"), MessageManager::updateQueue);
  // A post made after the failure still runs, so the exception has not stopped the queue.
  stepper.Step();
  EXPECT_THAT(trace, ElementsAre("next@2", "after@3"));
}

TEST_F(MessageManagerFrames, ThrowingActionOnTheLateQueueNamesItsPhase) {
  manager->AddActionToQueue([] { throw std::logic_error("late failure"); }, MessageManager::lateUpdateQueue);
  stepper.Step();
  const auto errors = log.Entries(ELogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].context, "MessageManager.LateUpdate");
}

TEST_F(MessageManagerFrames, InitializeEmptiesEveryQueue) {
  // One action goes into each queue, so a queue that Initialize missed would leave an x in the
  // trace within the two frames.
  for (int q = 0; q < MessageManager::totalQueueCount; ++q) manager->AddActionToQueue(Note("x"), q);
  manager->Initialize();
  stepper.StepFrames(2);
  EXPECT_THAT(trace, IsEmpty());
}

// Only the main thread nests the two locks here, so this cannot deadlock; a lock-order checker still
// reports the inversion, which is why it stays out of the threaded suites.
TEST_F(MessageManagerFrames, QueuesPostingIntoEachOther) {
  int bounces = 0;
  std::function<void()> toFixed;
  // The two closures refer to each other by reference. toFixed is still empty here and must be
  // assigned before the first step runs toUpdate.
  std::function<void()> toUpdate = [&] {
    if (++bounces < 6) manager->AddActionToQueue(toFixed, MessageManager::fixedUpdateQueue);
  };
  toFixed = [&] {
    if (++bounces < 6) manager->AddActionToQueue(toUpdate, MessageManager::updateQueue);
  };
  manager->AddActionToQueue(toUpdate, MessageManager::updateQueue);
  // Bounces 1, 3 and 5 run on the update queue, 2, 4 and 6 on the fixed one. The sixth posts
  // nothing, so the chain ends by itself.
  stepper.StepFrames(8);
  EXPECT_EQ(bounces, 6);
}

struct SingletonTest : ::testing::Test {
  testsupport::FrameStepper stepper;
  testsupport::LogCapture log;
  const std::string missing = "Cannot find singleton instance of MessageManager in scene or resources";
};

TEST_F(SingletonTest, MissingFoundAndDestroyed) {
  EXPECT_EQ(MessageManager::instance(), nullptr);
  EXPECT_EQ(MessageManager::instance(), nullptr);
  EXPECT_EQ(log.Count(ELogLevel::Error, missing), 2u) << "a missing instance is searched for on every call";

  log.Clear();
  auto* first = GameObject::Create("mm")->AddComponent<MessageManager>();
  EXPECT_EQ(MessageManager::instance(), first);
  EXPECT_EQ(MessageManager::instance(), first);
  EXPECT_THAT(log.Entries(), IsEmpty());

  engine::Destroy(first->gameObject());
  stepper.Step();
  // The instance found earlier must not be handed out once its object is destroyed; the lookup
  // starts again and logs its error again.
  EXPECT_EQ(MessageManager::instance(), nullptr);
  EXPECT_EQ(log.Count(ELogLevel::Error, missing), 1u);

  auto* second = GameObject::Create("mm2")->AddComponent<MessageManager>();
  EXPECT_EQ(MessageManager::instance(), second);
}

TEST_F(SingletonTest, FirstOfTheLoadedScenesIsKept) {
  auto* first = GameObject::Create("a")->AddComponent<MessageManager>();
  GameObject::Create("b")->AddComponent<MessageManager>();
  EXPECT_EQ(MessageManager::instance(), first);
  engine::DestroyImmediate(first->gameObject());
  // With the first one gone at once, the lookup has to move on to the remaining component.
  EXPECT_NE(MessageManager::instance(), nullptr);
}

// The hook runs once per created component, after its queues are made, and can reach it as the instance.
TEST(MessageManagerHook, RunsAtTheEndOfAwake) {
  testsupport::FrameStepper stepper;
  std::vector<std::size_t> seen;
  // The hook must be set before the component is added, because it fires inside AddComponent.
  MessageManager::SetCreationHook([&] {
    MessageManager* m = MessageManager::instance();
    m->AddActionToQueue([] {}, MessageManager::updateQueue);
    seen.push_back(m->Queues()->Count(MessageManager::updateQueue));
  });
  auto* manager = GameObject::Create("MessageManager")->AddComponent<MessageManager>();
  // The hook refers to local variables and would outlive them. Clearing it also lets the last
  // check show that a further component calls nothing.
  MessageManager::SetCreationHook({});
  EXPECT_THAT(seen, ElementsAre(1u));
  EXPECT_EQ(manager->Queues()->Count(MessageManager::updateQueue), 1u);
  GameObject::Create("other")->AddComponent<MessageManager>();
  EXPECT_EQ(seen.size(), 1u);
}

}  // namespace
