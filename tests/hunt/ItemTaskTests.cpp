/*
 * Exercises the tasks by which customers check and use their items: bullets, bandages, the
 * anesthetic dart and the trap. Each test gives customers and animals their starting state through
 * tags, attaches a task with Run, and starts it with StartAll. It then steps frames and compares
 * tags, scene objects and the recorded calls. Frames last 0.125 s, so the expected frame counts
 * follow directly from the task times, and changing either means recomputing the other. Item use
 * is counted in tags named after the item, such as ItemTrapUsed.
 */
#include <cmath>

#include "V2CustomerFixture.h"
#include "hunt/ItemTasks.h"

namespace v2test {
namespace {

using HuntSim::TagAction;
using Strings = std::vector<std::string>;

class ItemTest : public V2CustomerTest {
 protected:
  // Attaches recorders for the two actions a customer carries as tags. A test that skips this runs
  // with those tags unset and sees neither name in calls.
  void OnActions(const Rec& c) {
    c->SetTag<TagAction>(K::OnBulletChange, TagAction([this] { Call("OnBulletChange"); }));
    c->SetTag<TagAction>(K::ShowUseItemBubble, TagAction([this] { Call("ShowUseItemBubble"); }));
  }
  engine::Transform* Hand(const Rec& c) { return Go(c)->transform()->Find(kHandPath); }
  // Matches whole entries, so "RecycleTrap other" does not count as "RecycleTrap".
  std::size_t Count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }

