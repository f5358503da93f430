/*
 * Runs script code against the bound engine, bridge and simulation classes and checks that values,
 * callbacks, object identity and errors cross between script and C++. SimBindingsTest makes a
 * script environment over a binding table and publishes the simulation namespace as the global S.
 * Run() turns an expression into text, and Record() fetches a script-held record as the shared C++
 * one. ScriptDrivenTreeTest adds a tree whose task is driven by a script handler. What one Eval
 * leaves on globalThis is read by later calls in the same test, so their order matters.
 */
#include <memory>
#include <string>

#include "RuntimeFixture.h"
#include "bridge/Bindings.h"
#include "platform/framework/Bindings.h"
#include "platform/script/BindingTable.h"
#include "platform/script/EngineBindings.h"
#include "platform/script/ILoader.h"
#include "platform/script/ScriptEnv.h"
#include "sim/Bindings.h"
#include "sim/HuntTuning.h"
#include "sim/HuntingGroundNoticeBoard.h"
#include "sim/UpgradeAreaInfo.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/QualitySettings.h"
#include "sim/ObjectUtility.h"
#include "sim/QualityUtil.h"
#include "sim/NavPathFinder.h"
#include "platform/engine/navigation/NavMesh.h"
#include "platform/engine/navigation/NavMeshBuilder.h"
#include "sim/PathRegistry.h"
#include "sim/SimTypes.h"
#include "platform/packages/Bindings.h"
#include "platform/packages/WaypointPath.h"
#include "util/AssetUtility.h"
#include "util/Bindings.h"
#include "support/SimScripts.h"

namespace simtest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The runtime scene with a script environment over the engine, bridge and simulation bindings.
struct SimBindingsTest : RuntimeTest {
  SimBindingsTest() {
    // Scripts add components by type, which needs the registered types whichever test ran first.
    HuntSim::RegisterSimTypes();
    // The table has to be filled before the environment is made over it.
    testsupport::RegisterSimScriptBindings(table);
    env = testsupport::MakeScriptEnv(table);
    env->Eval("globalThis.S = host.HuntSim;");
  }
  // The environment goes first, while the table and the runtime scene of the base fixture still
  // exist.
  ~SimBindingsTest() override { env.reset(); }

  // String(result) of an expression, or the thrown error's message.
  std::string Run(const std::string& code) {
    // The code is pasted in as the argument of String(), so it must be an expression: statements
    // need their own function call around them, and a comma expression needs its own parentheses,
    // because String(a, b) would answer a. Null and undefined come back as those words, and a
    // thrown error as its message, so a test compares failures the same way as values.
    return env->EvalAs<std::string>("(() => { try { return String(" + code + "); } catch (e) { return e.message; } })()")
        .value_or("<no value>");
  }
  // Gives null when the expression yields no record, so callers that dereference the result check
  // it first.
  std::shared_ptr<BehaviorInfo> Record(const std::string& expr) {
    return env->EvalAs<std::shared_ptr<BehaviorInfo>>(expr).value_or(nullptr);
  }

  // Declared before env, so that the table outlives the environment made from it.
  script::BindingTable table;
  std::unique_ptr<script::ScriptEnv> env;
};

