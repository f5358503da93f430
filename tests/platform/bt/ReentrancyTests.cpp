/*
 * Hooks of a running task call back into their own tree here and stop it, restart it, tick it or
 * destroy it. The fixture builds a tree without starting it; the tests install callbacks with On,
 * which run inside the named hook, and compare the journal with the exact order of calls. Take
 * empties the journal, so calling it after StartRun leaves the start-up entries out of the
 * comparison.
 */
#include "BtFixture.h"

#include "platform/engine/Engine.h"

namespace bttest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A answers Running, so a started run stays open at A and B is not reached unless a test changes
// A's results.
struct ReentrancyTest : BtTest {
  bt::TreeComponent* tree = nullptr;
  void SetUp() override {
    BtTest::SetUp();
    tree = Spawn(Asset(Tree(Node("JSequence", "S", {Leaf("A", {"Running"}), Leaf("B")}))), false);
  }
};

TEST_F(ReentrancyTest, GenerationMovesAtRunStartRunEndAndDoInterrupt) {
  auto asset = Asset(Tree(Node("JInterrupt", "I", {Leaf("A", {"Running"})})));
  auto* t = Spawn(asset, false);
  auto g0 = t->Generation();
  t->StartRun();
  auto g1 = t->Generation();
  EXPECT_NE(g1, g0);
  stepper.Step();
  EXPECT_EQ(t->Generation(), g1) << "a plain tick keeps it";
  // The interrupt moves the generation without a StartRun or StopRun, and the StopRun below must
  // move it once more.
  Find<JInterrupt>(t, "I")->DoInterrupt(TaskStatus::Success);
  auto g2 = t->Generation();
  EXPECT_NE(g2, g1);
  t->StopRun();
  EXPECT_NE(t->Generation(), g2);
}

TEST_F(ReentrancyTest, TaskEndingItsOwnRunGetsOnEndWhileItsHookIsOnTheStack) {
  On("A.OnUpdate", [this] {
    tree->StopRun();
    World::Get().journal.push_back("StopRun returned");
  });
  tree->StartRun();
  EXPECT_THAT(Take(), ElementsAre("S.OnAwake", "A.OnAwake", "B.OnAwake", "S.OnStart", "A.OnStart", "A.OnUpdate",
                                  "A.OnEnd", "S.OnEnd", "S.OnRunComplete", "A.OnRunComplete", "B.OnRunComplete",
                                  "StopRun returned"))
      << "the abandoned tick wrote nothing after the hook returned";
  EXPECT_FALSE(tree->IsRunning());
  stepper.Step();
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(ReentrancyTest, RestartInsideAHookRunsTheNewFirstTickNestedAndTheOldTickIsAbandoned) {
  tree->StartRun();
  Take();
  // The nested run reaches A.OnUpdate again and with it this same callback; without the flag each
  // restart would start another from inside itself.
  bool once = true;
  On("A.OnUpdate", [this, &once] {
    if (!once) return;
    once = false;
    tree->StopRun();
    tree->StartRun();
    World::Get().journal.push_back("restarted");
  });
  World::Get().actions["A.OnUpdate"] = World::Get().actions["A.OnUpdate"];
  auto* a = Find<Probe>(tree, "A");
  a->Results = {TaskStatus::Success};  // the outer update would finish A, were it not abandoned
  stepper.Step();
  // With A answering Success, the nested run goes through A and B and completes before StartRun
  // returns, which is why "restarted" comes last.
  EXPECT_THAT(Take(), ElementsAre("A.OnUpdate", "A.OnEnd", "S.OnEnd", "S.OnRunComplete", "A.OnRunComplete",
                                  "B.OnRunComplete", "S.OnStart", "A.OnStart", "A.OnUpdate", "A.OnEnd", "B.OnStart",
                                  "B.OnUpdate", "B.OnEnd", "S.OnEnd", "S.OnRunComplete", "A.OnRunComplete",
                                  "B.OnRunComplete", "restarted"));
  log.ExpectNoErrors();
}

TEST_F(ReentrancyTest, StartDuringEndHooksIsRefusedAndAnotherEndDoesNothing) {
  On("A.OnEnd", [this] { tree->StartRun(); });
  On("B.OnRunComplete", [this] { tree->StopRun(); });
  tree->StartRun();
  Take();
  tree->StopRun();
  EXPECT_THAT(Take(), ElementsAre("A.OnEnd", "S.OnEnd", "S.OnRunComplete", "A.OnRunComplete", "B.OnRunComplete"));
  EXPECT_FALSE(tree->IsRunning());
  EXPECT_EQ(log.Count(engine::ELogLevel::Error, "TreeComponent: start refused while the run is ending"), 1u);
}

TEST_F(ReentrancyTest, NestedTickOfTheSameTreeIsRefused) {
  tree->StartRun();
  Take();
  // The callback fires on each A.OnUpdate, so a nested tick that got through would recurse; the
  // single entry shows it was stopped before any hook.
  On("A.OnUpdate", [this] { tree->Tick(); });
  stepper.Step();
  EXPECT_THAT(Take(), ElementsAre("A.OnUpdate"));
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "TreeComponent: nested tick refused"));
}

TEST_F(ReentrancyTest, TaskDestroyingItsOwnTreeMidTick) {
  tree->StartRun();
  Take();
  // Once this has run, the tree pointer dangles; the checks below read the journal and the log
  // instead.
  On("A.OnUpdate", [this] { engine::DestroyImmediate(tree->gameObject()); });
  stepper.Step();
  EXPECT_THAT(Take(), ElementsAre("A.OnUpdate", "A.OnEnd", "S.OnEnd", "S.OnRunComplete", "A.OnRunComplete",
                                  "B.OnRunComplete"));
  stepper.Step();
  EXPECT_THAT(Take(), IsEmpty());
  log.ExpectNoErrors();
}

TEST_F(ReentrancyTest, TaskHandleReadsEmptyOnceTheTreeIsGone) {
  tree->StartRun();
  bt::TaskHandle handle = Find<Probe>(tree, "A")->Handle();
  EXPECT_EQ(handle.As<Probe>(), Find<Probe>(tree, "A"));
  // Destroy is deferred, so the handle is read after a step, and tree must not be used from there
  // on.
  engine::Destroy(tree->gameObject());
  stepper.Step();
  EXPECT_EQ(handle.Get(), nullptr);
}

}  // namespace
}  // namespace bttest
