/*
 * Drives behaviour tree tasks in two ways: some tests build a task object and call OnStart and
 * OnUpdate by hand, others write a small tree asset, start it through the manager and read how it
 * ended. The tree route goes through Begin, which wraps the tasks between two journal hooks;
 * Outcome and Var then read the journal and the variables of the running tree. Derived fixtures
 * add prefab files, feeding points, label listeners, or hunters and animals on top of that base.
 * Much of what the tests touch is static (bridge slots, ground lists, time scale, hook journal),
 * so the order of resetting, preparing and starting matters throughout. Time moves only when a
 * test steps it, in frames of 0.125 s, and that is what the expected frame counts are worked out
 * from.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "platform/bt/TreeAssetParser.h"
#include "platform/bt/TreeComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/framework/BaseComponent.h"
#include "bridge/TSBridge.h"
#include "platform/engine/Animator.h"
#include "platform/engine/animation/AnimatorController.h"
#include "sim/AnimalActor.h"
#include "sim/AnimationTasks.h"
#include "sim/BehaviorPointFinder.h"
#include "sim/CreateGameObjectAction.h"
#include "sim/FeedTasks.h"
#include "sim/GenericTasks.h"
#include "sim/HuntGroundRegistry.h"
#include "sim/HuntTuning.h"
#include "sim/HunterActor.h"
#include "sim/SightTasks.h"
#include "sim/SimTasks.h"
#include "support/AllocationCounter.h"
#include "support/ScriptedRandom.h"
#include "util/AssetUtility.h"
#include "util/DateTime.h"

namespace simtest {
namespace {

using HuntSim::HuntGroundRegistry;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ObjectVar = bt::Variable<engine::Ref<engine::GameObject>>;

// Base of all the fixtures here. The registry component is created in the constructor, so the
// static ground lists that tests fill and tasks search have their owner in the scene before any
// tree starts.
struct GenericTaskTest : RuntimeTest {
  GenericTaskTest() { engine::GameObject::Create("HuntGroundRegistry")->AddComponent<HuntGroundRegistry>(); }

  // The tasks in sequence, then "ok"; "failed" when one fails. Each call starts on a fresh manager and tree.
  std::shared_ptr<BehaviorInfo> Begin(const json& tasks, const json& variables = json::array(), bool withRecord = true,
                                      const std::function<void(BehaviorInfo&)>& prepare = nullptr) {
    // The previous run is ended before the hooks are reset. In the other order, whatever its
    // ending writes would land in the new journal and could be read as the outcome of the new run.
    if (ref && !ref.IsFinished()) ref.Finish(false);
    Hooks::Get() = Hooks();
    // The old manager goes at once rather than at the end of the frame, because MakeScene below
    // builds a new one for the new tree.
    if (managerObject != nullptr) engine::DestroyImmediate(managerObject);
    // Each call gets its own tree name, G1, G2 and so on, so a tree written for one table row is
    // never confused with that of the next.
    treeName = "G" + std::to_string(++trees);
    // A lone task object is wrapped into an array, since the hook is appended below and only an
    // array can take it.
    json seq = tasks.is_array() ? tasks : json::array({tasks});  // {task} braces make the task itself
    // The "ok" hook stands last in the sequence, so it starts only after each task before it has
    // answered Success.
    seq.push_back(Hook("ok"));
    // The selector turns failure into something visible: if the sequence fails it moves on to the
    // "failed" hook, and if the sequence goes on running neither hook is started.
    json doc = Doc({{"type", "Selector"},
                    {"children", {{{"type", "Sequence"}, {"children", seq}}, Hook("failed")}}});
    doc["variables"] = variables;
    WriteTree(treeName, doc.dump());
    MakeScene({treeName});
    auto rec = NewRecord(++uids, treeName);
    // The ground is set before prepare runs, so a test can still override it. Ground 3 is also the
    // one the tests use for their list entries and scene paths.
    rec->HuntGroundId = 3;
    // Runs after the scene is built and before the tree starts. Some tasks already act on the
    // start tick, so tags, actors and animators have to be in place by now.
    if (prepare) prepare(*rec);
    // Without a record the tree is started by name with a null record. The record made above is
    // still returned, which lets callers dereference the result in both modes although the tree
    // never sees it.
    ref = withRecord ? Start(rec) : manager->StartBehavior(treeName, treeName, nullptr);
    return rec;
  }
  // Scans the journal from the oldest entry and answers by whichever hook started first. "running"
  // means just that neither has started, so a behaviour that was force-finished in the middle
  // reads as "running" too; tests that care also check ref.IsFinished().
  std::string Outcome() const {
    for (const std::string& e : Hooks::Get().journal) {
      if (e == "ok.OnStart") return "ok";
      if (e == "failed.OnStart") return "failed";
    }
    return "running";
  }
  // Reads a variable of the tree behind ref. The cast gives null both for an unknown name and for
  // a variable of another type; that is recorded as a test failure and a default value is
  // returned, so the caller goes on instead of crashing.
  template <class T>
  T Var(const std::string& name) {
    auto var = std::dynamic_pointer_cast<bt::Variable<T>>(Tree(ref)->GetVariable(name));
    EXPECT_TRUE(var) << name;
    return var ? var->value : T{};
  }
  BehaviorRef ref;
  std::string treeName;
  int trees = 0;
  // Begin increments before use, so its records start at UID 101 and stay clear of the fixed UIDs,
  // such as 7, 42 and 43, that tests give to their own records.
  int uids = 100;
};

// Each object task over a found object, a miss and an empty input; every output starts at a sentinel so
// that an untouched output shows as "keep".
TEST_F(GenericTaskTest, ObjectTasksCopyWhatTheyFindAndLeaveOutputsAloneOnAMissOrAnEmptyInput) {
  auto* ground = engine::GameObject::Create("Ground3");
  auto* spot = engine::GameObject::Create("Spot");
  // The ground sits at the origin, so parenting changes nothing about where the spot ends up. Its
  // purpose is the path "Ground3/Spot", which the lookups by path need.
  spot->transform()->SetParent(ground->transform(), false);
  spot->transform()->SetPosition({1, 2, 3});
  spot->transform()->SetRotation(engine::Quaternion::Euler({0, 90, 0}));
  // The braces are part of the object's real name. Its position (4,5,6) is used nowhere else here,
  // so getting it back proves that the path was looked up literally.
  engine::GameObject::Create("Raw{1}")->transform()->SetPosition({4, 5, 6});
  auto* hidden = engine::GameObject::Create("Hidden");
  hidden->SetActive(false);
  // A live object that no case asks for. Finding it in an output means the task wrote nothing
  // there, while null means the task cleared the output.
  auto* sentinel = engine::GameObject::Create("Sentinel");
  const engine::Vector3 keep{-9, -9, -9};

  // Turns a position into a word for the table: "keep" for the untouched start value, "spot" for
  // (1,2,3) and "other" for anything else, which no row expects.
  auto pos = [&](const bt::SharedVector3& v) {
    return v.Get() == keep ? std::string("keep") : engine::Vector3(v.Get()) == engine::Vector3(1, 2, 3) ? "spot" : "other";
  };
  auto obj = [&](engine::GameObject* go) {
    return go == sentinel ? std::string("keep") : go == nullptr ? std::string("none") : go->name;
  };
  // Calls OnStart directly, with no tree around the task. The three outputs are joined into one
  // string, so "Spot spot turned" means that object, position and rotation were all written, and
  // "none keep" means that Target was cleared while the position was left alone.
  auto byName = [&](const std::string& name) -> std::string {
    HuntSim::GetGameObjectAction t;
    t.TargetNode.Set(name);
    t.Target.Set(sentinel);
    t.TargetPos.Set(keep);
    t.OnStart();
    // The rotation has no start value of its own; a miss simply fails this comparison and adds no
    // suffix.
    const bool turned = t.TargetRotation.Get() == engine::Quaternion::Euler({0, 90, 0});
    return obj(t.Target.Get().Get()) + " " + pos(t.TargetPos) + (turned ? " turned" : "");
  };
  auto fromObj = [&](engine::GameObject* in) -> std::string {
    HuntSim::GetPosFromObjAction t;
    t.TargetNode.Set(in);
    t.TargetPos.Set(keep);
    t.OnStart();
    return pos(t.TargetPos);
  };
  // The raw object is checked for before pos is asked, because pos would call (4,5,6) "other".
  auto position = [&](engine::GameObject* in, const std::string& path, int ground) -> std::string {
    HuntSim::GetPositionAction t;
    t.inObj.Set(in);
    t.path = path;
    t.HuntGroundId = ground;
    t.outPos.Set(keep);
    t.OnStart();
    return t.outPos.Get() == engine::Vector3(4, 5, 6) ? "raw" : pos(t.outPos);
  };
  auto nameOf = [&](engine::GameObject* in) -> std::string {
    HuntSim::GetSceneObjectNameAction t;
    t.target.Set(in);
    t.name.Set("keep");
    t.OnStart();
    return t.name.Get();
  };
  // The output is a transform, so it is mapped back to its object and goes through obj. The
  // sentinel's transform therefore reads as "keep" and an empty output as "none".
  auto toTransform = [&](engine::GameObject* in) -> std::string {
    HuntSim::ToTransform t;
    t.from.Set(in);
    t.to.Set(sentinel->transform());
    t.OnStart();
    return obj(t.to.Get().Get() != nullptr ? t.to.Get().Get()->gameObject() : nullptr);
  };

  // The outputs are compared as text, which lets tasks with quite different output types share one
  // table.
  struct Case {
    const char* name;
    std::function<std::string()> run;
    const char* want;
  };
  // The rows for GetPositionAction depend on the ground number: "Ground{0}/Spot" becomes
  // "Ground3/Spot" with 3 and is found, but "Ground4/Spot" with 4, which does not exist. "Raw{1}"
  // asks for a second argument where there is just one, so it cannot be filled in and is looked up
  // as written.
  const Case cases[] = {
      {"GetGameObjectAction found by path", [&] { return byName("Ground3/Spot"); }, "Spot spot turned"},
      {"GetGameObjectAction missed clears Target only", [&] { return byName("Nowhere"); }, "none keep"},
      {"GetGameObjectAction sees only active objects", [&] { return byName("Hidden"); }, "none keep"},
      {"GetPosFromObjAction found", [&] { return fromObj(spot); }, "spot"},
      {"GetPosFromObjAction empty input", [&] { return fromObj(nullptr); }, "keep"},
      {"GetPositionAction with inObj ignores path", [&] { return position(spot, "Raw{1}", 3); }, "spot"},
      {"GetPositionAction fills {0} with its own ground", [&] { return position(nullptr, "Ground{0}/Spot", 3); }, "spot"},
      {"GetPositionAction missed keeps outPos", [&] { return position(nullptr, "Ground{0}/Spot", 4); }, "keep"},
      {"GetPositionAction path that does not fit is used raw", [&] { return position(nullptr, "Raw{1}", 3); }, "raw"},
      {"GetSceneObjectNameAction found", [&] { return nameOf(spot); }, "Spot"},
      {"GetSceneObjectNameAction empty input", [&] { return nameOf(nullptr); }, "keep"},
      {"ToTransform found", [&] { return toTransform(spot); }, "Spot"},
      {"ToTransform empty input", [&] { return toTransform(nullptr); }, "keep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.run(), c.want);
  }
  EXPECT_THAT(Errors(), IsEmpty()) << "the scene lookup by name or path logs nothing";
}

// GetPosAction and GetTransformAction go through the world lookup, which logs a miss; both still succeed.
TEST_F(GenericTaskTest, WorldLookupTasksKeepTheirOutputOnAMissAndSucceed) {
  auto* spot = engine::GameObject::Create("Spot");
  spot->transform()->SetPosition({1, 2, 3});
  // pos starts at (7,7,7), a value the scene does not hold, so reading it back after a miss shows
  // that the output was left alone. The transform starts empty.
  const json vars = {{{"name", "pos"}, {"type", "Vector3"}, {"value", {7, 7, 7}}}, {{"name", "t"}, {"type", "Transform"}}};
  for (const char* node : {"Spot", "Nowhere"}) {
    SCOPED_TRACE(node);
    // Cleared for each node, as the misses are counted from the log below and those of an earlier
    // node would be added in.
    log.Clear();
    Begin({{{"type", "GetPosAction"}, {"fields", {{"TargetNode", {{"value", node}}}, {"TargetPos", {{"var", "pos"}}}}}},
           {{"type", "GetTransformAction"}, {"fields", {{"TargetNode", {{"value", node}}}, {"Target", {{"var", "t"}}}}}}},
          vars);
    EXPECT_EQ(Outcome(), "ok");
    const bool found = std::string(node) == "Spot";
    EXPECT_EQ(Var<engine::Vector3>("pos"), found ? engine::Vector3(1, 2, 3) : engine::Vector3(7, 7, 7));
    EXPECT_EQ(Var<engine::Ref<engine::Transform>>("t").Get(), found ? spot->transform() : nullptr);
    std::size_t misses = 0;
    // Adds one for each error that matches the whole text, so unrelated errors would not upset the
    // count. Two tasks look up the same missing node in one run, hence two misses.
    for (const std::string& e : Errors()) misses += e == std::string("GetWorldActorNode为空,参数:") + node;
    EXPECT_EQ(misses, found ? 0u : 2u) << "one miss per task";
  }
}

// The record tasks: the actor, its ground, and another acting actor found by UID.
TEST_F(GenericTaskTest, RecordTasksWriteFromTheRecordAndWithoutOneWriteNothingAndFail) {
  // The numbers start at -5, which is neither a UID nor a ground used here, so a write by a task
  // that should have failed would show.
  const json vars = {{{"name", "uid"}, {"type", "Int"}, {"value", -5}},
                     {{"name", "self"}, {"type", "SceneObject"}},
                     {{"name", "hg"}, {"type", "Int"}, {"value", -5}},
                     {{"name", "other"}, {"type", "SceneObject"}}};
  auto other = NewRecord(42, "Deer");
  other->HuntGroundId = 3;
  // UID 42 goes on the acting list of ground 3 and UID 43, below, on the preparing list. The two
  // differ in nothing else that matters, so the case for 43 tests which list is searched.
  HuntGroundRegistry::huntingList[3].push_back(other);
  auto preparing = NewRecord(43, "Deer");
  preparing->HuntGroundId = 3;
  HuntGroundRegistry::preparingList[3].push_back(preparing);

  // The check runs after the outcome has been compared and reads the variables of the tree that
  // has just run, so it belongs to that one run.
  struct Case {
    const char* name;
    json tasks;
    bool record;
    const char* outcome;
    std::function<void(const BehaviorInfo&)> check;
  };
  // Built once and reused by several rows; "self" is the variable that receives the actor's
  // object.
  const json self = {{"type", "GetSelfObj"}, {"fields", {{"uid", {{"var", "uid"}}}, {"obj", {{"var", "self"}}}}}};
  const json ground = {{"type", "GetCurrentHuntgroundId"}, {"fields", {{"HuntgroundId", {{"var", "hg"}}}}}};
  // Writes to "other", the same variable the clearing case fills in advance with the actor itself.
  auto byUid = [](int uid) {
    return json{{"type", "GetObjByUid"}, {"fields", {{"uid", {{"value", uid}}}, {"obj", {{"var", "other"}}}}}};
  };
  const Case cases[] = {
      {"self and ground", {self, ground}, true, "ok",
       [&](const BehaviorInfo& rec) {
         EXPECT_EQ(Var<int>("uid"), rec.UID);
         EXPECT_EQ(Var<engine::Ref<engine::GameObject>>("self").Get(), rec.player.Get()->gameObject());
         EXPECT_EQ(Var<int>("hg"), 3);
       }},
      {"an acting actor by UID", {self, byUid(42)}, true, "ok",
       [&](const BehaviorInfo&) {
         EXPECT_EQ(Var<engine::Ref<engine::GameObject>>("other").Get(), other->player.Get()->gameObject());
       }},
      // GetSelfObj fills "other" first, so a miss shows as cleared.
      {"a preparing actor is not found and the miss clears obj",
       {{{"type", "GetSelfObj"}, {"fields", {{"obj", {{"var", "other"}}}}}}, byUid(43)}, true, "ok",
       [&](const BehaviorInfo&) { EXPECT_EQ(Var<engine::Ref<engine::GameObject>>("other").Get(), nullptr); }},
      {"no record: GetSelfObj", {self}, false, "failed",
       [&](const BehaviorInfo&) {
         EXPECT_EQ(Var<int>("uid"), -5);
         EXPECT_EQ(Var<engine::Ref<engine::GameObject>>("self").Get(), nullptr);
       }},
      {"no record: GetCurrentHuntgroundId", {ground}, false, "failed",
       [&](const BehaviorInfo&) { EXPECT_EQ(Var<int>("hg"), -5); }},
      {"no record: GetObjByUid", {byUid(42)}, false, "failed",
       [&](const BehaviorInfo&) { EXPECT_EQ(Var<engine::Ref<engine::GameObject>>("other").Get(), nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto rec = Begin(c.tasks, vars, c.record);
    EXPECT_EQ(Outcome(), c.outcome);
    // The rows that start without a record take the argument but do not read it, since that record
    // was not given to the tree.
    c.check(*rec);
  }
}

// The flag decides how the sequence goes on: true reaches the "ok" hook, false stops the sequence
// and sends the selector to "failed".
TEST_F(GenericTaskTest, CheckTFActionAnswersTheFlag) {
  for (bool tf : {true, false}) {
    Begin({{{"type", "CheckTFAction"}, {"fields", {{"tf", {{"value", tf}}}}}}});
    EXPECT_EQ(Outcome(), tf ? "ok" : "failed");
  }
}

// Steps of 0.125 s; WaitSec counts scaled time, DelayWaitAction the frames it sees.
TEST_F(GenericTaskTest, WaitsCountScaledOrRealTimeFromEachStart) {
  // steps counts the frames after the start tick, which Begin has already run. With 0 steps the
  // outcome is that of the start tick alone.
  struct Case {
    const char* name;
    json task;
    float timeScale;
    int steps;
    const char* outcome;
  };
  // WaitSec needs strictly more than its time: with 0.25, two frames give exactly 0.25 and it
  // still runs. DelayWaitAction also counts the frame of its start tick and ends on reaching the
  // delay: 7 steps give 8 x 0.125 = 1.0 and end a delay of 1, while 6 steps give 0.875 and do not.
  const Case cases[] = {
      {"WaitSec 0 runs on its start tick", {{"type", "WaitSec"}, {"fields", {{"waitSec", 0}}}}, 1, 0, "running"},
      {"WaitSec 0 ends on the next tick", {{"type", "WaitSec"}, {"fields", {{"waitSec", 0}}}}, 1, 1, "ok"},
      {"WaitSec exactly its time is not over", {{"type", "WaitSec"}, {"fields", {{"waitSec", 0.25}}}}, 1, 2, "running"},
      {"WaitSec stands still at time scale 0", {{"type", "WaitSec"}, {"fields", {{"waitSec", 0}}}}, 0, 3, "running"},
      {"DelayWaitAction 0 ends on its first tick", {{"type", "DelayWaitAction"}, {"fields", {{"delay", 0}}}}, 1, 0, "ok"},
      {"DelayWaitAction reaches its delay", {{"type", "DelayWaitAction"}, {"fields", {{"delay", 1}}}}, 1, 7, "ok"},
      {"DelayWaitAction one frame short", {{"type", "DelayWaitAction"}, {"fields", {{"delay", 1}}}}, 1, 6, "running"},
      {"DelayWaitAction scaled at time scale 0",
       {{"type", "DelayWaitAction"}, {"fields", {{"delay", 1}, {"unscaled", false}}}}, 0, 12, "running"},
      {"DelayWaitAction unscaled at time scale 0",
       {{"type", "DelayWaitAction"}, {"fields", {{"delay", 1}, {"unscaled", true}}}}, 0, 7, "ok"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The row before may have left the time scale at 0. DelayWaitAction adds the frame time on its
    // start tick, so the scale is restored and a normal frame run first; otherwise that tick could
    // count 0 instead of 0.125.
    engine::Time::SetTimeScale(1);
    stepper.Step();
    Begin(c.task);
    // Set after Begin, so the start tick is always at normal speed and the scale under test
    // governs just the steps that follow.
    engine::Time::SetTimeScale(c.timeScale);
    stepper.StepFrames(c.steps);
    EXPECT_EQ(Outcome(), c.outcome);
  }
  // The time scale is global and would otherwise carry over into whatever runs next.
  engine::Time::SetTimeScale(1);
}

TEST_F(GenericTaskTest, DelayWaitActionRestartsItsSumAtEveryStart) {
  HuntSim::DelayWaitAction t;
  t.delay = 1;
  // A sum of 5 is already past the delay of 1, so the first update would end the wait if OnStart
  // kept it. After the reset one frame brings it to 0.125, and the task has to go on running.
  t._Acc = 5;
  t.OnStart();
  EXPECT_EQ(t._Acc, 0);
  stepper.Step();
  EXPECT_EQ(t.OnUpdate(), bt::TaskStatus::Running);
}

// After 0.5 s at scale 1 and 0.5 s at scale 0: game and fixed time are near 0.5, real time is 1.
TEST_F(GenericTaskTest, CheckTimeActionComparesTheNamedClockOnceAtStart) {
  const double start = engine::Time::time();
  stepper.StepFrames(4);
  // Freezing the game clock for four frames is what parts the clocks: game time stays 0.5 past the
  // start while real time moves on by another 0.5.
  engine::Time::SetTimeScale(0);
  stepper.StepFrames(4);
  ASSERT_NEAR(engine::Time::time() - start, 0.5, 1e-6);
  ASSERT_GE(engine::Time::realtimeSinceStartup(), 1.0);
  // Fixed time must not be ahead of game time, or the FixedTime rows, which expect it to lie below
  // the compared value as well, would not follow.
  ASSERT_LE(engine::Time::fixedTime(), engine::Time::time());
  // A value between the clocks. With a start of 0 it is 0.75, above the game time of 0.5 and below
  // the real time of at least 1.0, so the choice of clock decides the answer.
  const float between = static_cast<float>(start + 0.75);
  using HuntSim::CheckCompareType;
  using HuntSim::CheckTimeType;
  using bt::TaskStatus;
  struct Case {
    CheckTimeType clock;
    CheckCompareType compare;
    bool result;
  };
  // The clock stands on the left of the comparison: for Time, 0.5 >= 0.75 is false and 0.5 <= 0.75
  // is true. The two real time rows come out the other way round.
  const Case cases[] = {
      {CheckTimeType::Time, CheckCompareType::MoreEqThan, false},
      {CheckTimeType::Time, CheckCompareType::LessEqThan, true},
      {CheckTimeType::FixedTime, CheckCompareType::MoreEqThan, false},
      {CheckTimeType::FixedTime, CheckCompareType::LessEqThan, true},
      {CheckTimeType::RealTimeSinceStartup, CheckCompareType::MoreEqThan, true},
      {CheckTimeType::RealTimeSinceStartup, CheckCompareType::LessEqThan, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.clock)) + "/" + std::to_string(static_cast<int>(c.compare)));
    HuntSim::CheckTimeAction t;
    t.TimeType = c.clock;
    t.CheckType = c.compare;
    t.ComparedTime.Set(between);
    t.OnStart();
    EXPECT_EQ(t.result, c.result);
    // The defaults are inverted: a comparison that holds answers Failure.
    EXPECT_EQ(t.OnUpdate(), c.result ? TaskStatus::Failure : TaskStatus::Success);
    // Picks a value that would reverse the comparison if the clock were compared again. A true
    // MoreEqThan gets 1e9, which no clock here reaches, and a true LessEqThan gets -1e9; the false
    // ones get the opposite. The answer has to stay what OnStart settled.
    t.ComparedTime.Set(c.result == (c.compare == CheckCompareType::MoreEqThan) ? 1e9f : -1e9f);
    EXPECT_EQ(t.OnUpdate(), c.result ? TaskStatus::Failure : TaskStatus::Success) << "the clock is read once";
  }

  HuntSim::CheckTimeAction odd;
  // A value outside the two known comparisons. result is set to true beforehand, so finding it
  // still true shows that OnStart did not write it.
  odd.CheckType = static_cast<CheckCompareType>(7);
  odd.result = true;
  // Running is no usual answer for a check, so getting it back proves that OnUpdate returns the
  // configured status as it stands.
  odd.SatisfyDo = TaskStatus::Running;
  odd.OnStart();
  EXPECT_TRUE(odd.result) << "neither comparison leaves result as it was";
  EXPECT_EQ(odd.OnUpdate(), TaskStatus::Running);
  engine::Time::SetTimeScale(1);
}

// Each row is one task over several runs: the keys and values it starts each run with, then lookups.
TEST_F(GenericTaskTest, IntMapLookupKeepsItsFirstValuesAndItsGeneratedKeysForLife) {
  // What one lookup should give. A key that is not found must leave the output alone, which shows
  // as -1 because the output is set to that before each lookup.
  struct Lookup {
    int input;
    bool found;
    int ouput;  // -1: untouched
  };
  // One start of the task. Empty keys mean that the list on the task is not touched, so keys it
  // generated in an earlier run are still there.
  struct Run {
    std::vector<int> keys;  // empty: leave the task's keys as they are
    std::vector<int> values;
    std::vector<Lookup> lookups;
  };
  // warnings is the total over all runs of the row, which is how "warns once" is told apart from a
  // warning at each start.
  struct Case {
    const char* name;
    std::vector<int> keys;
    std::vector<Run> runs;
    int warnings;
  };
  // In the third row key 1 maps to 10 in the first run and is offered 11 in the second, yet still
  // answers 10, while the new key 3 joins with 30. In the fourth row two values generate keys 0
  // and 1; the next run brings three values, so the value 9 has no key, 2 is not found and the
  // mismatch is warned about.
  const Case cases[] = {
      {"generated keys", {}, {{{}, {5, 7, 9}, {{1, true, 7}, {3, false, -1}, {0, true, 5}}}}, 0},
      {"repeated key: the first index wins", {4, 4, 6}, {{{}, {1, 2, 3}, {{4, true, 1}, {6, true, 3}}}}, 0},
      {"the first value ever stored wins", {1, 2}, {{{}, {10, 20}, {{1, true, 10}}}, {{1, 3}, {11, 30}, {{1, true, 10}, {3, true, 30}}}}, 0},
      {"generated keys are kept across runs", {},
       {{{}, {5, 7}, {{1, true, 7}}}, {{}, {5, 7, 9}, {{2, false, -1}}}}, 1},
      {"unequal arrays pair to the shorter and warn once", {1, 2, 3},
       {{{}, {10, 20}, {{2, true, 20}, {3, false, -1}}}, {{}, {10, 20}, {{3, false, -1}}}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    // One task object lives through all runs of a row, since the table it builds and its generated
    // keys are what is being tested. A new object per run would hide both.
    HuntSim::IntMapLookupAction t;
    for (int k : c.keys) t.keys.emplace_back(k);
    for (const Run& run : c.runs) {
      if (!run.keys.empty()) {
        t.keys.clear();
        for (int k : run.keys) t.keys.emplace_back(k);
      }
      // The values are always replaced, unlike the keys, so a run can offer a different value for
      // a key that is already in the table.
      t.values.clear();
      for (int v : run.values) t.values.emplace_back(v);
      t.OnStart();
      for (const Lookup& l : run.lookups) {
        SCOPED_TRACE(l.input);
        t.input.Set(l.input);
        t.ouput.Set(-1);
        EXPECT_EQ(t.OnUpdate(), l.found ? bt::TaskStatus::Success : bt::TaskStatus::Failure);
        EXPECT_EQ(t.ouput.Get(), l.ouput);
      }
    }
    EXPECT_EQ(log.Entries(engine::ELogLevel::Warning).size(), static_cast<std::size_t>(c.warnings));
  }
}

// A key held in a tree variable may change between runs; the new value joins the table at the next start.
TEST_F(GenericTaskTest, IntMapLookupReadsATreeVariableKeyAtEveryStart) {
  HuntSim::IntMapLookupAction t;
  // The key is a variable held from outside, so changing shared->value changes the key the task
  // reads without touching its list.
  auto shared = std::make_shared<bt::Variable<int>>(1);
  shared->SetIdentity("k", true);
  t.keys = {bt::SharedInt(shared), bt::SharedInt(5)};
  t.values = {bt::SharedInt(10), bt::SharedInt(50)};
  t.OnStart();
  // The first start has stored 1 -> 10. After the change the second start adds 2 -> 10 beside it,
  // so the old key 1, the new key 2 and the fixed key 5 are all found.
  shared->value = 2;
  t.OnStart();
  for (int key : {1, 2, 5}) {
    t.input.Set(key);
    EXPECT_EQ(t.OnUpdate(), bt::TaskStatus::Success) << key;
  }
  // The loop ends with key 5, so the output holds the value paired with it.
  EXPECT_EQ(t.ouput.Get(), 50);
}

TEST_F(GenericTaskTest, GeneratedKeysAreSharedIntsThatReplaceTheEmptyList) {
  HuntSim::IntMapLookupAction t;
  t.values = {bt::SharedInt(5), bt::SharedInt(7), bt::SharedInt(9)};
  t.OnStart();
  // The list was empty before OnStart; three values make the keys 0, 1 and 2, and the last of them
  // is checked next.
  ASSERT_EQ(t.keys.size(), 3u);
  EXPECT_EQ(t.keys[2].Get(), 2);
  // The address of the variable is kept, not its number. Generating the list anew would give equal
  // numbers, and the address is what shows that the same keys were kept.
  const auto* first = &t.keys[0].variable();
  t.OnStart();
  EXPECT_EQ(&t.keys[0].variable(), first) << "a later run uses the same keys";
}

TEST_F(GenericTaskTest, ASharedStringListHoldsTheVeryListItWasMadeFrom) {
  auto list = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"a", "b"});
  HuntSim::SharedStringList shared = list;
  // Compares pointers, not contents: the shared value must hold this very list, so that an entry
  // added later through the original pointer is seen as well.
  EXPECT_EQ(shared.Get().get(), list.get());
  list->push_back("c");
  EXPECT_THAT(*shared.Get(), ElementsAre("a", "b", "c"));
  HuntSim::SharedStringList other = list;
  // Two conversions from one list share the list but not the variable around it, so pointing one
  // of them at another list would leave the other alone.
  EXPECT_NE(&other.variable(), &shared.variable()) << "each conversion makes its own variable";
}

// Every field of every task, as an asset may carry them; dict is run state and not read.
TEST_F(GenericTaskTest, AnAssetSettingEveryFieldLoadsWithoutWarningsAndDictIsSkipped) {
  // A reference field in an asset can hold just null here, so this one value serves all the object
  // and transform fields below.
  const json obj = {{"value", nullptr}};
  const json tasks = {
      {{"type", "GetGameObjectAction"},
       {"fields", {{"TargetNode", {{"value", "a"}}}, {"Target", obj}, {"TargetPos", {{"value", {1, 2, 3}}}},
                   {"TargetRotation", {{"value", {0, 0, 0, 1}}}}}}},
      {{"type", "GetObjByUid"}, {"fields", {{"uid", {{"value", 3}}}, {"obj", obj}}}},
      {{"type", "GetPosAction"}, {"fields", {{"TargetNode", {{"value", "a"}}}, {"TargetPos", {{"value", {1, 2, 3}}}}}}},
      {{"type", "GetPosFromObjAction"}, {"fields", {{"TargetNode", obj}, {"TargetPos", {{"value", {1, 2, 3}}}}}}},
      {{"type", "GetPositionAction"},
       {"fields", {{"inObj", obj}, {"path", "P{0}"}, {"HuntGroundId", 2}, {"outPos", {{"value", {1, 2, 3}}}}}}},
      {{"type", "GetSelfObj"}, {"fields", {{"uid", {{"value", 1}}}, {"obj", obj}}}},
      {{"type", "GetTransformAction"}, {"fields", {{"TargetNode", {{"value", "a"}}}, {"Target", obj}}}},
      {{"type", "GetCurrentHuntgroundId"}, {"fields", {{"HuntgroundId", {{"value", 1}}}}}},
      {{"type", "GetSceneObjectNameAction"}, {"fields", {{"target", obj}, {"name", {{"value", "n"}}}}}},
      {{"type", "ToTransform"}, {"fields", {{"from", obj}, {"to", obj}}}},
      {{"type", "CheckTFAction"}, {"fields", {{"tf", {{"value", true}}}}}},
      {{"type", "WaitSec"}, {"fields", {{"waitSec", 1.5}, {"begin", 0}}}},
      {{"type", "DelayWaitAction"}, {"fields", {{"delay", 2}, {"unscaled", true}, {"_Acc", 0}}}},
      {{"type", "CheckTimeAction"},
       {"fields", {{"TimeType", "RealTimeSinceStartup"}, {"CheckType", "LessEqThan"}, {"ComparedTime", {{"value", 2}}},
                   {"NoSatisfyDo", "Failure"}, {"SatisfyDo", "Success"}, {"result", false}}}},
      {{"type", "IntMapLookupAction"},
       {"fields", {{"keys", {{{"value", 1}}}}, {"values", {{{"value", 2}}}}, {"input", {{"value", 1}}},
                   {"ouput", {{"value", 0}}}}}}};
  // A field name the parser does not know for a task becomes a warning, as the dict asset below
  // shows. Empty warnings therefore mean that each field listed above is accepted.
  auto all = bt::TreeAssetParser::Parse(Doc({{"type", "Sequence"}, {"children", tasks}}).dump(), "Assets/g/All.asset");
  EXPECT_THAT(all.errors, IsEmpty());
  EXPECT_THAT(all.warnings, IsEmpty());

  auto withDict = bt::TreeAssetParser::Parse(
      Doc({{"type", "IntMapLookupAction"}, {"fields", {{"dict", {{"1", 2}}}}}}).dump(), "Assets/g/Dict.asset");
  EXPECT_THAT(withDict.errors, IsEmpty());
  // Skipping the field is reported as a warning and not as an error, so such an asset still loads.
  // The text must name the field.
  ASSERT_EQ(withDict.warnings.size(), 1u);
  EXPECT_THAT(withDict.warnings[0], HasSubstr("dict"));
}

// ---------------------------------------------------------------------------------------------
// CreateGameObjectAction

struct CreateTest : GenericTaskTest {
  CreateTest() {
    // The framework's update delivers asynchronous loads.
    resources->gameObject()->AddComponent<framework::BaseComponent>();
    // The loader resolves prefabs through GetPrefabAsset, so the test files are written under the
    // same mapped name. "Box" gives copies named "Box(Clone)", the name that Clones counts.
    stepper.dir().Write("content/" + HuntGame::AssetUtility::GetPrefabAsset("Props/Box"),
                        R"({"root": {"id": 1, "name": "Box"}})");
    // A file that exists but cannot be parsed, the second way for a load to fail besides a missing
    // file.
    stepper.dir().Write("content/" + HuntGame::AssetUtility::GetPrefabAsset("Props/Odd"), "not json");
  }
  // The variant that loads its template by path. The result goes to "made", which stays empty
  // until the load has been delivered.
  static json Loaded(const std::string& path, const json& at) {
    return {{"type", "CreateGameObjectAction"},
            {"fields", {{"assetPath", {{"value", path}}}, {"CreatPos", {{"value", at}}}, {"storedValue", {{"var", "made"}}}}}};
  }
  // The variant that copies an object already held in the "prefab" variable. With usedAb false
  // there is no load, so the copy exists within the start tick.
  static json Held(bool revertible) {
    return {{"type", "CreateGameObjectAction"},
            {"fields", {{"usedAb", false}, {"Prefab", {{"var", "prefab"}}}, {"Revertible", {{"value", revertible}}},
                        {"storedValue", {{"var", "made"}}}}}};
  }
  static json Vars() {
    return {{{"name", "made"}, {"type", "SceneObject"}}, {{"name", "prefab"}, {"type", "SceneObject"}}};
  }
  engine::GameObject* Made() { return Var<engine::Ref<engine::GameObject>>("made").Get(); }
  // Counts living copies at the top level of the scene, where the task puts a loaded template.
  // Objects that are already destroyed but still listed are left out.
  static int Clones() {
    int n = 0;
    for (engine::GameObject* go : engine::Engine::Current()->activeScene()->GetRootGameObjects())
      n += go->IsAlive() && go->name == "Box(Clone)";
    return n;
  }
};

TEST_F(CreateTest, ALoadedTemplateIsPlacedAtCreatPosOrTheActorWithNoRotation) {
  // actorPosition says which position the copy should take. The second case is zero but for 0.5 on
  // one axis, which is enough to count as a given position.
  struct Case {
    const char* name;
    engine::Vector3 at;
    bool actorPosition;
  };
  for (const Case& c : {Case{"zero means the actor", {0, 0, 0}, true}, Case{"a given position", {0, 0, 0.5f}, false}}) {
    SCOPED_TRACE(c.name);
    // The actor is moved to (5,0,5) before the tree starts, so a copy placed at the actor cannot
    // be mistaken for one placed at the origin.
    Begin({Loaded("Props/Box", {c.at.x, c.at.y, c.at.z})}, Vars(), true,
          [](BehaviorInfo& rec) { rec.player.Get()->transform()->SetPosition({5, 0, 5}); });
    // The load is asynchronous: right after the start tick the task is still running and nothing
    // has been created.
    EXPECT_EQ(Outcome(), "running");
    EXPECT_EQ(Made(), nullptr);
    stepper.StepUntil([&] { return Made() != nullptr; }, 20);
    ASSERT_NE(Made(), nullptr);
    EXPECT_EQ(Made()->name, "Box(Clone)");
    EXPECT_EQ(Made()->transform()->position(), c.actorPosition ? engine::Vector3(5, 0, 5) : c.at);
    EXPECT_EQ(Made()->transform()->rotation(), engine::Quaternion::identity());
    EXPECT_EQ(Made()->transform()->parent(), nullptr);
    auto* task = FindTask<HuntSim::CreateGameObjectAction>(Tree(ref));
    // The copy and the flag are made when the load arrives, but the task answers Success only on
    // its next tick. That is why one more step comes before the outcome is checked.
    EXPECT_TRUE(task->loadComplete);
    stepper.Step();
    EXPECT_EQ(Outcome(), "ok") << "the tick after the load";
    engine::DestroyImmediate(Made());
  }
}

TEST_F(CreateTest, AFailedLoadLogsTheLoadersErrorOnceAndFails) {
  for (const char* path : {"Props/Missing", "Props/Odd"}) {
    SCOPED_TRACE(path);
    log.Clear();
    Begin({Loaded(path, {1, 1, 1})}, Vars());
    // Four frames are enough for the failed load to be delivered and for the task to answer it on
    // the following tick.
    stepper.StepFrames(4);
    EXPECT_EQ(Outcome(), "failed");
    std::vector<std::string> lines;
    // Other parts may log errors of their own about the same file, so just the lines with the
    // task's prefix are collected, and exactly one is expected per run.
    for (const std::string& e : Errors())
      if (e.rfind("CreateGameObjectAction m 失败 ： ", 0) == 0) lines.push_back(e);
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(Errors());
    EXPECT_THAT(lines[0], HasSubstr("   path : " + HuntGame::AssetUtility::GetPrefabAsset(path)));
    EXPECT_EQ(Made(), nullptr);
  }
}

// A pooled tree that ended, or ended and started again, before its load arrived.
TEST_F(CreateTest, ALoadForAnEarlierStartCreatesNothing) {
  for (bool restart : {false, true}) {
    SCOPED_TRACE(restart ? "restarted" : "ended");
    // Leaves a load under way. It is delivered after the run that asked for it has ended, which is
    // the situation under test.
    Begin({Loaded("Props/Box", {1, 1, 1})}, Vars());
    bt::TreeComponent* first = Tree(ref);
    ref.Finish(false);
    if (restart) {
      ref = Start(NewRecord(++uids, treeName));
      // Being the same tree component means being the same task object, so a late load cannot be
      // told apart by its target alone; it has to be matched to the start that requested it.
      EXPECT_EQ(Tree(ref), first) << "the pooled tree runs again";
    }
    stepper.StepFrames(4);
    // After a restart two loads arrive on one task. Just the one requested by the current start
    // may create a copy, so the count is 1 and not 2; without a restart it is 0.
    EXPECT_EQ(Clones(), restart ? 1 : 0);
    for (engine::GameObject* go : engine::Engine::Current()->activeScene()->GetRootGameObjects())
      if (go->name == "Box(Clone)") engine::DestroyImmediate(go);
  }
}

TEST_F(CreateTest, AHeldTemplateIsCopiedInPlaceAndARevertibleCopyGoesWithTheRevert) {
  for (bool revertible : {true, false}) {
    SCOPED_TRACE(revertible);
    auto* prefab = engine::GameObject::Create("Box");
    // An unusual position and rotation on the template, because a copy of a held object keeps
    // both, unlike a loaded one, which is placed without rotation.
    prefab->transform()->SetPosition({1, 2, 3});
    prefab->transform()->SetRotation(engine::Quaternion::Euler({0, 45, 0}));
    // The prefab variable cannot be given in the asset, so a lookup by name fills it first within
    // the same sequence.
    json tasks = {{{"type", "GetGameObjectAction"},
                   {"fields", {{"TargetNode", {{"value", "Box"}}}, {"Target", {{"var", "prefab"}}}}}},
                  Held(revertible)};
    Begin(tasks, Vars());
    EXPECT_EQ(Outcome(), "ok");
    engine::GameObject* made = Made();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform()->position(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(made->transform()->rotation(), engine::Quaternion::Euler({0, 45, 0}));
    // The reference reads null once its object is destroyed, which makes it possible to ask after
    // the copy even when the revert has removed it.
    const engine::Ref<engine::GameObject> kept(made);
    // Finished with true, unlike the other tests, since this is the ending that undoes what
    // revertible tasks did. The copy marked Revertible is gone a frame later and the other one
    // stays.
    ref.Finish(true);
    stepper.Step();
    EXPECT_EQ(kept.Get() != nullptr, !revertible);
    // Removed before the next round, which creates another "Box" and finds it by that name.
    engine::DestroyImmediate(prefab);
    if (kept.Get() != nullptr) engine::DestroyImmediate(kept.Get());
  }
}

TEST_F(CreateTest, AnEmptyPrefabLogsAndFinishesTheBehaviour) {
  // The prefab variable is declared but never filled. The task does not simply fail: it logs, ends
  // the whole behaviour and leaves the single finish report checked below.
  Begin({Held(true)}, Vars());
  EXPECT_THAT(Errors(), ::testing::Contains("不能创建空物体"));
  EXPECT_TRUE(ref.IsFinished());
  EXPECT_EQ(Made(), nullptr);
  EXPECT_EQ(reports.size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// Feeding tasks

struct FeedTest : GenericTaskTest {
  FeedTest() {
    // Stands in for the script side: it notes which ground was asked about and answers with the
    // count the test has set. It captures this, so the slot must not outlive the fixture.
    HuntGame::TSBridge::GetFeedAnimalEatPointUnlockedCount = [this](int hg) {
      asked.push_back(hg);
      return unlocked;
    };
  }
  // Empties the static slot, whose function would otherwise keep pointing at the destroyed
  // fixture.
  ~FeedTest() override { HuntGame::TSBridge::GetFeedAnimalEatPointUnlockedCount = nullptr; }
  // A preparing animal of ground 3; tag < -1 leaves the tag unset.
  std::shared_ptr<BehaviorInfo> Preparing(int tag) {
    auto rec = NewRecord(++uids, "Deer");
    rec->HuntGroundId = 3;
    // The tag has three cases to tell apart: a point number from 0 up, an explicit -1 for no
    // point, and never set at all, which callers ask for with -2.
    if (tag >= -1) rec->SetTag<int>("CurEatingPos", tag);
    // Placed on the preparing list, where the feeding check looks for animals that hold a point.
    HuntGroundRegistry::preparingList[3].push_back(rec);
    return rec;
  }
  int unlocked = 0;
  std::vector<int> asked;
  testsupport::ScriptedRandom random;
};

TEST_F(FeedTest, TheCheckAdmitsOneHolderBeyondTheUnlockedCountAndDrawsAPoint) {
  struct Case {
    const char* name;
    int unlocked;
    std::vector<int> others;  // tags of the ground's preparing animals; -2: none yet
    int queued;               // the scripted draw
    const char* outcome;
    int tag;
    std::vector<std::string> draws;
  };
  // An animal holds a point if its tag is 0 or more, and the check admits while holders <=
  // unlocked. Tags 0, 1, -1 make two holders against two points, so one more may go; 0, 1, 1 make
  // three and it fails. With no points and no holder 0 <= 0 passes and the draw over (0,0) gives
  // point 0.
  const Case cases[] = {
      {"two points, two held: one more may go", 2, {0, 1, -1}, 1, "ok", 1, {"Range(0,2)"}},
      {"two points, three held", 2, {0, 1, 1}, 0, "failed", -1, {}},
      {"no points and no holder: point 0", 0, {-2}, 0, "ok", 0, {"Range(0,0)"}},
      {"no points, one holder", 0, {0}, 0, "failed", -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The lists are static, so the animals of the row before would still count as holders if they
    // were not dropped here.
    HuntGroundRegistry::ResetStatics();
    asked.clear();
    unlocked = c.unlocked;
    std::vector<std::shared_ptr<BehaviorInfo>> others;
    for (int tag : c.others) others.push_back(Preparing(tag));
    // A value is queued just for rows that draw; in the others it would be left over for a later
    // row.
    if (!c.draws.empty()) random.QueueInt(c.queued);
    random.ClearDraws();
    // The animal begins with tag 5, so the -1 expected after a refusal must have been written by
    // the check and was not simply there before.
    auto rec = Begin({{"type", "FeedAnimalCheckWillGoToEat"}}, json::array(), true,
                     [](BehaviorInfo& r) { r.SetTag<int>("CurEatingPos", 5); });
    EXPECT_EQ(Outcome(), c.outcome);
    EXPECT_EQ(rec->GetTag<int>("CurEatingPos", -9), c.tag);
    EXPECT_EQ(random.Draws(), c.draws);
    EXPECT_THAT(asked, ElementsAre(3));
    // Reading with a default of -9 tells an unset tag from a stored one. The animal added with -2
    // had no tag, and the check's own read has stored -1 for it.
    for (const auto& o : others) EXPECT_GE(o->GetTag<int>("CurEatingPos", -9), -1) << "a first read stores -1";
  }
}

// Weights (1, 0, 1) start at 0, 1 and 1: at r = 1 the higher state wins, so state 1 is never drawn.
TEST_F(FeedTest, TheNextStateIsTheHighestWhoseStartTheDrawReaches) {
  // stateIn -1 means that no state is chosen yet; any value from 0 up is kept and nothing is
  // drawn, which draw marks with nullptr.
  struct Case {
    const char* name;
    std::vector<float> rates;
    int stateIn;
    float r;
    int want;
    const char* draw;  // nullptr: nothing drawn
  };
  // A state starts at the sum of the weights before it, and the last one whose start is <= r wins.
  // For (1, 0, 1) a draw of 0.999 reaches just state 0, and 1 reaches both 1 and 2, so 2 is taken.
  // With all weights 0 every start is 0 and the last state wins.
  const Case cases[] = {
      {"r at 0", {1, 0, 1}, -1, 0, 0, "Range(0,2)"},
      {"r below the shared start", {1, 0, 1}, -1, 0.999f, 0, "Range(0,2)"},
      {"r at the shared start", {1, 0, 1}, -1, 1, 2, "Range(0,2)"},
      {"r at the total", {1, 0, 1}, -1, 2, 2, "Range(0,2)"},
      {"all weights 0: the last state", {0, 0, 0}, -1, 0, 2, "Range(0,0)"},
      {"no weights: state 0", {}, -1, 0, 0, "Range(0,0)"},
      {"a chosen state is kept", {1, 1}, 3, 0, 3, nullptr},
      {"state 0 is a chosen state", {1, 1}, 0, 1.5f, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    random.ClearDraws();
    HuntSim::FeedAnimalGetNextState t;
    for (float w : c.rates) t.rates.emplace_back(w);
    t.state.Set(c.stateIn);
    if (c.draw != nullptr) random.QueueFloat(c.r);
    t.OnStart();
    EXPECT_EQ(t.state.Get(), c.want);
    // The draw is compared as text, so the upper bound is tested too: it must be the sum of the
    // weights, 2 for (1, 0, 1).
    if (c.draw != nullptr) {
      EXPECT_THAT(random.Draws(), ElementsAre(c.draw));
    } else {
      EXPECT_THAT(random.Draws(), IsEmpty());
    }
  }
}

TEST_F(FeedTest, TheEatingPointIsFoundByGroundAndTagAndAMissingOneIsWarnedAbout) {
  auto* poses = engine::GameObject::Create("HuntVer2BehaviorPoses");
  // Creates an object under a parent, so the path HuntVer2BehaviorPoses/HuntGround3/EatPos/<tag>
  // can be built up level by level.
  auto make = [](engine::GameObject* parent, const std::string& name) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  };
  auto* eat = make(make(poses, "HuntGround3"), "EatPos");
  make(eat, "0")->transform()->SetPosition({1, 2, 3});
  auto* doomed = make(eat, "1");
  const json vars = {{{"name", "g"}, {"type", "SceneObject"}},
                     {{"name", "t"}, {"type", "Transform"}},
                     {{"name", "v"}, {"type", "Vector3"}, {"value", {7, 7, 7}}}};
  const json task = {{"type", "GetFeedAnimalEatPos"},
                     {"fields", {{"gEatPos", {{"var", "g"}}}, {"tEatPos", {{"var", "t"}}}, {"v3EatPos", {{"var", "v"}}}}}};
  // Found once, so that the finder caches it before it goes.
  Begin(task, vars, true, [](BehaviorInfo& r) { r.SetTag<int>("CurEatingPos", 1); });
  ASSERT_EQ(Var<engine::Ref<engine::GameObject>>("g").Get(), doomed);
  // The finder has seen this object a moment ago. Destroying it now checks that a remembered entry
  // is not handed out once its object is gone.
  engine::DestroyImmediate(doomed);

  struct Case {
    const char* name;
    int tag;  // -2: never set
    bool found;
  };
  // Covers one hit and three kinds of miss: no tag, a point that was found before and is
  // destroyed, and a number that never existed. All four end with Success, so the outputs and the
  // warning are what tells them apart.
  for (const Case& c : {Case{"point 0", 0, true}, Case{"no tag", -2, false}, Case{"destroyed point", 1, false},
                        Case{"no such point", 4, false}}) {
    SCOPED_TRACE(c.name);
    log.Clear();
    Begin(task, vars, true, [&](BehaviorInfo& r) {
      if (c.tag >= -1) r.SetTag<int>("CurEatingPos", c.tag);
    });
    EXPECT_EQ(Outcome(), "ok");
    if (c.found) {
      EXPECT_EQ(Var<engine::Ref<engine::GameObject>>("g").Get()->name, "0");
      EXPECT_EQ(Var<engine::Ref<engine::Transform>>("t").Get()->gameObject()->name, "0");
      EXPECT_EQ(Var<engine::Vector3>("v"), engine::Vector3(1, 2, 3));
      EXPECT_THAT(log.Entries(engine::ELogLevel::Warning), IsEmpty());
    } else {
      EXPECT_EQ(Var<engine::Ref<engine::GameObject>>("g").Get(), nullptr);
      EXPECT_EQ(Var<engine::Ref<engine::Transform>>("t").Get(), nullptr);
      // The position keeps its start value on a miss, while the object and the transform read as
      // empty.
      EXPECT_EQ(Var<engine::Vector3>("v"), engine::Vector3(7, 7, 7));
      // An unset tag is read as -1, so the path in the warning ends in "-1" for that case.
      const int tag = c.tag >= -1 ? c.tag : -1;
      ASSERT_EQ(log.Entries(engine::ELogLevel::Warning).size(), 1u);
      EXPECT_EQ(log.Entries(engine::ELogLevel::Warning)[0].text,
                "GetFeedAnimalEatPos: no eating point HuntVer2BehaviorPoses/HuntGround3/EatPos/" + std::to_string(tag));
    }
  }
}

TEST_F(FeedTest, ClearingFreesThePointAndTasksWithoutARecordFail) {
  // Starts with point 2 held, so the -1 read back comes from the task.
  auto rec = Begin({{"type", "ClearFeedAnimalEatPos"}}, json::array(), true,
                   [](BehaviorInfo& r) { r.SetTag<int>("CurEatingPos", 2); });
  EXPECT_EQ(Outcome(), "ok");
  EXPECT_EQ(rec->GetTag<int>("CurEatingPos", -9), -1);
  for (const char* type : {"FeedAnimalCheckWillGoToEat", "GetFeedAnimalEatPos", "ClearFeedAnimalEatPos"}) {
    SCOPED_TRACE(type);
    // Each of the three tasks needs the record for its tag and fails without one. The empty list
    // checked after the loop also shows that the feeding check gives up before it asks the script
    // side for the unlocked count.
    Begin({{"type", type}}, json::array(), false);
    EXPECT_EQ(Outcome(), "failed");
  }
  EXPECT_THAT(asked, IsEmpty());
}

// The glue tasks restart every tick under a repeater; once warm, a tick allocates nothing.
TEST_F(FeedTest, ASteadyTickOfTheGlueAndFeedingTasksAllocatesNothing) {
  auto* poses = engine::GameObject::Create("HuntVer2BehaviorPoses");
  auto* ground = engine::GameObject::Create("HuntGround3");
  ground->transform()->SetParent(poses->transform(), false);
  auto* eat = engine::GameObject::Create("EatPos");
  eat->transform()->SetParent(ground->transform(), false);
  // A point named "-1" on purpose: the clearing task runs just before the lookup, so the tag is -1
  // each time. With nothing by that name the lookup would log a warning on every pass.
  engine::GameObject::Create("-1")->transform()->SetParent(eat->transform(), false);
  // Gives GetObjByUid something to find under UID 7; a miss would clear the variable instead of
  // taking the usual way.
  auto other = NewRecord(7, "Deer");
  other->HuntGroundId = 3;
  HuntGroundRegistry::huntingList[3].push_back(other);
  auto leaf = [](const std::string& type, json fields) { return json{{"type", type}, {"fields", std::move(fields)}}; };
  const json self = {{"var", "self"}};
  json keys = json::array(), values = json::array();
  for (int i = 0; i < 8; ++i) keys.push_back({{"value", i}}), values.push_back({{"value", 10 + i}});
  // All of these must succeed within one tick, or the tasks after them would not be measured.
  // DelayWaitAction has a delay of 0 for that reason, and the clock compared with 1e9 gives a
  // comparison that does not hold, which answers Success under the inverted defaults.
  const json leaves = {
      leaf("GetSelfObj", {{"uid", {{"var", "uid"}}}, {"obj", self}}),
      leaf("GetObjByUid", {{"uid", {{"value", 7}}}, {"obj", {{"var", "other"}}}}),
      leaf("GetCurrentHuntgroundId", {{"HuntgroundId", {{"var", "hg"}}}}),
      leaf("GetPositionAction", {{"inObj", self}, {"outPos", {{"var", "pos"}}}}),
      leaf("GetPosFromObjAction", {{"TargetNode", self}, {"TargetPos", {{"var", "pos"}}}}),
      leaf("GetSceneObjectNameAction", {{"target", self}, {"name", {{"var", "name"}}}}),
      leaf("ToTransform", {{"from", self}, {"to", {{"var", "tr"}}}}),
      leaf("CheckTFAction", {{"tf", {{"value", true}}}}),
      leaf("DelayWaitAction", {{"delay", 0}}),
      leaf("CheckTimeAction", {{"ComparedTime", {{"value", 1e9}}}}),
      leaf("IntMapLookupAction", {{"keys", keys}, {"values", values}, {"input", {{"value", 3}}}, {"ouput", {{"var", "out"}}}}),
      leaf("FeedAnimalGetNextState", {{"state", {{"value", -1}}}, {"rates", {{{"value", 1}}, {{"value", 2}}}}}),
      leaf("ClearFeedAnimalEatPos", json::object()),
      leaf("GetFeedAnimalEatPos", {{"gEatPos", {{"var", "other"}}}}),
  };
  // The repeater starts the sequence again after each pass, so OnStart of each leaf is part of the
  // measured ticks and not just its update.
  json doc = Doc({{"type", "Repeater"}, {"fields", {{"Forever", true}}},
                  {"children", {{{"type", "Sequence"}, {"children", leaves}}}}});
  doc["variables"] = {{{"name", "uid"}, {"type", "Int"}},         {{"name", "hg"}, {"type", "Int"}},
                      {{"name", "out"}, {"type", "Int"}},         {{"name", "self"}, {"type", "SceneObject"}},
                      {{"name", "other"}, {"type", "SceneObject"}}, {{"name", "tr"}, {"type", "Transform"}},
                      {{"name", "pos"}, {"type", "Vector3"}},     {{"name", "name"}, {"type", "String"}}};
  WriteTree("Glue", doc.dump());
  MakeScene({"Glue"});
  ref = Start(NewRecord(8, "Glue"));
  bt::TreeComponent* tree = Tree(ref);
  ASSERT_NE(tree, nullptr);
  // Three passes before measuring, so first-time work such as building the lookup table or filling
  // caches is already done.
  for (int i = 0; i < 3; ++i) tree->Tick();
  // Input 3 maps to 10 + 3. Finding 13 shows that the sequence really got as far as the table
  // lookup; a sequence that stopped early would allocate little and prove nothing.
  ASSERT_EQ(Var<int>("out"), 13);
  ASSERT_EQ(Var<engine::Ref<engine::GameObject>>("other").Get()->name, "-1") << "the cleared point, found";
  ASSERT_THAT(log.Entries(engine::ELogLevel::Warning), IsEmpty());
  // Kept outside the block so that the counter is gone before the check runs, as the test macros
  // may allocate themselves.
  long allocations = 0;
  {
    testsupport::AllocationCounter counter;
    for (int i = 0; i < 3; ++i) tree->Tick();
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0);
}

// ---------------------------------------------------------------------------------------------
// Animation and label tasks

struct AnimTest : GenericTaskTest {
  // The label handlers capture this and the slots are static, so they are emptied here. The speed
  // factor is static as well and goes back to 1 for later tests.
  ~AnimTest() override {
    HuntGame::TSBridge::CircleAction = nullptr;
    HuntGame::TSBridge::CircleIconAction = nullptr;
    HuntGame::TSBridge::ProgressBarAction = nullptr;
    HuntGame::TSBridge::EmotionAction = nullptr;
    HuntSim::HuntTuning::HuntGroundSpeedMul = 1;
  }
  // Whole numbers are enough for the offsets used here; the cast drops any fraction.
  static std::string Vec(const engine::Vector3& v) {
    auto n = [](float f) { return std::to_string(static_cast<int>(f)); };
    return "(" + n(v.x) + "," + n(v.y) + "," + n(v.z) + ")";
  }
  static std::string NameOf(const HuntGame::TransformRef& t) { return t.Get() ? t.Get()->gameObject()->name : "none"; }
  // Each label request as "<kind> <anchor> <offset or bg> <key> <time>"; the finish callbacks are kept.
  void ListenToLabels() {
    using namespace HuntGame;
    // The circle's record is shared and kept, so a test can click or finish it later through the
    // same object the task handed over.
    TSBridge::CircleAction = [this](std::shared_ptr<CircleParam> p) {
      requests.push_back("Circle " + NameOf(p->Follow) + " " + Vec(p->Offset) + " " + std::to_string(p->Time));
      circles.push_back(p);
    };
    TSBridge::CircleIconAction = [this](std::shared_ptr<CircleParam> p) {
      requests.push_back("CircleIcon " + NameOf(p->Follow) + " " + Vec(p->Offset) + " " + p->IconType + " " +
                         std::to_string(p->Time));
      circles.push_back(p);
    };
    // This kind is passed by value, so its finish callback is copied out; the parameter itself is
    // gone after the call.
    TSBridge::ProgressBarAction = [this](ProgressBarParam p) {
      requests.push_back("Progress " + NameOf(p.Follow) + " " + p.Emo + " " + std::to_string(p.Time));
      finishes.push_back(p.onFinish);
    };
    TSBridge::EmotionAction = [this](EmotionParam p) {
      requests.push_back("Emotion " + NameOf(p.Follow) + " " + (p.showBg ? "bg" : "nobg") + " " + p.Emo + " " +
                         std::to_string(p.Time));
      finishes.push_back(p.onFinish);
    };
  }
  // The actor: a hunter or a plain actor, with an animator and the four label anchors.
  std::function<void(BehaviorInfo&)> Actor(bool hunter, bool anchors = true) {
    // Returns a function to be given to Begin as prepare. It works on the record before the tree
    // starts and leaves the new animator, and the hunter if there is one, in the fixture for the
    // test to look at.
    return [this, hunter, anchors](BehaviorInfo& rec) {
      engine::GameObject* go = rec.player.Get()->gameObject();
      if (hunter) {
        auto* h = engine::GameObject::Create("Hunter")->AddComponent<HuntSim::HunterActor>();
        go = h->gameObject();
        // The record's actor is replaced by the new hunter, so go must follow it; the animator and
        // the anchors below have to end up on the actor the task will see.
        rec.player = h;
        this->hunter = h;
      }
      animator = go->AddComponent<engine::Animator>();
      if (!anchors) return;
      auto* root = engine::GameObject::Create("Root");
      root->transform()->SetParent(go->transform(), false);
      for (const char* name : {"Point", "CircleIconPoint", "ProgressPoint"})
        engine::GameObject::Create(name)->transform()->SetParent(root->transform(), false);
      // Each part becomes the child of the one before, giving one deep chain that ends in "Hat".
      // The task reaches the hat by its path, so both the order and the nesting count.
      engine::Transform* at = go->transform();
      for (const char* name : {"mixamorig:Hips", "mixamorig:Spine", "mixamorig:Spine1", "mixamorig:Spine2",
                               "mixamorig:Neck", "mixamorig:Head", "Hat"}) {
        auto* part = engine::GameObject::Create(name);
        part->transform()->SetParent(at, false);
        at = part->transform();
      }
    };
  }
  static json Play(json fields) { return {{"type", "PlayAnimationAction"}, {"fields", std::move(fields)}}; }
  HuntSim::PlayAnimationAction* Task() { return FindTask<HuntSim::PlayAnimationAction>(Tree(ref)); }
  // Ends the newest label, whichever kind it was. A test clears both lists between rows, so that a
  // callback of an earlier label is not called by mistake.
  void FinishLabel() {
    if (!circles.empty()) circles.back()->Finish();
    if (!finishes.empty()) finishes.back()();
  }

  std::vector<std::string> requests;
  std::vector<std::shared_ptr<HuntGame::CircleParam>> circles;
  std::vector<HuntGame::Callback<>> finishes;
  HuntSim::HunterActor* hunter = nullptr;
  engine::Animator* animator = nullptr;
};

// A one-second label run with timerByCircle: a label that reached the scripts ends the run only by its finish;
// one that did not (no slot, no anchor, a circle over a non-hunter) lets the run count its own time.
TEST_F(AnimTest, ALabelRunWaitsForItsLabelOnlyWhenTheLabelWasHandedOver) {
  // request is also the key to the rest of the row: an empty text means no label was handed over,
  // and the run must then end on its own time.
  struct Case {
    const char* kind;
    const char* icon;
    bool slot;
    bool hunterActor;
    bool anchors;
    const char* request;  // "" when nothing was asked for
  };
  // The icon kind chooses its anchor by the icon: Deer goes to CircleIconPoint, Dizziness to the
  // hat. A plain circle needs a hunter, so the row with an animal asks for nothing even though
  // slot and anchors are there.
  const Case cases[] = {
      {"Circle", "Deer", true, true, true, "Circle Point (0,2,0) 1.000000"},
      {"Circle", "Deer", false, true, true, ""},
      {"Circle", "Deer", true, true, false, ""},
      {"Circle", "Deer", true, false, true, ""},
      {"CircelIcon", "Deer", true, true, true, "CircleIcon CircleIconPoint (0,0,0) Deer 1.000000"},
      {"CircelIcon", "Dizziness", true, false, true, "CircleIcon Hat (0,0,0) Dizziness 1.000000"},
      {"CircelIcon", "Deer", false, true, true, ""},
      {"CircelIcon", "Deer", true, true, false, ""},
      {"Progress", "Full", true, false, true, "Progress ProgressPoint Full 1.000000"},
      {"Progress", "Full", false, false, true, ""},
      {"Progress", "Full", true, false, false, ""},
      {"Emotion", "Laugh", true, false, true, "Emotion Point bg Laugh 1.000000"},
      {"Emotion", "Laugh", false, true, true, ""},
      {"Emotion", "Laugh", true, true, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.icon + (c.slot ? " slot" : " no slot") +
                 (c.hunterActor ? " hunter" : " animal") + (c.anchors ? "" : " no anchors"));
    requests.clear();
    circles.clear();
    finishes.clear();
    // Reset so that a row without a hunter cannot look at the hunter of the row before.
    hunter = nullptr;
    log.Clear();
    // Without this call the slots stay empty, as they are cleared at the end of each row.
    if (c.slot) ListenToLabels();
    Begin({Play({{"AnimationName", {{"value", "Shoot"}}}, {"worldUIShowType", c.kind}, {"worldUIIconType", c.icon},
                 {"Duration", {{"value", 1}}}, {"timerByCircle", true}})},
          json::array(), true, Actor(c.hunterActor, c.anchors));
    const bool handed = *c.request != '\0';
    EXPECT_EQ(requests.empty() ? "" : requests[0], c.request);
    EXPECT_EQ(Task()->LabelHandedOver(), handed);
    const bool anchorLogged = !log.Entries(engine::ELogLevel::Warning).empty() &&
                              log.Entries(engine::ELogLevel::Warning)[0].text.rfind("PlayAnimationAction: no anchor ", 0) == 0;
    // A missing anchor is warned about, except for a circle over an animal, where the lack of a
    // hunter already rules the label out.
    EXPECT_EQ(anchorLogged, !c.anchors && (std::string(c.kind) != "Circle" || c.hunterActor));
    if (std::string(c.kind) == "Circle" && c.hunterActor)
      EXPECT_EQ(hunter->circleParam != nullptr, c.anchors) << "the circle's record goes to the hunter";
    // Twelve frames are 1.5 s, well past the duration of 1 s. A run that counts its own time is
    // over by then, and one still running can only be waiting for its label.
    stepper.StepFrames(12);
    EXPECT_EQ(Outcome(), handed ? "running" : "ok");
    if (handed) {
      // The finish just marks the label as ended; the task notices on its next tick, hence the
      // step after it.
      FinishLabel();
      stepper.Step();
      EXPECT_EQ(Outcome(), "ok");
    }
    HuntGame::TSBridge::CircleAction = nullptr;
    HuntGame::TSBridge::CircleIconAction = nullptr;
    HuntGame::TSBridge::ProgressBarAction = nullptr;
    HuntGame::TSBridge::EmotionAction = nullptr;
  }
}

// The start tick counts the frame time the engine last had, so runs are checked against their timer.
TEST_F(AnimTest, TheDurationTheRestartAndTheSpeedOfARun) {
  // min, max and shared are the three sources of the duration; duration is the one expected to
  // win.
  struct Case {
    const char* name;
    float min, max, shared;
    bool immediately;
    float duration;
    std::vector<std::string> draws;
  };
  testsupport::ScriptedRandom random;
  // The bounds take precedence once they are not both 0: 3 and 3 draw over (3,3) and give 3
  // although Duration says 9. With 0 and 5 the scripted 0.75 is used, and with 0 and 0 nothing is
  // drawn and Duration counts.
  const Case cases[] = {
      {"both bounds 0 use Duration", 0, 0, 0.5f, false, 0.5f, {}},
      {"equal bounds give exactly them", 3, 3, 9, false, 3, {"Range(3,3)"}},
      {"a random duration in the bounds", 0, 5, 9, false, 0.75f, {"Range(0,5)"}},
      {"ImmediatelyReturn ends on the first tick", 0, 0, 9, true, 9, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    random.ClearDraws();
    // Equal bounds need no scripted value, since the draw can give just that number.
    if (c.min != c.max) random.QueueFloat(0.75f);
    ListenToLabels();
    Begin({Play({{"AnimationName", {{"value", "Shoot"}}}, {"Duration", {{"value", c.shared}}}, {"MinDuration", c.min},
                 {"MaxDuration", c.max}, {"PlaySpeed", 3}, {"ImmediatelyReturn", c.immediately},
                 {"worldUIShowType", "Emotion"}, {"worldUIIconType", "Anger"}})},
          json::array(), true, Actor(false));
    EXPECT_EQ(random.Draws(), c.draws);
    EXPECT_FLOAT_EQ(Task()->duration, c.duration);
    ASSERT_FALSE(animator->plays().empty());
    EXPECT_EQ(animator->plays().back().hash, engine::Animator::StringToHash("Shoot"));
    EXPECT_EQ(animator->plays().back().layer, 0) << "restart: layer 0 from time 0";
    EXPECT_EQ(animator->plays().back().normalizedTime, 0.0f);
    EXPECT_FALSE(requests.empty()) << "the label is asked for even when the run ends at once";
    if (!c.immediately) {
      // The longest run here is 3 s, or 24 frames, so 40 is merely a limit against a run that
      // never ends. Checking timer before each step proves that the task did not go on past its
      // duration.
      for (int frame = 0; frame < 40 && Outcome() == "running"; ++frame) {
        EXPECT_LT(Task()->timer, c.duration);
        EXPECT_EQ(animator->speed, 3.0f);
        stepper.Step();
      }
      EXPECT_GE(Task()->timer, c.duration);
    }
    EXPECT_EQ(Outcome(), "ok");
    EXPECT_EQ(animator->speed, 1.0f) << "Success sets the speed back";
  }
}

// Every field of the animation, label and sight tasks, run state included; references take only null.
TEST_F(AnimTest, AnAssetSettingEveryFieldOfTheseTasksLoadsWithoutWarnings) {
  // As with the other tasks, null is the one value a reference can take in an asset. The run state
  // of these tasks, such as timer or animator, is accepted too, unlike dict of the lookup task.
  const json obj = {{"value", nullptr}};
  const json tasks = {
      {{"type", "PlayAnimationAction"},
       {"fields", {{"Self", obj}, {"AnimationName", {{"value", "Shoot"}}}, {"LookAt", true}, {"LookTarget", obj},
                   {"worldUIShowType", "CircelIcon"}, {"worldUIIconType", "Dizziness"}, {"Duration", {{"value", 2}}},
                   {"MinDuration", 1}, {"MaxDuration", 3}, {"PlaySpeed", 2}, {"ImmediatelyReturn", false},
                   {"timer", 0}, {"duration", 0}, {"animator", nullptr}, {"timerByCircle", true}, {"hatPath", "Hat"},
                   {"pointPath", "P"}, {"circleIconPointPath", "C"}, {"progressPointPath", "G"}}}},
      {{"type", "HuntVer2PlayAnimAction"}, {"fields", {{"animName", {{"value", "Idle"}}}}}},
      {{"type", "HuntVer2PlayAnimAndWaitAction"},
       {"fields", {{"animName", {{"value", "Idle"}}}, {"keepWait", {{"value", true}}}, {"wait", -2147483648.0}}}},
      {{"type", "HuntVer2PlayRanIdleAnimAction"}, {"fields", {{"animName", {{"value", "Idle"}}}}}},
      {{"type", "PlayObjAnimAction"},
       {"fields", {{"obj", obj}, {"AnimName", "Open"}, {"TimeMin", 1}, {"TimeMax", 2}, {"timeTotal", 0}, {"timeUsed", 0}}}},
      {{"type", "ShowBubbleAction"},
       {"fields", {{"follow", obj}, {"type", "Laugh"}, {"time", {{"value", 2}}}, {"showBg", {{"value", false}}}}}},
      {{"type", "IsSeeAnimal"}, {"fields", {{"customRange", {{"value", 5}}}, {"hunter", nullptr}}}},
      {{"type", "HunterCheckLeaveHgAction"}, {"fields", {{"hunter", nullptr}}}},
      {{"type", "CheckIsFlyAnimal"}, {"fields", {{"Self", obj}, {"successIfIsFlyAnimal", true}}}}};
  auto all = bt::TreeAssetParser::Parse(Doc({{"type", "Sequence"}, {"children", tasks}}).dump(), "Assets/g/Anim.asset");
  EXPECT_THAT(all.errors, IsEmpty());
  EXPECT_THAT(all.warnings, IsEmpty());
  // The known name is "Dizziness". It does not matter here whether the parser calls the unknown
  // one an error or a warning, as long as it is not passed over in silence.
  auto badIcon = bt::TreeAssetParser::Parse(
      Doc({{"type", "PlayAnimationAction"}, {"fields", {{"worldUIIconType", "Dizzy"}}}}).dump(), "Assets/g/Bad.asset");
  EXPECT_FALSE(badIcon.errors.empty() && badIcon.warnings.empty()) << "an unknown icon name is reported";
}

TEST_F(AnimTest, TapsCountOnlyWhenTheRunCountsItsOwnTime) {
  for (bool byCircle : {false, true}) {
    SCOPED_TRACE(byCircle ? "timerByCircle" : "own time");
    ListenToLabels();
    Begin({Play({{"worldUIShowType", "CircelIcon"}, {"Duration", {{"value", 10}}}, {"timerByCircle", byCircle}})},
          json::array(), true, Actor(true));
    ASSERT_EQ(circles.size(), 1u);
    // The tap is worth more than the whole duration of 10 s, so if it counts at all the run ends
    // on the next tick. With timerByCircle the label decides and the tap changes nothing.
    circles[0]->ClickSpeedUp("Deer", 20);
    stepper.Step();
    EXPECT_EQ(Outcome(), byCircle ? "running" : "ok");
    // The list is not cleared by Begin, and the next round expects exactly one circle.
    circles.clear();
  }
}

TEST_F(AnimTest, NoAnimatorOrALostOneFinishesTheBehaviour) {
  // No prepare function, so the actor has no animator at all. The start logs that, and the first
  // tick then ends the behaviour as it does for an animator lost later.
  Begin({Play({{"Duration", {{"value", 5}}}})}, json::array(), true, nullptr);
  EXPECT_THAT(Errors(), ::testing::Contains("PlayAnimationAction:没有动画组件"));
  EXPECT_THAT(Errors(), ::testing::Contains("动物蒸发了 强制关闭行为树")) << "the first tick force-finishes";
  EXPECT_TRUE(ref.IsFinished());

  log.Clear();
  Begin({Play({{"Duration", {{"value", 5}}}})}, json::array(), true, Actor(false));
  stepper.StepFrames(2);
  EXPECT_FALSE(ref.IsFinished());
  // Here the animator existed at the start and goes away during the run, so just the force-finish
  // is logged and the message of the start is absent.
  engine::DestroyImmediate(animator);
  stepper.Step();
  EXPECT_EQ(log.Count(engine::ELogLevel::Error, "动物蒸发了 强制关闭行为树"), 1u);
  EXPECT_FALSE(log.Contains(engine::ELogLevel::Error, "PlayAnimationAction:没有动画组件"));
  EXPECT_TRUE(ref.IsFinished());
}

TEST_F(AnimTest, LookAtTurnsTheActorAndAMissingTargetFailsWithTheLog) {
  auto* target = engine::GameObject::Create("Target");
  target->transform()->SetPosition({10, 0, 0});
  const json vars = {{{"name", "target"}, {"type", "SceneObject"}}};
  const json task = Play({{"LookAt", true}, {"LookTarget", {{"var", "target"}}}, {"Duration", {{"value", 5}}}});
  // The lookup task fills the target variable before the animation starts. The second run below
  // leaves it out, which is how the missing target comes about.
  Begin({{{"type", "GetGameObjectAction"}, {"fields", {{"TargetNode", {{"value", "Target"}}}, {"Target", {{"var", "target"}}}}}},
         task},
        vars, true, Actor(false));
  stepper.Step();
  EXPECT_EQ(Outcome(), "running");
  // The actor stands at the origin and the target at (10,0,0), so facing it means a forward of
  // (1,0,0).
  const engine::Vector3 forward = Task()->GetActor()->transform()->forward();
  EXPECT_NEAR(forward.x, 1, 1e-5);
  EXPECT_NEAR(forward.z, 0, 1e-5);

  log.Clear();
  Begin({task}, vars, true, Actor(false));
  EXPECT_EQ(Outcome(), "failed");
  // The message names the actor, so it is built from the same actor the task uses.
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "为空!!! LookTarget=null, player=" + Task()->GetActor()->ToString()));
  engine::DestroyImmediate(target);
}

// A pooled tree restarted before the old label ended: the old finish leaves the new run alone.
TEST_F(AnimTest, AFinishFromAnEarlierStartLeavesTheNewRunAlone) {
  ListenToLabels();
  // With timerByCircle the run waits for its label, so a finish that was wrongly accepted would
  // end it at once and be seen.
  const json task = Play({{"worldUIShowType", "Progress"}, {"Duration", {{"value", 1}}}, {"timerByCircle", true}});
  Begin({task}, json::array(), true, Actor(false));
  bt::TreeComponent* first = Tree(ref);
  ASSERT_EQ(finishes.size(), 1u);
  // Copied out because the restart below adds the new label's callback to the same list, which may
  // move its entries.
  const HuntGame::Callback<> stale = finishes[0];
  ref.Finish(false);
  auto rec = NewRecord(++uids, treeName);
  // The restart does not go through Begin, so the animator and the anchors have to be put on the
  // new actor by hand before the start.
  Actor(false)(*rec);
  ref = Start(rec);
  ASSERT_EQ(Tree(ref), first) << "the pooled tree runs again";
  // The old callback is called while the new run is under way on the same task object. The run
  // must still be waiting after 1.5 s and end just through its own callback, the last in the list.
  stale();
  stepper.StepFrames(12);
  EXPECT_EQ(Outcome(), "running");
  finishes.back()();
  stepper.Step();
  EXPECT_EQ(Outcome(), "ok");
}

TEST_F(AnimTest, TheSecondGenerationVariantsPlayAndWait) {
  // A small controller with a clip of 2 s, so the waiting task has a known length to wait for.
  // Both states use that clip.
  auto parsed = engine::AnimatorController::Parse(
      R"({"format": "hunt-animator/1", "clips": [{"name": "Idle", "length": 2, "loop": true}],
          "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [{"name": "Idle", "clip": "Idle"},
          {"name": "Idle2", "clip": "Idle"}]}]})",
      "Hunter.controller");
  ASSERT_THAT(parsed.errors, IsEmpty());
  for (bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "keepWait" : "no keepWait");
    Begin({{{"type", "HuntVer2PlayAnimAndWaitAction"},
            {"fields", {{"animName", {{"value", "Idle"}}}, {"keepWait", {{"value", keep}}}}}}},
          json::array(), true, [&](BehaviorInfo& rec) {
            // The controller is assigned after Actor has made the animator and before the tree
            // starts, since the task looks at the animation when it starts.
            Actor(false, false)(rec);
            animator->SetRuntimeAnimatorController(parsed.asset);
          });
    EXPECT_EQ(animator->plays().back().normalizedTime, engine::Animator::kKeepTime)
        << "switch: the default layer and time";
    // With keepWait the run lasts as long as the clip: 14 frames are 1.75 s and it still runs, two
    // more make 2 s and it ends. Without it the task is done on its start tick.
    if (keep) {
      stepper.StepFrames(14);
      EXPECT_EQ(Outcome(), "running");
      stepper.StepFrames(2);
    }
    EXPECT_EQ(Outcome(), "ok");
  }

  testsupport::ScriptedRandom random;
  // The draw is over (1,3) with the upper end left out, so 1 or 2 can come up. 1 plays the name as
  // it is and 2 plays the name with "2" appended.
  for (int pick : {1, 2}) {
    random.QueueInt(pick);
    Begin({{{"type", "HuntVer2PlayRanIdleAnimAction"}, {"fields", {{"animName", {{"value", "Idle"}}}}}}},
          json::array(), true, Actor(false, false));
    EXPECT_EQ(animator->plays().back().hash, engine::Animator::StringToHash(pick == 2 ? "Idle2" : "Idle"));
    EXPECT_EQ(Outcome(), "ok");
  }
  EXPECT_THAT(random.Draws(), ElementsAre("Range(1,3)", "Range(1,3)"));
}

TEST_F(AnimTest, AnObjectAnimationRunsAtTheGroundSpeed) {
  HuntSim::HuntTuning::HuntGroundSpeedMul = 2;
  auto* go = engine::GameObject::Create("Gate");
  auto* anim = go->AddComponent<engine::Animator>();
  HuntSim::PlayObjAnimAction t;
  t.obj.Set(go);
  t.AnimName = "Open";
  // The bounds are the wrong way round on purpose. The larger one, 1, is written back to TimeMax,
  // which leaves a range of 1 to 1 and so a total time of exactly 1.
  t.TimeMin = 1;
  t.TimeMax = 0.5f;
  t.OnStart();
  EXPECT_EQ(t.TimeMax, 1.0f) << "the larger bound is stored back";
  EXPECT_EQ(t.timeTotal, 1.0f);
  EXPECT_EQ(anim->speed, 2.0f);
  EXPECT_EQ(anim->plays().back().normalizedTime, engine::Animator::kKeepTime) << "switch";
  int ticks = 0;
  // The loop is limited to 10, so a task that never ends fails the count below instead of hanging.
  // Each tick adds 0.125 x 2 = 0.25, which reaches 1.0 on the fourth.
  while (ticks < 10) {
    stepper.Step();
    ++ticks;
    if (t.OnUpdate() == bt::TaskStatus::Success) break;
  }
  EXPECT_EQ(ticks, 4) << "0.125 s x 2 a tick";
  EXPECT_EQ(anim->speed, 2.0f) << "the speed is not reset";
}

TEST_F(AnimTest, ABubbleFollowsItsPointAndNeedsAnActiveSurface) {
  ListenToLabels();
  // The anchor is looked for as a direct child, then under Root, then taken to be the object
  // itself. The surface is a separate condition: without an active one nothing is shown.
  struct Case {
    const char* name;
    const char* anchorChild;  // nullptr: the object itself
    bool surface, surfaceActive;
    const char* request;
  };
  const Case cases[] = {
      {"the Point child", "Point", true, true, "Emotion Point nobg Fruit 2.000000"},
      {"Root/Point", "Root/Point", true, true, "Emotion Point nobg Fruit 2.000000"},
      {"the object itself", nullptr, true, true, "Emotion Deer nobg Fruit 2.000000"},
      {"an inactive surface", "Point", true, false, ""},
      {"no surface", "Point", false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    requests.clear();
    auto* deer = engine::GameObject::Create("Deer");
    if (c.anchorChild != nullptr) {
      engine::Transform* parent = deer->transform();
      if (std::string(c.anchorChild) == "Root/Point") {
        auto* root = engine::GameObject::Create("Root");
        root->transform()->SetParent(parent, false);
        parent = root->transform();
      }
      engine::GameObject::Create("Point")->transform()->SetParent(parent, false);
    }
    if (c.surface) {
      auto* surface = engine::GameObject::Create("polySurface100");
      surface->transform()->SetParent(deer->transform(), false);
      surface->SetActive(c.surfaceActive);
    }
    HuntSim::ShowBubbleAction t;
    t.follow.Set(deer);
    t.type = "Fruit";
    t.time.Set(2);
    t.showBg.Set(false);
    t.OnStart();
    // Success is expected even when no bubble is asked for, so a hidden animal does not stop its
    // tree.
    EXPECT_EQ(t.OnUpdate(), bt::TaskStatus::Success);
    EXPECT_EQ(requests.empty() ? "" : requests[0], c.request);
    // Removed at once, so the next row's "Deer" is the only one in the scene.
    engine::DestroyImmediate(deer);
  }
  requests.clear();
  HuntSim::ShowBubbleAction empty;
  empty.OnStart();
  EXPECT_EQ(empty.OnUpdate(), bt::TaskStatus::Success);
  EXPECT_THAT(requests, IsEmpty()) << "an empty follow asks for nothing";
}

TEST_F(AnimTest, TheRandomStateBehaviourWritesOnlyOnEmpty) {
  // Makes the state behaviour's type name known before the controller that uses it is parsed; the
  // lookup on the next line confirms it.
  HuntSim::RegisterAnimationTasks();
  const engine::StateBehaviourType* type = engine::StateBehaviourTypes::Find("RandomAnimatorStateBehavior");
  ASSERT_NE(type, nullptr);
  auto parsed = engine::AnimatorController::Parse(
      R"({"format": "hunt-animator/1", "parameters": [{"name": "Pick", "type": "Int", "default": 7}],
          "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [{"name": "Idle"},
          {"name": "Empty", "behaviours": [{"type": "RandomAnimatorStateBehavior",
                                            "fields": {"IntegerName": "Pick", "RandomCount": 1}}]}]}]})",
      "Idle.controller");
  ASSERT_THAT(parsed.errors, IsEmpty());
  ASSERT_THAT(parsed.warnings, IsEmpty());
  auto* anim = engine::GameObject::Create("Idler")->AddComponent<engine::Animator>();
  anim->SetRuntimeAnimatorController(parsed.asset);
  stepper.Step();
  // The start value 7 is still there after a frame in Idle, so the 0 found later can come just
  // from entering the Empty state.
  EXPECT_EQ(anim->GetInteger("Pick"), 7);
  anim->Play("Empty");
  stepper.Step();
  EXPECT_EQ(anim->GetInteger("Pick"), 0) << "RandomCount 1 always writes 0";
}

// ---------------------------------------------------------------------------------------------
// Sight and leave checks

struct SightTest : GenericTaskTest {
  // Empties the static slots and gives the real clock back, since some of the functions set by the
  // tests refer to their local variables.
  ~SightTest() override {
    HuntGame::TSBridge::HuntRange = nullptr;
    HuntGame::TSBridge::HuntCurrentTotalMinute = nullptr;
    HuntGame::DateTime::SetUtcNowSource(nullptr);
  }
  HuntSim::HunterActor* MakeHunter(const std::string& name = "Hunter") {
    auto* h = engine::GameObject::Create(name)->AddComponent<HuntSim::HunterActor>();
    h->eHuntType = HuntSim::EHuntType::Normal;
    return h;
  }
  // The animal stands on the x axis and the hunter at the origin, so x is the distance between
  // them.
  HuntSim::AnimalActor* MakeAnimal(const std::string& name, float x, HuntSim::AnimalState state = HuntSim::AnimalState::LookForFood) {
    auto* a = engine::GameObject::Create(name)->AddComponent<HuntSim::AnimalActor>();
    a->transform()->SetPosition({x, 0, 0});
    a->state = state;
    return a;
  }
  // Replaces the record's actor with one the test has made itself; meant to be given to Begin as
  // prepare.
  std::function<void(BehaviorInfo&)> As(HuntSim::HuntActor* actor) {
    return [actor](BehaviorInfo& rec) { rec.player = actor; };
  }
};

// Steps 4 to 6 over given lists: the hunter stands at the origin.
TEST_F(SightTest, PickTakesTheFirstFreeLivingAnimalStrictlyInRange) {
  HuntGame::TSBridge::HuntRange = [](int, int) { return 8.0f; };
  struct Case {
    const char* name;
    float customRange;
    // The sign carries a second meaning to keep the rows short: -1.0 is a marked animal at
    // distance 1.
    std::vector<std::pair<float, HuntSim::AnimalState>> animals;  // x and state; x < 0 means marked
    int chosen;  // index, -1 for none
  };
  using S = HuntSim::AnimalState;
  // The range is strict: 7.9 is inside 8 and 8.0 is not. The first fit in list order is taken, so
  // 4.0 is chosen ahead of 1.0 when it comes first. In the row with the dying and the dead animal
  // both are passed over and index 2 at 3.0 is the answer.
  const Case cases[] = {
      {"customRange 0 uses the hunt range", 0, {{7.9f, S::LookForFood}}, 0},
      {"beyond the hunt range", 0, {{8.0f, S::LookForFood}}, -1},
      {"customRange 5 takes 4.9", 5, {{4.9f, S::LookForFood}}, 0},
      {"customRange 5 leaves 5.0", 5, {{5.0f, S::LookForFood}}, -1},
      {"list order wins over distance", 5, {{4.0f, S::LookForFood}, {1.0f, S::LookForFood}}, 0},
      {"dying and dead are skipped even when nearest", 5, {{1.0f, S::Dying}, {2.0f, S::Dead}, {3.0f, S::LookForFood}}, 2},
      {"a marked animal is skipped", 5, {{-1.0f, S::LookForFood}, {3.0f, S::LookForFood}}, 1},
      {"an empty list", 5, {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HuntSim::HunterActor* h = MakeHunter();
    h->SetHunterState(HuntSim::EHunterState::HuntFor);
    std::vector<engine::Ref<HuntSim::HuntActor>> list;
    std::vector<HuntSim::AnimalActor*> animals;
    // Puts the list one entry ahead of animals, so chosen is an index into animals and not into
    // the list.
    list.emplace_back(nullptr);  // a missing entry is skipped
    for (const auto& [x, state] : c.animals) {
      HuntSim::AnimalActor* a = MakeAnimal("A" + std::to_string(animals.size()), std::abs(x), state);
      if (x < 0) a->IsMarked = true;
      animals.push_back(a);
      list.emplace_back(a);
    }
    // A hit changes both sides: the hunter gets the target, the Shotting state and the time of the
    // find, the animal gets the mark and its hunter. A miss must leave the hunter in HuntFor with
    // no target.
    const bool found = HuntSim::IsSeeAnimal::Pick(*h, c.customRange, list);
    EXPECT_EQ(found, c.chosen >= 0);
    if (c.chosen >= 0) {
      HuntSim::AnimalActor* a = animals[static_cast<std::size_t>(c.chosen)];
      EXPECT_EQ(h->Target(), a);
      EXPECT_EQ(h->HunterState(), HuntSim::EHunterState::Shotting);
      EXPECT_TRUE(a->IsMarked);
      EXPECT_EQ(a->MarkHunter.Get(), h);
      EXPECT_FLOAT_EQ(h->lastFindAnimalTime, static_cast<float>(engine::Time::time()));
    } else {
      EXPECT_EQ(h->Target(), nullptr);
      EXPECT_EQ(h->HunterState(), HuntSim::EHunterState::HuntFor);
    }
    // Removed before the next row, which uses the same names.
    for (HuntSim::AnimalActor* a : animals) engine::DestroyImmediate(a->gameObject());
    engine::DestroyImmediate(h->gameObject());
  }
}

TEST_F(SightTest, IsSeeAnimalAnswersByTheHuntersStateAndNeverFindsGameInHuntFor) {
  struct Case {
    HuntSim::EHunterState state;
    const char* outcome;
  };
  for (const Case& c : {Case{HuntSim::EHunterState::HuntFor, "failed"}, Case{HuntSim::EHunterState::Shotting, "ok"},
                        Case{HuntSim::EHunterState::Hurt, "failed"}}) {
    SCOPED_TRACE(static_cast<int>(c.state));
    HuntSim::HunterActor* h = MakeHunter();
    h->SetHunterState(c.state);
    HuntSim::AnimalActor* near = MakeAnimal("Near", 1);
    // A free animal at distance 1, registered on the hunter's ground and well inside a range of
    // 50. The task still must not take it in HuntFor, so the failure is not for want of game.
    HuntGroundRegistry::AddToHuntGround(HuntSim::EHGType::Animals, near, 3);
    Begin({{{"type", "IsSeeAnimal"}, {"fields", {{"customRange", {{"value", 50}}}}}}}, json::array(), true, As(h));
    stepper.StepFrames(2);
    // Just Shotting answers Success; the other two states fail, and neither the hunter nor the
    // animal is changed by asking.
    EXPECT_EQ(Outcome(), c.outcome);
    EXPECT_EQ(h->HunterState(), c.state) << "the state is kept";
    EXPECT_EQ(h->Target(), nullptr);
    EXPECT_FALSE(near->IsMarked);
  }
}

TEST_F(SightTest, TheHunterTasksOnANonHunterFailWithOneLogPerRun) {
  for (const char* type : {"IsSeeAnimal", "HunterCheckLeaveHgAction"}) {
    SCOPED_TRACE(type);
    log.Clear();
    // Gives the leave check a clock to read, so the failure is down to the actor and not to an
    // empty slot.
    HuntGame::TSBridge::HuntCurrentTotalMinute = [](int) { return 0.0f; };
    // No prepare function, so the record keeps its plain actor, which is not a hunter.
    Begin({{{"type", type}}});
    EXPECT_EQ(Outcome(), "failed");
    EXPECT_THAT(log.Entries(engine::ELogLevel::Warning).size(), 1u);
    EXPECT_EQ(log.Entries(engine::ELogLevel::Warning)[0].text, std::string(type) + ": the actor is not a hunter");
  }
}

TEST_F(SightTest, LeavingAfterTheEndMinuteDropsTheTargetAndFinishesTheBehaviour) {
  float minute = 10;
  // Reads the test's minute by reference, so moving the variable moves the game clock. The
  // argument must be -1 each time it is asked.
  HuntGame::TSBridge::HuntCurrentTotalMinute = [&minute](int arg) {
    EXPECT_EQ(arg, -1);
    return minute;
  };
  // A fixed clock, because the warning contains the current time and is compared word for word.
  HuntGame::DateTime::SetUtcNowSource([] { return HuntGame::DateTime(2026, 3, 4).Ticks(); });
  for (bool withTarget : {true, false}) {
    SCOPED_TRACE(withTarget ? "with a target" : "without one");
    log.Clear();
    minute = 10;
    HuntSim::HunterActor* h = MakeHunter("Leaver");
    h->HuntEndTotalMinute = 12;
    auto* root = engine::GameObject::Create("Root");
    // The shot line is found below Root under the hunter, so it has to sit at exactly that place
    // to be hidden.
    root->transform()->SetParent(h->transform(), false);
    auto* line = engine::GameObject::Create("shootline");
    line->transform()->SetParent(root->transform(), false);
    HuntSim::AnimalActor* target = MakeAnimal("Prey", 3);
    if (withTarget) {
      // Marked and set as target, as after a real find, so that leaving has both sides to undo.
      target->Mark(h);
      h->SetTarget(target);
    }
    Begin({{{"type", "HunterCheckLeaveHgAction"}}, Hook("after")}, json::array(), true, [&](BehaviorInfo& rec) {
      rec.player = h;
      rec.EHuntType = HuntSim::EHuntType::Horse;
    });
    // The following hook has started, but the "ok" hook after it has not, and so Outcome still
    // says "running".
    EXPECT_EQ(Outcome(), "running") << "before the end minute it answers Success";
    EXPECT_THAT(Hooks::Get().journal, ::testing::Contains("after.OnStart"));
    EXPECT_FALSE(ref.IsFinished());

    // Exactly the end minute, 12, already counts as past it; 10 did not.
    minute = 12;
    Begin({{{"type", "HunterCheckLeaveHgAction"}}, Hook("after")}, json::array(), true, [&](BehaviorInfo& rec) {
      rec.player = h;
      rec.EHuntType = HuntSim::EHuntType::Horse;
    });
    EXPECT_TRUE(ref.IsFinished()) << "the first tick at the end minute finishes the behaviour";
    EXPECT_THAT(Hooks::Get().journal, ::testing::Not(::testing::Contains("after.OnStart")));
    EXPECT_EQ(h->Target(), nullptr);
    EXPECT_FALSE(target->IsMarked);
    // The animal's own mark warnings (no shadow, no highlight in this fixture) are not the task's.
    std::vector<engine::LogEntry> warnings;
    // Keeps just the warnings that begin with the leaving text, one with a target and none
    // without.
    for (const auto& w : log.Entries(engine::ELogLevel::Warning))
      if (w.text.rfind("猎人离场", 0) == 0) warnings.push_back(w);
    if (withTarget) {
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_EQ(warnings[0].text, "猎人离场, 但是目标不为空, 强制清除, 猎人=" + h->ToString() +
                                      ", EHuntType=Horse, 目标=" + target->ToString() +
                                      ", 时间=" + HuntGame::DateTime::Now().ToString());
      EXPECT_FALSE(line->activeSelf()) << "the shot line is hidden";
    } else {
      EXPECT_THAT(warnings, IsEmpty());
      // Without a target there is no shot to break off, so the line is left as it was.
      EXPECT_TRUE(line->activeSelf());
    }
  }
}

TEST_F(SightTest, CheckIsFlyAnimalComparesTheFlag) {
  struct Case {
    bool fly, wanted;
    bool animal;
    const char* outcome;
  };
  // The first four rows cover both flags in both settings: the task succeeds where they agree. In
  // the last row they would agree as well, but the actor is no animal, so it fails all the same.
  const Case cases[] = {{false, false, true, "ok"}, {true, false, true, "failed"}, {true, true, true, "ok"},
                        {false, true, true, "failed"}, {false, false, false, "failed"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fly) + std::to_string(c.wanted) + std::to_string(c.animal));
    HuntSim::HuntActor* actor = nullptr;
    if (c.animal) {
      HuntSim::AnimalActor* a = MakeAnimal("Bird", 0);
      a->isFlyAnimal = c.fly;
      actor = a;
    }
    Begin({{{"type", "CheckIsFlyAnimal"}, {"fields", {{"successIfIsFlyAnimal", c.wanted}}}}}, json::array(), true,
          [actor](BehaviorInfo& rec) {
            if (actor != nullptr) rec.player = actor;
          });
    EXPECT_EQ(Outcome(), c.outcome);
  }
}

TEST_F(SightTest, CheckTargetDirectionMeasuresTheAngleToItsTarget) {
  struct Case {
    HuntSim::TargetDirection direction;
    engine::Vector3 target;
    float angle;
  };
  using D = HuntSim::TargetDirection;
  // The object stands unrotated at the origin, so the angles follow from its axes: a target at +x
  // is 180 degrees from left, 0 from right and 90 from forward, and one at +z is 0 from forward.
  const Case cases[] = {{D::left, {5, 0, 0}, 180}, {D::right, {5, 0, 0}, 0}, {D::forward, {5, 0, 0}, 90},
                        {D::forward, {0, 0, 5}, 0}};
  for (const Case& c : cases) {
    auto* go = engine::GameObject::Create("Tower");
    auto* check = go->AddComponent<HuntSim::CheckTargetDirection>();
    auto* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition(c.target);
    check->direction = c.direction;
    // A frame without a target first: the component must cope with an empty Target and leave the
    // angle at 0. The target is assigned afterwards and measured on the next frame.
    stepper.Step();
    EXPECT_EQ(check->angle, 0) << "nothing without a target";
    check->Target = target->transform();
    stepper.Step();
    EXPECT_NEAR(check->angle, c.angle, 1e-3);
    engine::DestroyImmediate(go);
    engine::DestroyImmediate(target);
  }
}

}  // namespace
}  // namespace simtest
