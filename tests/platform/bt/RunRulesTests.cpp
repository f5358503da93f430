/*
 * Pins down when a run of a tree starts, ticks, ends and restarts, and which hooks the tasks get
 * at each point. Probe leaves write "Name.Hook" entries to a journal and answer from a scripted
 * list of results, while the stepper advances frames; a test drives the tree, empties the journal
 * with Take and compares the order. The ways to end a run share one parameterised test, so that
 * they all have to produce the same trace. The last test covers exceptions thrown from hooks and
 * the text logged for them.
 */
#include "BtFixture.h"

#include "platform/engine/Engine.h"

namespace bttest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Starts a run of its tree from its own Update, which runs before the tree's Update in the same frame.
class Starter : public engine::Behaviour {
  ENGINE_COMPONENT(Starter, engine::Behaviour)
  bt::TreeComponent* tree = nullptr;
  bool armed = false;
  void Update() override {
    if (armed && tree != nullptr) {
      // Cleared before the call, so one arming gives one start and the following frames show the
      // tree ticking by itself.
      armed = false;
      tree->StartRun();
    }
  }
};

// Drops the entries that end in the suffix and keeps the others in order: "OnUpdate" removes
// "A.OnUpdate" but leaves "A.OnEnd".
std::vector<std::string> Without(const std::vector<std::string>& trace, const std::string& suffix) {
  std::vector<std::string> out;
  for (const auto& e : trace)
    if (!e.ends_with(suffix)) out.push_back(e);
  return out;
}

TEST_F(BtTest, StartRunTicksBeforeReturningAndThatIsTheFramesOnlyTick) {
  auto asset = Asset(Tree(Node("JSequence", "S", {Leaf("A", {"Running"}), Leaf("B")})));
  auto* go = engine::GameObject::Create("actor");
  // The starter is added before the tree, so that its Update comes first in the frame; in the
  // other order the test could not show that the tree's own Update skips a second tick.
  auto* starter = go->AddComponent<Starter>();
  auto* tree = go->AddComponent<bt::TreeComponent>();
  tree->StartOnEnable = false;
  tree->SetAsset(asset);
  starter->tree = tree;
  stepper.Step();
  EXPECT_THAT(Take(), IsEmpty()) << "nothing runs before a start";

  starter->armed = true;
  stepper.Step();
  EXPECT_THAT(Take(), ElementsAre("S.OnAwake", "A.OnAwake", "B.OnAwake", "S.OnStart", "A.OnStart", "A.OnUpdate"))
      << "awake once at the first start; OnStart and the first OnUpdate in the same tick; no second tick";
  EXPECT_TRUE(tree->IsRunning());

  stepper.Step();
  EXPECT_THAT(Take(), ElementsAre("A.OnUpdate"));

  // Called between frames on a running tree: the end of the old run, the new start and its first
  // tick all happen before this returns.
  tree->StartRun();
  EXPECT_THAT(Take(), ElementsAre("A.OnEnd", "S.OnEnd", "S.OnRunComplete", "A.OnRunComplete", "B.OnRunComplete",
                                  "S.OnStart", "A.OnStart", "A.OnUpdate"))
      << "starting a running tree ends its run first; tasks are reused, not awoken again";
  log.ExpectNoErrors();
}

TEST_F(BtTest, StartOnEnableStartsARunWhenTheEngineEnablesTheComponent) {
  auto asset = Asset(Tree(Leaf("A", {"Running"})));
  auto* tree = Spawn(asset, false);
  // Disabled while StartOnEnable is still false, so the only start in this test comes from the
  // SetEnabled(true) below.
  tree->SetEnabled(false);
  tree->StartOnEnable = true;
  Take();
  tree->SetEnabled(true);
  EXPECT_THAT(Take(), ElementsAre("A.OnAwake", "A.OnStart", "A.OnUpdate"));
  stepper.Step();
  EXPECT_THAT(Take(), ElementsAre("A.OnUpdate")) << "the enable tick was in the previous frame";
}

