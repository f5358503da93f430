/*
 * Steps an engine by hand, frame by frame, and checks what runs when, what is logged and how
 * events treat their listeners. Probe components, phase hooks and listeners append strings to a
 * `Journal`, and each ordering test compares the whole journal, so a missing, extra or misplaced
 * entry fails. The frame tests drive everything through `FrameStepper`, whose step here lasts
 * 0.125 s; the log and event tests need no frame at all. `LogCapture` records messages from its
 * creation on, so its place in a test decides which ones are counted.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "support/AllocationCounter.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"

namespace {

using engine::EFramePhase;
using engine::GameObject;
using testsupport::FrameStepper;
using testsupport::LogCapture;
using ::testing::ElementsAre;

using Journal = std::vector<std::string>;

// Writes every phase it sees, and starts routines that note when their waits end.
class PhaseProbe : public engine::Behaviour {
  ENGINE_COMPONENT(PhaseProbe, engine::Behaviour)
  void Start() override {
    journal->push_back("Start");
    StartCoroutine(WaitOneFrame());
  }
  void FixedUpdate() override { journal->push_back("FixedUpdate"); }
  void Update() override {
    journal->push_back("Update");
    // The first `Update` falls in the warm-up frame and the second in the recorded one, so this
    // wait starts and ends inside the recorded frame.
    if (++updates == 2) StartCoroutine(WaitEndOfFrame());
  }
  void LateUpdate() override { journal->push_back("LateUpdate"); }
  void OnDestroy() override { journal->push_back("OnDestroy"); }

  engine::Routine WaitOneFrame() {
    // Started from `Start` in frame one, this resumes in frame two, after that frame's `Update`.
    co_await engine::NextFrame{};
    journal->push_back("routine:NextFrame");
  }
  engine::Routine WaitEndOfFrame() {
    co_await engine::WaitForEndOfFrame{};
    journal->push_back("routine:EndOfFrame");
  }

  // Callbacks use this without a null check. It must be set between `AddComponent` and the next
  // step, which works because `Start` waits for the frame.
  Journal* journal = nullptr;
  int updates = 0;
};

TEST(FrameOrder, OneFrameThroughEveryPhaseSlotAndWait) {
  Journal journal;  // outlives the engine, whose shutdown still reports
  FrameStepper stepper;
  // Equal to the length of one step, so the recorded frame holds exactly one `FixedUpdate` and one
  // `PhysicsStep`.
  engine::Time::SetFixedDeltaTime(0.125f);
  auto& eng = stepper.engine();
  // Listed out of frame order on purpose of the check: `Render` is registered first yet expected
  // twelfth, so the order comes from the phases and not from registration.
  const std::pair<EFramePhase, const char*> hooks[] = {
      {EFramePhase::Render, "Render"},       {EFramePhase::Input, "Input"},
      {EFramePhase::Network, "Network"},     {EFramePhase::PhysicsStep, "PhysicsStep"},
      {EFramePhase::Tweens, "Tweens"},       {EFramePhase::Animators, "Animators"},
      {EFramePhase::Timelines, "Timelines"}, {EFramePhase::NavigationCrowd, "NavigationCrowd"},
  };
  // `n` copies the pointer to the string literal, so a hook does not depend on `hooks`, which is
  // destroyed before `stepper`.
  for (auto& [phase, name] : hooks) eng.AddPhaseHook(phase, 0, name, [&journal, n = name] { journal.push_back(n); });
  eng.RegisterSceneBuilder("Next", [&journal](engine::Scene&) { journal.push_back("SceneBuilder"); });
  eng.sceneLoaded().AddListener([&journal](engine::Scene*, engine::LoadSceneMode) { journal.push_back("sceneLoaded"); });

  GameObject::Create("probe", engine::SceneManager::CreateScene("Persistent"))->AddComponent<PhaseProbe>()->journal =
      &journal;
  stepper.Step();  // Start; routine waits begin
  // Drops the warm-up frame, which is why the expected list has no "Start".
  journal.clear();

  auto* doomed = GameObject::Create("doomed")->AddComponent<PhaseProbe>();
  doomed->journal = &journal;
  // Disabled before its first frame, this probe adds no `Start` or update entries. It is the
  // source of the single "OnDestroy", as the other probe lives on past the comparison.
  doomed->SetEnabled(false);
  engine::Destroy(doomed->gameObject());
  // Both the destruction and the load are only requested here. They take effect at the end of the
  // next step, destruction first, then the scene builder, then `sceneLoaded`.
  engine::SceneManager::LoadScene("Next", engine::LoadSceneMode::Additive);
  stepper.Step();

  EXPECT_THAT(journal, ElementsAre("Input", "Network", "FixedUpdate", "PhysicsStep", "Update", "routine:NextFrame",
                                   "Tweens", "Animators", "Timelines", "NavigationCrowd", "LateUpdate", "Render",
                                   "routine:EndOfFrame", "OnDestroy", "SceneBuilder", "sceneLoaded"));
}

TEST(FrameOrder, HooksRunInOrderAndCanBeRemoved) {
  FrameStepper stepper;
  Journal journal;
  auto& eng = stepper.engine();
  // The number is the order within a phase: lower runs first, and equal numbers keep the order
  // they were added in. Frame one gives 10, 10b, 20; with the first 10 removed, frame two gives
  // 10b, 20.
  eng.AddPhaseHook(EFramePhase::Tweens, 20, "late", [&] { journal.push_back("20"); });
  const int id = eng.AddPhaseHook(EFramePhase::Tweens, 10, "early", [&] { journal.push_back("10"); });
  eng.AddPhaseHook(EFramePhase::Tweens, 10, "early2", [&] { journal.push_back("10b"); });
  stepper.Step();
  eng.RemovePhaseHook(id);
  stepper.Step();
  EXPECT_THAT(journal, ElementsAre("10", "10b", "20", "10b", "20"));
}

// Fails in `Start` and in every `Update`. The counter goes up before the throw, so it counts calls
// made, not calls completed.
class Thrower : public engine::Behaviour {
  ENGINE_COMPONENT(Thrower, engine::Behaviour)
  void Start() override { throw std::runtime_error("start failed"); }
  void Update() override {
    ++updates;
    throw std::runtime_error("update failed");
  }
  int updates = 0;
};

// Throws only after its wait, in the second frame, so the error is reported under the routine and
// not under `Start`.
class RoutineThrower : public engine::Behaviour {
  ENGINE_COMPONENT(RoutineThrower, engine::Behaviour)
  void Start() override { StartCoroutine(Fail()); }
  engine::Routine Fail() {
    co_await engine::NextFrame{};
    throw std::logic_error("routine failed");
  }
};

// The control: its count shows that failures on other objects do not cost it a frame.
class Steady : public engine::Behaviour {
  ENGINE_COMPONENT(Steady, engine::Behaviour)
  void Update() override { ++updates; }
  int updates = 0;
};

TEST(FrameOrder, ExceptionsBecomeOneEntryEachAndTheFrameGoesOn) {
  FrameStepper stepper;
  LogCapture log;
  auto* thrower = GameObject::Create("bad")->AddComponent<Thrower>();
  GameObject::Create("worse")->AddComponent<RoutineThrower>();
  auto* steady = GameObject::Create("good")->AddComponent<Steady>();
  int hookRuns = 0;
  stepper.engine().AddPhaseHook(EFramePhase::Render, 0, "flaky", [&] {
    ++hookRuns;
    throw std::runtime_error("hook failed");
  });

  stepper.StepFrames(2);
  EXPECT_EQ(thrower->updates, 2) << "a callback that throws counts as run, and runs again next frame";
  EXPECT_EQ(steady->updates, 2);
  EXPECT_EQ(hookRuns, 2);

  std::vector<std::pair<std::string, std::string>> seen;
  for (auto& e : log.Entries(engine::ELogLevel::Error)) {
    EXPECT_EQ(e.type, engine::ELogType::Exception);
    seen.emplace_back(e.text, e.context);
  }
  using P = std::pair<std::string, std::string>;
  // Entries come in the order they were logged. Frame one gives start, update and hook; frame two
  // gives update, routine and hook, since `Start` is not retried and the routine fails after
  // `Update` but before `Render`.
  EXPECT_THAT(seen, ElementsAre(P{"start failed", "Thrower.Start on \"bad\""},
                                P{"update failed", "Thrower.Update on \"bad\""},
                                P{"hook failed", "Hook.Render on \"flaky\""},
                                P{"update failed", "Thrower.Update on \"bad\""},
                                P{"routine failed", "RoutineThrower.Routine on \"worse\""},
                                P{"hook failed", "Hook.Render on \"flaky\""}));
}

// Four steps of 0.125 s make 0.5 s unscaled and, at half scale, 0.25 s. All these values are exact
// in binary, so plain equality is enough.
TEST(FrameOrder, TimeSums) {
  FrameStepper stepper;
  engine::Time::SetTimeScale(0.5f);
  stepper.StepFrames(4);
  EXPECT_EQ(engine::Time::frameCount(), 4);
  EXPECT_EQ(engine::Time::time(), 0.25);
  EXPECT_EQ(engine::Time::unscaledTime(), 0.5);
  EXPECT_EQ(engine::Time::realtimeSinceStartup(), 0.5);
  EXPECT_EQ(engine::Time::deltaTime(), 0.0625f);
  EXPECT_EQ(engine::Time::unscaledDeltaTime(), 0.125f);
  LogCapture log;
  // A negative scale is refused: the old 0.5 stays and one error is logged.
  engine::Time::SetTimeScale(-1);
  EXPECT_EQ(engine::Time::timeScale(), 0.5f);
  EXPECT_EQ(log.Entries(engine::ELogLevel::Error).size(), 1u);
}

TEST(Logs, SourcesSwitchAndThreadedEvent) {
  LogCapture log;
  // Atomic because the listener also runs on the worker thread started below.
  std::atomic<int> threaded{0};
  std::atomic<int> errorsSeen{0};
  const int id = engine::Application::logMessageReceivedThreaded().AddListener(
      [&](const std::string& text, const std::string&, engine::ELogType type) {
        // The prefix keeps unrelated engine messages out of the counts.
        if (text.starts_with("probe:")) {
          ++threaded;
          if (type == engine::ELogType::Error) ++errorsSeen;
        }
      });

  engine::Debug::Log("probe: engine");
  engine::Log::Write(engine::ELogSource::Framework, engine::ELogLevel::Warning, "probe: framework");
  // This switch silences `Debug` calls only; the `Framework` message written while it is off still
  // arrives.
  engine::Debug::SetLogEnabled(false);
  engine::Debug::LogError("probe: muted");
  engine::Log::Write(engine::ELogSource::Framework, engine::ELogLevel::Info, "probe: still here");
  engine::Debug::SetLogEnabled(true);
  // Joining at once means the worker's message has been delivered before anything is checked.
  std::thread([] { engine::Debug::LogError("probe: from a worker"); }).join();
  // The listener refers to locals of this test, so it has to go before they do.
  engine::Application::logMessageReceivedThreaded().RemoveListener(id);

  EXPECT_TRUE(log.Contains(engine::ELogLevel::Info, "probe: engine"));
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, "probe: framework"));
  EXPECT_FALSE(log.Contains(engine::ELogLevel::Error, "probe: muted"));
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Info, "probe: still here"));
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "probe: from a worker"));
  // Five messages are sent and one is muted, leaving four. Of the two errors, only the worker's
  // gets through.
  EXPECT_EQ(threaded.load(), 4);
  EXPECT_EQ(errorsSeen.load(), 1);
}

TEST(Events, AddOrderAndListenersAddedDuringInvokeWait) {
  engine::Event<int> ev;
  Journal journal;
  int second = 0;
  ev.AddListener([&](int v) {
    journal.push_back("a" + std::to_string(v));
    // `second` doubles as an "already added" flag, which relies on listener ids not being 0. The
    // new listener misses value 1 and first hears value 2.
    if (second == 0) second = ev.AddListener([&](int w) { journal.push_back("late" + std::to_string(w)); });
  });
  const int b = ev.AddListener([&](int v) { journal.push_back("b" + std::to_string(v)); });
  ev.Invoke(1);
  ev.RemoveListener(b);
  ev.Invoke(2);
  EXPECT_THAT(journal, ElementsAre("a1", "b1", "a2", "late2"));
}

TEST(Events, AThrowingListenerIsLoggedAndTheOthersStillRun) {
  testsupport::LogCapture log;
  engine::Event<> ev;
  Journal journal;
  ev.AddListener([&] { journal.push_back("first"); });
  ev.AddListener([] { throw std::runtime_error("listener failed"); });
  ev.AddListener([&] { journal.push_back("third"); });
  // The exception stops inside `Invoke`: the caller sees nothing, and the third listener still
  // gets its turn.
  EXPECT_NO_THROW(ev.Invoke());
  EXPECT_THAT(journal, ElementsAre("first", "third"));
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "listener failed"));
}

// Listeners run in place: a listener that removes itself and the next one, adds another and holds state in
// its capture still runs once, the removed one not at all, and a steady invoke allocates nothing.
TEST(Events, ListenersRunInPlaceWithoutAllocating) {
  engine::Event<int> ev;
  long sum = 0;
  // Captured by reference because the ids are known only once `AddListener` has returned.
  int self = 0;
  int next = 0;
  std::string capturedText = "kept in the capture, longer than any small-buffer";
  self = ev.AddListener([&, capturedText](int v) {
    sum += v;
    ev.RemoveListener(self);
    ev.RemoveListener(next);
    ev.AddListener([&](int w) { sum += 1000 * w; });
    EXPECT_FALSE(capturedText.empty());  // the capture is still alive while its entry is marked removed
  });
  next = ev.AddListener([&](int) { sum = -1; });
  ev.Invoke(1);
  // Had the removed `next` run, `sum` would be -1; had the added one run, 1001. The second invoke
  // reaches only the added listener: 1 + 1000 * 2 = 2001.
  EXPECT_EQ(sum, 1);
  ev.Invoke(2);
  EXPECT_EQ(sum, 2001);

  engine::Event<int> steady;
  for (int i = 0; i < 10; ++i) steady.AddListener([&sum](int v) { sum += v; });
  // Runs once before the counter exists, so that any one-time setup stays out of the measurement.
  steady.Invoke(0);
  testsupport::AllocationCounter counter;
  for (int i = 0; i < 100; ++i) steady.Invoke(i & 1);
  EXPECT_EQ(counter.Count(), 0);
}

// Many adds inside one listener would grow a flat list under the running one; its capture must stay usable,
// a nested invoke started after an add hears the new listener, and removal by callable reaches one not yet
// merged.
TEST(Events, AddsDuringAnInvokeLeaveTheRunningListenerInPlace) {
  engine::Event<int> ev;
  Journal journal;
  std::string capturedText = "kept in the capture, longer than any small-buffer";
  const auto late = [&journal](int w) { journal.push_back("late" + std::to_string(w)); };
  ev.AddListener([&, capturedText](int v) {
    // Stops the nested invokes, and the later `Invoke(4)`, from adding listeners again.
    if (v != 1) return;
    for (int i = 0; i < 40; ++i) ev.AddListener([](int) {});
    ev.AddListener(late);
    // This listener, 40 empty ones and `late` make 42, so additions count before the running
    // invoke ends.
    journal.push_back("nested count " + std::to_string(ev.ListenerCount()));
    ev.Invoke(2);
    // Every lambda has its own type, so matching on the type of `late` passes over the empty ones.
    // `Invoke(3)` then leaves no "late3", and the final count is 41.
    EXPECT_TRUE(ev.RemoveLatestListener([](const auto& fn) { return fn.template target<decltype(late)>() != nullptr; }));
    ev.Invoke(3);
    journal.push_back(capturedText.substr(0, 4));
  });
  ev.Invoke(1);
  ev.Invoke(4);
  EXPECT_THAT(journal, ElementsAre("nested count 42", "late2", "kept"));
  EXPECT_EQ(ev.ListenerCount(), 41u);
}

}  // namespace
