/*
 * Takes behaviours through start, finish, cancel, restart, recycling and reuse from the pool, and
 * checks what each stage leaves behind. A typical test builds a scene, starts a record through the
 * manager and acts on the BehaviorRef it gets back. The outcome is then read from the record's
 * slots, the list of reports, the pool size and the error log. A reference stands for one run, not
 * for the behaviour object, which can serve several runs in turn. Effects that a cancel or a
 * restart puts off show only after stepper.Step().
 */
#include "RuntimeFixture.h"

#include "sim/Snapshots.h"

namespace simtest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Written at error level when the tree is first loaded, so Errors() holds it even when nothing
// failed. Tests that clear the log after the load expect a list without it.
const std::string kLoaded = "Behavior tree loaded -> Deer";
// The text ends with the tree's name, so it matches only while the behaviour object still exists.
// Once that is destroyed the name part is empty.
const std::string kRepeated = "重复调用BehaviorFinish,行为树名称:Deer";

TEST_F(RuntimeTest, StartingRunsTheTreeOnAPooledOrNewBehaviourAndBindsTheActor) {
  MakeScene();
  auto info = NewRecord(7);
  BehaviorRef ref = Start(info);
  ASSERT_TRUE(ref);
  HuntSim::Behavior* b = ref.Get();
  EXPECT_EQ(b->gameObject()->name, "Deer_hgObj_Animal_UID7");
  EXPECT_EQ(b->transform()->parent(), Node()->transform());
  EXPECT_TRUE(Tree(ref)->IsRunning());
  EXPECT_FALSE(Tree(ref)->StartOnEnable);
  EXPECT_EQ(info->CompletedResult, "Dead") << "the first tick ran inside the start";
  // The actor holds the same reference the caller gets, which lets an actor break off its own run,
  // as BreakingActor does below.
  EXPECT_EQ(info->player.Get()->behavior, ref);
  EXPECT_THAT(Errors(), ElementsAre(kLoaded));
}

