/*
 * Runs whole behaviour trees from their asset text through loading, pooling, ticking and finishing
 * on an actor. A record names the tree, Start takes a tree instance and returns a reference to
 * that run, and stepped frames advance its tasks until one ends it and the record's callbacks
 * report the result. Finished trees return to a pool and are handed out again with the same task
 * objects, so much of the checking concerns what must be reset between runs. Hook tasks let a test
 * supply the body of a task callback.
 */
#include "RuntimeFixture.h"

#include "platform/engine/AssetTypes.h"
#include "sim/BehaviorTreeAsset.h"
#include "util/AssetUtility.h"

#include "platform/framework/EventComponent.h"
#include "platform/framework/EventHandler.h"
#include "platform/framework/FrameworkEntry.h"
#include "sim/GunShotEventArgs.h"

namespace simtest {
namespace {

using ::testing::ElementsAre;

// Reacts to gunshots of its record's ground from its first start until the behaviour completes.
class GunShotListener : public HuntSim::BTActionBase {
 public:
  int heard = 0;
  // OnStart can run again within one run, and the flag stops a second subscription that would
  // count each shot twice. It is cleared when the run ends, so a pooled tree subscribes again in
  // its next run.
  void OnStart() override {
    auto* events = framework::FrameworkEntry::GetComponent<framework::EventComponent>();
    if (events == nullptr || m_Subscribed) return;
    m_Subscribed = true;
    // The handler captures a handle instead of this, because the event component may hold it
    // longer than the task lives. A task that is gone resolves to null and the shot is dropped.
    framework::EventHandler handler([task = Handle()](const void*, framework::GameEventArgs& e) {
      auto* self = task.As<GunShotListener>();
      if (self == nullptr) return;
      // The cast is unchecked and is valid because the handler is subscribed only under the
      // gunshot event's id.
      auto& shot = static_cast<HuntSim::GunShotEventArgs&>(e);
      if (self->Info() != nullptr && shot.HuntGroundId == self->Info()->HuntGroundId) ++self->heard;
    });
    events->Subscribe(HuntSim::GunShotEventArgs::EventId, handler);
    // The same handler object is kept for Unsubscribe so the subscription can be found again. The
    // event component is held through a Ref, since it may be destroyed before the run ends.
    HoldUntilRunEnd([this, events = engine::Ref<framework::EventComponent>(events), handler] {
      if (auto* e = events.Get()) e->Unsubscribe(HuntSim::GunShotEventArgs::EventId, handler);
      m_Subscribed = false;
    });
  }

