/*
 * Covers a trap's life from placing to contact: a hunter's tree loads a template and owns the
 * trap, an animal is attracted, walks to it, and then eats the bait or dies. Loads and events are
 * delivered by the framework's update, so their effects appear after later steps rather than
 * inside Begin. Trap and animal point at each other through the trap's target and the animal's
 * MarkTrap, and attraction reaches a tree through a handler installed on the animal. Trees are
 * pooled and reused, so several tests check that leftovers of an ended run stay without effect.
 * The last test covers how an animal picks its foraging point and speed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClassicReactionFixture.h"
#include "hunt/HuntTrapEventArgs.h"
#include "hunt/TrapTasks.h"
#include "platform/engine/Animator.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/EventComponent.h"
#include "sim/HuntTrap.h"
#include "support/ScriptedRandom.h"
#include "support/SeededRandom.h"

namespace huntclassic {
namespace {

using HuntGame::TSBridge;
using HuntSim::HuntTrap;
using HuntSim::HuntTrapState;
using HuntSim::HuntTrapType;
using ::testing::ElementsAre;

class TrapTaskTest : public ClassicReactionTest {
 protected:
  TrapTaskTest() {
    // The framework's update delivers loads and queued events.
    resources->gameObject()->AddComponent<framework::BaseComponent>();
    events = resources->gameObject()->AddComponent<framework::EventComponent>();
    // Each template's root is named after its file, so the name of the placed copy tells which
    // template was picked.
    for (const char* name : {"TrapA", "TrapB", "TrapC"})
      stepper.dir().Write("content/" + HuntGame::AssetUtility::GetPrefabAsset(std::string("Traps/") + name),
                          std::string(R"({"root": {"name": ")") + name +
                              R"(", "components": [{"type": "HuntSim.HuntTrap"}]}})");
    stepper.dir().Write("content/" + HuntGame::AssetUtility::GetPrefabAsset("Traps/Plain"),
                        R"({"root": {"name": "Plain", "components": []}})");
  }
  // The speed delegates are static and the tests install lambdas that capture locals by reference,
  // so none may outlive its test.
  ~TrapTaskTest() override {
    TSBridge::GetMoveToTrapSpeed = nullptr;
    TSBridge::GetLookForFoodSpeed = nullptr;
  }
  // Index -1 asks for a random template. An empty name lets the copy keep its own name with the
  // actor's appended. The two stored variables must be declared by the tree, which is what vars is
  // for.
  json Create(const std::vector<std::string>& names, int index, const std::string& name = "") {
    json list = json::array();
    for (const std::string& n : names) list.push_back("Traps/" + n);
    return {{"type", "CreatBaitAction"},
            {"fields",
             {{"TrapAssetPaths", {{"value", list}}},
              {"customeIndex", index},
              {"Name", {{"value", name}}},
              {"grassPos", {{"value", {4, 0, 5}}}},
              {"storedObj", {{"var", "obj"}}},
              {"storedTrap", {{"var", "trap"}}}}}};
  }
  const json vars = {{{"name", "obj"}, {"type", "SceneObject"}}, {{"name", "trap"}, {"type", "Huntable"}}};
  HuntTrap* StoredTrap() { return dynamic_cast<HuntTrap*>(Var<engine::Ref<HuntSim::HuntActor>>("trap").Get()); }

  // Builds a trap directly, without a tree or a load; owner may be null. The Attack state borrows
  // the Idle clip, since the tests look at which state was played and not at the motion.
  HuntTrap* MakeTrap(const std::string& name, Vector3 at, HuntTrapType type, HunterActor* owner) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto parsed = engine::AnimatorController::Parse(
        R"({"format": "hunt-animator/1", "clips": [{"name": "Idle", "length": 1, "loop": true}],
            "layers": [{"name": "Base Layer", "defaultState": "Idle",
                        "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Attack", "clip": "Idle"}]}]})",
        "Trap.controller");
    auto* anim = go->AddComponent<engine::Animator>();
    anim->SetRuntimeAnimatorController(parsed.asset);
    auto* trap = go->AddComponent<HuntTrap>();
    trap->animator = anim;  // what its start takes
    trap->trapType = type;
    trap->SetHunter(owner);
    return trap;
  }
  // An animal walking to `trap`, marked by it.
  AnimalActor* Lured(HuntTrap* trap, Vector3 at, float eatPointAhead = -1) {
    // A negative eatPointAhead leaves the animal without an EatPoint child. Otherwise the child
    // sits that far along the animal's own z axis, so it turns with the animal. The marks are set
    // by hand, so no attraction handler runs here.
    AnimalActor* a = MakeAnimal("deer", at, AnimalState::MoveToTrap);
    if (eatPointAhead >= 0) {
      auto* eat = engine::GameObject::Create("EatPoint");
      eat->transform()->SetParent(a->transform(), false);
      eat->transform()->SetLocalPosition(Vector3(0, 0, eatPointAhead));
    }
    a->MarkTrap = trap;
    a->IsMarked = true;
    return a;
  }

  framework::EventComponent* events = nullptr;
};

// A random pick makes one draw with an exclusive upper bound, Range(0,3) for three templates, and
// the scripted 2 gives TrapC. A fixed index must not draw, and neither may an empty list, where
// the range would hold no value. A bad index fails with the index and the list size in the error.
TEST_F(TrapTaskTest, CreatBaitPicksItsTemplateByIndexOrByOneDrawAndFailsOnABadIndex) {
  struct Row {
    const char* name;
    std::vector<std::string> list;
    int index;
    int queued;  // the scripted draw, -1: none
    std::string placed;  // the template's name, or the error
    std::vector<std::string> draws;
  };
  const std::vector<Row> rows = {
      {"fixed", {"TrapA", "TrapB", "TrapC"}, 1, -1, "TrapB", {}},
      {"fixed again", {"TrapA", "TrapB", "TrapC"}, 1, -1, "TrapB", {}},
      {"random", {"TrapA", "TrapB", "TrapC"}, -1, 2, "TrapC", {"Range(0,3)"}},
      {"empty and random", {}, -1, -1, "CreatBaitAction 失败 ： index -1 of 0   path : ", {}},
      {"past the end", {"TrapA", "TrapB"}, 5, -1, "CreatBaitAction 失败 ： index 5 of 2   path : ", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    log.Clear();
    testsupport::ScriptedRandom random;
    if (row.queued >= 0) random.QueueInt(row.queued);
    HunterActor* hunter = MakeHunter("hunter", Vector3::zero());
    Begin({Create(row.list, row.index)}, hunter, vars);
    // Three frames are enough for the queued load to be delivered and the trap placed.
    stepper.StepFrames(3);
    EXPECT_EQ(random.Draws(), row.draws);
    // The placed column holds either a template name or a whole error text, told apart by how it
    // begins.
    if (row.placed.rfind("CreatBaitAction", 0) == 0) {
      EXPECT_EQ(Outcome(), "failed");
      EXPECT_EQ(ErrorCount(row.placed), 1u);
      EXPECT_EQ(StoredTrap(), nullptr);
    } else {
      EXPECT_EQ(Outcome(), "ok");
      ASSERT_NE(StoredTrap(), nullptr);
      EXPECT_EQ(Var<engine::Ref<engine::GameObject>>("obj").Get()->name, row.placed + "(Clone)hunter")
          << "the copy's own name, then the tree's actor";
    }
  }
}

// A given name replaces both the copy's own name and the actor suffix. The trap gets the record of
// the tree that asked for it, that tree's hunter and the grass position, and it is placed at the
// top of the scene, without a parent.
TEST_F(TrapTaskTest, CreatBaitHandsTheTrapToItsTreeAndNamesIt) {
  HunterActor* hunter = MakeHunter("hunter", Vector3::zero());
  auto rec = Begin({Create({"TrapA"}, 0, "MyTrap")}, hunter, vars);
  EXPECT_EQ(Outcome(), "running") << "the load completes later";
  stepper.StepFrames(3);
  ASSERT_EQ(Outcome(), "ok");
  HuntTrap* trap = StoredTrap();
  ASSERT_NE(trap, nullptr);
  EXPECT_EQ(trap->gameObject(), Var<engine::Ref<engine::GameObject>>("obj").Get());
  EXPECT_EQ(trap->gameObject()->name, "MyTrap");
  EXPECT_EQ(trap->behaviorInfo, rec);
  EXPECT_EQ(trap->Hunter(), hunter);
  EXPECT_EQ(trap->grassPos, Vector3(4, 0, 5));
  EXPECT_EQ(trap->transform()->parent(), nullptr);
  EXPECT_EQ(HuntSim::HuntGroundRegistry::GetGameObjects(HuntSim::EHGType::Traps, kGround), nullptr)
      << "the registry keeps no traps";
}

TEST_F(TrapTaskTest, AFailedOrStaleLoadPlacesNothing) {
  Begin({Create({"Missing"}, 0)}, MakeHunter("hunter", Vector3::zero()), vars);
  stepper.StepFrames(3);
  EXPECT_EQ(Outcome(), "failed");
  const std::string path = HuntGame::AssetUtility::GetPrefabAsset("Traps/Missing");
  bool logged = false;
  // Compares the beginning of the message and the asset path at its end, and leaves what stands
  // between them open.
  for (const std::string& e : Errors())
    logged = logged || (e.rfind("CreatBaitAction 失败 ： ", 0) == 0 && e.size() > path.size() &&
                        e.compare(e.size() - path.size(), path.size(), path) == 0);
  EXPECT_TRUE(logged);

  Begin({Create({"Plain"}, 0)}, MakeHunter("hunter", Vector3::zero()), vars);
  stepper.StepFrames(3);
  EXPECT_EQ(Outcome(), "failed") << "a template without a trap";
  EXPECT_EQ(engine::GameObject::Find("Plainhunter"), nullptr);

  // The run ends before its load arrives; the tree is reused for another hunter.
  Begin({Create({"TrapA"}, 0)}, MakeHunter("first", Vector3::zero()), vars);
  // Reuses the tree while the first hunter's load is still pending, then ends the second run too.
  // Whatever arrives in the next frames belongs to no current run, so it must not leave a trap in
  // the scene.
  Again(MakeHunter("second", Vector3::zero()));
  ref.Finish(false);
  stepper.StepFrames(3);
  EXPECT_TRUE(engine::FindObjectsOfType<HuntTrap>().empty()) << "no orphan trap";
}

// Readiness comes first: an unready trap answers None even at 60 seconds. A target comes next, so
// a luring trap at 60 is not timed out. Without a target the limit is 50: 49 still waits and 50 is
// timed out. Each situation is asked about all four states, and only the matching question
// succeeds.
TEST_F(TrapTaskTest, CheckTrapStateAnswersEachStateAndHandsOverTheTarget) {
  HunterActor* hunter = MakeHunter("hunter", Vector3::zero());
  HuntTrap* trap = MakeTrap("trap", Vector3(5, 0, 0), HuntTrapType::Trap, hunter);
  AnimalActor* deer = MakeAnimal("deer", Vector3(9, 0, 0));
  struct Row {
    const char* name;
    bool ready;
    bool target;
    float curTime;
    HuntTrapState state;
  };
  const std::vector<Row> rows = {{"not ready", false, false, 0, HuntTrapState::None},
                                 {"not ready, timed out", false, false, 60, HuntTrapState::None},
                                 {"waiting", true, false, 49, HuntTrapState::NoTarget},
                                 {"luring", true, true, 60, HuntTrapState::AttractTarget},
                                 {"timed out", true, false, 50, HuntTrapState::TimeOut}};
  for (const Row& row : rows) {
    for (HuntTrapState asked : {HuntTrapState::NoTarget, HuntTrapState::AttractTarget, HuntTrapState::TimeOut,
                                HuntTrapState::None}) {
      SCOPED_TRACE(std::string(row.name) + " asked " + std::to_string(static_cast<int>(asked)));
      trap->Ready = row.ready;
      trap->target = row.target ? deer : nullptr;
      trap->curTime = row.curTime;
      // The tree starts inside Begin, so the trap variable is filled by a hook task that runs just
      // before the check.
      hooks["prep.OnStart"] = [trap](bt::Task& t) { SetVar(t, "trap", engine::Ref<HuntSim::HuntActor>(trap)); };
      // Indexed by the enum's numeric value, so the order of these names has to follow
      // HuntTrapState.
      const std::string names[] = {"NoTarget", "AttractTarget", "TimeOut", "None"};
      Begin({simtest::Hook("prep", "Success"),
             {{"type", "CheckTrapState"},
              {"fields",
               {{"State", names[static_cast<int>(asked)]}, {"Trap", {{"var", "trap"}}}, {"TrapTarget", {{"var", "target"}}}}}}},
            hunter, {{{"name", "trap"}, {"type", "Huntable"}}, {{"name", "target"}, {"type", "Huntable"}}});
      EXPECT_EQ(Outcome(), asked == row.state ? "ok" : "failed");
      // The target is handed over whatever the answer, so a tree may read it after a failed check
      // too.
      EXPECT_EQ(Var<engine::Ref<HuntSim::HuntActor>>("target").Get(), row.target ? deer : nullptr);
    }
  }
  // The hooks hold the trap pointer and would fill a variable the next tree does not declare.
  hooks.clear();
  log.Clear();
  Begin({{{"type", "CheckTrapState"}}}, hunter);
  EXPECT_EQ(Outcome(), "failed");
  EXPECT_EQ(log.Count(engine::ELogLevel::Warning, "CheckTrapState: no trap"), 1u);
}

// At a bait the animal stops where its mouth reaches it: with the lure at x 10 and the EatPoint
// 1.5 ahead it walks to 8.5, with 2 ahead to 8. For a real trap AttractByTrap goes all the way to
// 10, so that the animal steps on it, while FindTrapAction subtracts the distance for every type.
// Without an EatPoint both go to the lure itself.
TEST_F(TrapTaskTest, TheLuredAnimalWalksOntoATrapAndStopsShortOfABait) {
  std::vector<int> asked;
  struct Row {
    const char* name;
    HuntTrapType type;
    float eatAhead;  // -1: no EatPoint
    bool tuned;
    Vector3 attract;  // AttractByTrap's target
    Vector3 find;     // FindTrapAction's, for every type
    float speed;
  };
  // The animal at the origin, the lure 10 ahead on +x.
  const std::vector<Row> rows = {
      {"trap", HuntTrapType::Trap, 1.5f, false, Vector3(10, 0, 0), Vector3(8.5f, 0, 0), 5},
      {"grass bait", HuntTrapType::GrassBait, 1.5f, true, Vector3(8.5f, 0, 0), Vector3(8.5f, 0, 0), 7},
      {"meat bait", HuntTrapType::MeatBait, 2, false, Vector3(8, 0, 0), Vector3(8, 0, 0), 5},
      {"bait, no EatPoint", HuntTrapType::GrassBait, -1, false, Vector3(10, 0, 0), Vector3(10, 0, 0), 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    log.Clear();
    if (row.tuned)
      TSBridge::GetMoveToTrapSpeed = [&](int id) {
        asked.push_back(id);
        return 7.0f;
      };
    else
      TSBridge::GetMoveToTrapSpeed = nullptr;
    HuntTrap* trap = MakeTrap("Lure", Vector3(10, 0, 0), row.type, MakeHunter("hunter", Vector3::zero()));
    AnimalActor* deer = Lured(trap, Vector3::zero(), row.eatAhead);
    // Lured() has already set MoveToTrap; going back to foraging makes the later state check prove
    // that AttractByTrap switched it.
    deer->state = AnimalState::LookForFood;
    Begin({{{"type", "AttractByTrap"}},
           {{"type", "FindTrapAction"},
            {"fields", {{"TrapNode", "Lure"}, {"TargetPos", {{"var", "pos"}}}, {"ToTrapSpeed", {{"var", "speed"}}}}}}},
          deer, {{{"name", "pos"}, {"type", "Vector3"}}, {{"name", "speed"}, {"type", "Float"}}});
    EXPECT_EQ(Outcome(), "ok");
    EXPECT_EQ(deer->state, AnimalState::MoveToTrap);
    EXPECT_NEAR(Vector3::Distance(deer->MovePosition, row.attract), 0, 1e-4f);
    EXPECT_EQ(deer->MoveSpeed, row.speed);
    EXPECT_NEAR(Vector3::Distance(Var<Vector3>("pos"), row.find), 0, 1e-4f);
    EXPECT_EQ(Var<float>("speed"), row.speed);
    const std::size_t warned = row.eatAhead < 0 ? 1u : 0u;
    // AttractByTrap has no use for an EatPoint at a real trap, so it may warn at baits only.
    EXPECT_EQ(log.Count(engine::ELogLevel::Warning, "AttractByTrap: no EatPoint on deer, eating at the bait itself"),
              row.type != HuntTrapType::Trap ? warned : 0u);
    EXPECT_EQ(log.Count(engine::ELogLevel::Warning, "FindTrapAction: no EatPoint on deer, eating at the bait itself"),
              warned);
    // FindTrapAction looks the lure up by name, so the old one must be gone before the next row
    // creates another "Lure".
    engine::DestroyImmediate(trap->gameObject());
  }
  // One row has a tuned speed, and each of its two tasks asks once with the same id.
  EXPECT_THAT(asked, ElementsAre(7, 7));

  // Not marked, or no trap: no walk.
  AnimalActor* free = MakeAnimal("free", Vector3::zero());
  Begin({{{"type", "AttractByTrap"}}}, free);
  EXPECT_EQ(Outcome(), "failed");
  EXPECT_EQ(free->state, AnimalState::LookForFood);
  Begin({{{"type", "FindTrapAction"}, {"fields", {{"TrapNode", "NoSuchTrap"}}}}}, free);
  EXPECT_EQ(Outcome(), "failed");
}

// A foraging sub-behaviour and the attraction watch that interrupts it.
json AttractTree() {
  // The id 60 is how the interrupt list below refers to this task.
  json sub = {{"type", "SubBehaviorAction"}, {"id", 60}, {"fields", {{"ExternalBehavior", {{"tree", "Forage"}}}}}};
  // The "after" hook starts only once the sub-behaviour has ended, so its journal entry shows that
  // the interruption happened.
  json forage = {{"type", "Sequence"}, {"children", json::array({sub, simtest::Hook("after")})}};
  // The empty slot in front of the reference must not stop the interruption from reaching task 60.
  json attract = {{"type", "AttractByTrap"}, {"fields", {{"interruptSubTasks", json::array({nullptr, {{"task", 60}}})}}}};
  // AttractByTrap fails while no trap has marked the animal, so the watch repeats it until it
  // succeeds.
  json watch = {{"type", "UntilSuccess"}, {"children", json::array({attract})}};
  return {{"type", "Parallel"}, {"children", json::array({forage, watch})}};
}

// The handler sits on the animal while the tree goes back to the pool, so it can fire when the
// tree already runs for someone else. It has to recognise its own run: attracting the first animal
// must leave the second animal's foraging alone, and attracting the second must end it.
TEST_F(TrapTaskTest, AnAttractionInterruptsOnlyItsOwnRunAndOutlivesItsTreeHarmlessly) {
  WriteTree("Forage", simtest::Doc(simtest::Hook("grazing")).dump());
  HunterActor* hunter = MakeHunter("hunter", Vector3::zero());
  HuntTrap* trap = MakeTrap("Lure", Vector3(10, 0, 0), HuntTrapType::Trap, hunter);
  AnimalActor* first = MakeAnimal("first", Vector3::zero());
  Begin({AttractTree()}, first);
  stepper.Step();
  ASSERT_FALSE(Journal("after.OnStart"));
  bt::TreeComponent* tree = Tree(ref);

  AnimalActor* second = MakeAnimal("second", Vector3::zero());
  Again(second);
  stepper.Step();
  ASSERT_EQ(Tree(ref), tree) << "the pooled tree runs again";
  trap->SetTarget(first);  // the first run's handler is still installed on the first animal
  stepper.StepFrames(2);
  EXPECT_FALSE(Journal("after.OnStart")) << "a stale attraction interrupts nothing";

  // Empties the trap without any notice to the first animal, so that the second one is taken as a
  // new target.
  trap->target = nullptr;
  trap->SetTarget(second);
  stepper.StepFrames(2);
  EXPECT_TRUE(Journal("after.OnStart"));
  EXPECT_EQ(second->state, AnimalState::MoveToTrap);
  EXPECT_EQ(second->MovePosition, Vector3(10, 0, 0));

  // The trees are gone; the handlers left on the animals do nothing.
  ref.Finish(false);
  // Destroys the trees with their manager while both animals keep their handlers. Calling these
  // directly must then reach no freed tree; the test passes by getting through the calls.
  engine::DestroyImmediate(managerObject);
  managerObject = nullptr;
  first->OnAttracted();
  second->OnAttracted();
}

// A bait changes the animal's state to EatBait and nothing more. A trap kills with the reason
// Tool, names its owner as killer, plays Attack, switches the highlight off and queues one event.
// The owner is optional: without one the animal dies just the same and the event still fires, with
// an empty killer name.
TEST_F(TrapTaskTest, ContactEatsABaitOrDiesInATrapWhoseEventIsHeardAtTheNextDispatch) {
  std::vector<std::string> heard;
  framework::EventHandler listener([&](const void*, framework::GameEventArgs& e) {
    auto& args = static_cast<HuntSim::HuntTrapEventArgs&>(e);
    // Turns each event into the ground number and the trap's name, giving "3 Lure" for one
    // contact. The trap reference is checked because it may be empty by the time the event is
    // dispatched.
    heard.push_back(std::to_string(args.HuntGroundId) + " " + (args.Trap.Get() ? args.Trap.Get()->gameObject()->name : "none"));
  });
  events->Subscribe(HuntSim::HuntTrapEventArgs::EventId, listener);
  struct Row {
    const char* name;
    HuntTrapType type;
    bool owner;
    AnimalState after;
    std::string killer;
    bool fires;
  };
  // Tree and trap are fresh in each row; the subscription stays the same, so heard is cleared at
  // the start of a row.
  for (const Row& row : {Row{"grass", HuntTrapType::GrassBait, true, AnimalState::EatBait, "", false},
                         Row{"meat", HuntTrapType::MeatBait, true, AnimalState::EatBait, "", false},
                         Row{"trap", HuntTrapType::Trap, true, AnimalState::Dying, "hunter", true},
                         Row{"ownerless trap", HuntTrapType::Trap, false, AnimalState::Dying, "", true}}) {
    SCOPED_TRACE(row.name);
    heard.clear();
    HuntTrap* trap = MakeTrap("Lure", Vector3(10, 0, 0), row.type, row.owner ? MakeHunter("hunter", Vector3::zero()) : nullptr);
    AnimalActor* deer = Lured(trap, Vector3(9, 0, 0));
    deer->highlightEffect = deer->gameObject()->AddComponent<pkg::OutlineHighlight>();
    deer->ShowHighlight();
    Begin({{{"type", "ContactTrapAction"}}}, deer);
    EXPECT_EQ(Outcome(), "ok");
    EXPECT_EQ(deer->state, row.after);
    EXPECT_TRUE(heard.empty()) << "queued, not dispatched in the call";
    // This step dispatches the queue. The trap must still exist here, as its name is read by the
    // listener, so it is destroyed at the end of the row.
    stepper.Step();
    if (row.fires) {
      EXPECT_EQ(deer->DeathReason, HuntSim::DeathReason::Tool);
      EXPECT_EQ(deer->killerName, row.killer);
      EXPECT_THAT(heard, ElementsAre("3 Lure"));
      auto* anim = trap->GetComponent<engine::Animator>();
      ASSERT_FALSE(anim->plays().empty());
      EXPECT_EQ(anim->plays().back().hash, engine::Animator::StringToHash("Attack"));
      EXPECT_FALSE(deer->highlightEffect.Get()->highlighted);
    } else {
      EXPECT_TRUE(heard.empty());
      // A bait leaves the death reason at the value the animal was created with.
      EXPECT_EQ(deer->DeathReason, HuntSim::DeathReason::NormalShot);
    }
    engine::DestroyImmediate(trap->gameObject());
  }
  // The listener writes to a local vector, so it has to be removed before the test returns.
  events->Unsubscribe(HuntSim::HuntTrapEventArgs::EventId, listener);
}

// Contact requires an animal that is still in MoveToTrap. One that was shot on the way keeps
// HurtAndRun and gets no killer, and one whose trap was destroyed after the marking stays as it
// was with a single warning. Neither contact may queue an event.
TEST_F(TrapTaskTest, ContactFailsAndChangesNothingOnceTheAnimalLeftOrTheTrapIsGone) {
  HuntTrap* trap = MakeTrap("Lure", Vector3(10, 0, 0), HuntTrapType::Trap, MakeHunter("hunter", Vector3::zero()));
  AnimalActor* shot = Lured(trap, Vector3(9, 0, 0));
  shot->state = AnimalState::HurtAndRun;
  Begin({{{"type", "ContactTrapAction"}}}, shot);
  EXPECT_EQ(Outcome(), "failed");
  EXPECT_EQ(shot->state, AnimalState::HurtAndRun);
  EXPECT_TRUE(shot->killerName.empty());

  AnimalActor* orphan = Lured(trap, Vector3(9, 0, 0));
  engine::DestroyImmediate(trap->gameObject());
  Begin({{{"type", "ContactTrapAction"}}}, orphan);
  EXPECT_EQ(Outcome(), "failed");
  EXPECT_EQ(orphan->state, AnimalState::MoveToTrap);
  EXPECT_EQ(log.Count(engine::ELogLevel::Warning, "ContactTrapAction: the trap is gone"), 1u);
  EXPECT_EQ(events->EventCount(), 0u);
}

TEST_F(TrapTaskTest, LookForFoodUsesALeaveTreePointOnceAndAnEscapeRunOnce) {
  // A ring of points around the origin at 9 (inside [8, 10]) and 4 (outside).
  std::vector<Vector3> points;
  // One point at each distance every 10 degrees, 72 in all. With Range 10 the accepted band starts
  // at 8, so the distance of a result, 9 or 4, tells whether the band was respected.
  for (int deg = 0; deg < 360; deg += 10)
    for (float d : {4.0f, 9.0f})
      points.push_back(Vector3(d * std::cos(deg * 0.0174533f), 0, d * std::sin(deg * 0.0174533f)));
  Finder(points);
  // A fixed seed makes the picks the same in every run of the test.
  testsupport::SeededRandom random(4);
  AnimalActor* deer = MakeAnimal("deer", Vector3::zero());
  // A point other than zero outranks the search. It lies 30 away, outside the ring, so it cannot
  // be mistaken for a found point, and it is set back to zero once used.
  deer->leaveTreePos = Vector3(30, 0, 1);
  deer->WasEscapeRun = true;
  std::vector<int> speedAsked;
  TSBridge::GetLookForFoodSpeed = [&](int id) {
    speedAsked.push_back(id);
    return 2.5f;
  };
  const json look = {{"type", "GetLookFoodPosAction"},
                     {"fields", {{"Range", {{"value", 10}}}, {"ResultPos", {{"var", "pos"}}}}}};
  const json vars = {{{"name", "pos"}, {"type", "Vector3"}}, {{"name", "speed"}, {"type", "Float"}}};
  Begin({look, {{"type", "GetLookFoodSpeedAction"}, {"fields", {{"MoveSpeed", {{"var", "speed"}}}}}}}, deer, vars);
  EXPECT_EQ(Var<Vector3>("pos"), Vector3(30, 0, 1)) << "the leave-tree point";
  EXPECT_EQ(deer->leaveTreePos, Vector3::zero());
  EXPECT_TRUE(deer->WasEscapeRun) << "kept for the next walk";
  EXPECT_EQ(Var<float>("speed"), 2.5f);
  EXPECT_THAT(speedAsked, ElementsAre(7));

  // The leave-tree point is used up, so this pass searches and the escape flag takes effect: the
  // pick is limited to 30 degrees either side of the animal's forward direction. With points every
  // 10 degrees several qualify. The flag is cleared by this use.
  Again(deer);
  const Vector3 ahead = Var<Vector3>("pos");
  EXPECT_NEAR(ahead.magnitude(), 9, 1e-3f);
  EXPECT_LE(Vector3::Angle(ahead, deer->transform()->forward()), 30 + 1e-3f) << "ahead after an escape";
  EXPECT_FALSE(deer->WasEscapeRun);

  // With both one-time settings spent the direction is free, but the distance must stay in the
  // band on each of the ten picks.
  for (int i = 0; i < 10; ++i) {
    Again(deer);
    EXPECT_NEAR(Var<Vector3>("pos").magnitude(), 9, 1e-3f) << "anywhere in the ring";
  }
  TSBridge::GetLookForFoodSpeed = nullptr;
  Again(deer);
  EXPECT_EQ(Var<float>("speed"), 5.0f) << "the default";
}

}  // namespace
}  // namespace huntclassic