  testsupport::ScriptedRandom random;
};

// An item is available while the amount exceeds the use: 2 brought and 1 used passes, 2 and 2
// fails. The tip is a separate matter. A used-up trap gives none, while one never brought does,
// and the zero Anesthetic row shows that an amount of 0 gives one as well. A missing bullet item
// gives a tip only with an empty weapon, and a missing bandage only when the customer is not free.
TEST_F(ItemTest, CheckItemRows) {
  struct Row {
    const char* type;
    int amount;  // -1 leaves it unset
    int used;
    int weaponBullets;  // weapon bullets left
    bool free;
    const char* outcome;
    bool tip;
  };
  const Row rows[] = {
      {"Trap", 2, 1, 0, true, "ok", false},
      {"Trap", 2, 2, 0, true, "failed", false},    // brought and used up
      {"Trap", -1, 0, 0, true, "failed", true},    // never had it
      {"Bullet", -1, 0, 3, true, "failed", false}, // the weapon still has bullets
      {"Bullet", -1, 0, 0, true, "failed", true},  // empty weapon
      {"Bandage", -1, 0, 0, true, "failed", false},
      {"Bandage", -1, 0, 0, false, "failed", true},
      {"Anesthetic", 0, 0, 0, true, "failed", true},
  };
  for (const Row& row : rows) {
    Rec c = AddCustomer({0, 0, 0});
    std::string key;
    // A negative amount writes no tag at all, which is a different starting state from a stored 0.
    if (row.amount >= 0) c->SetTag<int>(K::ItemAmount(key, row.type), row.amount);
    c->SetTag<int>(K::ItemUsed(key, row.type), row.used);
    c->SetTag<int>(K::WeaponBulletAmount, row.weaponBullets);
    c->isFree = row.free;
    Run(c, Task("CheckItemAction", {{"CheckItem", row.type}}));
  }
  // All the rows start together, one customer each, so run i belongs to row i and the tips below
  // come in row order.
  StartAll();
  for (std::size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(Outcome(i), rows[i].outcome) << i;
  EXPECT_EQ(calls, (Strings{"HgFightingNotEnoughTip NeedUnlockToolTrap 7001",
                            "HgFightingNotEnoughTip NeedUnlockToolBullet 7001",
                            "HgFightingNotEnoughTip NeedUnlockToolBandage 7001",
                            "HgFightingNotEnoughTip NeedUnlockToolAnesthetic 7001"}));
}

TEST_F(ItemTest, BulletAndBandage) {
  Rec gun = AddCustomer({0, 0, 0});
  OnActions(gun);
  gun->SetTag<int>(K::WeaponBulletUsed, 4);
  Run(gun, Task("UseItemBulletAction"));
  StartAll();
  EXPECT_EQ(Outcome(), "ok");
  // The default of -9 is a value the task does not write, so a missing tag cannot pass for a
  // correct 0 or 1. The other tag reads here use it in the same way.
  EXPECT_EQ(gun->GetTag<int>(K::WeaponBulletUsed, -9), 0);
  EXPECT_EQ(gun->GetTag<int>("ItemBulletUsed", -9), 1);
  EXPECT_EQ(calls, Strings{"OnBulletChange"});

  // The second run joins the first in the same fixture, which is why its outcome is read at index
  // 1 and the calls are cleared in between.
  calls.clear();
  Rec hurt = AddCustomer({0, 0, 0});
  OnActions(hurt);
  hurt->isFree = false;
  Run(hurt, Task("UseItemBandageAction"));
  StartAll();
  EXPECT_EQ(Outcome(1), "ok");
  EXPECT_TRUE(hurt->isFree);
  EXPECT_EQ(hurt->GetTag<int>("ItemBandageUsed", -9), 1);
  EXPECT_EQ(calls, Strings{"ShowUseItemBubble"});
}

class DartTest : public ItemTest {
 protected:
  DartTest() {
    gunTemplate = engine::GameObject::Create("DartGun");
    gunTemplate->SetActive(false);
  }
  // A customer with both action recorders and a dart gun template. Tests of missing parts use
  // AddCustomer directly instead.
  Rec Customer() {
    Rec c = AddCustomer({0, 0, 0});
    OnActions(c);
    c->SetTag<engine::Ref<engine::GameObject>>(K::AnestheticPfb, engine::Ref<engine::GameObject>(gunTemplate));
    return c;
  }
  engine::GameObject* gunTemplate;
};

TEST_F(DartTest, TheDartSwapsTheGunAndTakesTheAnimal) {
  Rec c = Customer();
  Rec a = AddAnimal({3, 0, 4});
  c->SetTag<int>(K::AimingAnimal, a->UID);
  Run(c, Task("UseItemAnestheticAction"));
  StartAll();
  // Aiming: the weapon's second child is hidden and the dart gun is a third child of the hand.
  ASSERT_EQ(Hand(c)->childCount(), 3);
  EXPECT_FALSE(Hand(c)->GetChild(1)->gameObject()->activeSelf());
  EXPECT_EQ(Hand(c)->GetChild(2)->localPosition(), Vector3::zero());
  EXPECT_TRUE(Played(c, "Anesthesiagun01_Aim"));
  EXPECT_TRUE(a->isFree);
  // 1 s of aim: the dart on the 8th frame, then 1 s more.
  stepper.StepFrames(8);
  // Eight frames of 0.125 s make up the 1 s of aim. The shot takes the animal, records who fired
  // it, clears the customer's aim to -1 and gives the weapon its place back, all in this one
  // frame, while the task itself goes on running.
  EXPECT_FALSE(a->isFree);
  EXPECT_EQ(a->GetTag<int>(K::LastShotMe, -9), c->UID);
  EXPECT_EQ(a->GetTag<int>(K::AttackedByCustomer, -9), 1);
  EXPECT_EQ(a->GetTag<std::string>(K::NotFreeReason, ""), "Hited");
  EXPECT_EQ(c->GetTag<int>(K::AimingAnimal, -9), -1);
  EXPECT_EQ(c->GetTag<int>("ItemAnestheticUsed", -9), 1);
  EXPECT_EQ(Hand(c)->childCount(), 2);
  EXPECT_TRUE(Hand(c)->GetChild(1)->gameObject()->activeSelf());
  EXPECT_TRUE(Played(c, "GunShot"));
  EXPECT_EQ(calls, (Strings{"LockAnimalAction", "ShowUseItemBubble", "OnAnimalDead 7", "OnCloseLockUI"}));
  EXPECT_TRUE(profits.empty());
  EXPECT_EQ(Outcome(), "running");
  // The firing frame counts towards the second second.
  EXPECT_EQ(StepUntilDone(), 7);
  EXPECT_EQ(Outcome(), "ok");
}

TEST_F(DartTest, ADartEndedBeforeItsShotPutsTheWeaponBack) {
  Rec c = Customer();
  Rec a = AddAnimal({3, 0, 4});
  c->SetTag<int>(K::AimingAnimal, a->UID);
  Run(c, Task("UseItemAnestheticAction"));
  StartAll();
  stepper.StepFrames(3);
  // Three of the eight aiming frames have passed, so there has been no shot. Ending the run must
  // still undo the gun swap and leave the animal free.
  runs[0].Finish(false);
  EXPECT_EQ(Hand(c)->childCount(), 2);
  EXPECT_TRUE(Hand(c)->GetChild(1)->gameObject()->activeSelf());
  // The child count alone would also fit a hand that kept the dart gun and lost the weapon; the
  // name rules that out.
  EXPECT_EQ(Hand(c)->GetChild(1)->gameObject()->name, "Gun1");
  EXPECT_FALSE(Go(c)->transform()->Find("Root/shootline")->gameObject()->activeSelf());
  EXPECT_TRUE(a->isFree);
}

TEST_F(DartTest, WithoutATargetOrParts) {
  // No target, no template: the item is still used and the task still succeeds.
  Rec c = AddCustomer({0, 0, 0});
  // Takes away the weapon that the swap would hide, so the task has neither it nor a template to
  // work with.
  engine::DestroyImmediate(Hand(c)->GetChild(1)->gameObject());
  Run(c, Task("UseItemAnestheticAction"));
  StartAll();
  // The timing is that of a normal dart, 8 frames to the shot and 7 after it, so the missing parts
  // shorten nothing.
  EXPECT_EQ(StepUntilDone(), 15);
  EXPECT_EQ(Outcome(), "ok");
  EXPECT_EQ(c->GetTag<int>("ItemAnestheticUsed", -9), 1);
  EXPECT_EQ(Logged(engine::ELogLevel::Warning, "UseItemAnestheticAction: no second child"), 1u);
  EXPECT_EQ(Logged(engine::ELogLevel::Warning, "UseItemAnestheticAction: AnestheticPfb is not set"), 1u);
}

class TrapTest : public ItemTest {
 protected:
  TrapTest() {
    // The bridge hands out an object the test keeps a pointer to. It gets an Animator because
    // Attacked reads the animations played on it.
    HuntGame::TSBridge::GenerateTrap = [this] {
      trap = engine::GameObject::Create("Trap");
      trap->AddComponent<engine::Animator>();
      return HuntGame::GameObjectRef(trap);
    };
    HuntGame::TSBridge::RecycleTrap = [this](HuntGame::GameObjectRef t) {
      Call(t.Get() == trap ? "RecycleTrap" : "RecycleTrap other");
    };
  }
  // Runs end here, while the slots' target is still whole: ending a trap's run recycles the trap.
  ~TrapTest() override {
    for (auto& r : runs)
      if (r && !r.IsFinished()) r.Finish(false);
    // The slots are emptied only after the loop above, because ending a run calls RecycleTrap.
    // They must be emptied all the same, since both lambdas capture this fixture.
    HuntGame::TSBridge::GenerateTrap = nullptr;
    HuntGame::TSBridge::RecycleTrap = nullptr;
  }
  // Needs a generated trap, as does TrapAt; before GenerateTrap has run the pointer is null.
  bool Attacked() const {
    for (const auto& p : trap->GetComponent<engine::Animator>()->plays())
      if (p.hash == engine::Animator::StringToHash("Attack")) return true;
    return false;
  }
  Vector3 TrapAt() const { return trap->transform()->position(); }
  engine::GameObject* trap = nullptr;
};

TEST_F(TrapTest, FlightPeakCatchAndRecycle) {
  Rec c = AddCustomer({0, 0, 0});
  OnActions(c);
  Rec a = AddAnimal({0, 0, 15});
  c->SetTag<int>(K::AimingAnimal, a->UID);
  Run(c, Task("UseItemTrapAction"));
  // Queued before StartAll because the height is drawn when the task starts.
  random.QueueFloat(4);  // the hop's height
  StartAll();
  EXPECT_EQ(random.Draws().at(0), "Range(3,6)");
  EXPECT_EQ(c->GetTag<int>("ItemTrapUsed", -9), 1);
  EXPECT_EQ(calls, Strings{"ShowUseItemBubble"});
  // 15 units at 30 a second: 0.5 s, so four frames, the peak of height h in the middle.
  stepper.Step();
  EXPECT_NEAR(TrapAt().z, 3.75f, 1e-4f);
  // A quarter of the way along, the trap is at one eighth of its height: 4 * 0.125 = 0.5. A plain
  // parabola would already be at 3 here, so this line pins the shape of the curve and not just its
  // peak.
  EXPECT_NEAR(TrapAt().y, 4 * 0.125f, 1e-4f);
  stepper.Step();
  EXPECT_NEAR(TrapAt().z, 7.5f, 1e-4f);
  EXPECT_NEAR(TrapAt().y, 4, 1e-4f);
  stepper.Step();
  EXPECT_TRUE(a->isFree);
  EXPECT_FALSE(Attacked());
  stepper.Step();
  EXPECT_TRUE(Attacked());
  EXPECT_FALSE(a->isFree);
  EXPECT_EQ(Count("RecycleTrap"), 0u);
  // Then 1 s of the catch.
  EXPECT_EQ(StepUntilDone(), 7);
  EXPECT_EQ(Count("RecycleTrap"), 1u);
}

// At double speed 15 units take 15 / 60 = 0.25 s, so the trap lands on the second frame instead of
// the fourth.
TEST_F(TrapTest, SpeedTwoHalvesTheFlight) {
  HuntSim::HuntTuning::HuntGroundSpeedMul = 2;
  Rec c = AddCustomer({0, 0, 0});
  Rec a = AddAnimal({0, 0, 15});
  c->SetTag<int>(K::AimingAnimal, a->UID);
  Run(c, Task("UseItemTrapAction"));
  StartAll();
  stepper.Step();
  EXPECT_FALSE(Attacked());
  stepper.Step();
  EXPECT_TRUE(Attacked());
}

// Once the target is no longer free the flight stops, and the trap plays its attack where it is,
// after one frame of 30 * 0.125 = 3.75 units. A boss is used because its damage count would reveal
// a hit; isFree is already false and could not.
TEST_F(TrapTest, ATargetTakenInFlightIsLeftAlone) {
  Rec c = AddCustomer({0, 0, 0});
  Rec boss = AddAnimal({0, 0, 15});
  boss->SetTag<int>(K::IsBoss, 1);
  c->SetTag<int>(K::AimingAnimal, boss->UID);
  Run(c, Task("UseItemTrapAction"));
  StartAll();
  stepper.Step();
  boss->isFree = false;
  stepper.Step();
  EXPECT_TRUE(Attacked());
  EXPECT_NEAR(TrapAt().z, 3.75f, 1e-4f);  // where the flight stopped
  EXPECT_EQ(boss->GetTag<int>(K::BossDamagedHp, 0), 0);
}

// Unlike an ordinary animal, a boss stays free and loses one point per trap, and its blood display
// is refreshed once.
TEST_F(TrapTest, ABossIsDamagedAndStaysFree) {
  Rec c = AddCustomer({0, 0, 0});
  Rec boss = AddAnimal({0, 0, 3});
  boss->SetTag<int>(K::IsBoss, 1);
  boss->SetTag<TagAction>(K::RefreshBloodProgress, TagAction([this] { Call("RefreshBloodProgress"); }));
  c->SetTag<int>(K::AimingAnimal, boss->UID);
  Run(c, Task("UseItemTrapAction"));
  StartAll();
  ASSERT_GT(StepUntilDone(), 0);
  EXPECT_TRUE(boss->isFree);
  EXPECT_EQ(boss->GetTag<int>(K::BossDamagedHp, 0), 1);
  EXPECT_TRUE(boss->GetTag<bool>(K::BossTakeDamage, false));
  EXPECT_EQ(Count("RefreshBloodProgress"), 1u);
}

// The trap must be handed back even when the run is cut off after one of its four flight frames,
// and the animal must not be caught.
TEST_F(TrapTest, ATrapEndedInFlightGoesBack) {
  Rec c = AddCustomer({0, 0, 0});
  Rec a = AddAnimal({0, 0, 15});
  c->SetTag<int>(K::AimingAnimal, a->UID);
  Run(c, Task("UseItemTrapAction"));
  StartAll();
  stepper.Step();
  runs[0].Finish(false);
  EXPECT_EQ(Count("RecycleTrap"), 1u);
  EXPECT_TRUE(a->isFree);
}

TEST_F(TrapTest, AStillTrapLandsAtOnce) {
  Rec c = AddCustomer({0, 0, 0});
  Rec a = AddAnimal({0, 0, 15});
  c->SetTag<int>(K::AimingAnimal, a->UID);
  // A speed of 0 gives no finite flight time, so the task lands the trap during StartAll, before
  // any step.
  Run(c, Task("UseItemTrapAction", {{"trapHorSpeed", {{"value", 0}}}}));
  StartAll();
  // Caught on the first tick, where the customer stands.
  EXPECT_TRUE(Attacked());
  EXPECT_EQ(TrapAt(), Vector3::zero());
  EXPECT_FALSE(a->isFree);
}

// An empty reference from the bridge removes the visible trap but not the effect: the animal is
// still caught after the usual times. Nothing was handed out, so nothing is recycled.
TEST_F(TrapTest, WithoutATrapObjectTheTimersStillRun) {
  HuntGame::TSBridge::GenerateTrap = [] { return HuntGame::GameObjectRef(); };
  Rec c = AddCustomer({0, 0, 0});
  Rec a = AddAnimal({0, 0, 15});
  c->SetTag<int>(K::AimingAnimal, a->UID);
  Run(c, Task("UseItemTrapAction"));
  StartAll();
  EXPECT_GT(StepUntilDone(), 0);
  EXPECT_FALSE(a->isFree);
  EXPECT_EQ(Count("RecycleTrap"), 0u);
}

}  // namespace
}  // namespace v2test