 private:
  bool m_Subscribed = false;
};

struct EndToEndTest : RuntimeTest {
  EndToEndTest() {
    bt::TaskFactory::Register<GunShotListener, HuntSim::BTActionBase>("GunShotListener");
    json wait = {{"type", "Wait"}, {"fields", {{"Seconds", {{"value", 0.25}}}}}};
    // The sequence sets the result to "Dead" first, then waits, then reaches the killer. That
    // order matters: the killer ends the run, and the result must already be set by then.
    WriteTree("Hunt", Doc({{"type", "Sequence"},
                           {"children",
                            {{{"type", "SetCompletedResultAction"}, {"fields", {{"CompletedResult", "Dead"}}}}, wait,
                             Hook("killer")}}})
                          .dump());
    Hooks::Get().actions["killer.OnUpdate"] = [](bt::Task& t) { static_cast<HookAction&>(t).ForceFinish(); };
    MakeScene({"Hunt", "Listen"});
  }
};

TEST_F(EndToEndTest, ATreeByNameRunsOnAnActorAndItsTaskFinishesItThroughTheRecord) {
  auto info = NewRecord(1, "Hunt");
  std::vector<std::string> order;
  info->SubFinish = HuntSim::FinishCallback([&](std::string cr) { order.push_back("sub:" + cr); });
  info->TotalFinish = HuntSim::FinishCallback([&](std::string cr) { order.push_back("total:" + cr); });
  BehaviorRef ref = Start(info);
  EXPECT_TRUE(Tree(ref)->IsRunning());
  // The 0.25 second wait is still running after this frame and over within the next, where the
  // killer also runs.
  stepper.Step();
  EXPECT_TRUE(order.empty()) << "still waiting";
  stepper.Step();
  EXPECT_THAT(order, ElementsAre("sub:Dead", "total:Dead"));
  EXPECT_TRUE(ref.IsFinished());
  EXPECT_FALSE(Tree(ref)->IsRunning());
  EXPECT_EQ(PoolSize("Hunt"), 1u);
  stepper.StepFrames(2);
  // The load message is logged at error level and is the only entry expected, so any real error
  // during the run breaks the match.
  EXPECT_THAT(Errors(), ElementsAre("Behavior tree loaded -> Hunt"));
}

TEST_F(EndToEndTest, ThePooledTreeServesTheNextActorRenamedWithItsTaskFieldsKeptAndTheForceFinishFlagCleared) {
  auto first = NewRecord(1, "Hunt");
  BehaviorRef a = Start(first);
  stepper.StepFrames(2);
  auto* killer = FindHook(Tree(a), "killer");
  // The raw pointer is taken before the second Start, because a.Get() returns null once the tree
  // serves another run.
  HuntSim::Behavior* behavior = a.Get();
  EXPECT_TRUE(killer->_isForceFinished);

  auto second = NewRecord(2, "Hunt");
  BehaviorRef b = Start(second);
  ASSERT_EQ(b.Get(), behavior);
  EXPECT_EQ(a.Get(), nullptr) << "the first run's reference is outdated";
  EXPECT_EQ(FindHook(Tree(b), "killer"), killer) << "the same task objects";
  EXPECT_EQ(b.Get()->gameObject()->name, "Hunt_hgObj_Animal_UID2");
  EXPECT_FALSE(b.IsFinished());
  // A force-finish flag left over from the first run would keep the killer from finishing this
  // one.
  EXPECT_FALSE(killer->_isForceFinished);
  EXPECT_EQ(killer->Counter, 1) << "fields keep their values; the killer has not started in this run yet";
  stepper.StepFrames(2);
  EXPECT_EQ(killer->Counter, 2);
  EXPECT_THAT(reports, ElementsAre("1:Dead", "2:Dead")) << "the cleared flag let the task finish this run too";
}

TEST_F(EndToEndTest, ATaskDestroyingItsOwnTreeMidTick) {
  // Replaces the killer installed by the fixture. The tree, including the task being executed, is
  // destroyed from inside its own update, so the tick must not touch either afterwards.
  Hooks::Get().actions["killer.OnUpdate"] = [](bt::Task& t) {
    engine::DestroyImmediate(static_cast<HookAction&>(t).Behavior()->gameObject());
  };
  BehaviorRef ref = Start(NewRecord(1, "Hunt"));
  stepper.StepFrames(2);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_TRUE(ref.IsFinished());
  stepper.StepFrames(2);
  // Destruction marks the reference finished but reports no result, unlike a normal finish.
  EXPECT_TRUE(reports.empty());
  EXPECT_THAT(Errors(), ElementsAre("Behavior tree loaded -> Hunt"));
}

TEST_F(EndToEndTest, AGunshotHandlerIsSilentAfterItsBehaviourIsForceFinished) {
  // The event component has to exist before Start, because the listener looks it up once in
  // OnStart and does not subscribe if it is absent.
  auto* events = engine::GameObject::Create("Framework")->AddComponent<framework::EventComponent>();
  WriteTree("Listen", Doc({{"type", "Sequence"}, {"children", {{{"type", "GunShotListener"}}, Hook("idle")}}}).dump());
  auto info = NewRecord(1, "Listen");
  BehaviorRef ref = Start(info);
  auto* listener = FindTask<GunShotListener>(Tree(ref));
  ASSERT_NE(listener, nullptr);
  events->FireNow(nullptr, HuntSim::GunShotEventArgs::Create(3, nullptr, 9));
  events->FireNow(nullptr, HuntSim::GunShotEventArgs::Create(4, nullptr, 9));
  // FireNow delivers at once, so the count is read without stepping a frame. The two shots differ
  // only in their ground number, and one of them matches the record.
  EXPECT_EQ(listener->heard, 1) << "another ground's shot is ignored";

  bool interrupted = false;
  ref.ForceFinish([&] { interrupted = true; });
  EXPECT_TRUE(interrupted);
  // The subscription is already gone when ForceFinish returns, with no frame in between, so the
  // shot fired next reaches no handler.
  EXPECT_EQ(events->Count(HuntSim::GunShotEventArgs::EventId), 0u);
  events->FireNow(nullptr, HuntSim::GunShotEventArgs::Create(3, nullptr, 9));
  stepper.Step();
  EXPECT_EQ(ref.Get(), nullptr);
}

}  // namespace
}  // namespace simtest

namespace simtest {
namespace {

TEST_F(RuntimeTest, TreesLoadThroughTheResourceLoaderAndABrokenOneIsReportedThenMissing) {
  MakeScene();
  // The document has a format but no root. It is written after the scene is made, so it is loaded
  // when the manager is asked for it.
  WriteTree("Broken", "{\"format\": \"hunt-bt/1\"}");
  const std::string path = HuntGame::AssetUtility::GetBehaviorTreeAsset("Broken");
  EXPECT_EQ(path, "Assets/_Project_Assets/BehaviorTreeAssets/Broken.asset");
  EXPECT_EQ(manager->GetBehaviorItem("Broken"), nullptr);
  const auto errors = Errors();
  ASSERT_GE(errors.size(), 2u);
  // The parser's error comes first and the loader's last; the entries between them are left open.
  // The null result then shows that a broken tree is treated like a missing one.
  EXPECT_EQ(errors.front(), "Tree asset " + path + " at /root: missing root");
  EXPECT_EQ(errors.back(), "LoadAsset为空:" + path);

  // A failed load must not disturb later ones: the next tree still loads through the same manager.
  auto deer = manager->GetBehaviorItem("Deer");
  ASSERT_NE(deer, nullptr);
  EXPECT_EQ(deer->Name(), "Deer");
  EXPECT_NE(engine::AssetTypes::FindFor<HuntSim::ExternalBehaviorTree>(), nullptr);
}

}  // namespace
}  // namespace simtest
