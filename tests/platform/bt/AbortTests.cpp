/*
 * Checks which running tasks a conditional abort ends, where the tree goes on afterwards and in
 * what order the tasks are told. A test builds a tree, spawns it, drops the start-up calls with
 * Take, changes a condition and steps once; the next Take then holds that tick alone. Take must
 * therefore come before the change under test, or older calls would mix into the expected list.
 * The last three tests call DoInterrupt directly instead of changing a condition.
 */
#include "BtFixture.h"

namespace bttest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(BtTest, SelfAbortOnASequenceEndsTheRunningChildWhenAnEarlierConditionFails) {
  // C is not set here and succeeds by default, which is why S gets as far as A.
  auto asset = Asset(Tree(Node("JSelector", "R", {Node("JSequence", "S", {Cond("C"), Leaf("A", {"Running"})}, "Self"),
                                                  Leaf("B", {"Running"})})));
  Spawn(asset);
  Take();
  stepper.Step();
  EXPECT_THAT(Take(), ElementsAre("C.OnUpdate", "A.OnUpdate")) << "an unchanged result keeps the branch";

  SetCondition("C", TaskStatus::Failure);
  stepper.Step();
  // C is not run a second time after the abort: its new failure ends S, and R starts B within the
  // same tick.
  EXPECT_THAT(Take(), ElementsAre("C.OnUpdate", "A.OnConditionalAbort", "A.OnEnd", "S.OnEnd", "B.OnStart", "B.OnUpdate"))
      << "only OnUpdate re-evaluates the conditional; the new failure stands and the selector moves on";
  stepper.Step();
  // S has failed and is no longer running, so C is not asked again. Bringing S back would take
  // LowerPriority or Both.
  EXPECT_THAT(Take(), ElementsAre("B.OnUpdate")) << "a completed Self composite watches no more";
}

TEST_F(BtTest, SelfAbortOnASelectorReentersAtTheConditionThatNowSucceeds) {
  // C has to fail at first, or the selector would succeed at once and A would never run.
  SetCondition("C", TaskStatus::Failure);
  auto asset = Asset(Tree(Node("JSelector", "S", {Cond("C"), Leaf("A", {"Running"})}, "Self")));
  auto* tree = Spawn(asset);
  Take();
  SetCondition("C", TaskStatus::Success);
  stepper.Step();
  // One success is enough for a selector, so S ends in the same tick. S is the root, so the whole
  // tree completes, and OnRunComplete then visits the tasks in pre-order.
  EXPECT_THAT(Take(), ElementsAre("C.OnUpdate", "A.OnConditionalAbort", "A.OnEnd", "S.OnEnd", "S.OnRunComplete",
                                  "C.OnRunComplete", "A.OnRunComplete"));
  EXPECT_EQ(tree->Tasks()[0]->Status(), TaskStatus::Success);
}

TEST_F(BtTest, LowerPriorityAbortRestartsTheCompletedCompositeAtItsCondition) {
  SetCondition("C", TaskStatus::Failure);
  auto asset = Asset(Tree(Node("JSelector", "R", {Node("JSequence", "S", {Cond("C"), Leaf("A", {"Running"})}, "LowerPriority"),
                                                  Leaf("B", {"Running"})})));
  Spawn(asset);
  Take();
  stepper.Step();
  // S has already failed, yet its condition is still asked in each tick, before the running B gets
  // its update.
  EXPECT_THAT(Take(), ElementsAre("C.OnUpdate", "B.OnUpdate"));

  SetCondition("C", TaskStatus::Success);
  stepper.Step();
  // C has no second update after S.OnStart, because the result that caused the abort is used as it
  // stands.
  EXPECT_THAT(Take(), ElementsAre("C.OnUpdate", "B.OnConditionalAbort", "B.OnEnd", "S.OnStart", "A.OnStart", "A.OnUpdate"))
      << "the sequence starts again, takes the new success and goes straight on to A";
  stepper.Step();
  EXPECT_THAT(Take(), ElementsAre("A.OnUpdate")) << "LowerPriority does not watch while its own composite runs";
}

// One abort type in one situation, with the answer to whether the running leaf is aborted.
struct AbortCase {
  const char* abort;
  bool whileRunning;  // the condition changes while the composite runs a later child, or after it completed
  bool aborts;
};

class AbortTypeTest : public BtTest, public ::testing::WithParamInterface<AbortCase> {};

TEST_P(AbortTypeTest, WhichSituationsEachAbortTypeWatches) {
  const AbortCase& c = GetParam();
  // While running: S = [C, A running]. After completion: S = [C fails], then B runs.
  SetCondition("C", c.whileRunning ? TaskStatus::Success : TaskStatus::Failure);
  auto asset = Asset(Tree(Node("JSelector", "R", {Node("JSequence", "S", {Cond("C"), Leaf("A", {"Running"})}, c.abort),
                                                  Leaf("B", {"Running"})})));
  Spawn(asset);
  Take();
  // The opposite of the starting answer, so the condition really changes; an unchanged result
  // would abort nothing in either situation.
  SetCondition("C", c.whileRunning ? TaskStatus::Failure : TaskStatus::Success);
  stepper.Step();
  const auto trace = Take();
  // The leaf that runs when the condition flips: A while S is active, B once S has failed.
  const std::string victim = c.whileRunning ? "A" : "B";
  // Looks for this one call only, as the exact traces are covered by other tests. For {"Self",
  // false}, C turns to success while B runs, no B.OnConditionalAbort is found and aborted stays
  // false, as expected.
  const bool aborted = std::find(trace.begin(), trace.end(), victim + ".OnConditionalAbort") != trace.end();
  EXPECT_EQ(aborted, c.aborts) << ::testing::PrintToString(trace);
}