// One way to end a run. The stepper is passed along for the case whose end needs a frame to pass;
// name becomes the test's suffix, so it must be a valid identifier part.
struct EndCase {
  const char* name;
  std::function<void(bt::TreeComponent*, testsupport::FrameStepper&)> end;
};

class RunEndTest : public BtTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RunEndTest, RunningTasksEndThenEveryTaskCompletesOnceThenReleasesRunLatestFirst) {
  auto asset = Asset(Tree(Node("JSequence", "S", {Leaf("A", {"Running"}), Leaf("B")})));
  auto* tree = Spawn(asset, false);
  // Both releases are registered during A.OnStart and must run in reverse order, after the last
  // OnRunComplete: "release2", then "release1".
  On("A.OnStart", [tree] {
    auto* a = Find<Probe>(tree, "A");
    a->HoldUntilRunEnd([] { World::Get().journal.push_back("release1"); });
    a->HoldUntilRunEnd([] { World::Get().journal.push_back("release2"); });
  });
  tree->StartRun();
  Take();
  const auto before = tree->Generation();
  // Some cases destroy the component, after which the raw pointer dangles. The Ref reads empty
  // then, so everything after the end goes through it.
  const engine::Ref<bt::TreeComponent> handle(tree);

  GetParam().end(tree, stepper);
  // OnUpdate is filtered out so that a case that steps a frame before the end takes effect can
  // share one expected trace with those that end at once.
  EXPECT_THAT(Without(Take(), "OnUpdate"),
              ElementsAre("A.OnEnd", "S.OnEnd", "S.OnRunComplete", "A.OnRunComplete", "B.OnRunComplete", "release2",
                          "release1"));
  if (handle) {
    EXPECT_NE(handle->Generation(), before);
  }

  // A second end of the same run does nothing.
  if (bt::TreeComponent* alive = handle.Get()) {
    alive->StopRun();
    alive->SetEnabled(false);
  }
  EXPECT_THAT(Take(), IsEmpty());
  stepper.Step();
  EXPECT_THAT(Take(), IsEmpty());
  log.ExpectNoErrors();
}

