/*
 * Drives the Ver2ShotAnimalAction task through single shots and checks what each leaves behind:
 * tags on the customer and the animal, the ordered log of script calls, the profit records and the
 * shooting line. A test pairs a customer with an animal, starts the task, queues the random draws
 * and steps the frames by hand. The draw queued for the firing step decides hit or miss, so it
 * must be in place before that step. Runs are numbered in the order of the Run calls, and Outcome
 * takes that number.
 */
#include "V2CustomerFixture.h"
#include "hunt/V2ShotTasks.h"

namespace v2test {
namespace {

using HuntSim::TagAction;
using Strings = std::vector<std::string>;

// Adds a paired shooter and target to the customer fixture, plus a scripted random source that
// both feeds the hit draws and records which draws were made.
class ShotTest : public V2CustomerTest {
 protected:
  // A customer aiming at a new animal; the shot fires on the first tick and the task ends there.
  std::pair<Rec, Rec> Pair(float aimTime = 0, float shotTime = 0) {
    Rec c = AddCustomer({0, 0, 0});
    Rec a = AddAnimal({4, 0, 6});
    // The task finds its target through this uid tag, with -1 meaning no target. Tests change the
    // tag between steps to take the target away.
    c->SetTag<int>(K::AimingAnimal, a->UID);
    // Zero for both times puts the shot and the end of the task on the first tick. A longer aim
    // time delays the shot, and a longer shot time keeps the task running after it, so the state
    // in between can be checked.
    c->SetTag<float>(K::AimTime, aimTime);
    c->SetTag<float>(K::ShotTime, shotTime);
    c->SetTag<int>(K::WeaponBulletAmount, 5);
    c->SetTag<TagAction>(K::OnBulletChange, TagAction([this] { Call("OnBulletChange"); }));
    return {c, a};
  }
  static json ShotTask(json fields = json::object()) { return Task("Ver2ShotAnimalAction", std::move(fields)); }
  // Reads the line object's own active flag. The customer must have a Root/shootline child, since
  // the result of Find is used directly.
  bool LineShown(const Rec& c) { return Go(c)->transform()->Find("Root/shootline")->gameObject()->activeSelf(); }

  testsupport::ScriptedRandom random;
};

TEST_F(ShotTest, HitChanceRows) {
  struct Row {
    float customer, animal, extra, chance, draw;
    bool hit;
  };
  // A hit needs a draw strictly below the chance: 0.79 hits at 0.8, while 0.8 itself misses. The
  // extra rate is added after the floor, so 0.2 + 0.1 gives 0.3, and the sum is not capped at 1.
  const Row rows[] = {
      {0.5f, 0.5f, 0, 0.8f, 0.79f, true},  {0.5f, 0.5f, 0, 0.8f, 0.8f, false},     // equal rates
      {0.5f, 100, 0, 0.2f, 0.19f, true},   {0.5f, 100, 0, 0.2f, 0.2f, false},      // the floor
      {0.5f, 100, 0.1f, 0.3f, 0.29f, true}, {0.5f, 100, 0.1f, 0.3f, 0.31f, false},  // floor, then the extra
      {0, -2, 0, 1, 0.99f, true},          {0, -2, 0, 1, 1, false},                // a chance of 1 misses a 1
      {0, -2, 0.5f, 1.5f, 1, true},                                                // above 1 always hits
  };
  for (const Row& row : rows) EXPECT_FLOAT_EQ(HuntSim::V2HitChance(row.customer, row.animal, row.extra), row.chance);

  // The same rows through the task: row i fires on step i + 2, after the actors' own start has drawn.
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    // Aim times are 0.125 apart, so one customer fires per step: row 0 aims for 0.1875, row 1 for
    // 0.3125. The added 0.0625 puts each time between two steps, away from an exact tie.
    auto [c, a] = Pair(0.125f * (i + 1) + 0.0625f);
    c->SetTag<float>(K::HitRate, rows[i].customer);
    a->SetTag<float>(K::HitRate, rows[i].animal);
    Run(c, ShotTask());
  }
  StartAll();
  stepper.Step();
  // Forgets the draws made at the start, so the final check counts only those of the shots.
  random.ClearDraws();
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    // The extra rate is read when the shot fires, not when the task starts, so it can be changed
    // for each row while the later customers are still aiming.
    HuntSim::HuntTuning::_ExtraHitRate = rows[i].extra;
    random.QueueValue(rows[i].draw);
    stepper.Step();
    EXPECT_EQ(Outcome(i), rows[i].hit ? "ok" : "failed") << i;
  }
  // Exactly one draw per shot, even for the row whose chance is above 1.
  EXPECT_EQ(random.Draws(), Strings(std::size(rows), "Value()"));
}

