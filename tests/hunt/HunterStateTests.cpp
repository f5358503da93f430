// The hunter's state setters and checks, its weapons, and the time limits its trees compute.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HunterSearchFixture.h"
#include "hunt/HunterStateTasks.h"
#include "platform/engine/Time.h"

namespace huntsearch {
namespace {

using HuntSim::EHunterState;
using HuntSim::HuntActor;
using HuntSim::HunterActor;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using StateTest = HunterSearchTest;

// The rows run in order on the same two hunters, so each row's expected states include what
// earlier rows wrote. The first leaves own at HuntFor, the second writes RunAway to other while
// own keeps HuntFor, and the third moves own to AnimalDead while other keeps RunAway. Reordering
// the rows changes the expected columns.
TEST_F(StateTest, TheSettersWriteTheSlotsHunterOrTheOwnOne) {
  HunterActor* own = MakeHunter("own");
  HunterActor* other = MakeHunter("other");
  struct Row {
    const char* name;
    json task;
    bool viaSlot;
    EHunterState ownAfter;
    EHunterState otherAfter;
  };
  const std::vector<Row> rows = {
      {"SetHunterStateAction on its own", {{"type", "SetHunterStateAction"}, {"fields", {{"HunterState", "HuntFor"}}}},
       false, EHunterState::HuntFor, EHunterState::None},
      {"SetHunterStateAction through the slot",
       {{"type", "SetHunterStateAction"}, {"fields", {{"HunterState", "RunAway"}, {"Hunter", Var("H")}}}}, true,
       EHunterState::HuntFor, EHunterState::RunAway},
      {"SetPlayerHunterStateAction",
       {{"type", "SetPlayerHunterStateAction"}, {"fields", {{"hunterState", "AnimalDead"}}}}, false,
       EHunterState::AnimalDead, EHunterState::RunAway},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* task = Begin(row.task, {VarDecl("H", "Huntable")}, own);
    // H is filled after Begin and before the first step, so the task finds the other hunter when
    // it starts. The rows that leave H empty fall on the tree's own hunter.
    if (row.viaSlot) Set("H", engine::Ref<HuntActor>(other));
    stepper.StepFrames(2);
    EXPECT_EQ(StatusText(task), "Success");
    EXPECT_EQ(own->HunterState(), row.ownAfter);
    EXPECT_EQ(other->HunterState(), row.otherAfter);
  }
  // A tree on an object without a HunterActor makes the setter fail and name that object in its
  // error. The log is cleared first because ElementsAre accepts no entry besides the one expected.
  auto* deer = engine::GameObject::Create("deer")->AddComponent<HuntSim::AnimalActor>();
  log.Clear();
  auto* task = Begin({{"type", "SetHunterStateAction"}, {"fields", {{"HunterState", "Hurt"}}}}, json::array(), deer);
  stepper.StepFrames(2);
  EXPECT_EQ(StatusText(task), "Failure");
  EXPECT_THAT(Errors(), ElementsAre("SetHunterStateAction: HunterActor missing on deer (GameObject)"));
}

// The slot holds first while the tree sits on second, and both start in Shotting, so the opening
// Success does not yet tell which one was chosen. The later steps drive the two apart: with first
// at Hurt and second at Shotting the check fails, and with the states swapped it succeeds,
// although H holds second by then.
TEST_F(StateTest, TheStateCheckChoosesItsHunterOnceAndComparesItEveryTick) {
  HunterActor* first = MakeHunter("first");
  HunterActor* second = MakeHunter("second");
  first->SetHunterState(EHunterState::Shotting);
  second->SetHunterState(EHunterState::Shotting);
  auto* check = BeginAs<HuntSim::CheckHunterState>(
      {{"type", "CheckHunterState"}, {"fields", {{"State", "Shotting"}, {"Hunter", Var("H")}}}},
      {VarDecl("H", "Huntable")}, second);
  ASSERT_NE(check, nullptr);
  Set("H", engine::Ref<HuntActor>(first));
  stepper.Step();
  EXPECT_EQ(StatusText(check), "Success");
  // Later ticks compare the hunter chosen at start, whatever the slot holds by then.
  Set("H", engine::Ref<HuntActor>(second));
  // OnUpdate is called directly because the task has already ended in its tree. Running the tree
  // again would start the task anew and choose the hunter from the slot again.
  EXPECT_EQ(check->OnUpdate(), bt::TaskStatus::Success);
  first->SetHunterState(EHunterState::Hurt);
  EXPECT_EQ(check->OnUpdate(), bt::TaskStatus::Failure);
  first->SetHunterState(EHunterState::Shotting);
  second->SetHunterState(EHunterState::Hurt);
  EXPECT_EQ(check->OnUpdate(), bt::TaskStatus::Success);
}

TEST_F(StateTest, WeaponsShowAndHideAtTheHandAndTheBack) {
  HunterActor* hunter = MakeHunter("hunter");
  hunter->weaponHandPath = "Hand/Weapon";
  hunter->weaponBackPath = "Back/Weapon";
  // Creates one named object under a parent. Nesting two calls builds the Hand/Weapon and
  // Back/Weapon paths that the hunter was given above, so the names here must match those strings.
  auto child = [](engine::GameObject* parent, const std::string& name) {
    auto* c = engine::GameObject::Create(name);
    c->transform()->SetParent(parent->transform(), false);
    return c;
  };
  engine::GameObject* hand = child(child(hunter->gameObject(), "Hand"), "Weapon");
  engine::GameObject* back = child(child(hunter->gameObject(), "Back"), "Weapon");
  std::vector<std::string> heard;
  hunter->OnSetHandWeaponActive = HunterActor::BoolCallback([&](bool v) { heard.push_back(v ? "hand on" : "hand off"); });
  hunter->OnSetBackWeaponActive = HunterActor::BoolCallback([&](bool v) { heard.push_back(v ? "back on" : "back off"); });
  struct Row {
    bool hand;
    bool back;
  };
  // The second row flips both flags, so each weapon object is seen both shown and hidden, and
  // neither can pass merely by staying in its initial state.
  for (const Row& row : {Row{true, false}, Row{false, true}}) {
    Begin({{"type", "SetHunterWeaponActive"}, {"fields", {{"HandWeaponActive", row.hand}, {"BackWeaponActive", row.back}}}},
          json::array(), hunter);
    stepper.StepFrames(2);
    EXPECT_EQ(hand->activeSelf(), row.hand);
    EXPECT_EQ(back->activeSelf(), row.back);
  }
  // Two runs with two callbacks each give exactly four entries. ElementsAre also fixes the order:
  // within a run the hand is reported before the back.
  EXPECT_THAT(heard, ElementsAre("hand on", "back off", "hand off", "back on"));
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(StateTest, TheEnterTimeAndEndTimesReadTheChosenClock) {
  HunterActor* hunter = MakeHunter("hunter");
  hunter->enterHuntGoundTime = 42.5f;
  Begin({{"type", "GetHunterEnterHuntGroundTime"}, {"fields", {{"EnterHuntGroundTime", Var("T")}}}},
        {VarDecl("T", "Float")}, hunter);
  stepper.StepFrames(2);
  EXPECT_FLOAT_EQ(Get<float>("T"), 42.5f);

  stepper.StepFrames(3, 0.25);
  struct Row {
    const char* type;
    float duration;
    // The clock is kept as a function because the expected value has to be read after the row's
    // own step. A number stored in the table would be out of date by then.
    std::function<double()> clock;
  };
  const std::vector<Row> rows = {
      {"Time", 0, [] { return engine::Time::time(); }},
      {"Time", 12, [] { return engine::Time::time(); }},
      {"FixedTime", 0, [] { return engine::Time::fixedTime(); }},
      {"FixedTime", 3, [] { return engine::Time::fixedTime(); }},
      {"RealTimeSinceStartup", 0, [] { return engine::Time::realtimeSinceStartup(); }},
      {"RealTimeSinceStartup", 7, [] { return engine::Time::realtimeSinceStartup(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.type) + " + " + std::to_string(row.duration));
    Begin({{"type", "SetEndTime"}, {"fields", {{"TimeType", row.type}, {"SetTime", Var("End")}, {"duration", Val(row.duration)}}}},
          {VarDecl("End", "Float")}, hunter);
    // With durations of zero or more a correct end time cannot be -1, so a task that wrote nothing
    // would be noticed.
    Set("End", -1.0f);
    stepper.Step();  // the task starts in this frame
    // The clock still shows the frame in which the task computed its end time, because only one
    // step was made. A further step would move the clock on and break the comparison.
    EXPECT_FLOAT_EQ(Get<float>("End"), static_cast<float>(row.clock()) + row.duration);
  }
}

// Fields are separated by semicolons, and anything after the third is ignored:
// "whatever;0;12.5;more" gives 12.5, and the blanks in "a;b; 4 " do no harm. An empty text takes
// the default of 6 silently. A text with a missing, infinite or only partly numeric third field
// takes the same default but logs one warning.
TEST_F(StateTest, TheBunkerDurationIsTheThirdFieldOfExtraDiscOrTheDefault) {
  struct Row {
    const char* text;
    float expected;
    bool warned;
  };
  const std::vector<Row> rows = {
      {"a;b;12.5", 12.5f, false},
      {"whatever;0;12.5;more", 12.5f, false},
      {"a;b; 4 ", 4, false},
      {"", 6, false},
      {"a;b", 6, true},
      {"12.5", 6, true},
      {"a;b;x", 6, true},
      {"a;b;", 6, true},
      {"a;b;inf", 6, true},
      {"a;b;12.5s", 6, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // Clearing per row lets the warning count below cover that row alone. It also means that after
    // the loop the log holds just the last row's warning, so a new last row needs a new expected
    // text at the end of the test.
    log.Clear();
    Begin({{"type", "SetBunkerHuntDuration"}, {"fields", {{"defaultDuration", 6}, {"duration", Var("D")}}}},
          {VarDecl("D", "Float")});
    // The text is set before the first step, since the task reads it while the tree runs.
    info->ExtraDisc = row.text;
    stepper.StepFrames(2);
    EXPECT_FLOAT_EQ(Get<float>("D"), row.expected);
    EXPECT_EQ(Warnings().size(), row.warned ? 1u : 0u);
  }
  EXPECT_THAT(Warnings(), ElementsAre("SetBunkerHuntDuration: ExtraDisc \"a;b;12.5s\" has no duration, using 6"));
}

}  // namespace
}  // namespace huntsearch
