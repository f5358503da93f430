/*
 * Runs four customers on a mix of aiming, body pick-up, waiting and check tasks and demands that
 * fifty frames of ticking leave the allocation counter at zero. Four frames run before the counter
 * starts, so start-up allocations stay out of the total. The outcomes are read at the end to prove
 * that the trees were still at work while the count was taken.
 */
#include "V2CustomerFixture.h"
#include "support/AllocationCounter.h"

namespace v2test {
namespace {

using Steady = V2CustomerTest;

// Aiming, waiting for the pick-up's end and scanning the ground, frame after frame, without touching the heap.
TEST_F(Steady, CustomerTicksAllocateNothing) {
  Rec shooter = AddCustomer({0, 0, 0});
  Rec picker = AddCustomer({0, 0, 4});
  Rec waiter = AddCustomer({0, 0, 8});
  Rec chooser = AddCustomer({0, 0, 12});
  Rec target = AddAnimal({5, 0, 5});
  Rec body = AddAnimal({6, 0, 6});
  AddAnimal({7, 0, 7});
  body->isFree = false;
  shooter->SetTag<int>(K::AimingAnimal, target->UID);
  shooter->SetTag<float>(K::AimTime, 1000);
  shooter->SetTag<int>(K::WeaponBulletAmount, 3);
  picker->SetTag<int>(K::WillPickUpBody, body->UID);
  Run(shooter, Task("Ver2ShotAnimalAction", {{"alwaysLookAt", {{"value", true}}}}));
  Run(picker, Task("Ver2CustomerPickUpBodyAction", {{"_timeShrink", 1000}}));
  Run(waiter, Task("WaitAllRemainsAnimalIsDead"));
  // Every check once a frame, whatever each answers.
  json checks = json::array();
  for (const char* check : {"FindNoSelectedAnimalAction", "CheckWeaponBulletAction", "CheckIsFreeAction",
                            "CheckAnyCustomerBulletAction", "CheckOnlyOneCustomerAlive", "CheckAllRemainsAnimalIsDead"})
    checks.push_back({{"type", "ReturnSuccess"}, {"children", {Task(check)}}});
  // Forever keeps the sequence from ending, and ReturnSuccess keeps a failing check from cutting
  // it short before the later ones.
  Run(chooser, {{"type", "Repeater"},
                {"fields", {{"Forever", true}}},
                {"children", {{{"type", "Sequence"}, {"children", checks}}}}});
  StartAll();
  stepper.StepFrames(4);
  // Copied out of the inner scope so that the counter is gone before the assertions run.
  long count = 0;
  {
    testsupport::AllocationCounter counter;
    stepper.StepFrames(50);
    count = counter.Count();
  }
  EXPECT_EQ(count, 0);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(Outcome(i), "running") << i;
}

}  // namespace
}  // namespace v2test
