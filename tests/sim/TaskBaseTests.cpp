/*
 * Checks what the task base classes offer a running task: its behaviour, node, record and actor,
 * the resolving of object parameters, and ForceFinish. The lookups are made from lambdas hung on
 * test leaves, because they depend on where the live task sits. Expected errors are compared as
 * whole lists, which fixes their number and order as well as their text. The last two tests cover
 * TSAction, whose work is supplied by a script through a static slot.
 */
#include "RuntimeFixture.h"

#include "platform/bt/TreeAssetParser.h"
#include "bridge/TSBridge.h"
#include "sim/TSAction.h"

namespace simtest {
namespace {

using ::testing::ElementsAre;

TEST_F(RuntimeTest, BasesLogMissingComponentsOnATreeWithoutBehaviour) {
  auto asset = bt::TreeAssetParser::Load(Doc(Hook("lonely")).dump(), "Assets/x/Lonely.asset");
  Hooks::Get().actions["lonely.OnStart"] = [](bt::Task& t) {
    auto& task = static_cast<HookAction&>(t);
    EXPECT_EQ(task.Behavior(), nullptr);
    EXPECT_EQ(task.BehaviorNode(), nullptr);
    EXPECT_EQ(task.Info(), nullptr);
    EXPECT_EQ(task.GetActor(), nullptr);
    task.ForceFinish();
  };
  // The tree component is put on a plain object and started by hand, so there is no Behavior or
  // BehaviorNode for the lookups to find.
  auto* tree = engine::GameObject::Create("bare")->AddComponent<bt::TreeComponent>();
  tree->SetAsset(asset);
  tree->StartRun();
  // Five calls in the hook, ForceFinish included, and five lines. The second differs because
  // BehaviorNode() names its own component.
  EXPECT_THAT(Errors(), ElementsAre("错误,缺少Behavior组件", "错误,缺少BehaviorNode组件", "错误,缺少Behavior组件",
                                    "错误,缺少Behavior组件", "错误,缺少Behavior组件"));
}

TEST_F(RuntimeTest, ObjectNodesTheActionBaseAndTheConditionalBaseResolve) {
  WriteTree("Look", Doc({{"type", "Sequence"},
                         {"children", {{{"type", "HookCondition"}, {"fields", {{"Name", "cond"}}}}, Hook("act")}}})
                        .dump());
  MakeScene({"Look"});
  engine::GameObject* fromAction = nullptr;
  // A non-null marker that is never dereferenced: a null at the end can then come only from the
  // hook's assignment, which proves that the hook ran.
  engine::GameObject* fromCondition = reinterpret_cast<engine::GameObject*>(1);
  HuntSim::BehaviorNode* node = nullptr;
  Hooks::Get().actions["act.OnStart"] = [&](bt::Task& t) {
    auto& task = static_cast<HookAction&>(t);
    fromAction = task.GetObjectNode(HuntSim::ENodeType::Actor, "");
    node = task.BehaviorNode();
    EXPECT_EQ(task.GetObjectNode(HuntSim::ENodeType::PointsNode, "x"), nullptr);
  };
  // Asks the same question as the action does, but the conditional base answers null where the
  // action base finds the player's object.
  Hooks::Get().actions["cond.OnUpdate"] = [&](bt::Task& t) {
    fromCondition = static_cast<HookCondition&>(t).GetObjectNode(HuntSim::ENodeType::Actor, "");
  };
  auto info = NewRecord(5, "Look");
  Start(info);
  EXPECT_EQ(fromAction, info->player.Get()->gameObject());
  EXPECT_EQ(fromCondition, nullptr);
  EXPECT_EQ(node, Node());
}

TEST_F(RuntimeTest, FindGameObjectReachesBelowInactiveRootsButNotWithALeadingSlash) {
  auto* camp = engine::GameObject::Create("Camp");
  auto* tent = engine::GameObject::Create("Tent");
  tent->transform()->SetParent(camp->transform());
  // Switching off the parent makes Tent inactive in the hierarchy too, so both finds below have to
  // see inactive objects.
  camp->SetActive(false);
  auto* open = engine::GameObject::Create("Open");
  using HuntSim::SceneLookup;
  EXPECT_EQ(SceneLookup::FindGameObject("Camp/Tent"), tent);
  EXPECT_EQ(SceneLookup::FindGameObject("Camp"), camp);
  EXPECT_EQ(SceneLookup::FindGameObject("/Camp/Tent"), nullptr);
  EXPECT_EQ(SceneLookup::FindGameObject("Open"), open);
  EXPECT_EQ(SceneLookup::FindGameObject("Camp/Nothing"), nullptr);
  EXPECT_EQ(SceneLookup::FindGameObject("Nowhere/Tent"), nullptr);
}

TEST_F(RuntimeTest, AnUnresolvedObjectParamLogsTheWorldMissThenBothNodeErrors) {
  json act = Hook("seek");
  // This text turns up as the prefix of the first lookup error, which tells a reader of the log
  // which task failed.
  act["comment"] = "find the tent:";
  // A World target is looked up by path, and no object named "Nowhere" exists in this scene.
  act["fields"]["Target"] = {{"Type", "World"}, {"Param", {{"value", "Nowhere/x"}}}};
  WriteTree("Seek", Doc(act).dump());
  MakeScene({"Seek"});
  engine::GameObject* found = reinterpret_cast<engine::GameObject*>(1);
  Hooks::Get().actions["seek.OnStart"] = [&](bt::Task& t) {
    auto& task = static_cast<HookAction&>(t);
    found = task.GetObject(task.Target);
  };
  Start(NewRecord(1, "Seek"));
  EXPECT_EQ(found, nullptr);
  // The load line is logged as an error too, so it leads the list. The one failed lookup then
  // reports three times: the world path, the type with its parameter, and the tree's name.
  EXPECT_THAT(Errors(), ElementsAre("Behavior tree loaded -> Seek", "find the tent:GetWorldActorNode为空,参数:Nowhere/x",
                                    "行为节点为空,参数:World,Nowhere/x", "行为节点为空,行为树:Seek"));
}

TEST_F(RuntimeTest, ForceFinishTwiceOnOneTaskFinishesOnceAndLogsNothing) {
  MakeScene();
  Hooks::Get().actions["work.OnUpdate"] = [](bt::Task& t) {
    auto& task = static_cast<HookAction&>(t);
    task.ForceFinish();
    // Runs on a task that has already finished. A second finish would show up as another entry in
    // reports or as an extra error.
    task.ForceFinish();
  };
  auto info = NewRecord(1);
  Start(info);
  EXPECT_THAT(reports, ElementsAre("1:Dead"));
  EXPECT_TRUE(info->behaviorActing.IsFinished());
  EXPECT_THAT(Errors(), ElementsAre("Behavior tree loaded -> Deer"));
}

struct ScriptTaskTest : RuntimeTest {
  ScriptTaskTest() {
    json ts = {{"type", "TSAction"},
               {"fields",
                {{"ScriptName", {{"value", "deer.walk"}}},
                 {"Variables",
                  {{{"name", "speed"}, {"type", "Float"}, {"value", 2}}, {{"name", "speed"}, {"type", "Float"}, {"value", 3}}}}}}};
    WriteTree("Script", Doc(ts).dump());
    MakeScene({"Script"});
  }
};

TEST_F(ScriptTaskTest, TheScriptInstallsTheUpdateAndSetsTheStatus) {
  std::vector<float> deltas;
  std::string seenName;
  auto script = [&](std::string name, HuntSim::TSAction* task) {
    seenName = name;
    EXPECT_FLOAT_EQ(*task->GetVariable("speed").Get<float>(), 3.0f) << "the last variable of a name wins";
    EXPECT_FALSE(task->GetVariable("nothing").HasValue());
    // The delegate keeps a reference to deltas, so that vector has to outlive the run. On its
    // second call it sets Status to Success, which ends the task.
    task->UpdateAction = script::Delegate<void(float)>([&deltas, task](float dt) {
      deltas.push_back(dt);
      if (deltas.size() == 2) task->Status = bt::TaskStatus::Success;
    });
  };
  // The slot is static and has to be filled before Start, since the task calls the script while
  // starting. The next test asserts that it begins unset.
  HuntGame::TSBridge::TsScriptAction = script::Delegate<void(std::string, HuntSim::TSAction*)>(script);
  BehaviorRef ref = Start(NewRecord(1, "Script"));
  EXPECT_EQ(seenName, "deer.walk");
  stepper.Step(0.125);
  // The first update runs inside Start with a delta of 0, and Step(0.125) brings the second, after
  // which the tree has stopped.
  EXPECT_THAT(deltas, ElementsAre(0.0f, 0.125f));
  EXPECT_FALSE(Tree(ref)->IsRunning());
  auto* task = FindTask<HuntSim::TSAction>(Tree(ref));
  EXPECT_FALSE(task->UpdateAction.IsSet()) << "the update belongs to the run that ended";
  EXPECT_EQ(task->Status, bt::TaskStatus::Success) << "the status is kept";
}

TEST_F(ScriptTaskTest, WithoutTheScriptSlotTheTaskAnswersItsStatus) {
  ASSERT_FALSE(HuntGame::TSBridge::TsScriptAction.IsSet());
  BehaviorRef ref = Start(NewRecord(1, "Script"));
  // With no script to change Status, it stays at Running, so the tree must still be going after
  // three more frames.
  stepper.StepFrames(3);
  EXPECT_TRUE(Tree(ref)->IsRunning());
  EXPECT_EQ(FindTask<HuntSim::TSAction>(Tree(ref))->Status, bt::TaskStatus::Running);
}

}  // namespace
}  // namespace simtest