// Four abort types in two situations: None watches neither, Self the running composite,
// LowerPriority the completed one, and Both watches the two.
INSTANTIATE_TEST_SUITE_P(Types, AbortTypeTest,
                         ::testing::Values(AbortCase{"None", true, false}, AbortCase{"None", false, false},
                                           AbortCase{"Self", true, true}, AbortCase{"Self", false, false},
                                           AbortCase{"LowerPriority", true, false},
                                           AbortCase{"LowerPriority", false, true}, AbortCase{"Both", true, true},
                                           AbortCase{"Both", false, true}),
                         [](const auto& info) {
                           // The abort name alone appears twice, and gtest needs unique names,
                           // hence the suffix: "Self_Running", "Self_Completed".
                           return std::string(info.param.abort) + (info.param.whileRunning ? "_Running" : "_Completed");
                         });

// The watched conditional is the second child: the abort re-enters there, and the child before it does not
// run again.
struct ReentryCase {
  const char* abort;
  bool whileRunning;
  // The complete list of calls in the tick of the abort, so an extra run of the first child would
  // make the comparison fail.
  std::vector<std::string> trace;
};

class ReentryTest : public BtTest, public ::testing::WithParamInterface<ReentryCase> {};

TEST_P(ReentryTest, AnAbortReentersAtTheWatchedConditionalWhenItIsNotTheFirstChild) {
  const ReentryCase& c = GetParam();
  SetCondition("C", c.whileRunning ? TaskStatus::Success : TaskStatus::Failure);
  // A finishes with success at once, so S reaches C during the spawn. Those first calls are
  // dropped by the Take below.
  auto asset = Asset(Tree(Node("JSelector", "R", {Node("JSequence", "S", {Leaf("A"), Cond("C"), Leaf("X", {"Running"})}, c.abort),
                                                  Leaf("B", {"Running"})})));
  Spawn(asset);
  Take();
  SetCondition("C", c.whileRunning ? TaskStatus::Failure : TaskStatus::Success);
  stepper.Step();
  EXPECT_EQ(Take(), c.trace);
}

INSTANTIATE_TEST_SUITE_P(
    Types, ReentryTest,
    ::testing::Values(
        // S runs X; C now fails: X ends, S goes on from C with the failure and R moves to B.
        ReentryCase{"Self", true, {"C.OnUpdate", "X.OnConditionalAbort", "X.OnEnd", "S.OnEnd", "B.OnStart", "B.OnUpdate"}},
        // S failed at C and R runs B; C now succeeds: B ends, S starts again at C and goes on to X.
        ReentryCase{"LowerPriority", false,
                    {"C.OnUpdate", "B.OnConditionalAbort", "B.OnEnd", "S.OnStart", "X.OnStart", "X.OnUpdate"}}),
    [](const auto& info) { return std::string(info.param.abort); });

TEST_F(BtTest, AConditionInsideAnInverterIsWatchedWithItsResultInverted) {
  // C succeeds by default, which the Inverter turns into a failure, so S fails and B is running
  // when the test flips C.
  auto asset = Asset(Tree(Node("JSelector", "R", {Node("JSequence", "S", {Plain("Inverter", {Cond("C")}), Leaf("A", {"Running"})}, "LowerPriority"),
                                                  Leaf("B", {"Running"})})));
  Spawn(asset);
  Take();
  SetCondition("C", TaskStatus::Failure);  // inverted: success
  stepper.Step();
  // The Inverter was built with Plain and leaves no entries of its own; S going on to A shows that
  // its inverted result was used.
  EXPECT_THAT(Take(), ElementsAre("C.OnUpdate", "B.OnConditionalAbort", "B.OnEnd", "S.OnStart", "A.OnStart", "A.OnUpdate"));
}

TEST_F(BtTest, AtMostOneAbortPerTickInPreOrder) {
  SetCondition("C1", TaskStatus::Failure);
  SetCondition("C2", TaskStatus::Failure);
  auto asset = Asset(Tree(Node("JSelector", "R", {Node("JSequence", "S1", {Cond("C1"), Leaf("A1", {"Running"})}, "LowerPriority"),
                                                  Node("JSequence", "S2", {Cond("C2"), Leaf("A2", {"Running"})}, "LowerPriority"),
                                                  Leaf("B", {"Running"})})));
  Spawn(asset);
  Take();
  SetCondition("C1", TaskStatus::Success);
  SetCondition("C2", TaskStatus::Success);
  stepper.Step();
  // C2 has changed too but is not even updated in this tick, so the search stops at the first
  // conditional that aborts.
  EXPECT_THAT(Take(), ElementsAre("C1.OnUpdate", "B.OnConditionalAbort", "B.OnEnd", "S1.OnStart", "A1.OnStart", "A1.OnUpdate"))
      << "the first changed conditional in pre-order aborts; the rest wait";
}