TEST_F(RuntimeTest, NoNeedStartBehaviorStartsNothingAndItsRecycleOnlyClearsTheSlot) {
  MakeScene();
  auto running = Start(NewRecord(1));
  auto info = NewRecord(2, "NoNeedStartBehavior");
  log.Clear();
  manager->StartHg2Behavior(info, HgState::Acting);
  manager->StartHg2Behavior(info, HgState::Preparing);
  EXPECT_FALSE(info->behaviorActing);
  EXPECT_FALSE(info->behaviorPreparing);
  // Another record's live run is put into the slot by hand, to show that the recycle drops the
  // reference without finishing what it points to.
  info->behaviorActing = running;
  manager->RecycleHg2Behavior(info, HgState::Acting);
  EXPECT_FALSE(info->behaviorActing);
  EXPECT_FALSE(running.IsFinished());
  EXPECT_EQ(Node()->transform()->childCount(), 1);
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(RuntimeTest, ADuplicateNodeTypeIsLoggedAndTheFirstNodeServes) {
  MakeScene({"Deer", "Deer"});
  // The match is exact, so it also shows that making the scene loads no tree: kLoaded would be in
  // the list otherwise.
  EXPECT_THAT(Errors(), ElementsAre("重复的行为树节点,tpye:Deer"));
  Start(NewRecord(1));
  EXPECT_EQ(Node(0)->transform()->childCount(), 1);
  EXPECT_EQ(Node(1)->transform()->childCount(), 0);
}

TEST_F(RuntimeTest, StartAndRecycleFailuresUseTheGroundsWording) {
  MakeScene();
  auto info = NewRecord(7, "Wolf");
  manager->StartHg2Behavior(info, HgState::Acting);
  // 2 is neither Acting nor Preparing. Such a state has a message of its own, which prints the
  // bare number and leaves out the tree name and the UID.
  manager->StartHg2Behavior(info, static_cast<HgState>(2));
  manager->RecycleHg2Behavior(info, HgState::Preparing);
  manager->RecycleHg2Behavior(info, static_cast<HgState>(2));
  // The entries follow the order of the calls. With a known state, start and recycle share one
  // wording (开启); only the unknown state gives the recycle its own (回收).
  EXPECT_THAT(Errors(),
              ElementsAre("找不到要开启的行为:Wolf, 猎场=3, UID=7, actorType=Animal, hgState=Acting",
                          "无法找到要开启的行为, 猎场=3, 演员类型=Animal, 猎场状态=2",
                          "找不到要开启的行为:Wolf, 猎场=3, UID=7, actorType=Animal, hgState=Preparing",
                          "无法找到要回收的行为, 猎场=3, 演员类型=Animal, 猎场状态=2"));
}

TEST_F(RuntimeTest, TreeAssetsLoadOnceAndAFailedLoadIsCachedAndNotRetried) {
  MakeScene({"Deer", "Ghost"});
  EXPECT_EQ(manager->GetBehaviorItem("Deer"), manager->GetBehaviorItem("Deer"));
  // Two null results would also compare equal above; the single load line shows that the tree was
  // found and read once.
  EXPECT_EQ(log.Count(engine::ELogLevel::Error, kLoaded), 1u);
  auto info = NewRecord(1, "Ghost");
  manager->StartHg2Behavior(info, HgState::Acting);
  manager->StartHg2Behavior(info, HgState::Acting);
  EXPECT_FALSE(info->behaviorActing);
  EXPECT_EQ(log.Count(engine::ELogLevel::Error, "LoadAsset为空:Assets/_Project_Assets/BehaviorTreeAssets/Ghost.asset"),
            1u);
  // The failed name keeps its entry in the map, and that entry is what stops the second start from
  // loading again.
  EXPECT_EQ(manager->BehaviorItems.count("Ghost"), 1u);
}

TEST_F(RuntimeTest, AFinishedRootIsTheNextOneReturnedRenamedUnfinishedAndBoundToTheNewRecord) {
  MakeScene();
  auto first = NewRecord(1);
  BehaviorRef a = Start(first);
  // The raw pointer is kept because `a` stops resolving once the behaviour is reused for another
  // record.
  HuntSim::Behavior* behavior = a.Get();
  a.Finish();
  EXPECT_THAT(reports, ElementsAre("1:Dead"));
  EXPECT_TRUE(behavior->IsFinished());
  EXPECT_FALSE(behavior->BehaviorTree()->IsRunning()) << "finish disables the tree";
  EXPECT_EQ(PoolSize(), 1u);

  // A start of another tree on the same node never takes the pooled behaviour of this one.
  WriteTree("Fawn", Doc(Hook("fawn")).dump());
  // The node type comes first and the tree name second: Fawn runs below the Deer node, and reuse
  // goes by the tree.
  BehaviorRef fawn = manager->StartBehavior("Deer", "Fawn", NewRecord(9));
  ASSERT_TRUE(fawn);
  EXPECT_NE(fawn.Get(), behavior);
  EXPECT_EQ(fawn.Get()->ExternalBehavior()->Name(), "Fawn");
  EXPECT_EQ(PoolSize(), 1u);

  auto second = NewRecord(2);
  BehaviorRef b = Start(second);
  EXPECT_EQ(b.Get(), behavior);
  EXPECT_FALSE(behavior->IsFinished());
  EXPECT_EQ(behavior->Info(), second);
  EXPECT_EQ(behavior->gameObject()->name, "Deer_hgObj_Animal_UID2");
  EXPECT_TRUE(behavior->BehaviorTree()->IsRunning());
  EXPECT_EQ(PoolSize(), 0u);
  // The two children are the Fawn behaviour and the reused Deer one; a start from the pool adds no
  // object.
  EXPECT_EQ(Node()->transform()->childCount(), 2);
}

TEST_F(RuntimeTest, ASecondFinishLogsAndNeitherReportsNorPoolsAgain) {
  MakeScene();
  BehaviorRef ref = Start(NewRecord(1));
  ref.Get()->Finish();
  ref.Get()->Finish();
  EXPECT_THAT(reports, ElementsAre("1:Dead"));
  EXPECT_EQ(PoolSize(), 1u);
  EXPECT_THAT(Errors(), ElementsAre(kLoaded, kRepeated));
}

TEST_F(RuntimeTest, AFinishWithRevertUndoesTheRecordsBeforeTheReport) {
  MakeScene();
  auto* moved = engine::GameObject::Create("crate");
  auto info = NewRecord(1);
  engine::Vector3 seenAtReport;
  info->TotalFinish = HuntSim::FinishCallback([&](std::string) { seenAtReport = moved->transform()->position(); });
  BehaviorRef ref = Start(info);
  HuntSim::Behavior* behavior = ref.Get();
  behavior->Record(moved, std::make_shared<HuntSim::PositionSnapshot>(moved));
  // The snapshot holds (0,0,0). If the report came before the revert, the callback would see
  // (5,0,0) instead.
  moved->transform()->SetPosition({5, 0, 0});
  ref.Finish(true);
  EXPECT_EQ(seenAtReport, engine::Vector3::zero());

  // The revert forgot what it reverted: the reused behaviour records the crate afresh.
  ASSERT_EQ(Start(NewRecord(2)).Get(), behavior);
  // The second run starts from another place, so a leftover of the first would show: the revert
  // must lead to (5,0,0), not back to the origin.
  moved->transform()->SetPosition({5, 0, 0});
  behavior->Record(moved, std::make_shared<HuntSim::PositionSnapshot>(moved));
  moved->transform()->SetPosition({9, 0, 0});
  behavior->Revert();
  EXPECT_EQ(moved->transform()->position(), engine::Vector3(5, 0, 0));
  moved->transform()->SetPosition({9, 0, 0});
  behavior->Revert();
  EXPECT_EQ(moved->transform()->position(), engine::Vector3(9, 0, 0)) << "a revert happens once";
}

TEST_F(RuntimeTest, StartBehaviorByNameReportsFailuresThroughOnfinishOnly) {
  MakeScene();
  int failures = 0;
  auto onfinish = [&] { ++failures; };
  EXPECT_FALSE(manager->StartBehavior("Wolf", "Deer", NewRecord(1), onfinish));
  EXPECT_FALSE(manager->StartBehavior("", "Deer", NewRecord(2), onfinish));
  EXPECT_FALSE(manager->StartBehavior("Deer", "Nothing", NewRecord(3), onfinish));
  EXPECT_EQ(failures, 3);
  auto info = NewRecord(4);
  // The count is still 3 right after this start, so onfinish is not called for a start that
  // succeeds.
  BehaviorRef ok = manager->StartBehavior("Deer", "Deer", info, onfinish);
  EXPECT_TRUE(ok);
  EXPECT_EQ(failures, 3) << "a started behaviour reports through the record";
  ok.Finish();
  EXPECT_THAT(reports, ElementsAre("4:Dead"));
  EXPECT_THAT(Errors(), Contains("开始行为错误,不存在的行为类型:Wolf"));
  EXPECT_THAT(Errors(), Contains("开始行为错误,type或behaviorName为空"));
  EXPECT_THAT(Errors(), Contains("开始行为错误,不存在的行为树:Nothing"));
}

TEST_F(RuntimeTest, CancelRevertsOnlyWhenAskedDestroysAtFrameEndAndNeverReportsOrPools) {
  MakeScene();
  auto* moved = engine::GameObject::Create("crate");
  for (const bool revert : {false, true}) {
    BehaviorRef ref = Start(NewRecord(revert ? 2 : 1));
    ref.Get()->Record(moved, std::make_shared<HuntSim::PositionSnapshot>(moved));
    moved->transform()->SetPosition({5, 0, 0});
    ref.Cancel(revert);
    EXPECT_TRUE(ref.IsFinished());
    // Cancel marks the run finished at once but puts off the destruction, so the reference
    // resolves until the step below.
    EXPECT_TRUE(ref.Get() != nullptr) << "destroyed at the end of the frame";
    EXPECT_EQ(moved->transform()->position(), revert ? engine::Vector3::zero() : engine::Vector3(5, 0, 0));
    stepper.Step();
    EXPECT_EQ(ref.Get(), nullptr);
    // The round without revert leaves the crate at (5,0,0). Unless it is put back, the next
    // snapshot would record that place and the revert would not reach zero.
    moved->transform()->SetPosition(engine::Vector3::zero());
  }
  EXPECT_THAT(reports, IsEmpty());
  EXPECT_EQ(PoolSize(), 0u);
}

TEST_F(RuntimeTest, ForceFinishWithInterruptReportsThenInterruptsAndDestroysAtOnce) {
  MakeScene();
  BehaviorRef ref = Start(NewRecord(1));
  std::vector<std::string> order;
  // The callback is replaced after the start and still gets the report, so the finish reads it
  // from the record at the moment it reports.
  ref.Get()->Info()->TotalFinish = HuntSim::FinishCallback([&](std::string cr) { order.push_back("report:" + cr); });
  ref.ForceFinish([&] { order.push_back("interrupt"); });
  EXPECT_THAT(order, ElementsAre("report:Dead", "interrupt"));
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(PoolSize(), 0u);

  // Through a reference whose behaviour is gone, the completion step still runs.
  ref.ForceFinish([&] { order.push_back("interrupt again"); });
  EXPECT_THAT(order, ElementsAre("report:Dead", "interrupt", "interrupt again"));
  // With the behaviour destroyed there is no tree to name, so the second message ends after the
  // colon.
  EXPECT_THAT(Errors(), ElementsAre(kLoaded, "重复调用BehaviorFinish,行为树名称:"));
}

TEST_F(RuntimeTest, RestartStopsTheTreeForOneFrameAndKeepsTheReportOnTheOldRecord) {
  MakeScene();
  auto first = NewRecord(1);
  BehaviorRef ref = Start(first);
  auto other = NewRecord(2);
  ref.Restart(other);
  EXPECT_FALSE(Tree(ref)->IsRunning());
  EXPECT_EQ(ref.Get()->Info(), other);
  stepper.Step();
  EXPECT_TRUE(Tree(ref)->IsRunning());
  ref.Finish();
  // Info() already gives record 2, yet record 1 gets the report: a restart changes the data the
  // tree works on, not who is told of its end.
  EXPECT_THAT(reports, ElementsAre("1:Dead"));

  ref.Restart(other);
  stepper.Step();
  EXPECT_FALSE(Tree(ref)->IsRunning()) << "a finished behaviour is not restarted";
  EXPECT_THAT(Errors(), ElementsAre(kLoaded, kRepeated));
}

TEST_F(RuntimeTest, StopBehaviorFinishesEveryChildAndPooledOnesLogAndStayPooled) {
  MakeScene();
  BehaviorRef pooled = Start(NewRecord(1));
  BehaviorRef running = Start(NewRecord(2));
  pooled.Finish();
  log.Clear();
  manager->StopBehavior("Deer");
  EXPECT_TRUE(running.IsFinished());
  // The running child joins the pool and the pooled one is not added again; a second entry for it
  // would make 3.
  EXPECT_EQ(PoolSize(), 2u);
  EXPECT_THAT(Errors(), ElementsAre(kRepeated));
  manager->StopBehavior("Wolf");
  EXPECT_THAT(Errors(), ElementsAre(kRepeated, "开始行为错误,不存在的行为类型:Wolf"));
}

TEST_F(RuntimeTest, ManualRecycleRenamesAndPoolsOnlyOnRecycle) {
  HuntSim::BehaviorNode::manualRecycle = true;
  MakeScene();
  auto info = NewRecord(1);
  BehaviorRef ref = Start(info);
  HuntSim::Behavior* b = ref.Get();
  ref.Finish();
  EXPECT_EQ(PoolSize(), 0u) << "a finish pools nothing in manual mode";
  manager->RecycleHg2Behavior(info, HgState::Acting);
  EXPECT_FALSE(info->behaviorActing);
  EXPECT_EQ(PoolSize(), 1u);
  // The suffix is the count before this recycle: the name takes 0, then the counter goes to 1.
  EXPECT_EQ(b->gameObject()->name, "Deer_Recycled_0");
  EXPECT_EQ(HuntSim::Behavior::behavRecycleCount, 1);
  EXPECT_EQ(Start(NewRecord(2)).Get(), b);

  HuntSim::BehaviorNode::manualRecycle = false;
  auto info3 = NewRecord(3);
  Start(info3);
  manager->RecycleHg2Behavior(info3, HgState::Acting);
  // The recycle did not finish the run of info3 either, or the automatic mode would have pooled
  // it.
  EXPECT_EQ(PoolSize(), 0u) << "automatic mode: recycling only clears the slot";
}

TEST_F(RuntimeTest, AnOutdatedReferenceLeavesTheReusedBehaviourAlone) {
  MakeScene();
  auto first = NewRecord(1);
  BehaviorRef old = Start(first);
  old.Finish();
  auto second = NewRecord(2);
  BehaviorRef current = Start(second);
  // Both references lead to the same pooled object, and only the run id tells them apart. That is
  // why the old one resolves to null while the object is alive.
  ASSERT_EQ(old.RunId() != current.RunId(), true);
  EXPECT_EQ(old.Get(), nullptr);
  EXPECT_TRUE(old.IsFinished());
  EXPECT_EQ(first->behaviorActing, old) << "the first record still holds its own run";

  bool interrupted = false;
  old.Finish();
  old.Cancel();
  old.Restart(first);
  old.ForceFinish([&] { interrupted = true; });
  EXPECT_TRUE(interrupted);
  EXPECT_FALSE(current.IsFinished());
  EXPECT_TRUE(Tree(current)->IsRunning());
  // One line for each of the four calls above. The object still exists, so the message can name
  // its tree.
  EXPECT_EQ(log.Count(engine::ELogLevel::Error, kRepeated), 4u);
  EXPECT_THAT(reports, ElementsAre("1:Dead"));

  manager->RecycleHg2Behavior(first, HgState::Acting);
  EXPECT_FALSE(current.IsFinished()) << "recycling the old slot does not touch the new run";
}

TEST_F(RuntimeTest, AFinishInsideTheFinishReportCountsAsRepeated) {
  MakeScene();
  auto info = NewRecord(1);
  BehaviorRef ref = Start(info);
  // Starts as true, so the false expected below can only come from the callback.
  bool finishedDuringReport = true;
  info->TotalFinish = HuntSim::FinishCallback([&](std::string cr) {
    reports.push_back(cr);
    finishedDuringReport = ref.IsFinished();
    // Both calls are turned away although IsFinished still reads false, so the guard against
    // repeats is set before the report. The forced finish must not destroy the behaviour either.
    ref.Finish();
    ref.ForceFinish([] {});
  });
  ref.Finish();
  EXPECT_THAT(reports, ElementsAre("Dead"));
  EXPECT_FALSE(finishedDuringReport) << "IsFinished reads false until the report is done";
  EXPECT_EQ(PoolSize(), 1u);
  EXPECT_EQ(log.Count(engine::ELogLevel::Error, kRepeated), 2u);
  EXPECT_TRUE(ref.Get() != nullptr);
}

TEST_F(RuntimeTest, ARecordWithoutAnActorStartsWithAnEmptyActorPart) {
  MakeScene();
  auto info = NewRecord(1, "Deer", false);
  BehaviorRef ref = Start(info);
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref.Get()->gameObject()->name, "Deer_");
  ref.Finish();
  EXPECT_EQ(Start(NewRecord(2, "Deer", false)).Get()->gameObject()->name, "Deer_");
}

