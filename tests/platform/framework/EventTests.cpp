/*
 * Checks how the event component queues, dispatches and recycles events. Each test subscribes
 * handlers under one event id, sends pooled arguments with Fire or FireNow, and compares the lines
 * the handlers left in the fixture's journal. Fire needs a Step before handlers run, while FireNow
 * calls them before it returns. Arguments come from ReferencePool and go back to it after
 * dispatch, so their state is reset and the same object can turn up again.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "FrameworkFixture.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/EventIds.h"
#include "support/LogCapture.h"

namespace {

using framework::EventComponent;
using framework::EventHandler;
using framework::GameEventArgs;
using framework::ReferencePool;
using fwtest::Journal;
using ::testing::ElementsAre;

class ShotEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = framework::EventIds::FromName("ShotEventArgs");
  int Id() const override { return EventId; }
  void Clear() override {
    groundId = -1;
    // Clear leaves this counter out of its reset, so it keeps growing across reuses and shows how
    // often the pool cleared the object.
    ++clears;
  }
  static ShotEventArgs* Create(int ground) {
    auto* e = ReferencePool::Acquire<ShotEventArgs>();
    e->groundId = ground;
    return e;
  }
  int groundId = -1;
  int clears = 0;
};

class Listener {
 public:
  explicit Listener(Journal& j) : journal(j) {}
  void OnShot(const void*, GameEventArgs& e) {
    // The cast is unchecked; it holds because the handler is subscribed under
    // ShotEventArgs::EventId alone.
    journal.push_back("member " + std::to_string(static_cast<ShotEventArgs&>(e).groundId));
  }
  Journal& journal;
};

class EventTest : public fwtest::FrameworkTest {
 protected:
  Journal journal;
  EventComponent* events = nullptr;
  void SetUp() override {
    FrameworkTest::SetUp();
    Base();
    events = Add<EventComponent>();
  }
  // Captures the name by value because the handler outlives the call. Each call yields a handler
  // with a new identity, so a test that wants to unsubscribe or check one must keep the returned
  // object.
  EventHandler Recorder(const std::string& name) {
    return EventHandler([this, name](const void*, GameEventArgs& e) {
      journal.push_back(name + " " + std::to_string(static_cast<ShotEventArgs&>(e).groundId));
    });
  }
};

TEST_F(EventTest, FireQueuesForTheNextUpdateAndEventsFiredDuringADispatchWaitAFrame) {
  const int id = ShotEventArgs::EventId;
  events->Subscribe(id, Recorder("a"));
  events->Subscribe(id, EventHandler([&](const void* sender, GameEventArgs& e) {
                      const int ground = static_cast<ShotEventArgs&>(e).groundId;
                      journal.push_back("b " + std::to_string(ground));
                      // Only ground 1 fires again, which ends the chain after one more frame. The
                      // first Step records a 1 and b 1 and queues 2, and the second records a 2
                      // and b 2 and leaves the queue empty.
                      if (ground == 1) events->Fire(sender, ShotEventArgs::Create(2));
                    }));
  events->Fire(this, ShotEventArgs::Create(1));
  EXPECT_TRUE(journal.empty()) << "nothing runs inside Fire";
  Step();
  EXPECT_THAT(journal, ElementsAre("a 1", "b 1"));
  Step();
  EXPECT_THAT(journal, ElementsAre("a 1", "b 1", "a 2", "b 2"));
  EXPECT_EQ(events->EventCount(), 0u);
}

TEST_F(EventTest, AnUnsubscribeDuringADispatchHoldsAtOnce) {
  const int id = ShotEventArgs::EventId;
  EventHandler second = Recorder("second");
  events->Subscribe(id, EventHandler([&](const void*, GameEventArgs&) {
                      journal.push_back("first");
                      // This handler was subscribed first and so runs first; it removes one that
                      // was already in the list when the dispatch began.
                      events->Unsubscribe(id, second);
                    }));
  events->Subscribe(id, second);
  events->FireNow(nullptr, ShotEventArgs::Create(5));
  EXPECT_THAT(journal, ElementsAre("first"));
  EXPECT_FALSE(events->Check(id, second));
}

TEST_F(EventTest, HandlersHaveIdentityAndADuplicateIsLoggedAndIgnored) {
  testsupport::LogCapture log;
  const int id = ShotEventArgs::EventId;
  Listener listener(journal);
  events->Subscribe(id, EventHandler::Of(&listener, &Listener::OnShot));
  // Two handlers built from the same object and method compare equal, so this counts as a
  // duplicate, as does the copy of fn below. Four subscriptions thus leave two handlers and two
  // errors.
  events->Subscribe(id, EventHandler::Of(&listener, &Listener::OnShot));
  EventHandler fn = Recorder("fn");
  EventHandler copy = fn;
  events->Subscribe(id, fn);
  events->Subscribe(id, copy);
  EXPECT_EQ(events->Count(id), 2u);
  EXPECT_EQ(log.Count(engine::ELogLevel::Error, "Event '" + std::to_string(id) + "' not allow duplicate handler."), 2u);
  EXPECT_FALSE(events->Check(id, Recorder("fn"))) << "a new handler of the same code is another handler";

  events->FireNow(nullptr, ShotEventArgs::Create(3));
  EXPECT_THAT(journal, ElementsAre("member 3", "fn 3"));
  events->Unsubscribe(id, EventHandler::Of(&listener, &Listener::OnShot));
  EXPECT_EQ(events->Count(id), 1u);
}

TEST_F(EventTest, ArgumentsGoBackToThePoolClearedAndAreReused) {
  testsupport::LogCapture log;
  events->Subscribe(ShotEventArgs::EventId, Recorder("h"));
  ShotEventArgs* first = ShotEventArgs::Create(7);
  // Taken as a baseline because a pooled object may carry clears from earlier use.
  const int clearsBefore = first->clears;
  events->Fire(nullptr, first);
  Step();
  EXPECT_EQ(first->clears, clearsBefore + 1);
  EXPECT_EQ(first->groundId, -1);
  ShotEventArgs* again = ShotEventArgs::Create(8);
  EXPECT_EQ(again, first);
  ReferencePool::Release(again);
  ReferencePool::Release(again);
  // One clear came from the dispatch and one from the first Release, hence plus 2; the second
  // Release adds only the log entry.
  EXPECT_EQ(again->clears, clearsBefore + 2) << "a double release neither clears nor pools it twice";
  EXPECT_EQ(log.Entries(engine::ELogLevel::Error).size(), 1u);
  EXPECT_EQ(ShotEventArgs::Create(1), first);
  // Had the object been pooled twice, this acquire would return the same pointer as the one above.
  EXPECT_NE(ShotEventArgs::Create(1), first);
}

TEST_F(EventTest, AThrowingHandlerIsLoggedAndTheOthersStillHear) {
  testsupport::LogCapture log;
  const int id = ShotEventArgs::EventId;
  // Subscribed ahead of the recorder, so "after 4" can appear only if the dispatch goes on past
  // the exception.
  events->Subscribe(id, EventHandler([](const void*, GameEventArgs&) { throw std::runtime_error("handler broke"); }));
  events->Subscribe(id, Recorder("after"));
  events->Fire(nullptr, ShotEventArgs::Create(4));
  Step();
  EXPECT_THAT(journal, ElementsAre("after 4"));
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "handler broke"));
}

}  // namespace
