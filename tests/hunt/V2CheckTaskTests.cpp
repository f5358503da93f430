/*
 * Tests the small check, choice and setter tasks of the customer trees. A test adds records, sets
 * the tags or flags a task reads, queues trees with Run, starts them with StartAll and steps
 * frames. The answer is read through Outcome, the records' tags, the task's own fields or the log.
 * Tree numbers count on through a test, so the i-th Run answers as Outcome(i) even after another
 * StartAll.
 */
#include <limits>

#include "V2CustomerFixture.h"
#include "hunt/V2CheckTasks.h"

namespace v2test {
namespace {

using Check = V2CustomerTest;
using HuntSim::GetAimingAnimalPos;

// The search passes over records that are not animals, not free, marked with AnimalWillVanish or
// without an actor, and over animals that another customer's AimingAnimal tag already names. Here
// that leaves first for a and second for b.
TEST_F(Check, ChoiceTakesTheFirstFreeAnimalNobodyAimsAt) {
  // List order: a customer, a taken animal, a vanishing one, one whose actor is gone, then two free ones.
  Rec a = AddCustomer({0, 0, 0});
  Rec taken = AddAnimal({1, 0, 0});
  taken->isFree = false;
  Rec vanishing = AddAnimal({2, 0, 0});
  vanishing->SetTag<bool>(K::AnimalWillVanish, true);
  Rec gone = AddAnimal({3, 0, 0});
  Rec first = AddAnimal({4, 0, 0});
  Rec second = AddAnimal({5, 0, 0});
  Rec b = AddCustomer({0, 0, 9});
  engine::DestroyImmediate(Go(gone));
  // Both customers choose in the same frame: the second sees the first's choice.
  Run(a, json::array({Task("FindNoSelectedAnimalAction"), simtest::Hook("a")}));
  Run(b, json::array({Task("FindNoSelectedAnimalAction"), simtest::Hook("b")}));
  StartAll();
  stepper.Step();
  // The fallback -9 is neither a UID nor the -1 of a record that aims at nothing, so an untouched
  // tag cannot pass for either.
  EXPECT_EQ(a->GetTag<int>(K::AimingAnimal, -9), first->UID);
  EXPECT_EQ(b->GetTag<int>(K::AimingAnimal, -9), second->UID);
}

TEST_F(Check, ChoiceCanTakeUidZeroAndFailsWhenNoneIsLeft) {
  // Records that never aimed read -1, so the first animal listed (UID 0) is still free to take.
  Rec animal = AddAnimal({1, 0, 0});
  ASSERT_EQ(animal->UID, 0);
  Rec a = AddCustomer({0, 0, 0});
  Rec b = AddCustomer({0, 0, 5});
  // A value no record can have marks nobody (and costs no memory for it).
  b->SetTag<int>(K::AimingAnimal, 1'000'000'000);
  Run(a, json::array({Task("FindNoSelectedAnimalAction"), simtest::Hook("a")}));
  Run(b, Task("FindNoSelectedAnimalAction"));
  StartAll();
  stepper.Step();
  EXPECT_EQ(a->GetTag<int>(K::AimingAnimal, -9), 0);
  EXPECT_EQ(Outcome(1), "failed");
  // A search that finds nothing writes -1 over the old value, here 1'000'000'000, so the customer
  // is left aiming at nothing.
  EXPECT_EQ(b->GetTag<int>(K::AimingAnimal, -9), -1);
}

// With a target the task gives the animal's position and object. Without one it still succeeds,
// gives the customer's own position and leaves the animal null, so b gets its own (3, 0, 4) back.
TEST_F(Check, AimedPositionOrOwnPosition) {
  Rec a = AddCustomer({1, 0, 2});
  Rec b = AddCustomer({3, 0, 4});
  Rec animal = AddAnimal({10, 0, 20});
  a->SetTag<int>(K::AimingAnimal, animal->UID);
  Run(a, Task("GetAimingAnimalPos"));
  Run(b, Task("GetAimingAnimalPos"));
  StartAll();
  stepper.Step();
  ASSERT_EQ(Outcome(0), "ok");
  ASSERT_EQ(Outcome(1), "ok");
  EXPECT_EQ(Task<GetAimingAnimalPos>(0)->aimingAnimalPos.Get(), Vector3(10, 0, 20));
  EXPECT_EQ(Task<GetAimingAnimalPos>(0)->aimingAnimal.Get().Get(), Go(animal));
  EXPECT_EQ(Task<GetAimingAnimalPos>(1)->aimingAnimalPos.Get(), Vector3(3, 0, 4));
  EXPECT_EQ(Task<GetAimingAnimalPos>(1)->aimingAnimal.Get().Get(), nullptr);
}

TEST_F(Check, AnAimedAnimalWhoseActorIsGoneIsNotFoundAndWarnsOnce) {
  Rec a = AddCustomer({1, 0, 2});
  Rec animal = AddAnimal({10, 0, 20});
  a->SetTag<int>(K::AimingAnimal, animal->UID);
  engine::DestroyImmediate(Go(animal));
  Run(a, Task("GetAimingAnimalPos"));
  StartAll();
  stepper.Step();
  EXPECT_EQ(Task<GetAimingAnimalPos>()->aimingAnimalPos.Get(), Vector3(1, 0, 2));
  EXPECT_EQ(Logged(engine::ELogLevel::Warning, "GetAimingAnimalPos: the actor of UID " + std::to_string(animal->UID)), 1u);
}

TEST_F(Check, SettersAndLabels) {
  Rec a = AddCustomer({0, 0, 0});
  a->SetTag<int>(K::AimingAnimal, 4);
  a->SetTag<int>(K::AimingTargetUid, 4);
  // The four tasks share one sequence, so "ok" means that none of them failed. The last is given a
  // null customer and still sends its MISS label.
  Run(a, json::array({Task("Ver2CustomerClearAimingAction"), Task("InitCustomerOnCarrierHuntAction"),
                      Task("SetCompleteReasonFightBackHurt"),
                      Task("CustomerShowMissAction", {{"customer", {{"value", nullptr}}}})}));
  StartAll();
  stepper.StepFrames(4);
  EXPECT_EQ(Outcome(), "ok");
  EXPECT_EQ(a->GetTag<int>(K::AimingAnimal, -9), -1);
  EXPECT_EQ(a->GetTag<int>(K::AimingTargetUid, -9), -1);
  EXPECT_EQ(a->CompletedResult, "FightBackHurt");
  EXPECT_EQ(calls, std::vector<std::string>{"CustomStrUiAction MISS"});
}

TEST_F(Check, ActorTypeAndFreeChecks) {
  struct Row {
    const char* actorType;
    json task;
    bool free;
    const char* outcome;
  };
  const Row rows[] = {
      {"Animal", Task("CheckActorTypeAction", {{"ActorTypeIs", "Customer"}}), true, "failed"},
      {"Customer", Task("CheckActorTypeAction", {{"ActorTypeIs", "Customer"}}), true, "ok"},
      {"Customer", Task("CheckActorTypeAction"), true, "ok"},
      {"Customer", Task("CheckIsFreeAction"), true, "ok"},
      {"Customer", Task("CheckIsFreeAction"), false, "failed"},
  };
  for (const Row& row : rows) {
    // Each row gets a customer's actor and then has the record's actorType overwritten, so the
    // outcome shows that the task goes by the record and not by the actor's class.
    Rec r = AddCustomer({0, 0, 0});
    r->actorType = row.actorType;
    r->isFree = row.free;
    Run(r, row.task);
  }
  StartAll();
  stepper.Step();
  for (std::size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(Outcome(i), rows[i].outcome) << i;
  // A task without ActorTypeIs passes but logs an error. The text names tree V2, the third row,
  // since trees are named V plus their index.
  EXPECT_EQ(Logged(engine::ELogLevel::Error, "行为中未处理类型的 ActorType=Customer, 行为=V2"), 1u);
}

TEST_F(Check, WeaponBulletRows) {
  struct Row {
    int amount;  // -1 leaves it unset
    int used;
    const char* limited;
    const char* unlimited;
  };
  // A shot is left when used is below amount: 1 < 2 passes, 2 < 2 fails, and an unset amount fails
  // with 0 used. The unlimited flag makes all three pass.
  const Row rows[] = {{-1, 0, "failed", "ok"}, {2, 1, "ok", "ok"}, {2, 2, "failed", "ok"}};
  for (bool unlimited : {false, true}) {
    HuntSim::HuntTuning::_UnlimitedBullet = unlimited;
    // Trees pile up over both rounds: the second round's rows are trees 3, 4 and 5, so its
    // outcomes are read from first = 3.
    const std::size_t first = trees.size();
    for (const Row& row : rows) {
      Rec r = AddCustomer({0, 0, 0});
      if (row.amount >= 0) r->SetTag<int>(K::WeaponBulletAmount, row.amount);
      r->SetTag<int>(K::WeaponBulletUsed, row.used);
      Run(r, Task("CheckWeaponBulletAction"));
    }
    StartAll();
    stepper.Step();
    for (std::size_t i = 0; i < std::size(rows); ++i)
      EXPECT_EQ(Outcome(first + i), unlimited ? rows[i].unlimited : rows[i].limited) << i << " " << unlimited;
  }
}

TEST_F(Check, AnyCustomerBulletLooksAtFreeCustomersWithWeaponOrItemBullets) {
  Rec animal = AddAnimal({0, 0, 0});
  animal->SetTag<int>(K::WeaponBulletAmount, 9);  // animals do not count
  Rec hurt = AddCustomer({0, 0, 0});
  hurt->SetTag<int>(K::WeaponBulletAmount, 9);
  // Nine bullets are unused, but a customer who is not free is left out. That leaves empty, with 1
  // of 1 used.
  hurt->isFree = false;
  Rec empty = AddCustomer({0, 0, 0});
  empty->SetTag<int>(K::WeaponBulletAmount, 1);
  empty->SetTag<int>(K::WeaponBulletUsed, 1);
  Run(animal, Task("CheckAnyCustomerBulletAction"));
  StartAll();
  stepper.Step();
  EXPECT_EQ(Outcome(0), "failed");

  // An item bullet is enough.
  empty->SetTag<int>("ItemBulletAmount", 1);
  Run(animal, Task("CheckAnyCustomerBulletAction"));
  StartAll();
  stepper.Step();
  EXPECT_EQ(Outcome(1), "ok");
}

// With one animal still free the check fails while the waiting task keeps running. The wait
// succeeds on the next frame after the last animal is taken.
TEST_F(Check, RemainingAnimalChecks) {
  Rec c = AddCustomer({0, 0, 0});
  Rec d = AddCustomer({0, 0, 0});
  Rec one = AddAnimal({0, 0, 0});
  Rec two = AddAnimal({0, 0, 0});
  one->isFree = false;
  Run(c, Task("CheckAllRemainsAnimalIsDead"));
  Run(d, Task("WaitAllRemainsAnimalIsDead"));
  StartAll();
  stepper.StepFrames(3);
  EXPECT_EQ(Outcome(0), "failed");
  EXPECT_EQ(Outcome(1), "running");
  two->isFree = false;
  stepper.Step();
  EXPECT_EQ(Outcome(1), "ok");
}

TEST_F(Check, WaitOnAGroundWithEveryAnimalTakenEndsAtOnce) {
  Rec c = AddCustomer({0, 0, 0});
  AddAnimal({0, 0, 0})->isFree = false;
  Run(c, Task("WaitAllRemainsAnimalIsDead"));
  StartAll();
  stepper.Step();
  EXPECT_EQ(Outcome(), "ok");
}

TEST_F(Check, OnlyOneCustomerAlive) {
  Rec a = AddCustomer({0, 0, 0});
  Rec b = AddCustomer({0, 0, 0});
  Rec animal = AddAnimal({0, 0, 0});
  struct Row {
    int hospital;  // -1 unset, 0 locked, 1 unlocked
    int lastShotMe;
    bool bFree;
    const char* outcome;
  };
  const Row rows[] = {
      {-1, -1, true, "failed"},  // two free customers, nobody shot
      {0, -1, true, "ok"},       // hospital locked: always
      {1, -1, true, "failed"},
      {1, 0, true, "ok"},        // a's UID is held by a living animal: a does not count
      {1, -1, false, "ok"},      // b hurt
  };
  std::size_t tree = 0;
  for (const Row& row : rows) {
    if (row.hospital < 0)
      HuntSim::HuntTuning::_IsHospitalUnlocked = nullptr;
    else
      HuntSim::HuntTuning::_IsHospitalUnlocked = [on = row.hospital == 1] { return on; };
    // A row's 0 stands for a's UID and not for the number itself; -1 clears the mark an earlier
    // row left.
    animal->SetTag<int>(K::LastShotMe, row.lastShotMe == 0 ? a->UID : -1);
    b->isFree = row.bFree;
    Run(a, Task("CheckOnlyOneCustomerAlive"));
    StartAll();
    stepper.Step();
    EXPECT_EQ(Outcome(tree), row.outcome) << tree;
    ++tree;
  }
}

}  // namespace
}  // namespace v2test
