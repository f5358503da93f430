/*
 * Drives coroutines through a component and checks in which frame they resume, finish or stop.
 * Each test starts routines on the fixture's host, advances frames with the stepper, and compares
 * the notes the routines left behind. StartCoroutine runs a body at once up to its first wait and
 * stepping does the rest, so an assertion between two steps pins down when something happened.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "platform/engine/Engine.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"

namespace {

using engine::GameObject;
using testsupport::FrameStepper;
using ::testing::ElementsAre;

// A host for routines started by the tests; it records the clocks whenever a routine notes something.
class Host : public engine::Behaviour {
  ENGINE_COMPONENT(Host, engine::Behaviour)

  void Note(const std::string& what) {
    notes.push_back(what);
    noteTimes.push_back(engine::Time::time());
    noteUnscaled.push_back(engine::Time::unscaledTime());
  }

  // An index names the same Note call in all three vectors until one is cleared alone.
  // TimeScaleHalfAndZero clears only notes, so from then on notes[0] no longer pairs with
  // noteUnscaled[0].
  std::vector<std::string> notes;
  std::vector<double> noteTimes;
  std::vector<double> noteUnscaled;
};

engine::Routine WaitScaled(Host* h, double s) {
  co_await engine::WaitForSeconds{s};
  h->Note("scaled");
}

engine::Routine WaitReal(Host* h, double s) {
  co_await engine::WaitForSecondsRealtime{s};
  h->Note("real");
}

struct RoutineTest : ::testing::Test {
  // Declared before host so that it is constructed first and is in place when the game object is
  // created.
  FrameStepper stepper;
  Host* host = GameObject::Create("host")->AddComponent<Host>();
};

TEST_F(RoutineTest, SecondsWaitResumesAtTheFirstCheckPastItsTime) {
  host->StartCoroutine(WaitScaled(host, 0.25));
  stepper.StepFrames(3);
  ASSERT_THAT(host->notes, ElementsAre("scaled"));
  EXPECT_EQ(host->noteTimes[0], 0.25);
}

TEST_F(RoutineTest, TimeScaleHalfAndZero) {
  engine::Time::SetTimeScale(0.5f);
  host->StartCoroutine(WaitScaled(host, 0.25));
  stepper.StepFrames(4);
  ASSERT_THAT(host->notes, ElementsAre("scaled"));
  // At scale 0.5, a wait of 0.25 scaled seconds takes 0.25 / 0.5 = 0.5 unscaled seconds.
  EXPECT_EQ(host->noteUnscaled[0], 0.5);

  host->notes.clear();
  engine::Time::SetTimeScale(0);
  host->StartCoroutine(WaitScaled(host, 0.25));
  host->StartCoroutine(WaitReal(host, 0.25));
  stepper.StepFrames(20);
  EXPECT_THAT(host->notes, ElementsAre("real")) << "a scaled wait never ends at time scale 0";
}

TEST_F(RoutineTest, RunsSynchronouslyAndWaitUntilIsNotCheckedAtStart) {
  int checks = 0;
  bool flag = true;
  // State comes in as parameters because those are copied into the coroutine frame; captures would
  // stay in the closure object and dangle if it died before the routine ended.
  auto routine = [](Host* h, int* checks, bool* flag) -> engine::Routine {
    h->Note("begin");
    co_await engine::WaitUntil{[checks, flag] {
      ++*checks;
      return *flag;
    }};
    h->Note("after");
  };
  host->StartCoroutine(routine(host, &checks, &flag));
  EXPECT_THAT(host->notes, ElementsAre("begin"));
  // flag is already true, yet the predicate has not run: its first check belongs to the next step.
  EXPECT_EQ(checks, 0);
  stepper.Step();
  EXPECT_EQ(checks, 1);
  EXPECT_THAT(host->notes, ElementsAre("begin", "after"));
}

TEST_F(RoutineTest, NestedRoutinesAndAsyncOperations) {
  engine::AsyncOperation op;
  auto child = [](Host* h) -> engine::Routine {
    h->Note("child start");
    co_await engine::NextFrame{};
    h->Note("child end");
  };
  auto parent = [child](Host* h, engine::AsyncOperation* op) -> engine::Routine {
    co_await child(h);
    h->Note("parent after child");
    co_await *op;
    h->Note("parent after op");
  };
  engine::Coroutine c = host->StartCoroutine(parent(host, &op));
  EXPECT_TRUE(c.IsRunning());
  // One step resumes the child, ends it, and carries on in the parent as far as the wait on op.
  stepper.Step();
  EXPECT_THAT(host->notes, ElementsAre("child start", "child end", "parent after child"));
  // op is still incomplete here, so this step leaves the parent waiting.
  stepper.Step();
  op.Complete();
  stepper.Step();
  EXPECT_THAT(host->notes, ElementsAre("child start", "child end", "parent after child", "parent after op"));
  EXPECT_FALSE(c.IsRunning());
}

TEST_F(RoutineTest, StopsOnDeactivationAndDestroyButNotOnDisable) {
  auto ticker = [](Host* h) -> engine::Routine {
    for (;;) {
      co_await engine::NextFrame{};
      h->Note("tick");
    }
  };
  engine::Coroutine c = host->StartCoroutine(ticker(host));
  host->SetEnabled(false);
  stepper.Step();
  EXPECT_THAT(host->notes, ElementsAre("tick")) << "disabling the component does not stop it";

  host->gameObject()->SetActive(false);
  EXPECT_FALSE(c.IsRunning());
  // Reactivation does not revive the stopped routine: the step below adds no second tick.
  host->gameObject()->SetActive(true);
  stepper.Step();
  EXPECT_THAT(host->notes, ElementsAre("tick"));

  testsupport::LogCapture log;
  host->gameObject()->SetActive(false);
  EXPECT_FALSE(host->StartCoroutine(ticker(host)));
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error,
                           "Coroutine couldn't be started because the game object \"host\" is inactive"));

  host->gameObject()->SetActive(true);
  c = host->StartCoroutine(ticker(host));
  engine::DestroyImmediate(host->gameObject());
  EXPECT_FALSE(c.IsRunning());
  // Steps once more with a waiting routine's host gone; host must not be dereferenced from here
  // on.
  stepper.Step();
}

TEST_F(RoutineTest, StopCoroutineAndWaitWhile) {
  bool hold = true;
  auto waiter = [](Host* h, bool* hold) -> engine::Routine {
    co_await engine::WaitWhile{[hold] { return *hold; }};
    h->Note("released");
  };
  auto other = [](Host* h) -> engine::Routine {
    co_await engine::NextFrame{};
    h->Note("never");
  };
  host->StartCoroutine(waiter(host, &hold));
  engine::Coroutine stopped = host->StartCoroutine(other(host));
  host->StopCoroutine(stopped);
  // Had the second routine not been stopped, its NextFrame wait would have ended within these
  // steps and left "never".
  stepper.StepFrames(2);
  EXPECT_TRUE(host->notes.empty());
  hold = false;
  stepper.Step();
  EXPECT_THAT(host->notes, ElementsAre("released"));
}

}  // namespace