// Sets up a tree named Walk whose sequence first stores the result word "Dead" and then hands over
// to a script task, plus a script record that starts this tree when acting. The script arrays
// started and results log the task's start and the result words the record reports.
struct ScriptDrivenTreeTest : SimBindingsTest {
  ScriptDrivenTreeTest() {
    // The task's name and its "seconds" variable come from the tree asset, so the script handler
    // reads 0.25 through GetVariable instead of holding the number itself.
    json ts = {{"type", "TSAction"},
               {"fields",
                {{"ScriptName", {{"value", "deer.walk"}}},
                 {"Variables", {{{"name", "seconds"}, {"type", "Float"}, {"value", 0.25}}}}}}};
    // The asset is written before MakeScene names it.
    WriteTree("Walk", Doc({{"type", "Sequence"},
                           {"children",
                            {{{"type", "SetCompletedResultAction"}, {"fields", {{"CompletedResult", "Dead"}}}}, ts}}})
                          .dump());
    MakeScene({"Walk"});
    // The script task walks for the tree's "seconds" of game time, then ends the whole behaviour.
    EXPECT_TRUE(env->Eval(R"(
      globalThis.results = [];
      globalThis.started = [];
      host.HuntGame.TSBridge.TsScriptAction = (name, task) => {
        started.push(name + ":" + task.ScriptName + ":" + task.GetVariable("seconds"));
        let walked = 0;
        task.UpdateAction = dt => {
          walked += dt;
          if (walked >= task.GetVariable("seconds")) task.ForceFinish();
        };
        task.Status = host.bt.TaskStatus.Running;
      };
      globalThis.rec = new S.BehaviorInfo();
      rec.actorType = "Animal";
      rec.UID = 7;
      rec.behaviorTypeActing = "Walk";
      rec.TotalFinish = cr => results.push(cr);
    )"));
    // This is the record the script made, shared and not copied, so setting player here is seen by
    // the script's rec as well.
    record = Record("rec");
    auto* go = engine::GameObject::Create("hgObj_Animal_UID7");
    record->player = go->AddComponent<HuntSim::HuntActor>();
  }
  std::shared_ptr<BehaviorInfo> record;
};

TEST_F(ScriptDrivenTreeTest, AScriptStartsATreeWhoseScriptTaskFinishesItAndHearsTheResultWord) {
  ASSERT_NE(record, nullptr);
  // Compares the pointers, not the contents: fetching the record twice must not make a second C++
  // object.
  EXPECT_EQ(Record("rec"), record) << "one record on both sides";
  ASSERT_TRUE(env->Eval("S.BTManager.Instance.StartHg2Behavior(rec, S.HgState.Acting);"));
  // The handler has already run when the start call returns, without a frame step in between.
  EXPECT_EQ(Run("started.join()"), "deer.walk:deer.walk:0.25");
  EXPECT_EQ(Run("rec.behaviorActing.IsFinished()"), "false");
  EXPECT_EQ(Run("rec.behaviorActing.Get().IsFinished"), "false");
  EXPECT_EQ(Run("rec.behaviorActing.Get().ExternalBehavior.Name"), "Walk");
  EXPECT_EQ(Run("rec.behaviorActing.Get().ExternalBehavior.Path"), "Assets/_Project_Assets/BehaviorTreeAssets/Walk.asset");

  // The task adds up dt until it reaches 0.25 and then calls ForceFinish, which ends the whole
  // behaviour. The result word was stored by the sequence's first child, so the callback hears
  // "Dead" although the script task never sets it.
  stepper.StepUntil([&] { return record->behaviorActing.IsFinished(); }, 10);
  EXPECT_EQ(Run("results.join()"), "Dead");
  EXPECT_EQ(Run("rec.CompletedResult"), "Dead");
  EXPECT_EQ(Run("rec.behaviorActing.IsFinished()"), "true");
  // The pooled tree serves the next start of the same record.
  ASSERT_TRUE(env->Eval("S.BTManager.Instance.RecycleHg2Behavior(rec, S.HgState.Acting);"));
  // After recycling, the record still has its behaviorActing handle, but the handle no longer
  // leads to a tree.
  EXPECT_EQ(Run("rec.behaviorActing.Get()"), "null");
  ASSERT_TRUE(env->Eval("S.BTManager.Instance.StartHg2Behavior(rec, S.HgState.Acting);"));
  stepper.StepUntil([&] { return record->behaviorActing.IsFinished(); }, 10);
  EXPECT_EQ(Run("results.join()"), "Dead,Dead");
  EXPECT_EQ(PoolSize("Walk"), 1u);
  // The load message is logged at error level. Seeing it once after two starts shows that the
  // second start reused the pooled tree, which also explains the pool size of 1.
  EXPECT_THAT(Errors(), ElementsAre("Behavior tree loaded -> Walk"));
}

TEST_F(ScriptDrivenTreeTest, ABehaviourFinishedTwiceFromScriptReportsOnce) {
  ASSERT_TRUE(env->Eval("S.BTManager.Instance.StartHg2Behavior(rec, S.HgState.Acting);"));
  // By now the start has run the first child and stored "Dead", so "Fled" replaces it and is the
  // word reported. The second Finish leaves results alone and logs a message naming the tree.
  ASSERT_TRUE(env->Eval("rec.CompletedResult = 'Fled'; const b = rec.behaviorActing; b.Finish(); b.Finish();"));
  EXPECT_EQ(Run("results.join()"), "Fled");
  EXPECT_THAT(Errors(), ElementsAre("Behavior tree loaded -> Walk", "重复调用BehaviorFinish,行为树名称:Walk"));
}

TEST_F(SimBindingsTest, WithoutAManagerInstanceIsNullAndLogs) {
  // No MakeScene call was made, so there is no manager to find. The getter answers null and logs
  // an error instead of throwing.
  EXPECT_EQ(Run("S.BTManager.Instance"), "null");
  EXPECT_THAT(Errors(), ElementsAre("场景中不存在BTManager"));
}

// Each slot of the script's tag view is the C++ slot of that type; one name in two slots is two tags.
TEST_F(SimBindingsTest, TagsAreKeyedBySlotName) {
  // The same key "k" goes into all seven slots. If slots shared storage, a later Set would
  // overwrite an earlier one and the typed reads below would fail.
  ASSERT_TRUE(env->Eval(R"(
    globalThis.rec = new S.BehaviorInfo();
    globalThis.calls = 0;
    const t = rec.tags;
    t.Set("bool", "k", true);
    t.Set("int", "k", 3);
    t.Set("float", "k", 2.5);
    t.Set("vector3", "k", new host.engine.Vector3(1, 2, 3));
    t.Set("string", "k", "text");
    t.Set("object", "k", host.engine.GameObject.Create("Tagged"));
    t.Set("action", "k", () => { calls++; });
  )"));
  auto record = Record("rec");
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->GetTag<bool>("k", false));
  EXPECT_EQ(record->GetTag<int>("k", 0), 3);
  EXPECT_FLOAT_EQ(record->GetTag<float>("k", 0), 2.5f);
  EXPECT_EQ(record->GetTag<engine::Vector3>("k", {}), engine::Vector3(1, 2, 3));
  EXPECT_EQ(record->GetTag<std::string>("k", ""), "text");
  // An assertion, because the next line dereferences the reference.
  ASSERT_TRUE(record->GetTag<engine::Ref<engine::GameObject>>("k", {}));
  EXPECT_EQ(record->GetTag<engine::Ref<engine::GameObject>>("k", {})->name, "Tagged");
  // The script closure is called from C++ here, and the counter it raises is then read back in
  // script.
  HuntSim::BehaviorInfoHelper::CallTagAction(*record, "k");
  EXPECT_EQ(Run("calls"), "1");

  struct Case {
    const char* expr;
    const char* expected;
  };
  // The rows run in order on one record and build on each other. Get with a default stores that
  // default: the first read of 'fixed' writes 9, so the later defaults 4 and 0 are not used, and
  // the float slot stays without the key. In the array rows 1 + 2 gives 3, and a surplus value,
  // the 9 after 0.25, is ignored.
  const Case cases[] = {
      {"rec.tags.Get('int', 'k')", "3"},
      {"rec.tags.Get('float', 'k')", "2.5"},
      {"rec.tags.Get('vector3', 'k').y", "2"},
      {"rec.tags.Get('object', 'k').name", "Tagged"},
      {"rec.tags.Get('int', 'absent')", "undefined"},
      {"rec.tags.Has('int', 'absent')", "false"},
      {"rec.tags.Get('int', 'fixed', 9)", "9"},
      {"rec.tags.Get('int', 'fixed', 4)", "9"},
      {"S.BehaviorInfoHelper.GetTagInt(rec, 'fixed', 0)", "9"},
      {"rec.tags.Has('float', 'fixed')", "false"},
      // Keys pair with values by index; the lists arrive as copies of the script's arrays.
      {"(S.BehaviorInfoHelper.SetTagArrInt(rec, ['a', 'b'], [1, 2]), rec.tags.Get('int', 'a') + rec.tags.Get('int', 'b'))",
       "3"},
      {"(S.BehaviorInfoHelper.SetTagArrFloat(rec, ['f'], [0.25, 9]), rec.tags.Get('float', 'f'))", "0.25"},
      {"(S.BehaviorInfoHelper.SetTagArrString(rec, ['s', 't'], ['x', 'y']), rec.tags.Get('string', 't'))", "y"},
      {"(S.BehaviorInfoHelper.SetTagArrInt(rec, [], []), 'none')", "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.expr), c.expected) << c.expr;
  // Each expected text is matched as a part of the thrown message. The order matters for 'p': the
  // row with two keys and one value writes 5 before it throws, and the next row, refused for its
  // string element, must leave that 5 in place for the check after the loop.
  const Case throws[] = {
      {"rec.tags.Get('double', 'k')", "no tag slot \"double\" (bool, int, float, vector3, string, object or action)"},
      {"rec.tags.Set('int', 'k', 'three')", "expected"},
      {"S.BehaviorInfoHelper.GetTagString(null, 'k', '')", "the BehaviorInfo is null"},
      {"S.BehaviorInfoHelper.SetTagArrInt(rec, ['p', 'q'], [5])", "SetTagArr: 2 keys but 1 values"},
      {"S.BehaviorInfoHelper.SetTagArrInt(rec, ['p'], ['5'])", "element 0: expected a number, got string"},
      {"S.BehaviorInfoHelper.SetTagArrString(rec, 'p', ['5'])", "expected an array, got string"},
  };
  for (const Case& c : throws) EXPECT_THAT(Run(c.expr), HasSubstr(c.expected)) << c.expr;
  EXPECT_FALSE(record->tags->intTags->contains("absent")) << "reading without a default creates nothing";
  EXPECT_EQ(record->GetTag<int>("p", 0), 5) << "the paired prefix is written before the refusal";
}

// A ground built from script: records, UIDs, the hunt start and lookups with script predicates; a throwing
// predicate is logged and counts as false.
TEST_F(SimBindingsTest, AScriptBuildsAGroundThroughTheRegistry) {
  MakeScene();
  ASSERT_TRUE(env->Eval(R"(
    globalThis.R = S.HuntGroundRegistry;
    globalThis.make = (type, ground) => {
      const r = new S.BehaviorInfo();
      r.actorType = type;
      r.HuntGroundId = ground;
      r.behaviorTypeActing = "Deer";
      return r;
    };
    globalThis.deer = make("Animal", 2);
    globalThis.hunter = make("Hunter", 2);
  )"));
  // Both records get an actor before they join the ground, since the registry works on the
  // player's object, as the name check further down shows.
  for (const char* name : {"deer", "hunter"}) {
    auto* go = engine::GameObject::Create(name);
    Record(name)->player = go->AddComponent<HuntSim::HuntActor>();
  }
  // The deer is added first and gets UID 0, the hunter gets 1. ActionHuntGround then moves the
  // ground to Acting, and the checks below rely on both facts.
  ASSERT_TRUE(env->Eval(R"(
    R.AddActorToHuntGroundNoStartBehavior(deer, S.HgState.Preparing);
    R.AddActorToHuntGroundAndStartBehavior(hunter, S.HgState.Preparing);
    R.ActionHuntGround(2);
    globalThis.visited = [];
    R.ProcessBehavoirInfos(2, r => visited.push(r.UID));
  )"));
  EXPECT_EQ(Run("visited.join()"), "0,1");
  EXPECT_EQ(Run("R.GetHgState(2) === S.HgState.Acting"), "true");
  EXPECT_EQ(Run("R.CheckHuntGroundState(deer, S.HgState.Acting)"), "true");
  EXPECT_EQ(Run("R.FindBehavoirInfo(2, r => r.actorType === 'Hunter').UID"), "1");
  // The predicate accepts everything, so null comes from the state argument: after the start no
  // record is left in the preparing list.
  EXPECT_EQ(Run("R.FindBehavoirInfo(2, r => true, S.HgState.Preparing)"), "null");
  // Joining the ground renamed the object from "deer" to a name made of the actor type and the
  // UID.
  EXPECT_EQ(Record("deer")->player.Get()->gameObject()->name, "hgObj_Animal_UID0");
  EXPECT_TRUE(Record("deer")->behaviorActing);

  log.Clear();
  // The deer with UID 0 is visited first and throws. That counts as no match, the search goes on
  // to UID 1, and one error is logged.
  EXPECT_EQ(Run("R.FindBehavoirInfo(2, r => { if (r.UID === 0) throw new Error('bad predicate'); return true; }).UID"),
            "1");
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_THAT(Errors()[0], HasSubstr("bad predicate"));

  // The order of these calls sets up the counts below: the hunter, UID 1, goes back to the
  // preparing list, then the deer, UID 0, is removed and lands in the end list, so each list holds
  // one record.
  ASSERT_TRUE(env->Eval(R"(
    R.ChangeGoldAllAliveAnimals(2, true);
    R.RunAnimalPrepareBehavior(2);
    R.MoveActorFromActingToPreparing(2, 1);
    R.RemoveActorByUidFromHuntGround(2, 0);
    R.SetHgState(2, S.HgState.Preparing);
  )"));
  EXPECT_EQ(Record("hunter")->GetTag<float>("GoldAnimalMoneyMul", 0), 2);
  // Removing the deer from the ground also took its actor away, so the reference reads as null
  // while the record itself lives on.
  EXPECT_EQ(Record("deer")->player.Get(), nullptr);
  EXPECT_EQ(HuntSim::HuntGroundRegistry::huntEndList[2].size(), 1u);
  EXPECT_EQ(HuntSim::HuntGroundRegistry::preparingList[2].size(), 1u);
  EXPECT_EQ(HuntSim::HuntGroundRegistry::GetHgState(2), HgState::Preparing);
}

TEST_F(SimBindingsTest, ScriptsInstantiateTemplatesAndFindComponentsByBoundClass) {
  HuntSim::RegisterSimTypes();
  // The prefab has an AnimalActor on its root and a HunterActor on an inactive child. That split
  // lets the lookups below tell own components from child components and active objects from
  // inactive ones.
  stepper.dir().Write("content/" + HuntGame::AssetUtility::GetPrefabAsset("Pair"), R"({"root": {"id": 1, "name": "Pair",
      "components": [{"type": "HuntSim.AnimalActor"}],
      "children": [{"id": 2, "name": "Rider", "active": false, "components": [{"type": "HuntSim.HunterActor"}]}]}})");
  // Covers the four argument forms: template alone, with a parent, with position and rotation, and
  // with all three. The differing coordinates show which call placed which copy: z is 3 for c, x
  // is 4 for d.
  ASSERT_TRUE(env->Eval(R"(
    const { ResourceLoader, AssetUtility } = host.HuntGame;
    globalThis.E = host.engine;
    globalThis.pair = ResourceLoader.LoadAsset(AssetUtility.GetPrefabAsset("Pair"), "ObjectTemplate");
    globalThis.parent = E.GameObject.Create("Parent");
    globalThis.a = E.Object.Instantiate(pair);
    globalThis.b = E.Object.Instantiate(pair, parent.transform);
    globalThis.c = E.Object.Instantiate(pair, new E.Vector3(1, 2, 3), E.Quaternion.identity);
    globalThis.d = E.Object.Instantiate(pair, parent.transform, new E.Vector3(4, 5, 6), E.Quaternion.identity);
  )"));
  EXPECT_EQ(Run("pair instanceof E.ObjectTemplate"), "true");
  EXPECT_EQ(Run("[a.name, b.transform.parent.gameObject.name, c.transform.position.z, d.transform.position.x].join()"),
            "Pair(Clone),Parent,3,4");
  // The answer is the most derived wrapper, whichever class or name was asked for.
  EXPECT_EQ(Run("a.GetComponent(S.AnimalActor) instanceof S.AnimalActor"), "true");
  EXPECT_EQ(Run("a.GetComponent(S.HuntActor) instanceof S.AnimalActor"), "true");
  EXPECT_EQ(Run("a.GetComponent('HuntSim.AnimalActor') instanceof S.AnimalActor"), "true");
  EXPECT_EQ(Run("a.GetComponent(S.HunterActor)"), "null");
  EXPECT_EQ(Run("a.GetComponentInChildren(S.HunterActor)"), "null") << "inactive children are skipped";
  EXPECT_EQ(Run("a.GetComponentInChildren(S.HunterActor, true) instanceof S.HunterActor"), "true");
  EXPECT_EQ(Run("a.GetComponentInChildren('HuntSim.HuntActor') instanceof S.AnimalActor"), "true");
  EXPECT_EQ(Run("parent.AddComponent(S.HunterActor) instanceof S.HunterActor"), "true");
  // The number is 2 to the power 31, one more than a signed 32-bit integer can hold, so the value
  // must not be squeezed through one on its way to script.
  EXPECT_EQ(Run("parent.GetComponent(S.HunterActor).GetFightValue()"), "2147483648");

  log.Clear();
  // Three refusals with different causes: a component whose requirement is not met, a class that
  // is no component, and a name that is not registered. Each answers null and logs one error,
  // unlike Instantiate(null) below, which throws.
  EXPECT_EQ(Run("parent.AddComponent(E.Canvas)"), "null");
  EXPECT_EQ(Run("parent.AddComponent(E.GameObject)"), "null");
  EXPECT_EQ(Run("parent.AddComponent('HuntSim.NoSuchThing')"), "null");
  ASSERT_EQ(Errors().size(), 3u);
  EXPECT_THAT(Errors()[0], HasSubstr("needs a RectTransform"));
  EXPECT_THAT(Errors()[1], HasSubstr("not a component type"));
  EXPECT_THAT(Run("E.Object.Instantiate(null)"), HasSubstr("Instantiate: the template is null or gone"));
}

TEST_F(SimBindingsTest, HunterFishAndPointFinderReachTheScripts) {
  HuntSim::RegisterSimTypes();
  auto* point = engine::GameObject::Create("Spot");
  ASSERT_TRUE(env->Eval(R"(
    globalThis.E = host.engine;
    globalThis.go = E.GameObject.Create("hunter");
    globalThis.h = go.AddComponent(S.HunterActor);
    h.eHuntType = S.EHuntType.Bait;
    h.HunterState = S.EHunterState.Shotting;
    h.huntDirection = S.HuntDirection.Forword;
    globalThis.fish = E.GameObject.Create("fish").AddComponent(S.FishController);
    fish.currentState = S.FishState.SwimTurn;
    globalThis.shot = S.GunShotEventArgs.Create(3, h, 9);
  )"));
  // GetHuntRange is read without parentheses because it is bound as a property. Enum values arrive
  // as plain numbers, which is why HunterState shows as 2.
  EXPECT_EQ(Run("[h.GetHuntRange, h.HunterState, h.UseBow, h.HorseTimeOut].join()"), "0,2,false,false");
  EXPECT_EQ(Run("h.GetHuntDirection().z"), "1");
  // Both values are accepted, so the check does not depend on which turn was drawn.
  EXPECT_EQ(Run("fish.ranTurnVal === 0 || fish.ranTurnVal === 1"), "true");
  EXPECT_EQ(Run("[shot.HuntGroundId, shot.Hunter === h, shot.AnimalUid, shot.Id === S.GunShotEventArgs.EventId].join()"),
            "3,true,9,true");
  // Strict equality holds if the same wrapper comes back for the same object. The check after it
  // shows that the lookup was also cached under the name.
  EXPECT_EQ(Run("S.BehaviorPointFinder.instance.FindPoint('Spot') === S.BehaviorPointFinder.instance.FindPoint('Spot')"),
            "true");
  EXPECT_EQ(HuntSim::BehaviorPointFinder::instance().cachedPoints.at("Spot").Get(), point);
}

TEST_F(SimBindingsTest, TheLockMarkerSlotGetsTheAnimalsWrapperAndTheIdLoadsTheHitPoints) {
  // The query answers id + 1, so Id = 2 loads 3 hit points. Setting Id = 5 afterwards must not
  // load again, or the texts would show 6 instead of 3/3. The child objects are created before the
  // component is added, and the global deer is assigned before ShowLockUI, because the lock
  // callback compares its argument with it.
  ASSERT_TRUE(env->Eval(R"(
    const T = host.HuntGame.TSBridge;
    globalThis.seen = [];
    T.QueryBloodFunc = id => id + 1;
    T.BloodProgressAction = (op, at, max, cur) => seen.push(`bar ${op} ${max}/${cur}`);
    T.LockAnimalAction = (anchor, animal) =>
      seen.push(`lock ${animal instanceof S.AnimalActor} ${animal === globalThis.deer} ${anchor.gameObject.name}`);
    const go = host.engine.GameObject.Create("deer");
    for (const part of ["Point", "BloodPoint"]) host.engine.GameObject.Create(part).transform.SetParent(go.transform);
    globalThis.deer = go.AddComponent(S.AnimalActor);
    deer.Id = 2;
    deer.Id = 5;
    deer.State = S.AnimalState.Standoff;
    deer.DeathReason = S.DeathReason.Helicopter;
    deer.ShowLockUI();
    seen.push(`${deer.MaxHP} ${deer.CurHP} ${deer.ShowBloodProgress} ${deer.firstAttack} ${deer.State}`);
    seen.push(`${deer.LockUIPos.gameObject.name} ${deer.ScaredUIPos} ${deer.meatObjs.length}`);
  )")) << env->LastError();
  // Entries stand in call order: the bar, then the lock with the deer's own wrapper, then the two
  // state lines. A missing anchor reads as null, as ScaredUIPos shows.
  EXPECT_EQ(Run("seen.join('|')"), "bar 1 3/3|lock true true Point|3 3 true true 7|Point null 0");
  // These slots are static and hold functions of this test's environment, so they are emptied
  // before the environment goes away.
  HuntGame::TSBridge::QueryBloodFunc = nullptr;
  HuntGame::TSBridge::BloodProgressAction = nullptr;
  HuntGame::TSBridge::LockAnimalAction = nullptr;
  log.Clear();
}

TEST_F(SimBindingsTest, ThePointFinderAnswersScriptsAndCopiesItsBucketIds) {
  HuntSim::RegisterSimTypes();
  // Three points on the x axis at 1, 3 and 5. Their w values 0, 17 and 290 show up below as
  // buckets 0, 17 and 34, and 290 also answers as rank 2.
  stepper.dir().Write("content/" + HuntGame::AssetUtility::GetJsonAsset(HuntSim::NavPathFinder::GetPointsFilePathAB(1)),
                      R"({"points": [{"x": 1, "w": 0}, {"x": 3, "w": 17}, {"x": 5, "w": 290}]})");
  ASSERT_TRUE(env->Eval(R"(
    globalThis.nav = host.engine.GameObject.Create("NavPathFinder").AddComponent(S.NavPathFinder);
    nav.SetHgRank(1, 1);
  )"));
  EXPECT_EQ(Run("[S.NavPathFinder.HumanType, S.NavPathFinder.AnimalType, S.NavPathFinder.maxRank].join()"), "2,4,5");
  // The pushed 99 appears in the first list but not in the second, so a script cannot alter the
  // finder's own ids through the returned array.
  EXPECT_EQ(Run("(() => { const ids = nav.GetBucketWithRankIds(1); ids.push(99); return ids.join() + '/' + "
                "nav.GetBucketWithRankIds(1).join(); })()"),
            "0,17,34,99/0,17,34");
  // From x = 9 the point at 5 is the closest, but it has rank 2 while the ground was set to rank
  // 1, and the answer is bucket 17. The circle of radius 1.5 around the origin holds one point, so
  // even a random pick must give x = 1. Bucket 34 likewise has one point, at x = 5.
  EXPECT_EQ(Run("[nav.GetNearestWalkablePointW(1, new host.engine.Vector3(4, 0, 0)), "
                "nav.GetNearestWalkablePointBucketWithRank(1, new host.engine.Vector3(9, 0, 0)), "
                "nav.GetRandomPoseInCircleOfHg(1, 4, new host.engine.Vector3(0, 0, 0), 1.5).x, "
                "nav.GetRandomPosByBWR(1, 34).x, S.NavPathFinder.GetRankByW(290), nav.GetPointYAccuracyed(0.1875)].join()"),
            "17,17,1,5,2,0.25");
  // The rank set for ground 1 sits at index 1; the other entries stay 0.
  EXPECT_EQ(Run("nav.hgRanks.join()"), "0,1,0,0,0,0,0");
  log.Clear();
}

TEST_F(SimBindingsTest, AScriptMovesAnActorAndHearsTheArrival) {
  engine::NavMeshTriangles t;
  // A flat square 40 units wide, made of two triangles that share the diagonal from vertex 0 to
  // vertex 2. Both wind clockwise seen from above, so both face up.
  t.vertices = {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}};
  t.indices = {0, 3, 2, 0, 2, 1};
  engine::NavMeshBuildResult built = engine::NavMeshBuilder::Build(t);
  // The tiles are added before the script creates its agents, which need a mesh under them to be
  // placed on.
  engine::NavMesh::AddTiles(built.tiles);
  // The way from (-5, 0, 0) to (5, 0, 2) is about 10.2 units, so at speed 6 it takes at least 1.7
  // s. The callback notes the message and the rounded x position at arrival.
  ASSERT_TRUE(env->Eval(R"(
    const V = host.engine.Vector3;
    globalThis.heard = [];
    const go = host.engine.GameObject.Create("Walker");
    go.transform.position = new V(-5, 0, 0);
    go.AddComponent(host.engine.NavMeshAgent);
    globalThis.mover = go.AddComponent(S.MoveAgent);
    mover.ChangeSpeed(6);
    mover.MoveTo(new V(5, 0, 2), "walk", () => heard.push(`${mover.msg} ${Math.round(go.transform.position.x)}`));
    const other = host.engine.GameObject.Create("Simple");
    other.AddComponent(host.engine.NavMeshAgent);
    globalThis.simple = other.AddComponent(S.SimpleMoveAgent);
    simple.huntgroundId = 3;
  )")) << env->LastError();
  // Nothing has been heard yet: MoveTo returns at once and arrival is reported on a later frame.
  EXPECT_EQ(Run("[mover.Speed, mover.GetCurMoveSpeed(), mover.onWaitArrive, heard.length].join()"), "6,6,true,0");
  ASSERT_TRUE(stepper.StepUntil([&] { return Run("heard.length") == "1"; }, 100));
  EXPECT_EQ(Run("heard.join()"), "walk 5");
  // join() writes null as an empty string, hence the trailing comma for the absent sampler.
  // Reading that Instance is also what logs the one error checked next.
  EXPECT_EQ(Run("[simple.huntgroundId, S.NavMeshSampler.Instance].join()"), "3,");
  EXPECT_EQ(log.Count(engine::ELogLevel::Error, "场景中不存在NavMeshSampler"), 1u);
  log.Clear();
}

TEST_F(SimBindingsTest, ScriptsFindPathsByGroupAndPairAndAMissingPairRaisesTheLoggedText) {
  // Passing false to SetParent keeps the child's local values instead of its world position.
  auto child = [](const std::string& name, engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  };
  // Two origins under the gate parent, one path each; one group named "Boat".
  engine::GameObject* gates = engine::GameObject::Create("Gates");
  // The gates stay inactive until the paths exist and type is set, so PathParent becomes active on
  // a finished hierarchy. The manager object below is built in the same way around its list.
  gates->SetActive(false);
  // Each pass makes a new "from" object, so origin 0 holds out0 and origin 1 holds out1.
  for (const char* name : {"out0", "out1"}) child(name, child("from", gates))->AddComponent<pkg::WaypointPath>();
  gates->AddComponent<HuntSim::PathParent>()->type = HuntSim::PathParent::Type::Leave;
  gates->SetActive(true);
  engine::GameObject* boat = engine::GameObject::Create("Boat");
  auto* group = boat->AddComponent<HuntSim::PathGroup>();
  group->Paths.emplace_back(child("lane", boat)->AddComponent<pkg::WaypointPath>());
  engine::GameObject* host = engine::GameObject::Create("Paths");
  host->SetActive(false);
  host->AddComponent<HuntSim::PathGrounpManager>()->list = {engine::Ref<HuntSim::PathGroup>(group)};
  host->SetActive(true);
  ASSERT_TRUE(env->Eval(R"(
    globalThis.pp = host.engine.GameObject.Find("Gates").GetComponent(S.PathParent);
  )")) << env->LastError();
  // Index 9 is far beyond the single path of origin 1, and out1 is still the answer. The origin
  // index, in contrast, must exist: 4 raises an error in the next check.
  EXPECT_EQ(Run("[pp.type === S.PathParent.Type.Leave, pp.Keys.join('+'), pp.ToIdsCount, pp.GetPath(1, 9).length, "
                "pp.GetPath(1, 9)[0].gameObject.name].join()"),
            "true,0+1,1,1,out1");
  // The text appears twice by design, once as the thrown message that Run() returns and once as a
  // log entry.
  EXPECT_THAT(Run("pp.GetPath(4, 0)"), HasSubstr("获取路径出错,Parent:Gates,type:Leave,from:4,to:0"));
  EXPECT_EQ(log.Count(engine::ELogLevel::Error, "获取路径出错,Parent:Gates,type:Leave,from:4,to:0"), 1u);
  EXPECT_EQ(Run("S.PathGrounpManager.Instance.GetPath('Boat').Paths[0].gameObject.name"), "lane");
  // An unknown group name is handled more mildly than an unknown origin: it logs and answers null
  // without throwing.
  EXPECT_EQ(Run("S.PathGrounpManager.Instance.GetPath('Plane')"), "null");
  EXPECT_EQ(log.Count(engine::ELogLevel::Error, "不存在的路径名 Plane"), 1u);
  log.Clear();
}

TEST_F(SimBindingsTest, TheManagersBehaviourTypesCrossAsACopiedArray) {
  MakeScene({"Deer", "Wolf"});
  manager->BehaviorTypes = {"Deer", "Wolf"};
  EXPECT_EQ(Run("S.BTManager.Instance.BehaviorTypes.join()"), "Deer,Wolf");
  // Each read of the property hands out a new array, so the push changes a throwaway copy and the
  // manager still has two types. To change the list, a script assigns a whole array, as the next
  // step does.
  EXPECT_EQ(Run("(() => { const m = S.BTManager.Instance; m.BehaviorTypes.push('Bear'); return m.BehaviorTypes.length; })()"),
            "2");
  ASSERT_TRUE(env->Eval("S.BTManager.Instance.BehaviorTypes = ['Boar'];"));
  EXPECT_THAT(manager->BehaviorTypes, ElementsAre("Boar"));
}

TEST_F(SimBindingsTest, ScriptMadeSnapshotsRevertThroughTheAgent) {
  // The snapshot is taken before the object moves, so it holds x = 0 and reverting brings the
  // object back from x = 5.
  ASSERT_TRUE(env->Eval(R"(
    globalThis.go = host.engine.GameObject.Create("Moved");
    globalThis.agent = new S.SnapshotAgent();
    const snap = new S.PositionSnapshot(go);
    agent.TakeSnapshot(go, snap);
    go.transform.position = new host.engine.Vector3(5, 0, 0);
  )"));
  // The agent already holds a position snapshot for this object, so another one of the same kind
  // is not needed.
  EXPECT_EQ(Run("agent.NeedRecord(go, new S.ActiveSnapshot(go))"), "false") << "both count as Destroy snapshots";
  // The inner parentheses make this one comma expression: it reverts first and then reads the
  // position.
  EXPECT_EQ(Run("(agent.RevertSnapshot(), go.transform.position.x)"), "0");
  EXPECT_EQ(Run("new S.AnimatorSnapshot(null).ESnapType === S.ESnapType.Animator"), "true");
}

TEST_F(SimBindingsTest, TuningFieldsAndCallbacksReachTheTasksSide) {
  // The script function ignores its argument and returns 7. C++ reaches it through
  // CheckShitTime(1), so 7 there shows that the script callback was used.
  ASSERT_TRUE(env->Eval("S.HuntTuning.SetUnlimitedBullet(true); S.HuntTuning._CheckShitTime = () => 7;"));
  EXPECT_TRUE(HuntSim::HuntTuning::_UnlimitedBullet);
  EXPECT_FLOAT_EQ(HuntSim::HuntTuning::CheckShitTime(1), 7.0f);
  // A new record has no weapon set up, so the answer true comes from the unlimited flag set above.
  EXPECT_EQ(Run("S.CustomerBehaviorInfoHelper.HaveWeaponBullet(new S.BehaviorInfo())"), "true");
  // The sum is 6 and not two texts joined, which shows that enum members cross as numbers.
  EXPECT_EQ(Run("S.EHuntType.Bait + S.EHGType.Animals"), "6");
}

}  // namespace
}  // namespace simtest

namespace simtest {
namespace {

TEST_F(ScriptDrivenTreeTest, AKeptTaskWrapperThrowsOnceItsTreeIsGone) {
  // The new handler stores the task wrapper and then passes the call on to the fixture's handler,
  // so the task still runs as usual.
  ASSERT_TRUE(env->Eval(R"(
    const install = host.HuntGame.TSBridge.TsScriptAction;
    host.HuntGame.TSBridge.TsScriptAction = (name, task) => { globalThis.kept = task; install(name, task); };
  )"));
  ASSERT_TRUE(env->Eval("S.BTManager.Instance.StartHg2Behavior(rec, S.HgState.Acting);"));
  EXPECT_EQ(Run("kept.ScriptName"), "deer.walk");
  ASSERT_TRUE(env->Eval("rec.behaviorActing.Cancel(false);"));
  stepper.Step();  // the behaviour's object, and its tree's tasks, are freed at the end of the frame
  // The wrapper outlives the C++ task, and reading a field must then raise an error that names the
  // type instead of touching freed memory.
  EXPECT_THAT(Run("kept.ScriptName"), ::testing::HasSubstr("The object of type 'TSAction' has been destroyed"));
}

TEST_F(SimBindingsTest, ObjectLivenessFollowsDestructionFromCodeAndScripts) {
  auto* go = engine::GameObject::Create("Alive");
  auto* component = go->AddComponent<HuntSim::HuntActor>();
  env->Eval("globalThis.go = host.engine.GameObject.Find('Alive'); globalThis.actor = go.GetComponent(S.HuntActor);");
  EXPECT_TRUE(HuntSim::ObjectUtility::IsObjectAlive(go));
  EXPECT_TRUE(HuntSim::ObjectUtility::IsObjectAlive(component));
  EXPECT_FALSE(HuntSim::ObjectUtility::IsObjectAlive(nullptr));
  EXPECT_EQ(Run("[S.ObjectUtility.IsObjectAlive(go), S.ObjectUtility.IsObjectAlive(actor), "
                "S.ObjectUtility.IsObjectAlive(null)].join()"),
            "true,true,false");
  // Taken before the destruction, because the raw pointer go must not be used afterwards, while a
  // Ref can still be asked.
  const engine::Ref<engine::Object> kept(go);
  engine::DestroyImmediate(go);
  EXPECT_FALSE(HuntSim::ObjectUtility::IsObjectAlive(kept));
  // Destroying the object ends its component too. The script still holds both wrappers and may
  // pass them on; they report false instead of throwing.
  EXPECT_EQ(Run("[S.ObjectUtility.IsObjectAlive(go), S.ObjectUtility.IsObjectAlive(actor)].join()"), "false,false");
}

TEST_F(SimBindingsTest, QualityScalingIsReadAndWrittenAndBadDynamicScalesAreRefused) {
  // The settings are static, so the test starts from known defaults and restores them at its end.
  engine::QualitySettings::Reset();
  EXPECT_EQ(Run("S.QualityUtil.resolutionScalingFixedDPIFactor"), "1");
  Run("S.QualityUtil.resolutionScalingFixedDPIFactor = 0.5");
  EXPECT_FLOAT_EQ(HuntSim::QualityUtil::resolutionScalingFixedDPIFactor(), 0.5f);
  struct Case {
    const char* call;
    float want;  // the scale afterwards, both axes
    bool warns;
  };
  // A scale above 1 is cut to 1 without a warning. Zero, negative and non-finite values are
  // refused with a warning, and the scale keeps the 1 it had after the reset.
  const Case cases[] = {
      {"0.75", 0.75f, false}, {"2", 1, false}, {"0", 1, true}, {"-0.5", 1, true}, {"NaN", 1, true}, {"Infinity", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    // Reset for each row, otherwise the 0.75 of the first row would still be set when a refused
    // value leaves the scale untouched.
    engine::QualitySettings::Reset();
    log.Clear();
    Run(std::string("S.QualityUtil.SetAutoDynamicResolution(") + c.call + ")");
    EXPECT_FLOAT_EQ(engine::QualitySettings::dynamicWidthScale, c.want);
    EXPECT_FLOAT_EQ(engine::QualitySettings::dynamicHeightScale, c.want);
    EXPECT_EQ(log.Entries(engine::ELogLevel::Warning).size(), c.warns ? 1u : 0u);
  }
  engine::QualitySettings::Reset();
}

}  // namespace
}  // namespace simtest

namespace simtest {
namespace {

// A script-made task belongs to its wrapper: its fields, shared ones by value, and its label callbacks.
TEST_F(SimBindingsTest, ScriptsMakeAndDriveAnAnimationTask) {
  // Duration and duration are two separate fields that differ by case alone. The second, set to 4,
  // is the one the timer checks below work with.
  ASSERT_TRUE(env->Eval(R"(
    globalThis.t = new S.PlayAnimationAction();
    t.AnimationName = "Shoot";
    t.Duration = 2.5;
    t.worldUIShowType = S.WorldUIShowType.CircelIcon;
    t.worldUIIconType = S.WorldUIIconType.Dizziness;
    t.timerByCircle = true;
    t.duration = 4;
  )"));
  // The two empty entries at the end are Self and animator, which are null outside a tree.
  // PlaySpeed was not set and shows its default of 1.
  EXPECT_EQ(Run("[t.AnimationName, t.Duration, t.worldUIShowType, t.worldUIIconType, t.PlaySpeed, t.Self, t.animator].join()"),
            "Shoot,2.5,2,9,1,,");
  EXPECT_EQ(Run("t.hatPath"),
            "mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:Neck/mixamorig:Head/Hat");
  EXPECT_EQ(Run("[S.WorldUIShowType.None, S.WorldUIShowType.Emotion, S.WorldUIIconType.Treat].join()"), "0,4,12");
  // No label of this task reached the scripts, so a tap counts even with timerByCircle; the label's end
  // fills the timer only with timerByCircle.
  EXPECT_EQ(Run("(t.OnClickSpeedUp('Deer', 3), t.timer)"), "3");
  // The timer goes from 3 to exactly 4, the value of duration, so it is set and not added to. The
  // next check gets the same 4 from 0 and without an argument.
  EXPECT_EQ(Run("(t.OnCircleFinish('done'), t.timer)"), "4");
  EXPECT_EQ(Run("(t.timer = 0, t.OnCircleFinish(), t.timer)"), "4");
  EXPECT_EQ(Run("(t.timerByCircle = false, t.timer = 0, t.OnCircleFinish(), t.timer)"), "0");

  ASSERT_TRUE(env->Eval(R"(
    globalThis.see = new S.IsSeeAnimal();
    see.customRange = 5;
    globalThis.fly = new S.CheckIsFlyAnimal();
    fly.successIfIsFlyAnimal = true;
    globalThis.make = new S.CreateGameObjectAction();
    make.assetPath = "Prefabs/Rock";
    make.CreatPos = new host.engine.Vector3(1, 2, 3);
  )"));
  // The hunter is unset and joins as an empty string. Revertible and usedAb were not assigned, so
  // true is their default.
  EXPECT_EQ(Run("[see.customRange, see.hunter, fly.successIfIsFlyAnimal, make.assetPath, make.CreatPos.y, make.Revertible, "
                "make.usedAb].join()"),
            "5,,true,Prefabs/Rock,2,true,true");
  // Outside a tree it has no record: it logs why and fails.
  EXPECT_EQ(Run("fly.OnUpdate() === host.bt.TaskStatus.Failure"), "true");
}

TEST_F(SimBindingsTest, ScriptsDriveTheBoardsAreasAndDoorTriggers) {
  auto* go = engine::GameObject::Create("Board");
  // The board stays inactive until its serial and children are in place, because it is looked up
  // by serial once active and works on children found by name.
  go->SetActive(false);
  auto* board = go->AddComponent<HuntSim::HuntingGroundNoticeBoard>();
  board->serial = 2;
  auto* canvas = engine::GameObject::CreateUI("AnimalProgressCanvas");
  canvas->transform()->SetParent(go->transform(), false);
  auto* text = engine::GameObject::CreateUI("AnimalText");
  text->transform()->SetParent(canvas->transform(), false);
  text->AddComponent<engine::Text>();
  engine::GameObject::Create("AnimalWarning")->transform()->SetParent(go->transform(), false);
  go->SetActive(true);

  // One call both writes the text and turns the warning object on. It returns nothing, which reads
  // as undefined.
  EXPECT_EQ(Run("S.HuntingGroundNoticeBoard.GetHuntingGroundNoticeBoard(2).SetAnimal(5, 5)"), "undefined");
  EXPECT_EQ(text->GetComponent<engine::Text>()->text(), "5");
  EXPECT_TRUE(go->transform()->Find("AnimalWarning")->gameObject()->activeSelf());
  EXPECT_EQ(Run("S.HuntingGroundNoticeBoard.GetHuntingGroundNoticeBoard(3)"), "null");

  // Before an area exists the answer is null and not an empty array, so scripts must check it
  // before they read length.
  EXPECT_EQ(Run("S.UpgradeAreaInfo.GetAreaInfos('Fence', 2)"), "null");
  // Both areas have the same name and serial and thus share one key, under which they are
  // collected as a list of two. The serial is set while the object is inactive, so activation
  // finds the final value.
  ASSERT_TRUE(env->Eval(R"(
    for (const n of [1, 2]) {
      const area = host.engine.GameObject.Create("Fence");
      area.SetActive(false);
      area.AddComponent(S.UpgradeAreaInfo).serial = 2;
      area.SetActive(true);
    }
    globalThis.door = host.engine.GameObject.Create("Door").AddComponent(S.HuntGroundDoorTrigger);
    door.lastEnterName = "Hunter";
  )"));
  EXPECT_EQ(Run("S.UpgradeAreaInfo.GetAreaInfos('Fence', 2).length"), "2");
  EXPECT_EQ(Run("S.UpgradeAreaInfo.Exists(S.UpgradeAreaInfo.CreateKey('Fence', 2))"), "true");
  EXPECT_EQ(Run("door.lastEnterName"), "Hunter");
  // Both registries are static and outlive the scene, so they are emptied to keep entries of this
  // test from reaching the next one.
  HuntSim::HuntingGroundNoticeBoard::sNoticeBoardDict.clear();
  HuntSim::UpgradeAreaInfo::s_Areas.clear();
}

}  // namespace
}  // namespace simtest
