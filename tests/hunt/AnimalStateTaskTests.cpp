/*
 * Runs single behaviour-tree tasks on animals, hunters and traps and checks what they change, what
 * they log and how they end. A test builds the task as JSON, starts it on an actor with Run or
 * Begin, optionally with tree variables, and then reads the outcome: ok, failed or running. Much
 * of it concerns which animal a task acts on, the one held in a bound variable or the actor the
 * tree belongs to. Bridge slots stand in for the scripts, supplying values and recording calls.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClassicAnimalFixture.h"
#include "bridge/AnimalProfitRecord.h"
#include "sim/AnimalEnumNames.h"

namespace huntclassic {
namespace {

using HuntGame::TSBridge;
using HuntSim::DeathReason;

class AnimalStateTaskTest : public ClassicAnimalTest {};

// Builds the JSON for one task: its type name and an object of field values, empty by default.
// Ready set to true, for example, becomes {"fields": {"Ready": true}} beside the type.
json TaskNode(const std::string& type, const json& fields = json::object()) {
  return {{"type", type}, {"fields", fields}};
}
// Makes a field refer to a tree variable instead of holding a value: Bound("A") gives {"var":
// "A"}, and the test supplies A when it starts the tree.
json Bound(const std::string& name) { return {{"var", name}}; }

TEST_F(AnimalStateTaskTest, SetAnimalIdTakesTheRecordsIdsAndLeavesStatesOtherThanInitializing) {
  std::vector<std::string> blood, eats;
  // The slot now answers 2 and notes each call in the list, which the count at the end relies on.
  Record(TSBridge::QueryBloodFunc, 2, blood);
  struct Row {
    const char* name;
    AnimalState before;
    AnimalState after;
    bool eatSet;
  };
  const std::vector<Row> rows = {
      {"initializing", AnimalState::Initializing, AnimalState::LookForFood, false},
      {"escaping", AnimalState::EscapeGunShot, AnimalState::EscapeGunShot, true},
      {"dying", AnimalState::Dying, AnimalState::Dying, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Emptied for each row, because the function set by the escaping row would otherwise still
    // answer for the dying one.
    TSBridge::GetIsEatMeat.Set({});
    eats.clear();
    if (row.eatSet)
      TSBridge::GetIsEatMeat = [&eats](int id) {
        eats.push_back(std::to_string(id));
        return true;
      };
    AnimalActor* a = MakeAnimal(row.name, {}, row.before);
    // The fields start with values the task has to replace. IsEatMeat gets the opposite of the
    // expected result, so even the false that an empty slot gives must really be written.
    a->_Id = 0;
    a->HuntGroundId = 0;
    a->IsEatMeat = !row.eatSet;
    // Each row gets its own id, 40, 41 and 42, so an id left over from an earlier row cannot pass.
    attributeId = 40 + static_cast<int>(&row - rows.data());
    Run(TaskNode("SetAnimalIdAction"), a);
    EXPECT_EQ(Outcome(), "ok");
    EXPECT_EQ(a->Id(), attributeId);
    EXPECT_EQ(a->HuntGroundId, kGround);
    EXPECT_EQ(a->state, row.after);
    EXPECT_EQ(a->IsEatMeat, row.eatSet);
    // The slot is asked exactly once and with the new id, so the id must be stored before the
    // question is put. For the escaping row that is 41.
    if (row.eatSet) EXPECT_EQ(eats, std::vector<std::string>{std::to_string(a->Id())});
  }
  EXPECT_EQ(blood.size(), rows.size()) << "hit points loaded once per animal";
}

TEST_F(AnimalStateTaskTest, SetAnimalStateToDeadPaysTheLeftHitPointsFirst) {
  std::vector<std::string> paid;
  TSBridge::AddAnimalProfitAction = [&paid](HuntGame::AnimalProfitRecord r) {
    paid.push_back(std::to_string(r.ProfitPercent).substr(0, 4));
  };
  struct Row {
    const char* name;
    AnimalState to;
    int hpBefore;
    int hpAfter;
    std::vector<std::string> paid;
  };
  const std::vector<Row> rows = {
      {"dead with 2 of 3 left", AnimalState::Dead, 2, 0, {"0.13"}},
      {"dead with none left", AnimalState::Dead, 0, 0, {}},
      {"dying keeps the hit points", AnimalState::Dying, 2, 2, {}},
      {"standoff", AnimalState::Standoff, 3, 3, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    paid.clear();
    // The tree runs on this animal while the task names the other one, so a change to the wrong
    // animal is noticed.
    AnimalActor* own = MakeAnimal("own", {});
    AnimalActor* held = MakeAnimal(row.name, {});
    held->_CurHP = row.hpBefore;
    // Starts with a state that the check below does not accept, so it cannot pass unless the
    // payment was actually made.
    AnimalState seenAtPay = AnimalState::Initializing;
    TSBridge::AddAnimalProfitAction = [&, held](HuntGame::AnimalProfitRecord r) {
      seenAtPay = held->state;
      // The percentage is cut to its first four characters, which keeps rounding in the later
      // decimals out of the comparison.
      paid.push_back(std::to_string(r.ProfitPercent).substr(0, 4));
    };
    Run(TaskNode("SetAnimalStateAction", {{"Animal", Bound("A")}, {"State", HuntSim::EnumName(row.to)}}), own,
        {{"A", held}});
    EXPECT_EQ(Outcome(), "ok");
    // Only the change to Dead pays and empties the hit points. An animal with none left is still
    // set to Dead, but nothing is paid for it.
    EXPECT_EQ(held->state, row.to);
    EXPECT_EQ(own->state, AnimalState::LookForFood);
    EXPECT_EQ(held->CurHP(), row.hpAfter);
    EXPECT_EQ(paid, row.paid);
    if (!row.paid.empty()) EXPECT_EQ(seenAtPay, AnimalState::LookForFood) << "paid before the state changed";
  }
  // An empty variable falls back to the tree's own animal.
  AnimalActor* own = MakeAnimal("own", {});
  Run(TaskNode("SetAnimalStateAction", {{"Animal", Bound("A")}, {"State", "Standoff"}}), own, {{"A", nullptr}});
  EXPECT_EQ(own->state, AnimalState::Standoff);
}

TEST_F(AnimalStateTaskTest, SettersWithoutAnAnimalFailOnceLoggedAndTheOthersAct) {
  // The tree belongs to a hunter and the tasks bind no animal, so neither source can provide one.
  HunterActor* person = MakeHunter("person", {});
  struct Row {
    const char* type;
    json fields;
    std::string log;
  };
  const std::vector<Row> rows = {
      {"SetAnimalIdAction", json::object(), "SetAnimalIdAction: no animal"},
      {"SetAnimalStateAction", {{"State", "Dead"}}, "SetAnimalStateAction: no animal"},
      {"SetAnimalCooldownAction", json::object(), "SetAnimalCooldownAction: no animal"},
      {"SetBornInBoxFalseAction", json::object(), "SetBornInBoxFalseAction: no animal"},
      {"RemoveAnimalMarkAction", json::object(), "RemoveAnimalMarkAction: no animal"},
      {"SetTrapReadyAction", {{"Ready", true}}, "SetTrapReadyAction: no trap"},
      {"IsBornInBox", json::object(), "IsBornInBox: no animal"},
      {"CheckAnimalDeathReason", json::object(), "CheckAnimalDeathReason: no animal"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    Run(TaskNode(row.type, row.fields), person);
    EXPECT_EQ(Outcome(), "failed");
    // Exactly one warning per failure: these tasks end at once, unlike CheckAnimalState, which
    // goes on running without an animal.
    EXPECT_EQ(WarningCount(row.log), 1u);
  }
}

TEST_F(AnimalStateTaskTest, TheSimpleSettersChangeTheirOneThing) {
  AnimalActor* a = MakeAnimal("a", {});
  HunterActor* h = MakeHunter("h", {2, 0, 0});
  a->IsBornInBox = true;
  Run(TaskNode("SetBornInBoxFalseAction"), a);
  EXPECT_EQ(Outcome(), "ok");
  EXPECT_FALSE(a->IsBornInBox);

  // The mark is set first and confirmed, since removing it from an unmarked animal would prove
  // nothing.
  a->Mark(h);
  ASSERT_TRUE(a->IsMarked);
  Run(TaskNode("RemoveAnimalMarkAction"), a);
  EXPECT_EQ(Outcome(), "ok");
  EXPECT_FALSE(a->IsMarked);
  // Clearing the flag is not enough; the reference to the hunter who set the mark must go as well.
  EXPECT_EQ(a->MarkHunter.Get(), nullptr);

  // The cooldown ends 3 s of game time later, whatever the hunt speed.
  HuntSim::HuntTuning::HuntGroundSpeedMul = 4;
  Run(TaskNode("SetAnimalCooldownAction"), a);
  EXPECT_EQ(Outcome(), "ok");
  EXPECT_TRUE(a->IsEscapeRunCooldown);
  EXPECT_TRUE(a->WasEscapeRun);
  // At eight frames a second, 3 seconds are 24 frames, so the cooldown still holds after 23. If
  // the fourfold hunt speed counted, it would be over after 6.
  stepper.StepFrames(23);
  EXPECT_TRUE(a->IsEscapeRunCooldown);
  stepper.StepFrames(1);
  EXPECT_FALSE(a->IsEscapeRunCooldown);

  HuntTrap* trap = MakeTrap("trap", {});
  // True comes first, so the false that follows is a visible change whatever value the trap began
  // with.
  for (const bool ready : {true, false}) {
    Run(TaskNode("SetTrapReadyAction", {{"Trap", Bound("T")}, {"Ready", ready}}), h, {{"T", trap}});
    EXPECT_EQ(Outcome(), "ok");
    EXPECT_EQ(trap->Ready, ready);
  }
  // An animal is no trap.
  Run(TaskNode("SetTrapReadyAction", {{"Trap", Bound("T")}, {"Ready", true}}), h, {{"T", a}});
  EXPECT_EQ(Outcome(), "failed");
  EXPECT_EQ(WarningCount("SetTrapReadyAction: no trap"), 1u);
}

TEST_F(AnimalStateTaskTest, LogAnimalStateLogsOnlyForABoundAnimal) {
  AnimalActor* a = MakeAnimal("deer7", {}, AnimalState::HurtAndRun);
  HunterActor* h = MakeHunter("Cid", {});
  // The expected line joins the task's own prefix, the state, the animal's name and the name of
  // the hunter whose tree runs it.
  const std::string text = "看 ：   当前动物状态 ： HurtAndRun    动物名字 ： deer7   猎人名字：Cid";
  Run(TaskNode("LogAnimalStateAction", {{"animal", Bound("A")}, {"FixStr", "看 ："}}), h, {{"A", a}});
  EXPECT_EQ(Outcome(), "ok");
  EXPECT_EQ(ErrorCount(text), 1u);
  // A variable that is empty or holds a hunter produces no line, yet the task still succeeds.
  for (const auto& bound : std::vector<std::pair<std::string, HuntSim::HuntActor*>>{{"A", nullptr}, {"A", h}}) {
    Run(TaskNode("LogAnimalStateAction", {{"animal", Bound("A")}, {"FixStr", "看 ："}}), h, {bound});
    EXPECT_EQ(Outcome(), "ok");
  }
  // The tree belongs to an animal here, but the field is not bound. The task does not fall back to
  // that animal, as SetAnimalStateAction does.
  Run(TaskNode("LogAnimalStateAction", {{"FixStr", "看 ："}}), a);
  EXPECT_EQ(Outcome(), "ok");
  EXPECT_THAT(Errors(), testing::Contains(testing::HasSubstr("当前动物状态")).Times(1))
      << "unbound, empty or not an animal: nothing logged";
}

TEST_F(AnimalStateTaskTest, IsBornInBoxHandsOverTheGunShotEscapeSpeed) {
  std::vector<std::string> asked;
  // The unset pass has to come first, because once filled the slot stays filled for the rest of
  // the loop.
  for (const bool set : {false, true}) {
    SCOPED_TRACE(set);
    if (set) Record(TSBridge::GetEscapeGunShotSpeed, 11, asked);
    AnimalActor* a = MakeAnimal("a", {});
    // The speed starts at -1, which neither source provides, so the failing run can be seen to
    // leave the variable alone.
    const json vars = json::array({{{"name", "speed"}, {"type", "Float"}, {"value", -1}}});
    a->IsBornInBox = false;
    Begin(TaskNode("IsBornInBox", {{"RunSpeed", Bound("speed")}}), a, vars);
    EXPECT_EQ(Outcome(), "failed");
    EXPECT_EQ(Var<float>("speed"), -1);
    a->IsBornInBox = true;
    Begin(TaskNode("IsBornInBox", {{"RunSpeed", Bound("speed")}}), a, vars);
    EXPECT_EQ(Outcome(), "ok");
    // The speed comes from the slot when it is set, here 11, and otherwise from the default of 8.
    EXPECT_EQ(Var<float>("speed"), set ? 11 : 8);
  }
  // A single entry for the whole test: the run with the flag off fails without asking for a speed.
  EXPECT_EQ(asked, std::vector<std::string>{"7"});
}

TEST_F(AnimalStateTaskTest, TheChecksCompareTheirTargetAnimal) {
  AnimalActor* own = MakeAnimal("own", {}, AnimalState::Dying);
  own->DeathReason = DeathReason::Tool;
  AnimalActor* other = MakeAnimal("other", {}, AnimalState::EscapeGunShot);
  other->DeathReason = DeathReason::Dog;
  HunterActor* h = MakeHunter("h", {});
  // The tree runs on actor, while held goes into variable A. A task sees held only if its Animal
  // field is bound to A; otherwise it checks the tree's own actor. In the last row a held hunter
  // counts as no animal, even though the tree's own actor is one.
  struct Row {
    const char* name;
    json task;
    HuntSim::HuntActor* actor;
    HuntSim::HuntActor* held;
    std::string outcome;
  };
  const std::vector<Row> rows = {
      {"reason of the tree's animal", TaskNode("CheckAnimalDeathReason", {{"deathReason", "Tool"}}), own, nullptr, "ok"},
      {"reason differs", TaskNode("CheckAnimalDeathReason", {{"deathReason", "Dog"}}), own, nullptr, "failed"},
      {"reason of the held animal",
       TaskNode("CheckAnimalDeathReason", {{"Animal", Bound("A")}, {"deathReason", "Dog"}}), own, other, "ok"},
      {"state matches", TaskNode("CheckAnimalState", {{"State", "Dying"}}), own, nullptr, "ok"},
      {"state differs", TaskNode("CheckAnimalState", {{"State", "Dead"}}), own, nullptr, "failed"},
      {"state of the held animal", TaskNode("CheckAnimalState", {{"Animal", Bound("A")}, {"State", "EscapeGunShot"}}), own,
       other, "ok"},
      {"null check, an animal, isNull", TaskNode("CheckAnimalNull", {{"isNull", true}}), own, nullptr, "failed"},
      {"null check, an animal", TaskNode("CheckAnimalNull", {{"isNull", false}}), own, nullptr, "ok"},
      {"null check, no animal, isNull", TaskNode("CheckAnimalNull", {{"isNull", true}}), h, nullptr, "ok"},
      {"null check, no animal", TaskNode("CheckAnimalNull", {{"isNull", false}}), h, nullptr, "failed"},
      {"null check, a held hunter, isNull", TaskNode("CheckAnimalNull", {{"Animal", Bound("A")}, {"isNull", true}}), own, h,
       "ok"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    json task = row.task;
    Run(task, row.actor, {{"A", row.held}});
    EXPECT_EQ(Outcome(), row.outcome);
  }
}

TEST_F(AnimalStateTaskTest, CheckAnimalStateWithoutAnAnimalKeepsRunningAndLogsEachTick) {
  HunterActor* h = MakeHunter("Cid", {});
  Run(TaskNode("CheckAnimalState", {{"State", "Dead"}}), h);
  stepper.StepFrames(2);
  EXPECT_EQ(Outcome(), "running");
  const std::string text = "CheckAnimalState error : " + Tree(ref)->gameObject()->name + ",CheckAnimalState,Cid";
  // Three entries come from the first tick on starting plus the two frames stepped. Each names the
  // tree's object, the task and the actor, so the text is built from the live tree.
  EXPECT_EQ(ErrorCount(text), 3u) << Errors().front();
}

}  // namespace
}  // namespace huntclassic