INSTANTIATE_TEST_SUITE_P(
    Ends, RunEndTest,
    ::testing::Values(
        EndCase{"StopRun", [](bt::TreeComponent* t, testsupport::FrameStepper&) { t->StopRun(); }},
        EndCase{"Disable", [](bt::TreeComponent* t, testsupport::FrameStepper&) { t->SetEnabled(false); }},
        EndCase{"Deactivate", [](bt::TreeComponent* t, testsupport::FrameStepper&) { t->gameObject()->SetActive(false); }},
        EndCase{"DestroyImmediate",
                [](bt::TreeComponent* t, testsupport::FrameStepper&) { engine::DestroyImmediate(t->gameObject()); }},
        EndCase{"DestroyComponent", [](bt::TreeComponent* t, testsupport::FrameStepper&) { engine::DestroyImmediate(t); }},
        EndCase{"DestroyAtFrameEnd",
                [](bt::TreeComponent* t, testsupport::FrameStepper& s) {
                  // Destroy only marks the object; the step carries the frame to its end, where
                  // the object goes and the run ends with it.
                  engine::Destroy(t->gameObject());
                  s.Step();
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BtTest, RootCompletionEndsTheRunAndTheTreeStaysIdle) {
  auto asset = Asset(Tree(Node("JSequence", "S", {Leaf("A", {"Running", "Success"}), Leaf("B")})));
  auto* tree = Spawn(asset);
  Take();
  // A's first answer, Running, was used up by the start tick. This frame takes Success, B starts
  // and succeeds in the same tick, and the Sequence completes with it.
  stepper.Step();
  EXPECT_THAT(Take(), ElementsAre("A.OnUpdate", "A.OnEnd", "B.OnStart", "B.OnUpdate", "B.OnEnd", "S.OnEnd",
                                  "S.OnRunComplete", "A.OnRunComplete", "B.OnRunComplete"));
  EXPECT_FALSE(tree->IsRunning());
  EXPECT_EQ(tree->Tasks().front()->Status(), TaskStatus::Success);
  stepper.StepFrames(3);
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(BtTest, RestartOnCompleteStartsANewRunAtTheNextFrame) {
  // A's list of results carries on across runs: the first run takes Success and completes, the
  // second takes Running, and the last entry then repeats.
  auto asset = Asset(Tree(Leaf("A", {"Success", "Running"}), {{"restartOnComplete", true}}));
  auto* tree = Spawn(asset);
  EXPECT_THAT(Take(), ElementsAre("A.OnAwake", "A.OnStart", "A.OnUpdate", "A.OnEnd", "A.OnRunComplete"));
  EXPECT_FALSE(tree->IsRunning());
  stepper.Step();
  EXPECT_THAT(Take(), ElementsAre("A.OnStart", "A.OnUpdate"));
  EXPECT_TRUE(tree->IsRunning());
  stepper.Step();
  EXPECT_THAT(Take(), ElementsAre("A.OnUpdate"));
}

TEST_F(BtTest, StopRunCancelsAPendingRestart) {
  auto asset = Asset(Tree(Leaf("A", {"Success"}), {{"restartOnComplete", true}}));
  auto* tree = Spawn(asset);
  Take();
  // The run is already over here, so this StopRun has no task to end; its effect is to drop the
  // restart due in the next frame.
  tree->StopRun();
  stepper.StepFrames(2);
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(BtTest, HookExceptionsAreLoggedWithTaskAndCountAsFailureFromStartOrUpdate) {
  json a = Leaf("A");
  a["id"] = 7;
  a["comment"] = "boom";
  a["fields"]["Throw"] = true;
  // B would answer Running and hold the selector, so reaching C proves that the throw in B.OnStart
  // counted as a failure. B.OnUpdate is skipped, yet B still gets its OnEnd.
  json b = Leaf("B", {"Running"});
  b["id"] = 8;
  auto asset = Asset(Tree(Node("JSelector", "R", {a, b, Leaf("C")})));
  auto* tree = Spawn(asset, false);
  On("B.OnStart", [] { throw std::runtime_error("start failed"); });
  On("C.OnEnd", [] { throw std::runtime_error("end failed"); });
  tree->StartRun();
  EXPECT_THAT(Without(Take(), "OnAwake"),
              ElementsAre("R.OnStart", "A.OnStart", "A.OnUpdate", "A.OnEnd", "B.OnStart", "B.OnEnd", "C.OnStart",
                          "C.OnUpdate", "C.OnEnd", "R.OnEnd", "R.OnRunComplete", "A.OnRunComplete", "B.OnRunComplete",
                          "C.OnRunComplete"))
      << "A and B failed, so the selector went on; C's failing OnEnd still let the run finish";
  std::vector<std::pair<std::string, std::string>> errors;
  // Text and context are compared in order for all errors, so an extra one fails the test as well.
  // C has neither id nor comment set and is logged with -1 and an empty string.
  for (const auto& e : log.Entries(engine::ELogLevel::Error)) errors.emplace_back(e.text, e.context);
  EXPECT_THAT(errors, ElementsAre(std::pair<std::string, std::string>{"probe failed", "Probe.OnUpdate (id 7, \"boom\") on \"actor\""},
                                  std::pair<std::string, std::string>{"start failed", "Probe.OnStart (id 8, \"\") on \"actor\""},
                                  std::pair<std::string, std::string>{"end failed", "Probe.OnEnd (id -1, \"\") on \"actor\""}));
  // C had already succeeded when its OnEnd threw, and the root keeps that Success.
  EXPECT_EQ(tree->Tasks()[0]->Status(), TaskStatus::Success);
}

}  // namespace
}  // namespace bttest