TEST_F(ShotTest, HitCallsPayAndTakeTheAnimal) {
  auto [c, a] = Pair();
  a->SetTag<float>(K::AnimalPriceRateByKill, 0.5f);
  a->SetTag<float>(K::GoldAnimalMoneyMul, 3.0f);
  Run(c, ShotTask());
  random.QueueValue(0);
  StartAll();
  stepper.Step();
  EXPECT_EQ(Outcome(), "ok");
  // The bullet is reported before the result is known to the scripts. The fire sound comes after
  // the result and carries it: 1 for a hit, 0 for a miss.
  EXPECT_EQ(calls, (Strings{"LockAnimalAction", "CircleAction 1.000000", "OnBulletChange", "AnimalHurtOrKilledAudio",
                            "AddAnimalProfitAction", "OnAnimalDead 7", "OnCloseLockUI", "CustomerFireAudio 1",
                            "PlayWeaponEffect"}));
  EXPECT_FALSE(a->isFree);
  EXPECT_EQ(a->GetTag<std::string>(K::NotFreeReason, ""), "Hited");
  EXPECT_EQ(a->GetTag<int>(K::LastShotMe, -9), c->UID);
  EXPECT_EQ(a->GetTag<int>(K::AttackedByCustomer, -9), 1);
  EXPECT_EQ(a->GetTag<int>(K::AttackedByMachinegun, -9), 0);
  EXPECT_EQ(c->GetTag<int>(K::AimingAnimal, -9), -1);
  EXPECT_EQ(c->GetTag<int>(K::WeaponBulletUsed, -9), 1);
  EXPECT_EQ(c->GetTag<int>(K::MachinegunAttackPreferAnimalUid, -9), -1);
  EXPECT_FALSE(LineShown(c));
  ASSERT_EQ(profits.size(), 1u);
  const auto& p = profits[0];
  EXPECT_EQ(p.HuntGroundId, kGround);
  EXPECT_EQ(p.AttributeId, 7);
  EXPECT_EQ(p.AnimalUid, c->UID);  // the money goes to the shooter
  EXPECT_EQ(p.DeathReason, 0);
  // The kill rate times the gold multiplier: 0.5 * 3 = 1.5.
  EXPECT_FLOAT_EQ(p.ProfitPercent, 1.5f);
  // The animal stands at (4, 0, 6); the profit is shown 3 units above it.
  EXPECT_EQ(p.Position, Vector3(4, 3, 6));
  EXPECT_EQ(p.UiDelay, 0);
  EXPECT_EQ(p.ProfitType, "Money");
  EXPECT_EQ(p.Mul, -1);
}

TEST_F(ShotTest, MissShowsTheLabelAndTellsTheScripts) {
  auto [c, a] = Pair();
  Run(c, ShotTask({{"missStr", "Nope"}}));
  random.QueueValue(1);
  StartAll();
  stepper.Step();
  EXPECT_EQ(Outcome(), "failed");
  EXPECT_EQ(calls, (Strings{"LockAnimalAction", "CircleAction 1.000000", "OnBulletChange", "CustomStrUiAction Nope",
                            "OnCloseLockUI", "HgFightingNotEnoughTip Miss 7", "CustomerFireAudio 0",
                            "PlayWeaponEffect"}));
  EXPECT_TRUE(a->isFree);
  // A miss records the shooter too, so LastShotMe alone does not prove a hit; isFree has to be
  // checked with it.
  EXPECT_EQ(a->GetTag<int>(K::LastShotMe, -9), c->UID);
  EXPECT_TRUE(profits.empty());
}

