/*
 * Runs behaviour-tree tasks that move, turn or place an actor in a stepped engine and checks their
 * outcome, timing, positions, logs and calls. Begin wraps one task in a small tree and starts it
 * on a fresh record, which already performs the first tick; the stepper then advances frames and
 * Outcome reads the result from the hook journal. Object variables can be bound once the tree
 * exists, so many tests bind them after Begin and call Restart before measuring. Expected frame
 * counts leave out the start's tick. Derived fixtures add a navigation mesh, a finer frame time or
 * a points file.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "bridge/Bindings.h"
#include "platform/framework/Bindings.h"
#include "platform/packages/Bindings.h"
#include "platform/script/BindingTable.h"
#include "platform/script/Delegate.h"
#include "platform/script/EngineBindings.h"
#include "platform/script/ILoader.h"
#include "platform/script/ScriptEnv.h"
#include "sim/Bindings.h"
#include "sim/SimTypes.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/navigation/NavMesh.h"
#include "platform/engine/navigation/NavMeshAgent.h"
#include "platform/engine/navigation/NavMeshBuilder.h"
#include "sim/AnimalActor.h"
#include "sim/BehaviorPointFinder.h"
#include "sim/DirectMoveTasks.h"
#include "sim/HuntGroundRegistry.h"
#include "sim/HuntTuning.h"
#include "sim/IMove.h"
#include "sim/MoveTasks.h"
#include "sim/NavMoveTasks.h"
#include "sim/NavPathFinder.h"
#include "sim/RandomPosTasks.h"
#include "sim/RotateTasks.h"
#include "support/PinnedTimeZone.h"
#include "support/ScriptedRandom.h"
#include "util/AssetUtility.h"
#include "util/Bindings.h"
#include "util/DateTime.h"
#include "support/SimScripts.h"

namespace simtest {
namespace {

using engine::Quaternion;
using engine::Vector3;
using HuntSim::HuntGroundRegistry;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A mover that records what it is asked and arrives only when the test says so.
class ScriptedMover : public engine::Behaviour, public HuntSim::IMove {
  ENGINE_COMPONENT(ScriptedMover, engine::Behaviour)

 public:
  // Kept in call order with the settings written into the text, so a single ElementsAre checks
  // which calls a task made, with what values and in what sequence. Positions are not in the text;
  // they go to target.
  std::vector<std::string> calls;
  // The callback of the latest move request. A second request overwrites it, so a test that needs
  // the callback of an earlier run has to copy it before restarting.
  HuntSim::MoveCallback pending;
  Vector3 target;
  float speed = 0;

  void Warp(Vector3) override { calls.push_back("Warp"); }
  void MoveTo(Vector3 pos, std::string showMsg, HuntSim::MoveCallback onArrive, float) override {
    calls.push_back("MoveTo " + showMsg);
    target = pos;
    pending = std::move(onArrive);
  }
  void ChangeSpeed(float sp) override {
    speed = sp;
    calls.push_back("ChangeSpeed " + Num(sp));
  }
  void StopMove() override { calls.push_back("StopMove"); }
  void SetIgnoreZ(bool v) override { calls.push_back(std::string("SetIgnoreZ ") + (v ? "true" : "false")); }
  // Unlike MoveTo, this writes the offset into the journal, as in "MoveToWithoutSample to the pond
  // 0.7". The MoveAction tests expect a Navmesh move to come in through this entry.
  void MoveToWithoutSample(Vector3 pos, std::string showMsg, HuntSim::MoveCallback onArrive, float offset) override {
    calls.push_back("MoveToWithoutSample " + showMsg + " " + Num(offset));
    target = pos;
    pending = std::move(onArrive);
  }
  void SetCheckArrivedInterval(float time) override { calls.push_back("SetCheckArrivedInterval " + Num(time)); }
  void SetStopDistance(float val) override { calls.push_back("SetStopDistance " + Num(val)); }
  // Answers with the last value given to ChangeSpeed, 0 before that, so a task that sets 5 and
  // then asks for the speed reads 5.
  float GetCurMoveSpeed() override { return speed; }
  // Fires the callback at once and keeps it, so a second call fires it again; before a move
  // request it does nothing. Called after a step, its effect on the tree shows in the following
  // tick.
  void Arrive() {
    if (pending) pending();
  }
  // Default stream formatting drops trailing zeros: 5.0f becomes "5" and 1.875f stays "1.875", the
  // forms the expected strings are written in.
  static std::string Num(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
  }
};

// Appends a flat rectangle at height 0 as four corners and two triangles. With x0 < x1 and z0 < z1
// the index order makes both triangles face up: the cross product of the edges 0→3 and 0→2 points
// to +y.
void AddRect(engine::NavMeshTriangles& t, float x0, float z0, float x1, float z1) {
  // Indices count from the first corner of this rectangle, so it must be read before the insert.
  // For a second rectangle base is 4 and its first triangle becomes 4, 7, 6.
  const int base = static_cast<int>(t.vertices.size());
  t.vertices.insert(t.vertices.end(), {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}});
  for (int i : {0, 3, 2, 0, 2, 1}) t.indices.push_back(base + i);
}

// Rounds to two decimals so that positions and angles can be compared as text without float noise:
// 2.0000002 prints as "2". Differences under about 0.005 are therefore invisible to the tests that
// use it.
std::string Text(const Vector3& v) {
  std::ostringstream s;
  auto r = [](float f) { return std::round(f * 100) / 100 + 0.0f; };  // no "-0"
  s << "(" << r(v.x) << ", " << r(v.y) << ", " << r(v.z) << ")";
  return s.str();
}

// One task in a tree: Selector(Sequence(task, "ok"), "failed"), on the actor of a fresh record of ground 3.
struct MoveTaskTest : RuntimeTest {
  // The registry is created once per test, ahead of the trees. A test that changes frameTime later
  // has to step once with the new value before Begin, as the speed refresh test does, or the
  // start's tick still reads the old one.
  explicit MoveTaskTest(double dt = 0.125) : frameTime(dt) {
    engine::GameObject::Create("HuntGroundRegistry")->AddComponent<HuntGroundRegistry>();
    stepper.Step(frameTime);  // the first tick, inside the start, reads this frame time
  }

  // Replaces whatever ran before with a new scene, tree and record, and returns with the first
  // tick done, so an instant result can be read straight away. The prepare callback runs between
  // the creation of the record and the start; components, positions and tags set there are in
  // place when the task starts. References taken from an earlier tree or actor should not be used
  // after this call.
  std::shared_ptr<BehaviorInfo> Begin(json task, json variables = json::array(),
                                      const std::function<void(BehaviorInfo&)>& prepare = nullptr) {
    // The old run is ended before the journal is replaced, so that hook events caused by the
    // ending cannot be taken for results of the new run.
    if (ref && !ref.IsFinished()) ref.Finish(false);
    Hooks::Get() = Hooks();
    // The old manager has to be gone before MakeScene sets up the scene for the new tree, hence
    // the immediate form of destruction.
    if (managerObject != nullptr) engine::DestroyImmediate(managerObject);
    // A counter in the name gives each tree of a test its own file, so a tree written earlier in
    // the same test is not picked up again.
    treeName = "M" + std::to_string(++trees);
    // Exactly one of the two hooks marks the result: when the task succeeds the sequence goes on
    // to "ok", and when it fails the selector falls through to "failed". While the task runs
    // neither has started.
    json doc = Doc({{"type", "Selector"},
                    {"children", {{{"type", "Sequence"}, {"children", {std::move(task), Hook("ok")}}}, Hook("failed")}}});
    doc["variables"] = std::move(variables);
    WriteTree(treeName, doc.dump());
    MakeScene({treeName});
    rec = NewRecord(++uids, treeName);
    if (prepare) prepare(*rec);
    ref = Start(rec);
    return rec;
  }
  // Finishes the run and starts the same record again on the pooled tree.
  void Restart() {
    // Keeps the tree's task objects and variables, so a field or variable value written after
    // Begin is what the new run starts with. The order matters: the run is finished, one frame
    // passes, the record is recycled, and the journal is emptied last, just before the start, so
    // the result of the aborted run is not read as the new one. That one frame also counts in the
    // engine's time.
    ref.Finish(false);
    stepper.Step(frameTime);
    manager->RecycleHg2Behavior(rec, HgState::Acting);
    Hooks::Get() = Hooks();
    ref = Start(rec);
  }
  // Looks at the first of the two marks since the journal was last replaced. The hook starts in
  // the same tick in which the task ends, so a task that ends in the start's tick is decided as
  // soon as Begin or Restart returns.
  std::string Outcome() const {
    for (const std::string& e : Hooks::Get().journal) {
      if (e == "ok.OnStart") return "ok";
      if (e == "failed.OnStart") return "failed";
    }
    return "running";
  }
  // Frames stepped until the outcome is decided (0: decided in the start's tick); -1 when never.
  int StepUntilDone(int maxFrames = 400) {
    // The outcome is tested before the step, so the result is the number of frames this call
    // stepped. Frames stepped earlier by the test are not included.
    for (int i = 0; i <= maxFrames; ++i) {
      if (Outcome() != "running") return i;
      stepper.Step(frameTime);
    }
    return -1;
  }
  template <class T>
  T& The() {
    // Returns the first task whose dynamic type fits; the trees here hold one task under test, so
    // that is unambiguous. The reference belongs to the running tree and stays useful across
    // Restart, but not across Begin.
    for (bt::Task* t : Tree(ref)->Tasks())
      if (auto* found = dynamic_cast<T*>(t)) return *found;
    throw std::runtime_error("no such task");
  }
  template <class T>
  T Var(const std::string& name) {
    // The variable's type has to match T exactly. A wrong name or type is recorded as a test
    // failure and yields a default value, so the test goes on instead of crashing.
    auto var = std::dynamic_pointer_cast<bt::Variable<T>>(Tree(ref)->GetVariable(name));
    EXPECT_TRUE(var) << name;
    return var ? var->value : T{};
  }
  engine::GameObject* Actor() { return rec->player.Get()->gameObject(); }
  // Covers the whole test, not just the current run: entries of earlier Begin calls are still
  // there, which lets a test prove that a later run added nothing.
  std::vector<std::string> Infos(const std::string& part = "") const {
    std::vector<std::string> out;
    for (const auto& e : log.Entries(engine::ELogLevel::Info))
      if (e.text.find(part) != std::string::npos) out.push_back(e.text);
    return out;
  }
  std::vector<std::string> Warnings() const {
    std::vector<std::string> out;
    for (const auto& e : log.Entries(engine::ELogLevel::Warning)) out.push_back(e.text);
    return out;
  }

  double frameTime;
  std::shared_ptr<BehaviorInfo> rec;
  BehaviorRef ref;
  std::string treeName;
  int trees = 0;
  // Raised before use, so the first record of a test has UID 101. The current value is always that
  // of the latest record, and expected log lines are built from it.
  int uids = 100;
};

// A comment is written only when given, because MoveAction passes it on to its mover as the
// message and falls back to the type name without one.
json Task(const std::string& type, json fields, const std::string& comment = "") {
  json t = {{"type", type}, {"fields", std::move(fields)}};
  if (!comment.empty()) t["comment"] = comment;
  return t;
}
// Wraps a constant for a field that could also be bound to a variable; VarRef is the bound form.
// Plain settings such as TimeOut or OffsetR are written without either wrapper.
json Val(json v) { return {{"value", std::move(v)}}; }
json VarRef(const std::string& name) { return {{"var", name}}; }

// ---------------------------------------------------------------------------------------------
// MoveAction

TEST_F(MoveTaskTest, MoveActionEndsEachTypeOfMoveByItsOwnRule) {
  // With 0.125 s a frame, MoveTime 2 over 10 units means speed 5 and 0.625 a tick. Fourteen ticks,
  // the start's and 13 stepped, leave 1.25, whose square 1.5625 is below the limit 2; after
  // thirteen the rest was still 1.875. The time-outs follow from the frame time too: 30 s are 240
  // frames and 6 s are 48. The standing mover ends at frame 40, a check after 5 s, so the last row
  // sets a time-out of 6 s to lie beyond that point.
  struct Row {
    std::string label;
    json fields;
    Vector3 start;
    bool mover;
    std::function<void(MoveTaskTest&, int)> perFrame;  // frame number
    std::string expected;  // outcome, ticks after the start, position, MoveSpeed, timed out
  };
  const json dest = Val({10, 0, 0});
  auto arriveAt = [](int frame) {
    return [frame](MoveTaskTest& t, int f) {
      // perFrame is called after the step of the same number, so an arrival in frame 3 is seen by
      // the tick of frame 4, hence "ok 4".
      if (f == frame) t.Actor()->GetComponent<ScriptedMover>()->Arrive();
    };
  };
  const std::vector<Row> rows = {
      {"MoveTime 2 over 10 sets the speed to 5", {{"Destination", dest}, {"MoveTime", Val(2)}, {"MoveSpeed", Val(1)}},
       {}, false, nullptr, "ok 13 (10, 0, 0) speed 5"},
      {"within squared distance 2 snaps on the first tick", {{"Destination", dest}}, {8.8f, 0, 0}, false, nullptr,
       "ok 0 (10, 0, 0) speed 5"},
      {"no towards uses the limit 1", {{"Destination", dest}, {"EPathFindingType", "DirectNoTowards"}}, {}, false,
       nullptr, "ok 13 (10, 0, 0) speed 5"},
      {"a mesh move succeeds in the tick after the arrival",
       {{"Destination", dest}, {"EPathFindingType", "Navmesh"}}, {}, true, arriveAt(3), "ok 4 (0, 0, 0) speed 5"},
      {"time-out after 30 s", {{"Destination", dest}, {"EPathFindingType", "Navmesh"}, {"IsReturnTimeOut", true}},
       {}, true, nullptr, "ok 240 (0, 0, 0) speed 5 timed out"},
      {"a standing mover counts as arrived at the progress check",
       {{"Destination", dest}, {"EPathFindingType", "Navmesh"}, {"sampleNavMeshPoint", true}}, {}, true, nullptr,
       "ok 40 (0, 0, 0) speed 5"},
      {"no progress check without sampleNavMeshPoint",
       {{"Destination", dest}, {"EPathFindingType", "Navmesh"}, {"IsReturnTimeOut", true}, {"TimeOut", 6}}, {}, true,
       nullptr, "ok 48 (0, 0, 0) speed 5 timed out"},
  };
  for (const Row& r : rows) {
    Begin(Task("MoveAction", r.fields), json::array(), [&](BehaviorInfo& info) {
      engine::GameObject* go = info.player.Get()->gameObject();
      go->transform()->SetPosition(r.start);
      if (r.mover) go->AddComponent<ScriptedMover>();
    });
    int frames = 0;
    // Frames are counted here rather than by StepUntilDone because perFrame has to act between two
    // steps. The bound of 400 lies above the longest expected row, 240.
    for (; frames <= 400 && Outcome() == "running"; ++frames) {
      stepper.Step(frameTime);
      if (r.perFrame) r.perFrame(*this, frames + 1);
    }
    auto& task = The<HuntSim::MoveAction>();
    std::string got = Outcome() + " " + std::to_string(frames) + " " + Text(Actor()->transform()->position()) +
                      " speed " + ScriptedMover::Num(task.MoveSpeed.Get()) +
                      (task.WasReturnedTimeOut.Get() ? " timed out" : "");
    EXPECT_EQ(got, r.expected) << r.label;
  }
}

// The queued draws 1.5 and -0.5 move the goal from (10, 0, 0) to (11.5, 0, -0.5). The order of the
// mover's calls is part of what is checked: speed, stop distance and the other settings come
// before the move request.
TEST_F(MoveTaskTest, MoveActionScattersItsTargetAndTellsTheMoverItsSettingsAndName) {
  // Must exist before Begin, because the target is drawn during the start.
  testsupport::ScriptedRandom random;
  random.QueueFloat(1.5f);
  random.QueueFloat(-0.5f);
  Begin(Task("MoveAction",
             {{"Destination", Val({10, 0, 0})}, {"EPathFindingType", "Navmesh"}, {"OffsetR", 2}, {"offset", 0.7},
              {"checkArrivedInterval", 0.4}, {"IgnoreZ", true}},
             "to the pond"),
        json::array(), [](BehaviorInfo& info) {
          engine::GameObject* go = info.player.Get()->gameObject();
          go->transform()->SetRotation(Quaternion::Euler(20, 90, 10));
          go->AddComponent<ScriptedMover>();
        });
  EXPECT_THAT(random.Draws(), ElementsAre("Range(-2,2)", "Range(-2,2)"));
  auto* mover = Actor()->GetComponent<ScriptedMover>();
  EXPECT_EQ(Text(mover->target), "(11.5, 0, -0.5)") << "x is drawn first";
  // 5 × 0.125 × 3 beats 0.3; the mover's own speed (5 after ChangeSpeed) gives the same.
  EXPECT_THAT(mover->calls, ElementsAre("ChangeSpeed 5", "SetStopDistance 1.875", "SetIgnoreZ true",
                                        "SetCheckArrivedInterval 0.4", "MoveToWithoutSample to the pond 0.7"));
  EXPECT_EQ(Text(Actor()->transform()->eulerAngles()), "(0, 90, 0)") << "only the yaw is kept";

  Begin(Task("MoveAction", {{"Destination", Val({10, 0, 0})}, {"EPathFindingType", "Navmesh"}}), json::array(),
        [](BehaviorInfo& info) { info.player.Get()->gameObject()->AddComponent<ScriptedMover>(); });
  EXPECT_EQ(Actor()->GetComponent<ScriptedMover>()->calls.back(), "MoveToWithoutSample MoveAction 0")
      << "without a comment the type name";
  EXPECT_EQ(Text(Actor()->GetComponent<ScriptedMover>()->target), "(10, 0, 0)") << "OffsetR 0 moves exactly there";
}

// Covers two ways to fail: a Navmesh move that finds no mover on its actor fails in the start's
// tick with an error, and a direct move whose object is destroyed on the way does not keep
// running.
TEST_F(MoveTaskTest, MoveActionFailsWithoutAMoverAndWhenItsObjectIsGone) {
  Begin(Task("MoveAction", {{"Destination", Val({10, 0, 0})}, {"EPathFindingType", "Navmesh"}}));
  EXPECT_EQ(Outcome(), "failed");
  EXPECT_THAT(Errors(), ::testing::Contains(Actor()->name + "     dont have  imove interface "));

  Begin(Task("MoveAction", {{"Destination", Val({10, 0, 0})}}), json::array(), [](BehaviorInfo& info) {
    // Puts the actor 30 units from its goal. At 0.625 a tick it cannot have arrived within the few
    // frames of this test, so the end must come from the lost object.
    info.player.Get()->gameObject()->transform()->SetPosition({-20, 0, 0});
  });
  EXPECT_EQ(Outcome(), "running");
  engine::Destroy(Actor());
  stepper.Step(frameTime);
  stepper.Step(frameTime);
  EXPECT_TRUE(ref.IsFinished() || Outcome() == "failed") << "the behaviour is force-finished";
  EXPECT_TRUE(rec->behaviorActing.IsFinished());
}

// The arrival callback itself puts the animator's speed back to 1, before another tick; the
// outcome is read one step later. A flying animal plays "Land" in place of the configured end
// name.
TEST_F(MoveTaskTest, MoveActionPlaysItsStartAndEndAnimations) {
  struct Row {
    std::string label;
    std::string endName;
    bool fly;
    std::vector<std::string> plays;
  };
  const std::vector<Row> rows = {
      {"a walker ends on Idle", "Idle", false, {"Walk", "Idle"}},
      {"a flying animal lands", "Idle", true, {"Walk", "Land"}},
      {"an empty end name plays nothing, even for a flyer", "", true, {"Walk"}},
  };
  for (const Row& r : rows) {
    Begin(Task("MoveAction", {{"Destination", Val({10, 0, 0})},
                              {"EPathFindingType", "Navmesh"},
                              {"AniamtorSpeed", Val(1.5)},
                              {"MoveEndAnimName", Val(r.endName)}}),
          json::array(), [&](BehaviorInfo& info) {
            engine::GameObject* go = info.player.Get()->gameObject();
            go->AddComponent<ScriptedMover>();
            go->AddComponent<engine::Animator>();
            if (r.fly) go->AddComponent<HuntSim::AnimalActor>()->isFlyAnimal = true;
          });
    auto* animator = Actor()->GetComponent<engine::Animator>();
    EXPECT_FLOAT_EQ(animator->speed, 1.5f) << r.label;
    Actor()->GetComponent<ScriptedMover>()->Arrive();
    EXPECT_FLOAT_EQ(animator->speed, 1.0f) << r.label << ": the arrival puts the speed back";
    stepper.Step(frameTime);
    EXPECT_EQ(Outcome(), "ok") << r.label;
    // The animator records plays by hash, so the expected names are hashed the same way before the
    // lists are compared in order.
    std::vector<int> expected;
    for (const std::string& n : r.plays) expected.push_back(engine::Animator::StringToHash(n));
    std::vector<int> got;
    for (const auto& p : animator->plays()) {
      got.push_back(p.hash);
      EXPECT_EQ(p.layer, 0);
      EXPECT_EQ(p.normalizedTime, 0.0f);
    }
    EXPECT_EQ(got, expected) << r.label;
  }
}

TEST_F(MoveTaskTest, AnArrivalOfAnEarlierRunDoesNotEndTheNextRun) {
  Begin(Task("MoveAction", {{"Destination", Val({10, 0, 0})}, {"EPathFindingType", "Navmesh"}}), json::array(),
        [](BehaviorInfo& info) { info.player.Get()->gameObject()->AddComponent<ScriptedMover>(); });
  auto* mover = Actor()->GetComponent<ScriptedMover>();
  // A copy is needed: the restarted run sends a new move request to the same mover, which replaces
  // pending.
  HuntSim::MoveCallback first = mover->pending;
  Restart();
  first();
  // One tick is given so that a wrongly accepted arrival would show. The second half then proves
  // that the new run still listens to its own callback.
  stepper.Step(frameTime);
  EXPECT_EQ(Outcome(), "running") << "the first run's callback counts for nothing";
  mover->Arrive();
  stepper.Step(frameTime);
  EXPECT_EQ(Outcome(), "ok");
}

// Three small tasks that finish in the start's tick. StopMove also sets an animator speed of 3
// back to 1. SetAgentPriority fills its agent field just when the object carries an AnimalActor,
// and the agent's priority stays at 50 in both cases although OriPriority is 7.
TEST_F(MoveTaskTest, TheAgentTasksStopTheMoverAndLookUpOnlyAnAnimalsAgent) {
  Begin(Task("StopMove", json::object()), json::array(), [](BehaviorInfo& info) {
    engine::GameObject* go = info.player.Get()->gameObject();
    go->AddComponent<ScriptedMover>();
    go->AddComponent<engine::Animator>()->speed = 3;
  });
  EXPECT_EQ(Outcome(), "ok");
  EXPECT_THAT(Actor()->GetComponent<ScriptedMover>()->calls, ElementsAre("StopMove"));
  EXPECT_FLOAT_EQ(Actor()->GetComponent<engine::Animator>()->speed, 1.0f);

  Begin(Task("SetAutoBrakingAction", {{"AutoBraking", false}}), json::array(),
        [](BehaviorInfo& info) { info.player.Get()->gameObject()->AddComponent<engine::NavMeshAgent>(); });
  EXPECT_EQ(Outcome(), "ok");
  EXPECT_FALSE(Actor()->GetComponent<engine::NavMeshAgent>()->autoBraking);

  for (bool animal : {false, true}) {
    Begin(Task("SetAgentPriority", {{"OriPriority", Val(7)}}), json::array(), [&](BehaviorInfo& info) {
      engine::GameObject* go = info.player.Get()->gameObject();
      go->AddComponent<engine::NavMeshAgent>();
      if (animal) go->AddComponent<HuntSim::AnimalActor>();
    });
    EXPECT_EQ(Outcome(), "ok");
    EXPECT_EQ(The<HuntSim::SetAgentPriority>().agent.Get() != nullptr, animal);
    EXPECT_EQ(Actor()->GetComponent<engine::NavMeshAgent>()->avoidancePriority, 50) << "nothing else changes";
  }
}

// ---------------------------------------------------------------------------------------------
// MoveNavAction, MoveNavFollowAction, PetMoveAction

struct NavMoveTaskTest : MoveTaskTest {
  // TEST_F needs a default constructor; the other one lets a derived fixture choose its frame
  // time.
  NavMoveTaskTest() : NavMoveTaskTest(0.125) {}
  explicit NavMoveTaskTest(double dt) : MoveTaskTest(dt) {
    engine::NavMeshTriangles t;
    // The main area spans -20 to 20 on both axes. The second rectangle starts at x = 30, and the
    // gap of 10 units is what makes its points unreachable on foot.
    AddRect(t, -20, -20, 20, 20);
    AddRect(t, 30, -5, 40, 5);  // an island no path reaches
    engine::NavMeshBuildResult built = engine::NavMeshBuilder::Build(t);
    engine::NavMesh::AddTiles(built.tiles);
    // Fixes the clock at 5:06:07 on 4 March 2026. Together with the pinned zone it makes the time
    // in the stuck reports a constant text, "03/04/2026 05:06:07".
    HuntGame::DateTime::SetUtcNowSource([] { return HuntGame::DateTime(2026, 3, 4, 5, 6, 7).Ticks(); });
  }
  // Both settings are static and outlive the fixture, so a fake clock or a changed speed
  // multiplier would otherwise leak into the next test.
  ~NavMoveTaskTest() override {
    HuntGame::DateTime::SetUtcNowSource({});
    HuntSim::HuntTuning::ResetStatics();
  }
  // Meant for Begin's prepare callback, so the agent already stands at its place when the task
  // looks for it. Transform and agent are given the same position.
  static void Walker(BehaviorInfo& info, const Vector3& at = {}) {
    engine::GameObject* go = info.player.Get()->gameObject();
    go->transform()->SetPosition(at);
    go->AddComponent<engine::NavMeshAgent>()->Warp(at);
  }
  engine::NavMeshAgent* Agent() { return Actor()->GetComponent<engine::NavMeshAgent>(); }
  testsupport::PinnedTimeZone zone{"UTC0"};
};

// One step is speed × frame time × multiplier. The arrival distance is the larger of stopDst and
// two steps: 5 × 0.02 × 2 = 0.2 gives 0.4 over a stopDst of 0.1. The agent of MoveNavAction stops
// at the smaller of 1.5 steps and half the arrival distance, min(0.3, 0.2) = 0.2, while the follow
// uses the arrival distance as it is. In the last row 1.5 steps are 0.15, half of 3 is 1.5, and
// 0.15 wins.
TEST_F(NavMoveTaskTest, TheSpeedRefreshScalesTheStopDistancesWithTheMultiplierAndTheFrameTime) {
  struct Row {
    std::string type;
    float mul;
    double dt;
    float stopDst, stopDist, stopping;
  };
  const std::vector<Row> rows = {
      {"MoveNavAction", 2, 0.02, 0.1f, 0.4f, 0.2f},      // min(0.3, 0.2)
      {"MoveNavFollowAction", 2, 0.02, 0.1f, 0.4f, 0.4f},
      {"MoveNavAction", 2, 0.125, 0.1f, 2.5f, 1.25f},    // min(1.875, 1.25)
      {"MoveNavFollowAction", 2, 0.125, 0.1f, 2.5f, 2.5f},
      {"MoveNavAction", 1, 0.02, 3.0f, 3.0f, 0.15f},     // stopDst wins the arrival distance only
  };
  for (const Row& r : rows) {
    HuntSim::HuntTuning::SetHuntGroundSpeedMul(r.mul);
    frameTime = r.dt;
    // One step with the new frame time before Begin, so that the first tick inside the start
    // already works with it.
    stepper.Step(r.dt);
    auto* far = engine::GameObject::Create("Far");
    far->transform()->SetPosition({15, 0, 0});
    json fields = {{"baseMoveSpeed", Val(5)}, {"stopDst", r.stopDst}};
    fields["moveTarget"] = r.type == "MoveNavAction" ? Val({15, 0, 0}) : VarRef("Target");
    Begin(Task(r.type, fields), json::array({{{"name", "Target"}, {"type", "SceneObject"}}}), [&](BehaviorInfo& info) {
      Walker(info);
    });
    // The scene object variable is empty during Begin, so the follow's first run has no target.
    // The object is put into the variable afterwards and the record restarted, and the measured
    // values are those of the second run. Other tests here bind their objects the same way.
    if (r.type != "MoveNavAction") {
      auto var = std::dynamic_pointer_cast<bt::Variable<engine::Ref<engine::GameObject>>>(Tree(ref)->GetVariable("Target"));
      var->value = far;
      Restart();
    }
    const float stopDist =
        r.type == "MoveNavAction" ? The<HuntSim::MoveNavAction>()._stopDist : The<HuntSim::MoveNavFollowAction>()._stopDist;
    EXPECT_FLOAT_EQ(stopDist, r.stopDist) << r.type << " dt " << r.dt;
    EXPECT_FLOAT_EQ(Agent()->stoppingDistance(), r.stopping) << r.type << " dt " << r.dt;
    EXPECT_FLOAT_EQ(Agent()->speed(), 5.0f) << "the multiplier is not applied to the speed";
    engine::Destroy(far);
  }
  // A change of the multiplier is taken on the next tick.
  HuntSim::HuntTuning::SetHuntGroundSpeedMul(1);
  // The tree of the last row, a MoveNavAction with speed 5 and stopDst 3, is still the current
  // one. With multiplier 100 two steps are 2 × 5 × 0.02 × 100 = 20, which now exceeds 3.
  stepper.Step(0.02);
  EXPECT_FLOAT_EQ(The<HuntSim::MoveNavAction>()._stopDist, 3.0f);
  HuntSim::HuntTuning::SetHuntGroundSpeedMul(100);
  stepper.Step(0.02);
  EXPECT_FLOAT_EQ(The<HuntSim::MoveNavAction>()._stopDist, 20.0f);
}

// At speed 5 and 0.125 s the arrival distance is at least 1.25, so a target 0.5 away succeeds in
// the first tick unless an abort is checked before the arrival. The rows also fix the defaults:
// losing the free state aborts without being asked for, while the attack check has to be switched
// on.
TEST_F(NavMoveTaskTest, AbortsComeFirstInTheirOrderAndWriteTheDebugText) {
  struct Row {
    std::string label, type;
    json fields;
    std::function<void(BehaviorInfo&)> prepare;
    std::string outcome, debug;
  };
  const std::string walkText = "移动时想要打人或被置为非自由状态或猎场状态变化";
  const std::string followText = "移动时被置为非自由状态或猎场状态变化";
  auto notFree = [](BehaviorInfo& info) { info.isFree = false; };
  // The value 0 is enough to count as wanting to attack; the two rows that switch the check on
  // fail with it.
  auto attacking = [](BehaviorInfo& info) { info.SetTag<int>("WillAttackCustomerUid", 0); };
  auto acting = [](BehaviorInfo& info) { HuntGroundRegistry::SetHgState(info.HuntGroundId, HgState::Acting); };
  // The target is within the arrival distance, so only an abort can fail the first tick.
  const json near = Val({0.5f, 0, 0});
  const std::vector<Row> rows = {
      {"not free", "MoveNavAction", {{"moveTarget", near}}, notFree, "failed", walkText},
      {"not free, not asked to abort", "MoveNavAction", {{"moveTarget", near}, {"abortNotFree", Val(false)}}, notFree,
       "ok", ""},
      {"ground state", "MoveNavAction", {{"moveTarget", near}, {"abortByHgState", true}}, acting, "failed", walkText},
      {"wants to attack", "MoveNavAction", {{"moveTarget", near}, {"abortByAttack", Val(true)}}, attacking, "failed",
       walkText},
      {"attack is not asked by default", "MoveNavAction", {{"moveTarget", near}}, attacking, "ok", ""},
      {"follow: not free", "MoveNavFollowAction", {{"moveTarget", VarRef("Target")}}, notFree, "failed", followText},
      {"straight: not free", "MoveLinearAction", {{"moveTarget", near}}, notFree, "failed", walkText},
      {"forward: wants to attack", "MoveFwdRotAction", {{"moveTarget", near}, {"abortByAttack", Val(true)}}, attacking,
       "failed", walkText},
  };
  for (const Row& r : rows) {
    json fields = r.fields;
    fields["baseMoveSpeed"] = Val(5);
    Begin(Task(r.type, fields), json::array({{{"name", "Target"}, {"type", "SceneObject"}}}), [&](BehaviorInfo& info) {
      Walker(info);
      r.prepare(info);
    });
    if (r.type == "MoveNavFollowAction") {
      auto* spot = engine::GameObject::Create("Near");
      spot->transform()->SetPosition({0.5f, 0, 0});
      std::dynamic_pointer_cast<bt::Variable<engine::Ref<engine::GameObject>>>(Tree(ref)->GetVariable("Target"))->value =
          spot;
      Restart();
    }
    EXPECT_EQ(Outcome(), r.outcome) << r.label;
    EXPECT_EQ(rec->player.Get()->DebugInfo, r.debug) << r.label;
    // The ground's state lives in the registry and not in the record, and all rows use ground 3,
    // so the state set by one row must be put back before the next.
    HuntGroundRegistry::SetHgState(3, HgState::Preparing);
  }
}

// A walk that makes too little progress ends with success, stops its agent and adds a line to a
// static text of its class. The text is written to the log as one entry once 10 unscaled seconds
// have passed, and by a stuck walk of the same class. With 0.125 s a frame the checks fall on
// frames 8, 16, 24 and 32, which are the values in the frames column.
TEST_F(NavMoveTaskTest, AStuckWalkSucceedsAndItsReportsWaitForOneFlushPerClass) {
  // Reads the current UID and actor when called, so a line has to be built after its own run and
  // before the next Begin.
  auto line = [&](const std::string& type) {
    return type + ", 寻路疑似卡死, 已经置为结束, 猎场=3, UID=" + std::to_string(uids) + ", obj=" +
           Actor()->ToString() + ", 时间=03/04/2026 05:06:07\n";
  };
  struct Row {
    std::string label, type;
    float speed;
    Vector3 target;
    int frames;  // until the outcome
  };
  // Each ends at a progress check (once a second from the first tick): the first unless noted.
  const std::vector<Row> rows = {
      {"crawling 0.05 in a second", "MoveNavAction", 0.05f, {10, 0, 0}, 8},
      // The agent walks to the mesh edge nearest the island, then stands for a second.
      {"an unreachable island", "MoveNavAction", 20, {35, 0, 0}, 32},
      {"an off-mesh target", "MoveNavAction", 5, {0, 0, 60}, 8},
      // Bound after a first run, the follow ends at its second check.
      {"following a crawl", "MoveNavFollowAction", 0.05f, {10, 0, 0}, 16},
  };
  std::vector<std::string> walkLines, followLines;
  for (const Row& r : rows) {
    auto* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition(r.target);
    json fields = {{"baseMoveSpeed", Val(r.speed)}};
    fields["moveTarget"] = r.type == "MoveNavAction" ? Val({r.target.x, r.target.y, r.target.z}) : VarRef("Target");
    Begin(Task(r.type, fields), json::array({{{"name", "Target"}, {"type", "SceneObject"}}}),
          [&](BehaviorInfo& info) { Walker(info); });
    if (r.type != "MoveNavAction") {
      std::dynamic_pointer_cast<bt::Variable<engine::Ref<engine::GameObject>>>(Tree(ref)->GetVariable("Target"))->value =
          target;
      Restart();
    }
    EXPECT_EQ(StepUntilDone(), r.frames) << r.label;
    EXPECT_EQ(Outcome(), "ok") << r.label;
    EXPECT_TRUE(Agent()->isStopped()) << r.label;
    (r.type == "MoveNavAction" ? walkLines : followLines).push_back(line(r.type));
  }
  // Guards the assertions below: if the rows ever took longer than the 10 seconds, a flush could
  // already have happened and the waiting text would not be complete.
  EXPECT_LT(engine::Time::unscaledTime(), 10.0);
  EXPECT_THAT(Infos("卡死"), IsEmpty()) << "nothing is written before 10 unscaled seconds";
  EXPECT_EQ(HuntSim::MoveNavAction::stuckLogs, walkLines[0] + walkLines[1] + walkLines[2]);
  EXPECT_EQ(HuntSim::MoveNavFollowAction::stuckLogs, followLines[0]);

  while (engine::Time::unscaledTime() < 10.0) stepper.Step(frameTime);
  Begin(Task("MoveNavAction", {{"baseMoveSpeed", Val(0.05f)}, {"moveTarget", Val({10, 0, 0})}}), json::array(),
        [&](BehaviorInfo& info) { Walker(info); });
  // This walk is stuck at its first check and is the one that triggers the flush; its own line is
  // part of the entry, after the three that waited.
  StepUntilDone();
  walkLines.push_back(line("MoveNavAction"));
  ASSERT_EQ(Infos("卡死").size(), 1u) << "one entry holds every waiting line";
  EXPECT_EQ(Infos("卡死")[0], walkLines[0] + walkLines[1] + walkLines[2] + walkLines[3]);
  EXPECT_EQ(HuntSim::MoveNavAction::stuckLogs, "");
  EXPECT_EQ(HuntSim::MoveNavFollowAction::stuckLogs, followLines[0]) << "the follow's buffer is its own";

  // The next stuck walk within 10 s of that flush waits again.
  Begin(Task("MoveNavAction", {{"baseMoveSpeed", Val(0.05f)}, {"moveTarget", Val({10, 0, 0})}}), json::array(),
        [&](BehaviorInfo& info) { Walker(info); });
  StepUntilDone();
  EXPECT_EQ(Infos("卡死").size(), 1u);
  EXPECT_EQ(HuntSim::MoveNavAction::stuckLogs, line("MoveNavAction"));
}

// At speed 4 the arrival distance is two steps of 0.5, that is 1, larger than stopDst 0.3. The
// actor stops short of the goal, and setPosAfterStop accounts for the exact (6, 0, 0).
TEST_F(NavMoveTaskTest, AWalkArrivesWithinItsStopDistanceAndTheFollowReAimsAtEachCheck) {
  Begin(Task("MoveNavAction", {{"baseMoveSpeed", Val(4)}, {"moveTarget", Val({6, 0, 0})}, {"stopDst", 0.3},
                               {"setPosAfterStop", true}}),
        json::array(), [&](BehaviorInfo& info) { Walker(info); });
  const int frames = StepUntilDone();
  EXPECT_EQ(Outcome(), "ok");
  // More than 8 frames means the walk went through a progress check while moving well, so the
  // empty log shows that a normal walk is not reported as stuck.
  EXPECT_GT(frames, 8);
  EXPECT_EQ(Text(Actor()->transform()->position()), "(6, 0, 0)") << "warped onto the target";
  EXPECT_THAT(Infos("卡死"), IsEmpty());

  auto* prey = engine::GameObject::Create("Prey");
  prey->transform()->SetPosition({10, 0, 0});
  Begin(Task("MoveNavFollowAction", {{"baseMoveSpeed", Val(2)}, {"moveTarget", VarRef("Target")}, {"stopDst", 1}}),
        json::array({{{"name", "Target"}, {"type", "SceneObject"}}}), [&](BehaviorInfo& info) { Walker(info); });
  std::dynamic_pointer_cast<bt::Variable<engine::Ref<engine::GameObject>>>(Tree(ref)->GetVariable("Target"))->value =
      prey;
  Restart();
  // Four frames, the prey's move and three more frames make seven, one short of the check. The
  // following single step is the eighth and completes the second.
  stepper.StepFrames(4, frameTime);
  prey->transform()->SetPosition({-10, 0, 10});
  stepper.StepFrames(3, frameTime);
  EXPECT_EQ(Text(Agent()->destination()), "(10, 0, 0)") << "aimed at the old place until the check";
  stepper.Step(frameTime);  // 1 s after the first tick
  EXPECT_EQ(Text(Agent()->destination()), "(-10, 0, 10)");
  EXPECT_EQ(Outcome(), "running");

  engine::Destroy(prey);
  stepper.Step(frameTime);
  stepper.Step(frameTime);
  EXPECT_EQ(Outcome(), "failed") << "nothing left to follow";
}

// A missing agent fails the walk in the start's tick, and an object destroyed on the way fails it
// later with a report that names ground, type and UID. PetMoveAction behaves differently: without
// a pet agent it keeps running.
TEST_F(NavMoveTaskTest, AWalkWithoutItsObjectOrAgentFailsAfterItsErrorAndThePetWarnsOncePerRun) {
  Begin(Task("MoveNavAction", {{"baseMoveSpeed", Val(4)}, {"moveTarget", Val({6, 0, 0})}}));
  EXPECT_EQ(Outcome(), "failed");
  EXPECT_THAT(Errors(), ::testing::Contains(Actor()->name + ": move failed, no NavMeshAgent"));

  Begin(Task("MoveNavAction", {{"baseMoveSpeed", Val(4)}, {"moveTarget", Val({16, 0, 0})}}), json::array(),
        [&](BehaviorInfo& info) { Walker(info); });
  EXPECT_EQ(Outcome(), "running");
  engine::Destroy(Actor());
  stepper.Step(frameTime);
  stepper.Step(frameTime);
  EXPECT_EQ(Outcome(), "failed");
  EXPECT_THAT(Errors(), ::testing::Contains("寻路时obj意外为空, 猎场=3, actorType=Animal, UID=" +
                                           std::to_string(uids) + ", obj=null"));

  Begin(Task("PetMoveAction", json::object()));
  // Three extra ticks would add warnings if they were issued per tick. The expected total of 2
  // comes from the first run and the restarted one.
  stepper.StepFrames(3, frameTime);
  EXPECT_EQ(Outcome(), "running");
  Restart();
  const auto warnings = Warnings();
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "PetMoveAction: no pet agent"), 2) << "one per run";
}

// ---------------------------------------------------------------------------------------------
// Straight, forward, arc and tweened moves

struct FineMoveTaskTest : MoveTaskTest {
  // At speed 5 a step is 0.1 here instead of 0.625, fine enough to test thresholds a hundredth
  // apart.
  FineMoveTaskTest() : MoveTaskTest(0.02) {}
  ~FineMoveTaskTest() override { HuntSim::HuntTuning::ResetStatics(); }
};

// The distance is compared after the step has been taken. From 0.31 one step leaves 0.21, more
// than two steps, and the task goes on; from 0.29 it leaves 0.19 and the task ends there without
// snapping. A stopDst of 0.5 ends the move at 0.45, and setPosAfterStop then puts the object on
// the target.
TEST_F(FineMoveTaskTest, AStraightStepFinishesWithinTwoStepsOrTheStopDistance) {
  struct Row {
    std::string type;
    float stopDst;
    bool setPos;
    float start;          // x; the target is at 0
    std::string expected;  // outcome and x after the first tick
  };
  // Speed 5, mul 1, dt 0.02: a step of 0.1.
  const std::vector<Row> rows = {
      {"MoveLinearAction", 0, false, 0.31f, "running 0.21"},
      {"MoveLinearAction", 0, false, 0.29f, "ok 0.19"},
      {"MoveLinearAction", 0.5f, false, 0.55f, "ok 0.45"},
      {"MoveLinearAction", 0.5f, true, 0.55f, "ok 0"},
      {"MoveSpecificAction", 0, false, 0.31f, "running 0.21"},
      {"MoveSpecificAction", 0.5f, true, 0.55f, "ok 0"},
      {"MoveFwdRotAction", 0, false, -0.29f, "ok -0.19"},
  };
  for (const Row& r : rows) {
    auto* moved = engine::GameObject::Create("Moved");
    json fields = {{"moveTarget", Val({0, 0, 0})}, {"baseMoveSpeed", Val(5)}, {"stopDst", r.stopDst},
                   {"setPosAfterStop", r.setPos}};
    if (r.type == "MoveSpecificAction") fields["obj"] = VarRef("Obj");
    Begin(Task(r.type, fields), json::array({{{"name", "Obj"}, {"type", "SceneObject"}}}), [&](BehaviorInfo& info) {
      info.player.Get()->gameObject()->transform()->SetPosition({r.start, 0, 0});
      // The forward walk starts facing its target (+x).
      info.player.Get()->gameObject()->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    });
    engine::Transform* t = Actor()->transform();
    // MoveSpecificAction moves the object in its variable and not the actor, so the object is
    // placed and bound after Begin, and the position is read from it. The restart's own tick makes
    // the one step that is measured.
    if (r.type == "MoveSpecificAction") {
      moved->transform()->SetPosition({r.start, 0, 0});
      std::dynamic_pointer_cast<bt::Variable<engine::Ref<engine::GameObject>>>(Tree(ref)->GetVariable("Obj"))->value =
          moved;
      Restart();
      t = moved->transform();
    }
    std::ostringstream got;
    got << Outcome() << " " << std::round(t->position().x * 1000) / 1000;
    EXPECT_EQ(got.str(), r.expected) << r.type << " from " << r.start;
    engine::Destroy(moved);
  }
}

// 120 degrees a second at speed 5 is a turning radius of about 2.4 units. A straight way to the
// target would keep x at 0, so a sideways distance above 2 shows that the actor walks along its
// facing while it turns.
TEST_F(FineMoveTaskTest, TheForwardWalkTurnsAtMostItsAngularSpeedAndCurvesToATargetBehind) {
  Begin(Task("MoveFwdRotAction", {{"moveTarget", Val({0, 0, -10})}, {"baseMoveSpeed", Val(5)}}));
  // Facing +z with the target behind: 120 °/s × 0.02 s per tick.
  std::vector<float> yaws;
  for (int i = 0; i < 3; ++i) {
    // Read before the step, so the first value, 2.4 degrees, is the work of the start's tick. A
    // target exactly behind allows either turning direction, hence the two accepted lists.
    yaws.push_back(std::round(Actor()->transform()->eulerAngles().y * 100) / 100);
    stepper.Step(frameTime);
  }
  EXPECT_THAT(yaws, ::testing::AnyOf(ElementsAre(2.4f, 4.8f, 7.2f), ElementsAre(357.6f, 355.2f, 352.8f)));
  float wide = 0;
  int frames = 0;
  for (; frames < 2000 && Outcome() == "running"; ++frames) {
    stepper.Step(frameTime);
    wide = std::max(wide, std::abs(Actor()->transform()->position().x));
  }
  EXPECT_EQ(Outcome(), "ok");
  EXPECT_GT(frames, 75) << "half a turn alone takes 1.5 s";
  EXPECT_GT(wide, 2.0f) << "it walked a curve, not a line";
}

// The queued draw makes the arc 6 high. Position and height follow the elapsed share of the
// duration: at half time the actor is at x = 5 and at the peak. At three quarters it is at 7.5 and
// has come down to 3, half the peak, where a parabola through the same points would still be at
// 4.5.
TEST_F(FineMoveTaskTest, TheArcPeaksAtHalfTimeAndAFasterGroundHalvesItsDuration) {
  struct Row {
    float mul;
    int halfTicks;
  };
  // 10 m at speed 5: 2 s, 100 ticks of 0.02 (50 at mul 2); the first tick is the start's.
  for (const Row& r : {Row{1, 50}, Row{2, 25}}) {
    HuntSim::HuntTuning::SetHuntGroundSpeedMul(r.mul);
    testsupport::ScriptedRandom random;
    random.QueueFloat(6.0f);
    Begin(Task("MoveCurveUniformAction", {{"moveTarget", Val({10, 0, 0})}, {"baseMoveSpeed", Val(5)}}));
    EXPECT_THAT(random.Draws(), ElementsAre("Range(3,10)"));
    // One frame less than halfTicks, because the start has already done the first tick.
    stepper.StepFrames(r.halfTicks - 1, frameTime);
    EXPECT_EQ(Text(Actor()->transform()->position()), "(5, 6, 0)") << "mul " << r.mul;
    EXPECT_EQ(Text(Actor()->transform()->forward()), "(1, 0, 0)") << "it faces the straight direction";
    if (r.mul == 1) {
      stepper.StepFrames(25, frameTime);
      EXPECT_EQ(Text(Actor()->transform()->position()), "(7.5, 3, 0)") << "r = 0.75";
      // A tolerance of one frame, since the summed frame times may reach the duration a tick
      // earlier or later through rounding.
      EXPECT_NEAR(StepUntilDone(), 25, 1);
    } else {
      EXPECT_NEAR(StepUntilDone(), r.halfTicks, 1);
    }
    EXPECT_EQ(Outcome(), "ok");
    EXPECT_EQ(Text(Actor()->transform()->position()), "(10, 0, 0)");
  }
  HuntSim::HuntTuning::SetHuntGroundSpeedMul(1);
  // A target at the start ends at once; speed 0 and a distant target never ends.
  Begin(Task("MoveCurveUniformAction", {{"moveTarget", Val({0, 0, 0})}, {"baseMoveSpeed", Val(5)}}));
  EXPECT_EQ(Outcome(), "ok");
  Begin(Task("MoveCurveUniformAction", {{"moveTarget", Val({10, 0, 0})}, {"baseMoveSpeed", Val(0)}}));
  stepper.StepFrames(50, frameTime);
  EXPECT_EQ(Outcome(), "running");
  EXPECT_EQ(Text(Actor()->transform()->position()), "(0, 0, 0)");
  // Leaving the free state is the way out of a move that would not end by itself; the task fails,
  // logs an error and leaves the reason in the actor's DebugInfo.
  rec->isFree = false;
  stepper.Step(frameTime);
  EXPECT_EQ(Outcome(), "failed");
  EXPECT_THAT(Errors(), ::testing::Contains("移动时被置为非自由状态, UID=" + std::to_string(uids)));
  EXPECT_EQ(rec->player.Get()->DebugInfo, "移动时被置为非自由状态");
}

// The end of the tween is only noted when it completes and acted on in the next tick, which is why
// the actor already stands at its goal while the outcome is still "running".
TEST_F(MoveTaskTest, TheTweenedMoveEndsInTheTickAfterItsTweenAndOnlyForItsOwnRun) {
  Begin(Task("TweenMoveAction", {{"targetPos", Val({0, 0, 4})}, {"duration", 0.5}}));
  // 0.5 s: the tween completes in the fourth frame's tween phase, after that frame's tick.
  stepper.StepFrames(4, frameTime);
  EXPECT_EQ(Text(Actor()->transform()->position()), "(0, 0, 4)");
  EXPECT_EQ(Outcome(), "running");
  stepper.Step(frameTime);
  EXPECT_EQ(Outcome(), "ok");

  // An interrupted run's tween completes during the next run and ends nothing.
  Begin(Task("TweenMoveAction", {{"targetPos", Val({0, 0, 4})}, {"duration", 0.5}, {"ease", "InOutSine"}}));
  stepper.Step(frameTime);
  The<HuntSim::TweenMoveAction>().duration = 10;  // the pooled task's next run tweens for long
  Restart();
  // Makes the check below meaningful. If the restart had put the duration back to 0.5, the new
  // run's own tween could end it and the test would not tell the two tweens apart.
  ASSERT_EQ(The<HuntSim::TweenMoveAction>().duration, 10);
  // Six frames are 0.75 s, longer than the 0.5 s of the interrupted tween and far shorter than the
  // 10 s of the new one.
  stepper.StepFrames(6, frameTime);
  EXPECT_EQ(Outcome(), "running");

  Begin(Task("TweenMoveAction", {{"targetPos", Val({0, 0, 4})}, {"duration", 5}}));
  engine::Destroy(Actor());
  stepper.Step(frameTime);
  stepper.Step(frameTime);
  EXPECT_EQ(Outcome(), "failed") << "the tween died with its target";
}

// ---------------------------------------------------------------------------------------------
// Turns

TEST_F(MoveTaskTest, TimedTurnsTakeTheirTimeOrDeriveItFromTheAngularSpeed) {
  // A time of -1 asks for a duration derived from the angle: 180 degrees at 90 a second take 2 s
  // or 16 ticks, the start's and 15 stepped; a multiplier of 2 leaves 8 ticks, so 7. A fixed time
  // of 1 s also gives 7, and 0.25 s gives 1. A goal at equal height and depth, (0, 10, 10), lies
  // 45 degrees up, which reads as a pitch of 315.
  struct Row {
    std::string label, type;
    json fields;
    float mul;
    int frames;  // to the outcome; -1: still running after 400
    std::string euler;
  };
  const json behind = Val({0, 0, -10});
  const std::vector<Row> rows = {
      {"time 0 ends at once", "LookAtRotAction", {{"lookAt", behind}, {"time", 0}}, 1, 0, "(0, 180, 0)"},
      {"180 degrees at 90 per second", "LookAtRotAction", {{"lookAt", behind}, {"time", -1}, {"angSpd", 90}}, 1, 15,
       "(0, 180, 0)"},
      {"the same on a ground twice as fast", "LookAtRotAction", {{"lookAt", behind}, {"time", -1}, {"angSpd", 90}}, 2,
       7, "(0, 180, 0)"},
      {"eased", "LookAtRotAction", {{"lookAt", behind}, {"time", 1}, {"InOutSine", true}}, 1, 7, "(0, 180, 0)"},
      {"a goal above tilts", "LookAtRotAction", {{"lookAt", Val({0, 10, 10})}, {"time", 0}}, 1, 0, "(315, 0, 0)"},
      {"about the vertical only", "LookAtRotYOnlyAction", {{"lookAt", Val({0, 10, -10})}, {"time", 0}}, 1, 0,
       "(0, 180, 0)"},
      {"copies a transform", "LookAsRotAction", {{"lookAs", VarRef("As")}, {"time", 0.25}}, 1, 1, "(0, 90, 0)"},
      {"speed 0 never ends", "LookAtRotAction", {{"lookAt", behind}, {"time", -1}, {"angSpd", 0}}, 1, -1, ""},
      {"no turn at speed 0 ends at once", "LookAtRotAction", {{"lookAt", Val({0, 0, 10})}, {"time", -1}}, 1, 0,
       "(0, 0, 0)"},
  };
  auto* as = engine::GameObject::Create("As");
  as->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  for (const Row& r : rows) {
    HuntSim::HuntTuning::SetHuntGroundSpeedMul(r.mul);
    json fields = r.fields;
    fields["obj"] = VarRef("Obj");
    Begin(Task(r.type, fields),
          json::array({{{"name", "Obj"}, {"type", "SceneObject"}}, {{"name", "As"}, {"type", "Transform"}}}));
    auto obj = std::dynamic_pointer_cast<bt::Variable<engine::Ref<engine::GameObject>>>(Tree(ref)->GetVariable("Obj"));
    obj->value = Actor();
    std::dynamic_pointer_cast<bt::Variable<engine::Ref<engine::Transform>>>(Tree(ref)->GetVariable("As"))->value =
        as->transform();
    // Begin ran the task with both variables unbound; the counted run is this one, with the object
    // to turn and the transform to copy in place.
    Restart();
    const int frames = StepUntilDone(400);
    EXPECT_EQ(frames, r.frames) << r.label;
    if (!r.euler.empty()) EXPECT_EQ(Text(Actor()->transform()->eulerAngles()), r.euler) << r.label;
  }
  // Needed in the test itself, since it uses MoveTaskTest, which has no destructor that resets the
  // multiplier.
  HuntSim::HuntTuning::ResetStatics();
}

// The turn of 90 degrees at 45 a second gives 2 s, and the task writes that over its -1. As the
// pooled task keeps its fields, the next run finds 2 and no longer derives a time.
TEST_F(MoveTaskTest, TheYOnlyTurnKeepsItsDerivedTimeForLaterRunsAndAGoneObjectFails) {
  Begin(Task("LookAtRotYOnlyAction", {{"obj", VarRef("Obj")}, {"lookAt", Val({10, 0, 0})}, {"time", -1}, {"angSpd", 45}}),
        json::array({{{"name", "Obj"}, {"type", "SceneObject"}}}));
  std::dynamic_pointer_cast<bt::Variable<engine::Ref<engine::GameObject>>>(Tree(ref)->GetVariable("Obj"))->value =
      Actor();
  Restart();
  EXPECT_FLOAT_EQ(The<HuntSim::LookAtRotYOnlyAction>().time, 2.0f);
  EXPECT_EQ(StepUntilDone(), 15);
  Actor()->transform()->SetRotation(Quaternion::identity());
  Restart();
  EXPECT_FLOAT_EQ(The<HuntSim::LookAtRotYOnlyAction>().time, 2.0f) << "a fixed time now";
  stepper.Step(frameTime);
  engine::Destroy(Actor());
  stepper.Step(frameTime);
  stepper.Step(frameTime);
  EXPECT_EQ(Outcome(), "failed");
}

TEST_F(MoveTaskTest, RotateActionEasesOutTowardItsRotationOrItsObject) {
  struct Row {
    std::string label;
    json targetRotation;  // null: unbound
    bool bindObject;
    float duration;
    int frames;
    std::string euler;
  };
  const std::vector<Row> rows = {
      {"duration 0 succeeds without turning", json({0, 0.7071068f, 0, 0.7071068f}), false, 0, 0, "(0, 0, 0)"},
      {"toward a rotation, without snapping", json({0, 0.7071068f, 0, 0.7071068f}), false, 0.5f, 4, "(0, 81.56, 0)"},
      {"an all-zero rotation turns toward the object", json({0, 0, 0, 0}), true, 0.5f, 4, "(0, 278.44, 0)"},
      {"nothing bound keeps the rotation", nullptr, false, 0.5f, 4, "(0, 0, 0)"},
  };
  auto* other = engine::GameObject::Create("Other");
  other->transform()->SetPosition({-10, 0, 0});
  for (const Row& r : rows) {
    json vars = json::array({{{"name", "Obj"}, {"type", "SceneObject"}}});
    json fields = {{"Duration", r.duration}};
    if (!r.targetRotation.is_null()) {
      vars.push_back({{"name", "Rot"}, {"type", "Quaternion"}, {"value", r.targetRotation}});
      fields["TargetRotation"] = VarRef("Rot");
    }
    if (r.bindObject) fields["TargetObj"] = VarRef("Obj");
    Begin(Task("RotateAction", fields), vars);
    std::dynamic_pointer_cast<bt::Variable<engine::Ref<engine::GameObject>>>(Tree(ref)->GetVariable("Obj"))->value =
        other;
    // The run inside Begin may already have turned the actor or stored a goal in the task. Both
    // are put back so that the restarted run begins from no rotation, which the row with nothing
    // bound relies on.
    Actor()->transform()->SetRotation(Quaternion::identity());
    The<HuntSim::RotateAction>().targetRotation = Quaternion::identity();
    Restart();
    EXPECT_EQ(StepUntilDone(), r.frames) << r.label;
    EXPECT_EQ(Text(Actor()->transform()->eulerAngles()), r.euler) << r.label;
  }
}

// ---------------------------------------------------------------------------------------------
// Position tasks

struct PositionTaskTest : NavMoveTaskTest {
  PositionTaskTest() {
    // Ground 3: two walkable points 9 from the centre (the animal type's rank 0) and one 5 away.
    dir().Write("content/" + HuntGame::AssetUtility::GetJsonAsset(HuntSim::NavPathFinder::GetPointsFilePathAB(3)),
                R"({"points": [{"x": 9, "y": 0, "z": 0, "w": 0}, {"x": 0, "y": 0, "z": -9, "w": 0},
                               {"x": 5, "y": 0, "z": 0, "w": 0}]})");
  }
  testsupport::TempDir& dir() { return stepper.dir(); }
  // The finder hangs below an object named "Game1NavMesh", so destroying that parent by name
  // removes the finder with it.
  void MakeFinder() {
    auto* mesh = engine::GameObject::Create("Game1NavMesh");
    auto* go = engine::GameObject::Create("NavPathFinder");
    go->transform()->SetParent(mesh->transform(), false);
    go->AddComponent<HuntSim::NavPathFinder>();
  }
};

// The ring is the outer fifth of the range: for 10 it reaches from 8 to 10 and takes the two
// points at distance 9 but not the one at 5. For 20 it starts at 16, where no point lies, so the
// given centre (1, 0, 1) is the result. The start value (-7, -7, -7) shows whether the task wrote
// anything.
TEST_F(PositionTaskTest, GetRandomPoseInCircleTakesAWalkablePointOfTheRingOrTheCentre) {
  struct Row {
    std::string label;
    json fields;
    bool finder;
    std::vector<std::string> allowed;
  };
  const std::vector<Row> rows = {
      {"the outer fifth of 10", {{"Range", Val(10)}}, true, {"(9, 0, 0)", "(0, 0, -9)"}},
      {"inside the whole disc", {{"Range", Val(6)}, {"insideCircle", true}}, true, {"(5, 0, 0)"}},
      {"none in the ring: the centre", {{"Range", Val(20)}, {"CenterPoint", VarRef("Center")}}, true, {"(1, 0, 1)"}},
      {"no finder changes nothing", {{"Range", Val(10)}}, false, {"(-7, -7, -7)"}},
  };
  for (const Row& r : rows) {
    if (r.finder) MakeFinder();
    json fields = r.fields;
    fields["ResultPos"] = VarRef("Result");
    // Binds the centre to a variable without a value, in which case the actor's own position
    // serves as the centre.
    if (!fields.contains("CenterPoint")) fields["CenterPoint"] = VarRef("Free");
    Begin(Task("GetRandomPoseInCircle", fields),
          json::array({{{"name", "Result"}, {"type", "Vector3"}, {"value", {-7, -7, -7}}},
                       {{"name", "Center"}, {"type", "Vector3"}, {"value", {1, 0, 1}}},
                       {{"name", "Free"}, {"type", "Vector3"}}}));
    EXPECT_EQ(Outcome(), "ok") << r.label;
    EXPECT_THAT(Text(Var<Vector3>("Result")), ::testing::AnyOfArray(r.allowed)) << r.label;
    if (r.finder) {
      engine::DestroyImmediate(engine::GameObject::Find("Game1NavMesh"));
      // The point finder is a single shared instance, and its cached points survive the destroyed
      // NavPathFinder. They are cleared so that a row does not get the points of the row before
      // it.
      HuntSim::BehaviorPointFinder::instance().cachedPoints.clear();
    }
  }
  // The centre came from the actor and is cleared when the run completes.
  MakeFinder();
  Begin(Task("GetRandomPoseInCircle", {{"Range", Val(10)}, {"CenterPoint", VarRef("Free")}}),
        json::array({{{"name", "Free"}, {"type", "Vector3"}}}),
        [](BehaviorInfo& info) { info.player.Get()->gameObject()->transform()->SetPosition({0, 0, 0.5f}); });
  EXPECT_EQ(Text(Var<Vector3>("Free")), "(0, 0, 0.5)");
  // Taken before the run is finished, so the value can still be read when the run has given up its
  // tree.
  auto free = std::dynamic_pointer_cast<bt::Variable<Vector3>>(Tree(ref)->GetVariable("Free"));
  ref.Finish(false);
  EXPECT_EQ(Text(free->value), "(0, 0, 0)");
}

// The ground id is the index of a child below the named object. The points stand at height 0.4 and
// the results have height 0, which shows the projection onto the mesh.
TEST_F(PositionTaskTest, GetDestinationActionDrawsAnotherPointThanLastTimeAndPutsItOnTheMesh) {
  auto* root = engine::GameObject::Create("Destinations");
  auto group = [&](int points) {
    auto* g = engine::GameObject::Create("Ground");
    g->transform()->SetParent(root->transform(), false);
    for (int i = 0; i < points; ++i) {
      auto* p = engine::GameObject::Create("P" + std::to_string(i));
      p->transform()->SetParent(g->transform(), false);
      p->transform()->SetPosition({static_cast<float>(i), 0.4f, 0});
    }
  };
  // Creation order gives the index: the first three groups are fillers for grounds 0 to 2, ground
  // 3 has three points, ground 4 one and ground 5 none. Ground 6 is past the end.
  group(0), group(0), group(0), group(3), group(1), group(0);
  struct Row {
    std::string label;
    int ground;
    std::vector<int> ints;
    std::string expected;
  };
  // In the first row index 0 counts as the previous pick, so both zeros are rejected and the
  // queued 2 is used. With a single point that rule would never end, so there the 0 is accepted at
  // once.
  const std::vector<Row> rows = {
      {"index 0 is redrawn on the first run", 3, {0, 0, 2}, "(2, 0, 0)"},
      {"a group of one is picked every time", 4, {0}, "(0, 0, 0)"},
      {"an empty group changes nothing", 5, {}, "(-7, -7, -7)"},
      {"a ground beyond the groups changes nothing", 6, {}, "(-7, -7, -7)"},
  };
  for (const Row& r : rows) {
    testsupport::ScriptedRandom random;
    for (int i : r.ints) random.QueueInt(i);
    Begin(Task("GetDestinationAction", {{"Points", Val("Destinations")}, {"Destination", VarRef("D")}}),
          json::array({{{"name", "D"}, {"type", "Vector3"}, {"value", {-7, -7, -7}}}}),
          [&](BehaviorInfo& info) { info.HuntGroundId = r.ground; });
    EXPECT_EQ(Outcome(), "ok") << r.label;
    EXPECT_EQ(Text(Var<Vector3>("D")), r.expected) << r.label;
  }
  EXPECT_THAT(Warnings(), ElementsAre("GetDestinationAction: no points for ground 5"));
  EXPECT_THAT(Infos("猎场id"), ElementsAre("猎场id超出路径范围"));
}

// The outline case draws an x offset and takes the positive root for z. With centre (1, 0, 1),
// range 5 and an offset of -3 the z offset is √(25 - 9) = 4, which gives (-2, 0, 5). Range 60 with
// 0.5 lands near z = 61, outside the mesh, and the point is kept as computed.
TEST_F(PositionTaskTest, TheRangeAndNavPositionTasksPlaceTheirPointAsTold) {
  {
    testsupport::ScriptedRandom random(7);
    // Equal limits pin the radius to 2, so the distance is known whatever angle is drawn. The
    // height of the input point, 2, is kept.
    Begin(Task("GetRandomPosInRangeAction",
               {{"inPos", Val({1, 2, 3})}, {"rangeMin", Val(2)}, {"rangeMax", Val(2)}, {"outPos", VarRef("Out")}}),
          json::array({{{"name", "Out"}, {"type", "Vector3"}}}));
    const Vector3 out = Var<Vector3>("Out");
    EXPECT_NEAR(Vector3::Distance(out, {1, 2, 3}), 2.0f, 1e-5f);
    EXPECT_EQ(out.y, 2.0f);
    EXPECT_THAT(random.Draws(), ElementsAre("Range(2,2)", ::testing::StartsWith("Range(0,6.28")));
  }
  struct Row {
    std::string label;
    json fields;
    std::vector<float> floats;
    std::string expected;
    std::size_t draws;
  };
  const std::vector<Row> rows = {
      {"on the line, redrawn at 0", {{"randomType", "OutLineCircle"}, {"Range", Val(5)}}, {0, -3}, "(-2, 0, 5)", 2},
      {"range 0 takes the centre, drawing nothing", {{"randomType", "OutLineCircle"}, {"Range", Val(0)}}, {}, "(1, 0, 1)",
       0},
      {"off the mesh: the raw point, with an error", {{"randomType", "OutLineCircle"}, {"Range", Val(60)}}, {0.5f},
       "(1.5, 0, 61)", 1},
  };
  for (const Row& r : rows) {
    testsupport::ScriptedRandom random;
    for (float f : r.floats) random.QueueFloat(f);
    json fields = r.fields;
    fields["CenterPoint"] = Val({1, 0, 1});
    fields["ResultPoint"] = VarRef("Out");
    Begin(Task("GetRandomNavPosAction", fields), json::array({{{"name", "Out"}, {"type", "Vector3"}}}));
    EXPECT_EQ(Outcome(), "ok") << r.label;
    EXPECT_EQ(Text(Var<Vector3>("Out")), r.expected) << r.label;
    EXPECT_EQ(random.Draws().size(), r.draws) << r.label;
  }
  EXPECT_THAT(Errors(), ::testing::Contains(HasSubstr("NavMesh采样失败 ： ")));
  // The line never reaches the −z side.
  for (int i = 0; i < 40; ++i) {
    Begin(Task("GetRandomNavPosAction", {{"randomType", "OutLineCircle"}, {"Range", Val(5)}, {"ResultPoint", VarRef("Out")}}),
          json::array({{{"name", "Out"}, {"type", "Vector3"}}}));
    EXPECT_GE(Var<Vector3>("Out").z, 0.0f);
  }
}

// ---------------------------------------------------------------------------------------------
// MoveAction from scripts

}  // namespace
}  // namespace simtest

// Lets the test hand the tree's task to a script as the bridge hands its TSAction.
template <>
struct script::LateBound<HuntSim::MoveAction> {
  // A specialisation has to stand in a namespace that encloses script, so simtest is closed before
  // it and reopened after it. It also has to precede the first use of a delegate that takes a
  // MoveAction.
  static constexpr const char* name = "HuntSim.MoveAction";
};

namespace simtest {
namespace {

// The script holds the very task object of the running tree. Values set in C++ are read from the
// script, values set in the script are read back in C++, and after the tree is gone the same
// handle reports an error instead of reaching the task.
TEST_F(MoveTaskTest, ScriptsReadAndWriteMoveActionsSettingsAndLoseItWithItsTree) {
  HuntSim::RegisterSimTypes();
  script::BindingTable table;
  testsupport::RegisterSimScriptBindings(table);
  auto env = testsupport::MakeScriptEnv(table);
  // Takes a single expression and returns its value as text, or the message if it throws, so
  // errors can be compared like results. Statements such as assignments go through Eval instead.
  auto run = [&](const std::string& code) {
    return env->EvalAs<std::string>("(() => { try { return String(" + code + "); } catch (e) { return e.message; } })()")
        .value_or("<no value>");
  };
  Begin(Task("MoveAction", {{"Destination", Val({40, 0, 0})}, {"EPathFindingType", "DirectNoTowards"}}));
  // Turns a script function into a C++ delegate; calling it once stores the task in a global that
  // the later snippets refer to.
  auto keep = env->EvalAs<script::Delegate<void(HuntSim::MoveAction*)>>("t => { globalThis.task = t; }");
  ASSERT_TRUE(keep.has_value());
  (*keep)(&The<HuntSim::MoveAction>());

  EXPECT_EQ(run("task.EPathFindingType === host.HuntSim.EPathFindingType.DirectNoTowards"), "true");
  EXPECT_EQ(run("task.Destination.x + ',' + task.MoveSpeed + ',' + task.MoveEndAnimName + ',' + task.TimeOut"),
            "40,5,Idle,30");
  ASSERT_TRUE(env->Eval("task.MoveSpeed = 8; task.IsReturnTimeOut = true; task.TimeOut = 0.1;"
                        "task.MoveEndAnimName = '';"));
  EXPECT_EQ(The<HuntSim::MoveAction>().MoveSpeed.Get(), 8.0f);
  EXPECT_TRUE(The<HuntSim::MoveAction>().IsReturnTimeOut);
  EXPECT_EQ(The<HuntSim::MoveAction>().MoveEndAnimName.Get(), "");
  // The hooks run on the tree's task: a fresh start, then a tick past the new time-out.
  ASSERT_TRUE(env->Eval("task.OnStart();"));
  EXPECT_EQ(run("task.timer"), "0");
  engine::Time::SetTimeScale(1.0f);
  stepper.Step(frameTime);
  EXPECT_EQ(run("task.WasReturnedTimeOut"), "true");
  EXPECT_EQ(Outcome(), "ok");

  ref.Finish(false);
  engine::DestroyImmediate(managerObject);
  // Cleared because Begin destroys whatever this pointer still holds, and the object has just been
  // destroyed here.
  managerObject = nullptr;
  stepper.Step(frameTime);
  EXPECT_THAT(run("task.MoveSpeed"), ::testing::HasSubstr("has been destroyed"));
  env.reset();
}

}  // namespace
}  // namespace simtest
