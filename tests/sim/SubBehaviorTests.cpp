/*
 * Follows a SubBehaviorAction through its life: it starts a child behaviour from another tree,
 * waits for it, and is interrupted, aborted or nested too deep. The fixture's parent tree is a
 * guard, the sub-behaviour and an "after" leaf, so a running "after" proves that the parent got
 * past the child. The child tree waits on a "child" leaf, which tests steer through Hooks. Parent
 * and child share one snapshot agent, and reverting is left to the root.
 */
#include "RuntimeFixture.h"

#include "sim/Snapshots.h"
#include "sim/SubBehaviorAction.h"

namespace simtest {
namespace {

using ::testing::ElementsAre;

struct SubBehaviorTest : RuntimeTest {
  SubBehaviorTest() {
    // The Self abort lets a change in the guard's result cut off the sub-behaviour while it runs.
    // The conditional abort test depends on it.
    WriteTree("Parent", Doc({{"type", "Sequence"},
                             {"abort", "Self"},
                             {"children",
                              {{{"type", "HookCondition"}, {"fields", {{"Name", "guard"}}}},
                               {{"type", "SubBehaviorAction"}, {"fields", {{"ExternalBehavior", {{"tree", "Child"}}}}}},
                               Hook("after")}}})
                            .dump());
    WriteTree("Child", Doc({{"type", "Sequence"},
                            {"children",
                             {{{"type", "SetCompletedResultAction"}, {"fields", {{"CompletedResult", "ChildDone"}}}},
                              Hook("child")}}})
                           .dump());
    MakeScene({"Parent"});
    crate = engine::GameObject::Create("crate");
  }
  // The child moves the crate after recording it.
  void ChildMovesTheCrate() {
    Hooks::Get().actions["child.OnStart"] = [this](bt::Task& t) {
      // Recorded before the move, so the snapshot holds (0,0,0). A crate later found at (4,0,0)
      // was not reverted, and one at zero was.
      static_cast<HookAction&>(t).Behavior()->Record(crate, std::make_shared<HuntSim::PositionSnapshot>(crate));
      crate->transform()->SetPosition({4, 0, 0});
    };
  }
  HuntSim::SubBehaviorAction* Sub(const BehaviorRef& ref) { return FindTask<HuntSim::SubBehaviorAction>(Tree(ref)); }