TEST_F(ShotTest, BossHitDamagesPaysAndStaysFree) {
  auto [c, boss] = Pair();
  boss->SetTag<int>(K::IsBoss, 1);
  boss->SetTag<int>(K::BossAimPosesCount, 3);
  boss->SetTag<std::string>("BossAimPos1", "Head");
  boss->SetTag<float>(K::AnimalPriceRateByKill, 0.25f);
  boss->SetTag<TagAction>(K::RefreshBloodProgress, TagAction([this] { Call("RefreshBloodProgress"); }));
  MakePath(Go(boss), "Head");
  Run(c, ShotTask());
  // The integer picks the aim pose: index 1 of 3 reads the BossAimPos1 tag, which names the Head
  // child. It is drawn before the hit value.
  random.QueueInt(1);
  random.QueueValue(0);
  StartAll();
  stepper.Step();
  EXPECT_EQ(Outcome(), "ok");
  EXPECT_EQ(random.Draws(), (Strings{"Range(0,3)", "Value()"}));
  EXPECT_EQ(Hunter(c)->aimPos.Get(), Go(boss)->transform()->Find("Head"));
  // A boss gets no lock and no lock UI to close. OnAnimalDead is still called, although the boss
  // stays free and only its damage count goes up.
  EXPECT_EQ(calls, (Strings{"CircleAction 1.000000", "OnBulletChange", "RefreshBloodProgress", "AddAnimalProfitAction",
                            "OnAnimalDead 7", "CustomerFireAudio 1", "PlayWeaponEffect"}));
  EXPECT_TRUE(boss->isFree);
  EXPECT_EQ(boss->GetTag<int>(K::BossDamagedHp, -9), 1);
  EXPECT_TRUE(boss->GetTag<bool>(K::BossTakeDamage, false));
  ASSERT_EQ(profits.size(), 1u);
  EXPECT_FLOAT_EQ(profits[0].ProfitPercent, 0.25f);
}

TEST_F(ShotTest, MachineGunKeepsAMissedTargetAndItsLineUntilTheEnd) {
  // The shot time of 0.5 keeps both tasks running after the first step, so the lines can be
  // checked before the tasks end.
  auto [c, a] = Pair(0, 0.5f);
  c->SetTag<int>(K::UseMachinegun, 1);
  auto [c2, a2] = Pair(0, 0.5f);
  c2->SetTag<int>(K::UseMachinegun, 1);
  Run(c, ShotTask());
  Run(c2, ShotTask());
  random.QueueValue(1);
  random.QueueValue(0);
  StartAll();
  stepper.Step();
  // No ring for a machine gun; the first shooter missed, the second hit.
  for (const std::string& call : calls) EXPECT_EQ(call.rfind("CircleAction", 0), std::string::npos);
  // After a miss the gun remembers the animal as its preferred target; a hit resets this to -1.
  EXPECT_EQ(c->GetTag<int>(K::MachinegunAttackPreferAnimalUid, -9), a->UID);
  EXPECT_EQ(a->GetTag<int>(K::AttackedByMachinegun, -9), 1);
  EXPECT_TRUE(LineShown(c));
  EXPECT_EQ(c2->GetTag<int>(K::MachinegunAttackPreferAnimalUid, -9), -1);
  EXPECT_FALSE(LineShown(c2));
  StepUntilDone(0);
  EXPECT_EQ(Outcome(0), "failed");
  EXPECT_FALSE(LineShown(c));
}

TEST_F(ShotTest, NoTargetAtStartOrAtTheShot) {
  // None at start: no ring, no line; the bullet is still used and nothing is drawn.
  auto [c, a] = Pair(0.25f);
  c->SetTag<int>(K::AimingAnimal, -1);
  // Named at start, gone by the shot.
  auto [c2, a2] = Pair(0.25f);
  Run(c, ShotTask());
  Run(c2, ShotTask());
  StartAll();
  stepper.Step();
  // The target goes after the ring and line have opened but before the shot, which fires on the
  // next step.
  c2->SetTag<int>(K::AimingAnimal, -1);
  calls.clear();
  random.ClearDraws();
  stepper.Step();
  EXPECT_EQ(Outcome(0), "failed");
  EXPECT_EQ(Outcome(1), "failed");
  // Without a target the shot fails before any hit draw, so later draws are not shifted.
  EXPECT_TRUE(random.Draws().empty());
  EXPECT_EQ(c->GetTag<int>(K::WeaponBulletUsed, -9), 1);
  EXPECT_EQ(c2->GetTag<int>(K::WeaponBulletUsed, -9), 1);
  EXPECT_FALSE(LineShown(c2));
  // Both shots: bullet, (the second's line closes), fire sound, effect; no tip.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "OnBulletChange"), 2);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "CustomerFireAudio 0"), 2);
  // Only the second customer had locked an animal, so there is one lock to close.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "OnCloseLockUI"), 1);
  for (const std::string& call : calls) EXPECT_EQ(call.find("HgFighting"), std::string::npos);
  EXPECT_EQ(a->GetTag<int>(K::LastShotMe, -9), -9);  // never written
  EXPECT_EQ(a2->GetTag<int>(K::LastShotMe, -9), -9);
}

