/*
 * Drives the animals' sight scan, alert ring, standoff watch and escape through small JSON
 * behavior trees, then reads the results from hook journals, captured logs and the animal's own
 * fields. A typical test makes an animal, starts a tree on it with Begin, steps frames and checks
 * the outcome. Because the ground registry lists nobody, tests that need a customer in view fetch
 * the live task and pass candidates straight to its Tick or Apply. Range, length and speed come
 * from static TSBridge hooks, so a hook set in a test holds until it is replaced or the fixture is
 * destroyed. Where a test reads exact frames or times, adding a step shifts the expected values.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClassicReactionFixture.h"
#include "hunt/AnimalEscape.h"
#include "bridge/Bindings.h"
#include "hunt/Bindings.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/Bindings.h"
#include "util/Bindings.h"
#include "platform/packages/Bindings.h"
#include "platform/script/EngineBindings.h"
#include "platform/script/ILoader.h"
#include "platform/script/ScriptEnv.h"
#include "sim/Bindings.h"
#include "hunt/ClassicSightTasks.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Time.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/packages/WaypointPath.h"
#include "sim/HuntDog.h"
#include "support/AllocationCounter.h"
#include "support/SeededRandom.h"
#include "support/SimScripts.h"

namespace huntclassic {
namespace {

using HuntGame::TSBridge;
using HuntSim::ActorRefs;

class ClassicSightTest : public ClassicReactionTest {
 protected:
  // The hooks are static and many capture locals of a test body by reference, so they must be
  // cleared before another test can call them. The time scale is global too and one test leaves it
  // at 2.
  ~ClassicSightTest() override {
    TSBridge::GetCheckCustomerRange = nullptr;
    TSBridge::GetCheckAlertRange = nullptr;
    TSBridge::GetEscapeCustomerLength = nullptr;
    TSBridge::GetEscapeCustomerSpeed = nullptr;
    engine::Time::SetTimeScale(1);
  }
  // Watches the sight condition each frame: a LowerPriority abort over an idle branch.
  json Watched(const json& condition, const json& idle = simtest::Hook("idle")) {
    // When the condition succeeds, the Sequence moves on to the "seen" hook, so a journal entry
    // "seen.OnStart" means the animal saw someone. While the condition fails, the Selector falls
    // through to the idle branch, and the abort lets the condition be tried again from there.
    return {{"type", "Selector"},
            {"children",
             {{{"type", "Sequence"}, {"abort", "LowerPriority"}, {"children", {condition, simtest::Hook("seen")}}},
              idle}}};
  }
  json See() { return {{"type", "IsSeeHunter"}, {"fields", {{"EscapePosition", {{"value", {0, 0, 0}}}}}}}; }
};

// Counts scans by their calls to the range hook, and repeats the run at normal, stopped and
// doubled game time. The same frames must come out each time, which holds only if the scan timer
// ignores the time scale.
TEST_F(ClassicSightTest, IsSeeHunterScansEveryFifthOfASecondOfUnscaledTimeAndSeesNobodyHere) {
  for (float scale : {1.0f, 0.0f, 2.0f}) {
    SCOPED_TRACE(scale);
    engine::Time::SetTimeScale(scale);
    std::vector<std::string> scans;
    int frame = 0;
    // Captures this pass's scans and frame by reference, so it has to be reassigned in each pass
    // before anything ticks. Entries read frame:hg/id, and the range of 50 would easily cover the
    // customer at distance 1.
    TSBridge::GetCheckCustomerRange = [&](int hg, int id) {
      scans.push_back(std::to_string(frame) + ":" + std::to_string(hg) + "/" + std::to_string(id));
      return 50.0f;
    };
    AnimalActor* deer = MakeAnimal("deer", Vector3::zero());
    // A customer registered nearby: the registry keeps no lists, so it is never seen.
    HuntSim::HuntGroundRegistry::AddToHuntGround(HuntSim::EHGType::Customers,
                                                 MakeHunter("near", Vector3(1, 0, 0)), kGround);
    frame = 1;  // the start ticks at once
    Begin({Watched(See())}, deer);
    for (frame = 2; frame <= 8; ++frame) stepper.Step();
    // Scans come three frames apart. With 0.125 s frames, a 0.2 s timer is still positive after
    // one frame (0.075) and used up after two (-0.05), and the scan falls on the tick after that.
    EXPECT_THAT(scans, ::testing::ElementsAre("1:3/7", "4:3/7", "7:3/7"));
    EXPECT_FALSE(Journal("seen.OnStart"));
    EXPECT_EQ(deer->state, AnimalState::LookForFood);
  }
}

// The sight gate by state and mark, and the strict range, through the scan's candidate entry.
TEST_F(ClassicSightTest, IsSeeHunterSeesByStateMarkAndStrictRange) {
  struct Row {
    AnimalState state;
    bool marked;
    float customerAt;
    const char* outcome;
    AnimalState after;
  };
  // No range hook is set here, so the default of 8 applies: 7.99 is seen and 8.0 is not. The mark
  // blocks sight during EscapeGunShot but not during LookForFood or EscapeCustomer. A sighting
  // turns LookForFood into EscapeCustomer, yet leaves EscapeGunShot as it is.
  const std::vector<Row> rows = {
      {AnimalState::LookForFood, false, 7.99f, "seen", AnimalState::EscapeCustomer},
      {AnimalState::LookForFood, false, 8.0f, "no", AnimalState::LookForFood},
      {AnimalState::LookForFood, true, 5, "seen", AnimalState::EscapeCustomer},
      {AnimalState::EscapeCustomer, true, 5, "seen", AnimalState::EscapeCustomer},
      {AnimalState::EscapeGunShot, false, 5, "seen", AnimalState::EscapeGunShot},
      {AnimalState::EscapeGunShot, true, 5, "no", AnimalState::EscapeGunShot},
      {AnimalState::MoveToTrap, true, 5, "no", AnimalState::MoveToTrap},
      {AnimalState::Standoff, true, 5, "no", AnimalState::Standoff},
      {AnimalState::Dead, false, 5, "no", AnimalState::Dead},
      {AnimalState::Dying, false, 5, "no", AnimalState::Dying},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(static_cast<int>(row.state)) + (row.marked ? " marked " : " ") +
                 std::to_string(row.customerAt));
    AnimalActor* deer = MakeAnimal("deer", Vector3::zero(), row.state);
    deer->IsMarked = row.marked;
    Begin({Watched(See())}, deer);
    auto* task = Task<HuntSim::IsSeeHunter>();
    ASSERT_NE(task, nullptr);
    // Begin has already ticked the task once, which restarts its timer. Zeroing it makes the next
    // Tick scan instead of waiting.
    task->timer = 0;
    // The leading null entry checks that a scan passes over an empty reference and still reaches
    // the customer behind it.
    const ActorRefs customers = {nullptr, MakeHunter("c", Vector3(0, 0, row.customerAt))};
    const bt::TaskStatus status = task->Tick(customers);
    // Any status other than Success, Running included, counts as "no".
    EXPECT_EQ(status == bt::TaskStatus::Success ? "seen" : "no", std::string(row.outcome));
    EXPECT_EQ(deer->state, row.after);
  }
}

TEST_F(ClassicSightTest, ASeenCustomerGivesAnEscapeAwayFromItWithTheTunedLengthAndSpeed) {
  std::vector<Vector3> points;
  // Candidate points around the origin: 120 directions, 3 degrees apart, at six distances. The
  // default band of 7 to 10 admits 8 and 9.5, the tuned band of 14 to 20 admits 14, 16 and 19, and
  // the rest must be rejected.
  for (int deg = 0; deg < 360; deg += 3)
    for (float d : {6.0f, 8.0f, 9.5f, 14.0f, 16.0f, 19.0f})
      points.push_back(Vector3(d * std::cos(deg * 0.0174533f), 0, d * std::sin(deg * 0.0174533f)));
  Finder(points);
  // A fixed seed makes the choice among the admissible points repeat from run to run.
  testsupport::SeededRandom random(3);
  struct Row {
    bool tuned;
    // The bounds on the escape distance follow from the length: in both rows the minimum is 0.7 of
    // the maximum, 7 of 10 and 14 of 20.
    float minD, maxD, speed;
  };
  // The defaults row has to run first, because the hooks installed by the tuned row stay set and
  // would change its results.
  for (const Row& row : {Row{false, 7, 10, 6}, Row{true, 14, 20, 2.5f}}) {
    SCOPED_TRACE(row.tuned ? "tuned" : "defaults");
    std::vector<int> asked;
    if (row.tuned) {
      TSBridge::GetEscapeCustomerLength = [&](int id) {
        asked.push_back(id);
        return 20.0f;
      };
      TSBridge::GetEscapeCustomerSpeed = [&](int id) {
        asked.push_back(id);
        return 2.5f;
      };
      TSBridge::GetCheckCustomerRange = [&](int, int id) {
        asked.push_back(id);
        return 9.0f;
      };
    }
    AnimalActor* deer = MakeAnimal("deer", Vector3::zero());
    Begin({Watched(See())}, deer);
    auto* task = Task<HuntSim::IsSeeHunter>();
    ASSERT_NE(task, nullptr);
    asked.clear();  // the start's own scan
    // Several picks are made so that the checks cover more than one random choice. A sighting
    // restarts the timer and changes the state, so both are put back before each Tick.
    for (int i = 0; i < 10; ++i) {
      task->timer = 0;
      deer->state = AnimalState::LookForFood;
      // The customer stands at -x (8.5: inside only the tuned range of 9).
      const ActorRefs customers = {MakeHunter("c", Vector3(row.tuned ? -8.5f : -7.5f, 0, 0))};
      ASSERT_EQ(task->Tick(customers), bt::TaskStatus::Success);
      // The deer stands at the origin, so the magnitude of this point is the escape distance and
      // its angle to +x shows how directly it leads away from the customer at -x.
      const Vector3 p = task->EscapePosition.Get();
      EXPECT_GE(p.magnitude(), row.minD - 1e-3f);
      EXPECT_LE(p.magnitude(), row.maxD + 1e-3f);
      EXPECT_LE(Vector3::Angle(p, Vector3::right()), 15 + 1e-3f) << "away from the customer";
      EXPECT_EQ(task->EscapeSpeed.Get(), row.speed);
      EXPECT_FLOAT_EQ(task->timer, 0.2f);
    }
    // The particle may still be loading or may already be there, so either sign is accepted.
    EXPECT_TRUE(deer->isLoadShock || deer->shockParticle.Get() != nullptr) << "the shock shows";
    if (row.tuned) {
      EXPECT_THAT(asked, ::testing::Each(7));
    }
    if (row.tuned) {
      // Ten sightings ask for range, length and speed once each, which gives 30 calls.
      EXPECT_EQ(asked.size(), 30u);
    }
  }
}

TEST_F(ClassicSightTest, TheAlertRingRisesForHuntersOnFootOrWithDogsWithTheSightRadius) {
  // Returns -1 for an unexpected ground or id, so a task that passes the wrong arguments would
  // fail to raise the ring. The alert range of 15 and sight range of 9 differ so that the radius
  // check can tell them apart.
  TSBridge::GetCheckAlertRange = [](int hg, int id) { return hg == kGround && id == 7 ? 15.0f : -1.0f; };
  TSBridge::GetCheckCustomerRange = [](int, int) { return 9.0f; };
  struct Row {
    int type;
    float at;
    bool on;
  };
  // The type is matched as a whole value, not bit by bit: 2 and 32 each raise the ring, but 2 | 32
  // does not. The range is strict, so 14.9 raises it and 15 does not.
  const std::vector<Row> rows = {
      {2, 14.9f, true},   {2, 15, false},    {32, 3, true},     {0, 3, true},   {2 | 32, 3, false},
      {16, 3, false},     {64, 3, false},    {128, 3, false},   {256, 3, false}, {512, 3, false},
      {8, 3, false},      {4, 3, false},     {12, 3, false},    {4096, 3, false}, {1024, 3, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.type) + " at " + std::to_string(row.at));
    AnimalActor* deer = MakeAnimal("deer", Vector3::zero());
    Begin({{{"type", "AlertCircleAction"}}}, deer);
    auto* task = Task<HuntSim::AlertCircleAction>();
    ASSERT_NE(task, nullptr);
    const ActorRefs customers = {MakeHunter("h", Vector3(row.at, 0, 0), row.type)};
    // AlertOn gives the decision by itself, and Apply then carries it out on the animal. Both have
    // to agree with the row.
    EXPECT_EQ(task->AlertOn(customers), row.on);
    task->Apply(customers);
    EXPECT_EQ(deer->isLoadAlert, row.on);
    if (row.on) {
      EXPECT_EQ(deer->alertRadius, 9.0f) << "the sight radius, not the alert range";
    }
  }
}

TEST_F(ClassicSightTest, TheRingDiscIsScaledByTheSightRadius) {
  resources->gameObject()->AddComponent<framework::BaseComponent>();  // delivers the disc's load
  stepper.dir().Write("content/Assets/_Project_Assets/Prefabs/prefabs/Alert range.prefab",
                      R"({"root": {"name": "Alert range"}})");
  // Sets only the sight radius. The alert range keeps its default of 10, which is why the hunter
  // at distance 9 still raises the ring.
  TSBridge::GetCheckCustomerRange = [](int, int) { return 14.0f; };
  AnimalActor* deer = MakeAnimal("deer", Vector3::zero());
  Begin({{{"type", "AlertCircleAction"}}}, deer);
  auto* task = Task<HuntSim::AlertCircleAction>();
  ref.Finish(false);  // its own ticks would hide the ring again: the registry lists nobody
  task->Apply({MakeHunter("h", Vector3(0, 0, 9))});
  // The disc arrives some frames after Apply asks for it, so this waits up to 20 steps and stops
  // the test before the next line would dereference null.
  ASSERT_TRUE(stepper.StepUntil([&] { return deer->alert.Get() != nullptr; }, 20));
  EXPECT_EQ(deer->alert.Get()->localScale(), Vector3(2, 1, 2)) << "radius 14 over the disc's 7";
}

// At 9.99 the hunter is beyond the default sight radius of 8 but inside the alert range of 10, so
// the ring rises while its radius stays 8. At exactly 10 it stays down.
TEST_F(ClassicSightTest, UnsetTheAlertRangeIsTenAndTheRingHasTheDefaultSightRadius) {
  for (const auto& [at, on] : {std::pair{9.99f, true}, std::pair{10.0f, false}}) {
    AnimalActor* deer = MakeAnimal("deer", Vector3::zero());
    Begin({{{"type", "AlertCircleAction"}}}, deer);
    auto* task = Task<HuntSim::AlertCircleAction>();
    ASSERT_NE(task, nullptr);
    task->Apply({MakeHunter("h", Vector3(0, 0, at))});
    EXPECT_EQ(deer->isLoadAlert, on) << at;
    if (on) {
      EXPECT_EQ(deer->alertRadius, 8.0f);
    }
  }
}

TEST_F(ClassicSightTest, TheAlertRingIsLeftAloneWhenMarkedOrBusyAndHiddenWithNobodyListed) {
  AnimalActor* deer = MakeAnimal("deer", Vector3::zero());
  Begin({{{"type", "AlertCircleAction"}}}, deer);
  auto* task = Task<HuntSim::AlertCircleAction>();
  ASSERT_NE(task, nullptr);
  const ActorRefs near = {MakeHunter("h", Vector3(1, 0, 0))};
  // Two separate reasons to leave the ring alone: a mark while foraging, and a busy state without
  // a mark.
  for (const auto& [state, marked] : {std::pair{AnimalState::LookForFood, true}, std::pair{AnimalState::EatBait, false}}) {
    deer->state = state;
    deer->IsMarked = marked;
    task->Apply(near);
    EXPECT_FALSE(deer->isLoadAlert) << "nothing shown";
    // Set by hand, as Apply has just declined to raise the ring. The empty list would normally
    // hide it, so the flag staying true shows that Apply returns without touching it.
    deer->isLoadAlert = true;
    task->Apply({});
    EXPECT_TRUE(deer->isLoadAlert) << "nothing hidden";
    deer->isLoadAlert = false;
  }
  // Through the registry: nobody, so the ring hides, and the task keeps running.
  deer->state = AnimalState::LookForFood;
  deer->IsMarked = false;
  task->Apply(near);
  ASSERT_TRUE(deer->isLoadAlert);
  HuntSim::HuntGroundRegistry::AddToHuntGround(HuntSim::EHGType::Customers, near[0].Get(), kGround);
  stepper.StepFrames(2);
  // The ring counts as hidden either when the load flag is cleared or when the flag remains but a
  // cancel has been recorded.
  EXPECT_FALSE(deer->isLoadAlert && !deer->isCancelAlert);
  EXPECT_EQ(Outcome(), "running");
}

TEST_F(ClassicSightTest, TheIdleAndAlertTreesSteadyTickAllocatesNothing) {
  // The test hooks keep a journal, so the watch idles on the standard task.
  const json idle = {{"type", "Idle"}};
  const json tree = {{"type", "Parallel"},
                     {"children", json::array({Watched(See(), idle), {{"type", "AlertCircleAction"}}, idle})}};
  for (const json& t : {tree}) {
    AnimalActor* deer = MakeAnimal("deer", Vector3::zero());
    Begin({t}, deer);
    bt::TreeComponent* tree = Tree(ref);
    ASSERT_NE(tree, nullptr);
    // Warm-up steps, so that one-time allocations from starting the tree and its first ticks fall
    // outside the measurement.
    for (int i = 0; i < 4; ++i) stepper.Step();
    std::vector<long> perTick;
    perTick.reserve(9);
    for (int i = 0; i < 9; ++i) {
      long n = 0;
      {
        // The counter's scope covers the tick alone. The count is copied out before the scope
        // closes, and each tick is kept separately so that a single allocating one shows up.
        testsupport::AllocationCounter counter;
        tree->Tick();
        n = counter.Count();
      }
      perTick.push_back(n);
    }
    EXPECT_THAT(perTick, ::testing::Each(0));
    EXPECT_EQ(Outcome(), "running");
  }
}

// The actor is a hunter, so the tasks find no animal on it. Three more frames follow the start,
// and the count of one shows that the failed run does not repeat its warning.
TEST_F(ClassicSightTest, ATaskWithoutItsAnimalFailsWithOneLogPerRun) {
  for (const char* type : {"IsSeeHunter", "AlertCircleAction", "AnimalStandoff"}) {
    SCOPED_TRACE(type);
    log.Clear();
    Begin({{{"type", type}}}, MakeHunter("not an animal", Vector3::zero()));
    stepper.StepFrames(3);
    EXPECT_EQ(Outcome(), "failed");
    EXPECT_EQ(log.Count(engine::ELogLevel::Warning, std::string(type) + ": no animal"), 1u);
  }
}

// Parallel: a foraging branch under an Interrupt, and the standoff watch that interrupts it.
json StandoffTree() {
  // The id 50 is what interruptTasks below refers to. Ending the interrupt with success lets the
  // Sequence go on to the "interrupted" hook, whose start in the journal is the sign the tests
  // look for. The null entry beside the reference checks that the standoff copes with an empty
  // slot.
  json interrupt = {{"type", "Interrupt"}, {"id", 50}, {"children", json::array({simtest::Hook("forage")})}};
  json forage = {{"type", "Sequence"}, {"children", json::array({interrupt, simtest::Hook("interrupted")})}};
  json standoff = {{"type", "AnimalStandoff"},
                   {"fields", {{"interruptTasks", json::array({{{"task", 50}}, nullptr})}}}};
  // Keeps retrying the standoff task until the animal enters its standoff, so the watch can wait
  // alongside the foraging branch.
  json watch = {{"type", "UntilSuccess"}, {"children", json::array({standoff})}};
  return {{"type", "Parallel"}, {"children", json::array({forage, watch})}};
}

TEST_F(ClassicSightTest, AStandoffInterruptsItsRunAndFacesTheDog) {
  AnimalActor* deer = MakeAnimal("deer", Vector3::zero());
  Begin({StandoffTree()}, deer);
  stepper.StepFrames(2);
  EXPECT_FALSE(Journal("interrupted.OnStart"));
  auto* dog = engine::GameObject::Create("dog")->AddComponent<HuntSim::HuntDog>();
  dog->transform()->SetPosition(Vector3(3, 0, 3));
  // The dog must be set before Standoff, since the animal turns towards it. From the origin, a dog
  // at (3, 0, 3) gives the direction (1, 0, 1).
  deer->MarkDog = dog;
  deer->Standoff();
  EXPECT_EQ(deer->state, AnimalState::Standoff);
  stepper.StepFrames(2);
  EXPECT_TRUE(Journal("interrupted.OnStart"));
  const Vector3 facing = deer->Rotation * Vector3::forward();
  EXPECT_NEAR(Vector3::Angle(facing, Vector3(1, 0, 1)), 0, 0.01f);

  // Without a dog: Rotation kept, still success.
  AnimalActor* elk = MakeAnimal("elk", Vector3::zero(), AnimalState::Standoff);
  // A turn of 40 degrees differs from the default rotation, so any overwrite would be noticed.
  const engine::Quaternion kept = engine::Quaternion::Euler({0, 40, 0});
  elk->Rotation = kept;
  Begin({{{"type", "AnimalStandoff"}}}, elk);
  // No frame is stepped here: the elk already stands in Standoff, so the task succeeds in the tick
  // that Begin makes.
  EXPECT_EQ(Outcome(), "ok");
  EXPECT_EQ(elk->Rotation, kept);
}

TEST_F(ClassicSightTest, AStaleStandoffAfterTheTreeIsReusedDoesNothing) {
  AnimalActor* first = MakeAnimal("first", Vector3::zero());
  Begin({StandoffTree()}, first);
  stepper.Step();
  bt::TreeComponent* tree = Tree(ref);
  AnimalActor* second = MakeAnimal("second", Vector3(5, 0, 0));
  Again(second);
  stepper.Step();
  // Without this the test would prove little, because a stale handler can only disturb the second
  // run if both runs share one tree.
  ASSERT_EQ(Tree(ref), tree) << "the pooled tree runs again";
  first->Standoff();  // the first run's handler is still installed on the first animal
  stepper.StepFrames(2);
  EXPECT_FALSE(Journal("interrupted.OnStart"));
  // The second animal's own standoff must still interrupt, which shows that the quiet result above
  // comes from ignoring the stale call and not from a dead tree.
  second->Standoff();
  stepper.StepFrames(2);
  EXPECT_TRUE(Journal("interrupted.OnStart"));
}

TEST_F(ClassicSightTest, AnimalEscapeNamesItsPathAndPrintsItsClipEvent) {
  auto* go = engine::GameObject::Create("escaper");
  auto* escape = go->AddComponent<HuntSim::AnimalEscape>();
  escape->Escape("Deer", 3, Vector3(1, 2, 3));
  EXPECT_EQ(escape->PathName(), "Deer_$3");
  EXPECT_EQ(escape->AttackPos, Vector3(1, 2, 3));
  EXPECT_EQ(HuntSim::AnimalEscape::GetPathManager("Deer_$3"), nullptr);
  auto* path = engine::GameObject::Create("Deer_$3")->AddComponent<pkg::WaypointPath>();
  // Adds the path only if the name is not registered yet, so it is not entered twice when the
  // component has already registered itself.
  if (pkg::WaypointPaths::Get("Deer_$3") == nullptr) pkg::WaypointPaths::Add(path);
  EXPECT_EQ(HuntSim::AnimalEscape::GetPathManager("Deer_$3"), path);
  // This single step runs the escaper without an animator and also moves the clock to 0.125 s, on
  // which the exact times below depend.
  stepper.Step();
  EXPECT_EQ(log.Count(engine::ELogLevel::Warning, "AnimalEscape: no armAnimator clip for the print event on escaper"),
            1u);

  auto parsed = engine::AnimatorController::Parse(
      R"({"format": "hunt-animator/1", "clips": [{"name": "Run", "length": 2, "loop": true}],
          "layers": [{"name": "Base Layer", "defaultState": "Run", "states": [{"name": "Run", "clip": "Run"}]}]})",
      "Arm.controller");
  ASSERT_THAT(parsed.errors, ::testing::IsEmpty());
  // Built as a template so that armAnimator is already assigned when the live copy starts.
  auto* armed = engine::GameObject::CreateTemplate("armed");
  auto* arm = armed->AddComponent<engine::Animator>();
  arm->SetRuntimeAnimatorController(parsed.asset);
  armed->AddComponent<HuntSim::AnimalEscape>()->armAnimator = arm;
  engine::GameObject* live = engine::Instantiate(armed);
  (void)live;
  const double startedAt = engine::Time::time();
  // Fourteen steps of 0.125 s play 1.75 s of the 2 s clip: past the event at 1.3 s, but short of
  // the loop that could fire it again.
  for (int i = 0; i < 14; ++i) stepper.Step();
  std::vector<std::string> prints;
  for (const auto& e : log.Entries(engine::ELogLevel::Info))
    if (e.text.rfind("PrintEvent: ", 0) == 0) prints.push_back(e.text);
  ASSERT_EQ(prints.size(), 1u) << "one event by 1.75 s of the clip";
  // Made at 0.125 s; its clip passes 1.3 s in the frame that ends at 1.5 s of game time.
  EXPECT_EQ(startedAt, 0.125);
  // The event is due at 0.125 + 1.3 = 1.425 s, between the frames ending at 1.375 and 1.5, and it
  // is printed with the time of the later one.
  EXPECT_EQ(prints[0], "PrintEvent: 12345 called at: 1.5");
}

TEST_F(ClassicSightTest, ScriptsSetAndReadAnEscapeAndFindItsPath) {
  script::BindingTable table;
  testsupport::RegisterSimScriptBindings(table);
  HuntSim::RegisterHuntBindings(table);
  auto env = testsupport::MakeScriptEnv(table);
  auto* path = engine::GameObject::Create("Elk_$2")->AddComponent<pkg::WaypointPath>();
  if (pkg::WaypointPaths::Get("Elk_$2") == nullptr) pkg::WaypointPaths::Add(path);
  // Turns any result into text: null becomes "null", and a thrown error becomes its message, so a
  // failing script shows its reason in the comparison. The fallback text appears when evaluation
  // yields no string.
  const auto run = [&](const std::string& code) {
    return env->EvalAs<std::string>("(() => { try { return String(" + code + "); } catch (e) { return e.message; } })()")
        .value_or("<no value>");
  };
  ASSERT_TRUE(env->Eval(R"(
    globalThis.E = host.engine;
    globalThis.S = host.HuntSim;
    globalThis.esc = E.GameObject.Create("runner").AddComponent(S.AnimalEscape);
    esc.Escape("Elk", 2, new E.Vector3(1, 2, 3));
  )"));
  EXPECT_EQ(run("[esc.PathName, esc.Category, esc.SpawnPosId, esc.AttackPos.y].join()"), "Elk_$2,Elk,2,2");
  EXPECT_EQ(run("S.AnimalEscape.GetPathManager(esc.PathName).gameObject.name"), "Elk_$2");
  EXPECT_EQ(run("S.AnimalEscape.GetPathManager('Elk_$9')"), "null");
  ASSERT_TRUE(env->Eval("esc.SpawnPosId = 4; esc.Category = 'Deer';"));
  // Escape is not called again, so the new name shows that PathName follows the current Category
  // and SpawnPosId.
  EXPECT_EQ(run("esc.PathName"), "Deer_$4");
  // Ends the script environment while the binding table and the engine objects it used still
  // exist. The run lambda holds env by reference and must not be called after this.
  env.reset();
}

}  // namespace
}  // namespace huntclassic