TEST_F(BtTest, AnAbortEndsTheWholeRunningBranchInReversePreOrder) {
  SetCondition("C", TaskStatus::Failure);
  auto asset = Asset(Tree(Node("JSelector", "R", {Node("JSequence", "S", {Cond("C"), Leaf("A")}, "LowerPriority"),
                                                  Node("JParallel", "P", {Leaf("B1", {"Running"}), Leaf("B2", {"Running"})})})));
  Spawn(asset);
  Take();
  SetCondition("C", TaskStatus::Success);
  stepper.Step();
  // Pre-order of the running branch is P, B1, B2, so it ends as B2, B1, P, with OnConditionalAbort
  // right before OnEnd for each task. A then succeeds at once, which completes S and R in the same
  // tick, and OnRunComplete goes over the whole tree in pre-order, the aborted tasks included.
  EXPECT_THAT(Take(), ElementsAre("C.OnUpdate", "B2.OnConditionalAbort", "B2.OnEnd", "B1.OnConditionalAbort", "B1.OnEnd",
                                  "P.OnConditionalAbort", "P.OnEnd", "S.OnStart", "A.OnStart", "A.OnUpdate", "A.OnEnd",
                                  "S.OnEnd", "R.OnEnd", "R.OnRunComplete", "S.OnRunComplete", "C.OnRunComplete",
                                  "A.OnRunComplete", "P.OnRunComplete", "B1.OnRunComplete", "B2.OnRunComplete"));
}

TEST_F(BtTest, DoInterruptFromOutsideEndsTheSubtreeAtOnceAndAnswersAtTheNextTick) {
  auto asset = Asset(Tree(Node("JSequence", "R", {Node("JInterrupt", "I", {Node("JSequence", "S", {Leaf("A", {"Running"})})}),
                                                  Leaf("B", {"Running"})})));
  auto* tree = Spawn(asset);
  auto* interrupt = Find<JInterrupt>(tree, "I");
  Take();
  interrupt->DoInterrupt(TaskStatus::Success);
  EXPECT_THAT(Take(), ElementsAre("A.OnEnd", "S.OnEnd")) << "deepest first, no OnConditionalAbort";
  stepper.Step();
  EXPECT_THAT(Take(), ElementsAre("I.OnEnd", "B.OnStart", "B.OnUpdate"));

  // The generation is read first so that the idle call can be shown to leave it alone, along with
  // the trace.
  const auto generation = tree->Generation();
  interrupt->DoInterrupt(TaskStatus::Failure);
  EXPECT_EQ(tree->Generation(), generation) << "an idle Interrupt ignores the call";
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(BtTest, DoInterruptFromInsideATickAbandonsTheRestOfThatTick) {
  auto asset = Asset(Tree(Node("JParallel", "P", {Node("JInterrupt", "I", {Leaf("A", {"Running"})}), Leaf("B", {"Running"}),
                                                  Leaf("C", {"Running"})})));
  auto* tree = Spawn(asset);
  Take();
  // Makes B interrupt its sibling in the middle of the parallel's update, after A and before C.
  On("B.OnUpdate", [tree] { Find<JInterrupt>(tree, "I")->DoInterrupt(TaskStatus::Failure); });
  stepper.Step();
  EXPECT_THAT(Take(), ElementsAre("A.OnUpdate", "B.OnUpdate", "A.OnEnd")) << "C is not reached in that tick";
  // Removes the hook, so the next step shows the effect of the first interrupt alone.
  World::Get().actions.clear();
  stepper.Step();
  // I's failure makes the parallel end its running children, last one first. A is missing among
  // these OnEnd calls because the interrupt already ended it in the tick before.
  EXPECT_THAT(Take(), ElementsAre("I.OnEnd", "C.OnEnd", "B.OnEnd", "P.OnEnd", "P.OnRunComplete", "I.OnRunComplete",
                                  "A.OnRunComplete", "B.OnRunComplete", "C.OnRunComplete"))
      << "the Interrupt answers failure and the parallel fails";
}

TEST_F(BtTest, DoInterruptByATaskInsideTheInterruptedSubtree) {
  auto asset = Asset(Tree(Node("JSequence", "R", {Node("JInterrupt", "I", {Leaf("A", {"Running"})}), Leaf("B", {"Running"})})));
  auto* tree = Spawn(asset);
  Take();
  // Here the task ends itself from within its own update.
  On("A.OnUpdate", [tree] { Find<JInterrupt>(tree, "I")->DoInterrupt(TaskStatus::Success); });
  stepper.Step();
  EXPECT_THAT(Take(), ElementsAre("A.OnUpdate", "A.OnEnd"));
  stepper.Step();
  EXPECT_THAT(Take(), ElementsAre("I.OnEnd", "B.OnStart", "B.OnUpdate"));
}

}  // namespace
}  // namespace bttest
