// Counts heap allocations while a tree ticks in its steady state.
#include "BtFixture.h"
#include "support/AllocationCounter.h"

namespace bttest {
namespace {

class Spin : public bt::Action {
 public:
  TaskStatus OnUpdate() override { return TaskStatus::Running; }
};
class Yes : public bt::Conditional {};
class Blink : public bt::Action {
 public:
  int n = 0;
  // The counter goes up before the test, so calls 1, 3 and 5 answer Success and calls 2, 4 and 6
  // answer Running; the Sequence around it keeps changing state while the ticks are measured.
  TaskStatus OnUpdate() override { return ++n % 2 ? TaskStatus::Success : TaskStatus::Running; }
};

TEST_F(BtTest, ASteadyStateTickAllocatesNothing) {
  bt::TaskFactory::Register<Spin, bt::Action>("Spin");
  bt::TaskFactory::Register<Yes, bt::Conditional>("Yes");
  bt::TaskFactory::Register<Blink, bt::Action>("Blink");
  json spin = {{"type", "Spin"}};
  json blink = {{"type", "Blink"}};
  json yes = {{"type", "Yes"}};
  json root = Plain("Parallel",
                    {spin, json{{"type", "Selector"}, {"abort", "Both"}, {"children", {Plain("Inverter", {yes}), spin}}},
                     Plain("Repeater", {Plain("Sequence", {yes, blink, Plain("Wait", {})})}, {{"Forever", true}}),
                     json{{"type", "Sequence"}, {"abort", "Self"}, {"children", {yes, spin}}}});
  auto* tree = Spawn(Asset(Tree(root)));
  // Warms the tree up: whatever the first frames allocate falls before the counter exists and is
  // not counted.
  stepper.StepFrames(4);
  long allocations = 0;
  {
    testsupport::AllocationCounter counter;
    for (int i = 0; i < 100; ++i) tree->Tick();
    // Read while the counter is still alive; the expectations stay outside the block, so nothing
    // they allocate can enter the count.
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0);
  EXPECT_TRUE(tree->IsRunning());
}

}  // namespace
}  // namespace bttest