TEST_F(RuntimeTest, InstanceFindsTheSceneManagerOrLogs) {
  EXPECT_EQ(HuntSim::BTManager::Instance(), nullptr);
  EXPECT_THAT(Errors(), ElementsAre("场景中不存在BTManager"));
  MakeScene();
  EXPECT_EQ(HuntSim::BTManager::Instance(), manager);
  // The manager found before must not be handed out once its object is gone.
  engine::DestroyImmediate(managerObject);
  EXPECT_EQ(HuntSim::BTManager::Instance(), nullptr);
}

TEST_F(RuntimeTest, ARootCompletingWithoutAFinishLeavesTheBehaviourRunningAndUnpooled) {
  // The root succeeds in its first tick, so the tree has stopped by the time Start returns.
  // Without a call to Finish, that alone neither reports nor pools.
  WriteTree("Short", Doc(Hook("quick", "Success")).dump());
  MakeScene({"Short"});
  BehaviorRef ref = Start(NewRecord(1, "Short"));
  EXPECT_FALSE(Tree(ref)->IsRunning());
  EXPECT_FALSE(ref.IsFinished());
  EXPECT_EQ(PoolSize("Short"), 0u);
  EXPECT_THAT(reports, IsEmpty());
}

// Breaks its behaviour off as the game's actors do: a forced finish with a completion step.
class BreakingActor : public HuntSim::HuntActor {
  ENGINE_COMPONENT(BreakingActor, HuntSim::HuntActor)
  void InterruptBehavior() override {
    behavior.ForceFinish([this] { ++interrupted; });
  }
  int interrupted = 0;
};

