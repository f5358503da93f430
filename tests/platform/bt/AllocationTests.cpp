// Counts heap allocations while a tree ticks in its steady state.
// The replaced operator new/delete pair malloc and free; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include <atomic>
#include <cstdlib>
#include <new>

#include "BtFixture.h"

namespace {
std::atomic<bool> g_Counting{false};
std::atomic<long> g_Allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  if (g_Counting.load(std::memory_order_relaxed)) g_Allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
  stepper.StepFrames(4);
  g_Allocations = 0;
  g_Counting = true;
  for (int i = 0; i < 100; ++i) tree->Tick();
  g_Counting = false;
  EXPECT_EQ(g_Allocations.load(), 0);
  EXPECT_TRUE(tree->IsRunning());
}

}  // namespace
}  // namespace bttest