TEST_F(ShotTest, NotFreeAbortClosesTheRingAndTheLine) {
  auto [c, a] = Pair(2);
  // The script side hands back closeAction through the shared parameter, and the task must call it
  // when it stops early. This replacement supplies one that logs.
  HuntGame::TSBridge::CircleAction = [this](std::shared_ptr<HuntGame::CircleParam> p) {
    Call("CircleAction");
    p->closeAction = HuntGame::Callback<>([this] { Call("closeAction"); });
  };
  Run(c, ShotTask({{"abortByNotFree", {{"value", true}}}}));
  StartAll();
  stepper.StepFrames(2);
  // It is the customer's own flag that aborts the task, not the animal's. With an aim time of 2
  // the shot is still far off, so no bullet is used.
  c->isFree = false;
  stepper.Step();
  EXPECT_EQ(Outcome(), "failed");
  EXPECT_EQ(calls, (Strings{"LockAnimalAction", "CircleAction", "closeAction", "OnCloseLockUI"}));
  EXPECT_EQ(c->GetTag<int>(K::WeaponBulletUsed, 0), 0);
}

TEST_F(ShotTest, UnlimitedBulletsStillReportTheChange) {
  HuntSim::HuntTuning::_UnlimitedBullet = true;
  auto [c, a] = Pair();
  Run(c, ShotTask());
  random.QueueValue(0);
  StartAll();
  stepper.Step();
  // The used count stays untouched, yet the change callback still runs once.
  EXPECT_EQ(c->GetTag<int>(K::WeaponBulletUsed, 0), 0);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "OnBulletChange"), 1);
}

TEST_F(ShotTest, SpeedTwoFiresOnTickFourAndHalvesTheRing) {
  HuntSim::HuntTuning::HuntGroundSpeedMul = 2;
  auto [c, a] = Pair(1, 1);
  Run(c, ShotTask());
  random.QueueValue(0);
  StartAll();
  stepper.StepFrames(3);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "OnBulletChange"), 0);
  // The ring gets real time: an aim time of 1 at double speed lasts 0.5. Entry 0 of the log is the
  // lock call.
  EXPECT_EQ(calls.at(1), "CircleAction 0.500000");
  stepper.Step();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "OnBulletChange"), 1);
  // Each tick counts 0.25, so an aim time of 1 is reached on tick 4. That tick also counts toward
  // the shot time, which therefore needs only three more.
  EXPECT_EQ(StepUntilDone(), 3);  // the shot time ends on tick 7
  EXPECT_EQ(Outcome(), "ok");
}

TEST_F(ShotTest, AnimationsAndIk) {
  auto [c, a] = Pair();
  c->SetTag<std::string>(K::AimAnim, "Aim01");
  c->SetTag<std::string>(K::ShotAnim, "Shot01");
  auto [c2, a2] = Pair();
  c2->SetTag<std::string>(K::AimAnim, "Aim01");
  c2->SetTag<std::string>(K::ShotAnim, "Shot01");
  Run(c, ShotTask());
  // This customer has the same clip tags, so only the two switched-off fields can keep the clips
  // from playing.
  Run(c2, ShotTask({{"playAimAnim", {{"value", false}}}, {"playShotAnim", {{"value", false}}}}));
  StartAll();
  stepper.Step();
  EXPECT_TRUE(Played(c, "Aim01"));
  EXPECT_TRUE(Played(c, "Shot01"));
  EXPECT_FALSE(Played(c2, "Aim01"));
  EXPECT_FALSE(Played(c2, "Shot01"));
}

}  // namespace
}  // namespace v2test
