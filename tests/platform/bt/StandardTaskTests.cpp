/*
 * Checks the stock composites, decorators and leaves by the state of the root over time. Each
 * table row gives a tree and the states expected from it; the test spawns the tree, notes its
 * state after the start tick, then steps one frame per further entry. Scripted leaves feed one
 * result per update, so a row shows both the answer and the tick it arrives in. Two further tests
 * compare hook traces for what root states cannot show: when a child is restarted, and in which
 * order children end.
 */
#include "BtFixture.h"

namespace bttest {
namespace {

using ::testing::ElementsAre;

// A row is one tree and its timeline. The length of states also sets how many frames are run.
struct FlowCase {
  const char* name;
  json root;
  // The root's state after the start tick, then after each 0.125 s frame: "Running", "Success" or "Failure".
  std::vector<std::string> states;
};

class FlowTest : public BtTest, public ::testing::WithParamInterface<FlowCase> {};

// The root's own status is read once the run is over; until then the tree counts as Running. Tasks
// are listed root first, so front() is the root.
std::string StateOf(bt::TreeComponent* tree) {
  return tree->IsRunning() ? "Running" : std::string(bt::TaskStatusName(tree->Tasks().front()->Status()));
}

TEST_P(FlowTest, RootStatePerFrame) {
  auto* tree = Spawn(Asset(Tree(GetParam().root)));
  std::vector<std::string> states{StateOf(tree)};
  // Starts at 1 because Spawn has already run the first tick: three states mean two steps.
  for (std::size_t i = 1; i < GetParam().states.size(); ++i) {
    stepper.Step();
    states.push_back(StateOf(tree));
  }
  EXPECT_EQ(states, GetParam().states);
  log.ExpectNoErrors();
}

// A repeating decorator runs one pass of its child per tick, so Times 3 needs three states even
// though the leaf answers at once. The Wait of 0.25 s has 0, 0.125 and 0.25 s elapsed at its three
// states; the default of 1 s needs eight frames after the start, hence nine states. 0.125 is exact
// in binary, so the sums hit the limit without rounding. The repeated Failure after StopOnFailure
// shows that the tree stays idle afterwards. UntilFailure answers Success when its child fails.
INSTANTIATE_TEST_SUITE_P(
    Standard, FlowTest,
    ::testing::Values(
        FlowCase{"SequenceHandsOverInTheSameTick", Plain("Sequence", {Leaf("A"), Leaf("B")}), {"Success"}},
        FlowCase{"SequenceFailsAtFirstFailure", Plain("Sequence", {Leaf("A", {"Failure"}), Leaf("B", {"Running"})}), {"Failure"}},
        FlowCase{"SelectorSucceedsAtFirstSuccess", Plain("Selector", {Leaf("A", {"Failure"}), Leaf("B"), Leaf("C", {"Running"})}), {"Success"}},
        FlowCase{"SelectorFailsWhenAllFail", Plain("Selector", {Leaf("A", {"Failure"}), Leaf("B", {"Failure"})}), {"Failure"}},
        FlowCase{"ParallelWaitsForAll",
                 Plain("Parallel", {Leaf("A", {"Running", "Success"}), Leaf("B", {"Running", "Running", "Success"})}),
                 {"Running", "Running", "Success"}},
        FlowCase{"ParallelFailsAtFirstFailure", Plain("Parallel", {Leaf("A", {"Running"}), Leaf("B", {"Running", "Failure"})}),
                 {"Running", "Failure"}},
        FlowCase{"ParallelSelectorSucceedsAtFirstSuccess",
                 Plain("ParallelSelector", {Leaf("A", {"Running"}), Leaf("B", {"Running", "Success"})}), {"Running", "Success"}},
        FlowCase{"ParallelSelectorFailsWhenAllFail",
                 Plain("ParallelSelector", {Leaf("A", {"Failure"}), Leaf("B", {"Running", "Failure"})}), {"Running", "Failure"}},
        FlowCase{"Inverter", Plain("Inverter", {Leaf("A")}), {"Failure"}},
        FlowCase{"ReturnSuccess", Plain("ReturnSuccess", {Leaf("A", {"Failure"})}), {"Success"}},
        FlowCase{"ReturnFailure", Plain("ReturnFailure", {Leaf("A")}), {"Failure"}},
        FlowCase{"RepeaterAnswersTheLastResult",
                 Plain("Repeater", {Leaf("A", {"Success", "Success", "Failure"})}, {{"Times", 3}}),
                 {"Running", "Running", "Failure"}},
        FlowCase{"RepeaterForeverStopsOnFailure",
                 Plain("Repeater", {Leaf("A", {"Success", "Success", "Failure"})}, {{"Forever", true}, {"StopOnFailure", true}}),
                 {"Running", "Running", "Failure", "Failure"}},
        FlowCase{"RepeaterDefaultsToOnce", Plain("Repeater", {Leaf("A")}), {"Success"}},
        FlowCase{"ADerivedTypeTakesItsBasesFields",
                 Plain("JRepeater", {Leaf("A", {"Success", "Failure"})}, {{"Name", "R"}, {"Times", 2}}),
                 {"Running", "Failure"}},
        FlowCase{"UntilSuccess", Plain("UntilSuccess", {Leaf("A", {"Failure", "Failure", "Success"})}),
                 {"Running", "Running", "Success"}},
        FlowCase{"UntilFailure", Plain("UntilFailure", {Leaf("A", {"Success", "Failure"})}), {"Running", "Success"}},
        FlowCase{"InterruptPassesThrough", Plain("Interrupt", {Leaf("A", {"Running", "Failure"})}), {"Running", "Failure"}},
        FlowCase{"WaitCountsGameTime", Plain("Wait", {}, {{"Seconds", {{"value", 0.25}}}}), {"Running", "Running", "Success"}},
        FlowCase{"WaitDefaultsToOneSecond", Plain("Wait", {}),
                 {"Running", "Running", "Running", "Running", "Running", "Running", "Running", "Running", "Success"}},
        FlowCase{"IdleRunsForever", Plain("Idle", {}), {"Running", "Running", "Running"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BtTest, RepeatingDecoratorsRestartTheirChildOnTheNextTick) {
  Spawn(Asset(Tree(Plain("Repeater", {Leaf("A")}, {{"Times", 2}}))));
  // The repeater writes nothing to the journal, so the gap between its passes shows in the leaf
  // alone. OnRunComplete is absent here because the run is still open after the first pass.
  EXPECT_THAT(Take(), ElementsAre("A.OnAwake", "A.OnStart", "A.OnUpdate", "A.OnEnd"));
  stepper.Step();
  EXPECT_THAT(Take(), ElementsAre("A.OnStart", "A.OnUpdate", "A.OnEnd", "A.OnRunComplete"));
}

TEST_F(BtTest, ParallelEndsItsOtherChildrenWhenOneFails) {
  Spawn(Asset(Tree(Node("JParallel", "P", {Leaf("A", {"Running"}), Leaf("B", {"Running"}), Leaf("C", {"Failure"})}))));
  // The children start in order within one tick. C has failed and ends first, then those still
  // running end from last to first, B before A, and the parent ends after them. OnRunComplete goes
  // back to tree order.
  EXPECT_THAT(Take(), ElementsAre("P.OnAwake", "A.OnAwake", "B.OnAwake", "C.OnAwake", "P.OnStart", "A.OnStart",
                                  "A.OnUpdate", "B.OnStart", "B.OnUpdate", "C.OnStart", "C.OnUpdate", "C.OnEnd", "B.OnEnd",
                                  "A.OnEnd", "P.OnEnd", "P.OnRunComplete", "A.OnRunComplete", "B.OnRunComplete",
                                  "C.OnRunComplete"));
}

}  // namespace
}  // namespace bttest