TEST_F(RuntimeTest, TheFirstTickAlreadyFindsItsRunThroughTheActorAndTheRecord) {
  struct Case {
    const char* name;
    // Called while Start is still running, so it cannot use the returned reference and has to go
    // through the record.
    std::function<void(BehaviorInfo&)> inStartTick;
    bool pooled;  // the run ends in the pool (else it is destroyed)
  };
  // The order matters: the first case destroys its run and leaves the pool empty, so the second
  // case really begins with a new behaviour.
  const Case cases[] = {
      {"the actor's interrupt", [](BehaviorInfo& r) { r.player.Get()->InterruptBehavior(); }, false},
      {"a finish through the record's slot", [](BehaviorInfo& r) { r.behaviorActing.Finish(); }, true},
  };
  MakeScene();
  // Loads the tree up front; otherwise the first Start would log kLoaded after the clear and the
  // check for an empty log would fail.
  manager->GetBehaviorItem("Deer");
  for (const Case& c : cases) {
    // A new behaviour (Init), then, when the first run was pooled, the pooled one (ReInit).
    for (int start = 0; start < (c.pooled ? 2 : 1); ++start) {
      SCOPED_TRACE(std::string(c.name) + (start == 0 ? ", new" : ", pooled"));
      auto info = NewRecord(1);
      auto* actor = engine::GameObject::Create("hgObj_Animal_UID1")->AddComponent<BreakingActor>();
      info->player = actor;
      int ticks = 0;
      // Set anew in each round, before Start, because it captures this round's record and counter
      // by reference.
      Hooks::Get().actions["work.OnStart"] = [&](bt::Task&) {
        if (++ticks == 1) c.inStartTick(*info);
      };
      reports.clear();
      log.Clear();
      BehaviorRef ref = Start(info);
      EXPECT_EQ(ticks, 1);
      EXPECT_THAT(reports, ElementsAre("1:Dead"));
      EXPECT_TRUE(ref.IsFinished());
      EXPECT_EQ(actor->behavior, ref);
      EXPECT_EQ(info->behaviorActing, ref);
      EXPECT_EQ(actor->interrupted, c.pooled ? 0 : 1);
      // The second round of the pooled case takes the behaviour out and puts it back, so the size
      // is 1 both times.
      EXPECT_EQ(PoolSize(), c.pooled ? 1u : 0u);
      EXPECT_THAT(Errors(), IsEmpty());
    }
  }
}

TEST_F(RuntimeTest, AFinishedBehaviourOnlyRefersToItsRecord) {
  MakeScene();
  auto info = NewRecord(1);
  const std::weak_ptr<BehaviorInfo> watch = info;
  BehaviorRef ref = Start(info);
  HuntSim::Behavior* behavior = ref.Get();
  // Drops the test's own share, so from here on only the behaviour can keep the record alive.
  info.reset();
  ASSERT_FALSE(watch.expired()) << "a running behaviour keeps its record";
  EXPECT_EQ(behavior->Info(), watch.lock());
  ref.Finish();
  EXPECT_EQ(PoolSize(), 1u);
  EXPECT_TRUE(watch.expired()) << "the pooled behaviour let go of the record";
  EXPECT_EQ(behavior->Info(), nullptr);

  // Manual pooling lets go as well, also of a record whose behaviour still runs.
  HuntSim::BehaviorNode::manualRecycle = true;
  auto manual = NewRecord(2);
  const std::weak_ptr<BehaviorInfo> watchManual = manual;
  Start(manual);
  manager->RecycleHg2Behavior(manual, HgState::Acting);
  manual.reset();
  EXPECT_TRUE(watchManual.expired());
}

}  // namespace
}  // namespace simtest