  engine::GameObject* crate = nullptr;
};

TEST_F(SubBehaviorTest, AChildFinishedInItsStartFrameLetsTheTaskSucceedOnItsFirstUpdate) {
  // Ends the child in its very first update, which already happens inside the parent's Start.
  Hooks::Get().actions["child.OnUpdate"] = [](bt::Task& t) { static_cast<HookAction&>(t).ForceFinish(); };
  auto info = NewRecord(1, "Parent");
  BehaviorRef ref = Start(info);
  auto* sub = Sub(ref);
  ASSERT_EQ(sub->subBeahviors.size(), 1u);
  HuntSim::Behavior* child = sub->subBeahviors[0].Get();
  ASSERT_NE(child, nullptr);
  EXPECT_TRUE(child->IsSubBehavior());
  EXPECT_EQ(child->Root(), ref.Get());
  // The same agent, not a copy: this is how a revert on the root can also undo what the child
  // recorded.
  EXPECT_EQ(child->SnapshotAgent, ref.Get()->SnapshotAgent);
  // The name joins the child's tree name and the record's id, so record 2 gives a name ending in
  // UID2.
  EXPECT_EQ(child->gameObject()->name, "Child_hgObj_Animal_UID1");
  EXPECT_EQ(child->transform()->parent(), ref.Get()->transform());
  EXPECT_TRUE(child->IsFinished());
  EXPECT_EQ(sub->_subFinishCount, 1);
  EXPECT_EQ(sub->Status(), bt::TaskStatus::Success);
  EXPECT_TRUE(FindHook(Tree(ref), "after")->IsRunning()) << "the parent went on in the same tick";
  EXPECT_THAT(reports, ElementsAre("1:ChildDone")) << "the child's finish reaches TotalFinish after SubFinish";
}

TEST_F(SubBehaviorTest, TheCachedChildIsReinitialisedOnTheNextStart) {
  Hooks::Get().actions["child.OnUpdate"] = [](bt::Task& t) { static_cast<HookAction&>(t).ForceFinish(); };
  BehaviorRef first = Start(NewRecord(1, "Parent"));
  HuntSim::Behavior* parent = first.Get();
  HuntSim::Behavior* child = Sub(first)->subBeahviors[0].Get();
  // Frees the parent for reuse: the next Start hands out the same Behavior for record 2, and with
  // it the cached child.
  first.Finish();
  BehaviorRef second = Start(NewRecord(2, "Parent"));
  ASSERT_EQ(second.Get(), parent);
  EXPECT_EQ(Sub(second)->subBeahviors[0].Get(), child);
  EXPECT_EQ(child->gameObject()->name, "Child_hgObj_Animal_UID2");
  // Still one child object, so the second start reused the first one instead of adding another
  // beside it.
  EXPECT_EQ(second.Get()->transform()->childCount(), 1);
}

TEST_F(SubBehaviorTest, DoInterruptFinishesTheChildWithoutRevertAndTheCountRises) {
  ChildMovesTheCrate();
  BehaviorRef ref = Start(NewRecord(1, "Parent"));
  auto* sub = Sub(ref);
  HuntSim::Behavior* child = sub->subBeahviors[0].Get();
  EXPECT_FALSE(child->IsFinished());
  // Called directly rather than by the tree, so the child finishes and the count rises at once.
  // The parent sequence moves on to "after" at its next tick.
  sub->DoInterrupt();
  EXPECT_TRUE(child->IsFinished());
  EXPECT_EQ(crate->transform()->position(), engine::Vector3(4, 0, 0));
  EXPECT_EQ(sub->_subFinishCount, 1);
  stepper.Step();
  EXPECT_TRUE(FindHook(Tree(ref), "after")->IsRunning());
}

TEST_F(SubBehaviorTest, AConditionalAbortOfTheTaskFinishesTheChild) {
  ChildMovesTheCrate();
  BehaviorRef ref = Start(NewRecord(1, "Parent"));
  HuntSim::Behavior* child = Sub(ref)->subBeahviors[0].Get();
  // The guard succeeded at the start. The next Step evaluates it again, and the new Failure aborts
  // the running task.
  FindTask<HookCondition>(Tree(ref))->Result = bt::TaskStatus::Failure;
  stepper.Step();
  EXPECT_TRUE(child->IsFinished());
  EXPECT_FALSE(Tree(ref)->IsRunning()) << "the guard's failure ended the parent tree";
  EXPECT_EQ(crate->transform()->position(), engine::Vector3(4, 0, 0));
}

TEST_F(SubBehaviorTest, FinishingTheParentLeavesTheChildRunningAndTheRootRevertCoversIt) {
  ChildMovesTheCrate();
  BehaviorRef ref = Start(NewRecord(1, "Parent"));
  HuntSim::Behavior* child = Sub(ref)->subBeahviors[0].Get();
  // Passing true asks for a revert, which takes the crate from (4,0,0) back to zero through the
  // shared agent.
  ref.Finish(true);
  EXPECT_FALSE(child->IsFinished()) << "finishing the parent does not stop its children";
  EXPECT_EQ(crate->transform()->position(), engine::Vector3::zero()) << "the root's revert undid the child's move";

  // The child is still running, so it can record again. Its own Finish(true) then has a fresh
  // snapshot at hand and must still leave the crate at (7,0,0).
  child->Record(crate, std::make_shared<HuntSim::PositionSnapshot>(crate));
  crate->transform()->SetPosition({7, 0, 0});
  child->Finish(true);
  EXPECT_EQ(crate->transform()->position(), engine::Vector3(7, 0, 0)) << "a sub-behaviour never reverts";
}

// Trees that name themselves as their sub-behaviour, directly or through another tree.
struct NestingCase {
  const char* name;
  // Each tree starts the next one in the list, and the last starts the first. A single entry
  // therefore starts itself.
  std::vector<std::string> cycle;
};

class SubBehaviorNestingTest : public RuntimeTest, public ::testing::WithParamInterface<NestingCase> {};

TEST_P(SubBehaviorNestingTest, NestsAtMost32DeepAndTheDeeperStartFailsItsTask) {
  const std::vector<std::string>& cycle = GetParam().cycle;
  for (std::size_t i = 0; i < cycle.size(); ++i) {
    // The modulo closes the ring: with {"Ping", "Pong"}, index 1 gives (1 + 1) % 2 = 0, so Pong
    // leads back to Ping.
    const std::string& next = cycle[(i + 1) % cycle.size()];
    WriteTree(cycle[i], Doc({{"type", "Sequence"},
                             {"children",
                              {{{"type", "SubBehaviorAction"}, {"fields", {{"ExternalBehavior", {{"tree", next}}}}}},
                               Hook("after")}}})
                            .dump());
  }
  MakeScene({cycle[0]});
  // Loads the trees ahead of the start, so that their load lines are cleared from the log and the
  // nesting error stands alone.
  for (const std::string& name : cycle) manager->GetBehaviorItem(name);
  log.Clear();
  BehaviorRef ref = Start(NewRecord(1, cycle[0]));
  ASSERT_TRUE(ref);

  std::string names = cycle[0];
  // The message lists 34 names: the root, the 32 permitted levels and the refused one. For Ping
  // and Pong the last is cycle[33 % 2], which is Pong.
  for (int depth = 1; depth <= 33; ++depth) names += " > " + cycle[static_cast<std::size_t>(depth) % cycle.size()];
  EXPECT_THAT(Errors(), ElementsAre("SubBehavior nesting deeper than 32: " + names));

  int depth = 0;
  HuntSim::SubBehaviorAction* deepest = nullptr;
  // Walks from the root down through each task's first child. It stops at the task whose start was
  // refused, as that one has no child, and depth by then counts the behaviours visited.
  for (HuntSim::Behavior* b = ref.Get(); b != nullptr; ++depth) {
    deepest = FindTask<HuntSim::SubBehaviorAction>(b->BehaviorTree());
    ASSERT_NE(deepest, nullptr);
    b = deepest->subBeahviors.empty() ? nullptr : deepest->subBeahviors[0].Get();
  }
  EXPECT_EQ(depth, 33) << "the root and 32 sub-behaviours";
  EXPECT_EQ(deepest->Status(), bt::TaskStatus::Failure);
  EXPECT_TRUE(Tree(ref)->IsRunning()) << "the levels above wait for their children";
}

// The lambda turns the case name into the test's suffix. GoogleTest needs these names to be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cycles, SubBehaviorNestingTest,
                         ::testing::Values(NestingCase{"Itself", {"Loop"}}, NestingCase{"ThroughAnother", {"Ping", "Pong"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace simtest
