/*
 * Checks how a classic animal reacts to gunshot and trap events, from the event through the
 * listening task to the animal, the hunter and the tree's variables. A helper starts a small
 * behaviour tree for one animal, then Shoot or Caught sends the event and the test reads what
 * changed. Order matters: marks, bridge slots and queued random draws are set before the shot, and
 * starting another listener ends the previous run. Some tests call the task's resolvers directly,
 * to reach cases the event handler would turn away. Derived fixtures swap in other listeners.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ClassicAnimalFixture.h"
#include "bridge/AnimalProfitRecord.h"
#include "hunt/ClassicShotTasks.h"
#include "hunt/HuntTrapEventArgs.h"
#include "sim/GunShotEventArgs.h"
#include "sim/HuntDog.h"

namespace huntclassic {
namespace {

using HuntGame::TSBridge;
using HuntSim::DeathReason;
using HuntSim::EHuntType;
using HuntSim::GunShotEventArgs;
using HuntSim::TakeGunshotAction;

const char* kSpeedUp = "ClickSpeedup_Clicked";

// Builds the trees as json and keeps one run at a time in ref; Gun and Var look into that run, so
// they are usable only after Listen.
class ClassicShotTest : public ClassicAnimalTest {
 protected:
  // Foraging under an Interrupt (id 50) beside a listener that interrupts it; `listener` is its task json.
  static json Watch(const json& listener) {
    // The listener names the Interrupt by id 50. Ending the forage hook that way lets the sequence
    // go on to the next hook, so "interrupted.OnStart" in the journal is the sign that the
    // listener broke off the foraging.
    json interrupt = {{"type", "Interrupt"}, {"id", 50}, {"children", json::array({simtest::Hook("forage")})}};
    json forage = {{"type", "Sequence"}, {"children", json::array({interrupt, simtest::Hook("interrupted")})}};
    // UntilSuccess starts the listener again each time it fails, which keeps it ticking beside the
    // foraging in the Parallel.
    json watch = {{"type", "UntilSuccess"}, {"children", json::array({listener})}};
    return {{"type", "Parallel"}, {"children", json::array({forage, watch})}};
  }
  static json Gunshot() {
    // The null ahead of task 50 checks that an empty slot in interruptTasks is passed over. The
    // variable names must match those declared in Vars.
    return {{"type", "TakeGunshotAction"},
            {"fields",
             {{"interruptTasks", json::array({nullptr, {{"task", 50}}})},
              {"IsShotMyself", {{"var", "mine"}}},
              {"HunterObj", {{"var", "hunterObj"}}},
              {"FollowHunterDistance", {{"var", "follow"}}},
              {"FollowSpeed", {{"var", "followSpeed"}}},
              {"Hunter", {{"var", "hunter"}}}}}};
  }
  // follow and followSpeed start at -1 so that a written 0 can be told from no write at all, as in
  // the fight-back case without an AttackPoint.
  static json Vars(bool mine = false) {
    return json::array({{{"name", "mine"}, {"type", "Bool"}, {"value", mine}},
                        {{"name", "hunterObj"}, {"type", "SceneObject"}},
                        {{"name", "follow"}, {"type", "Float"}, {"value", -1}},
                        {{"name", "followSpeed"}, {"type", "Float"}, {"value", -1}},
                        {{"name", "hunter"}, {"type", "Huntable"}}});
  }
  void Listen(AnimalActor* a, bool mine = false) { Begin({Watch(Gunshot())}, a, Vars(mine)); }
  TakeGunshotAction* Gun() { return Task<TakeGunshotAction>(); }
  // FireNow delivers inside the call, so a test can read the animal on the next line without
  // stepping a frame. The default uid of -7 differs from the 5 that Marked gives its animal.
  void Shoot(HunterActor* h, int uid = -7, int ground = kGround) {
    events->FireNow(nullptr, GunShotEventArgs::Create(ground, engine::Ref<HunterActor>(h), uid));
  }
  // The deer on ground 3 with 3 hit points, marked for and targeted by `h`.
  AnimalActor* Marked(HunterActor* h, const std::string& name = "deer", Vector3 at = {}) {
    AnimalActor* a = MakeAnimal(name, at);
    a->Uid = 5;
    // The mark and the target are set together because the handler resolves a shot only when the
    // shooter holds the mark and aims at this animal. With a null hunter the animal stays
    // unmarked.
    if (h != nullptr) {
      a->Mark(h);
      h->SetTarget(a);
    }
    return a;
  }
  // The rate given here is added to the ground's rate, which is 0.4 while its slot is unset: a
  // rate of 0.1 makes a hit chance of 0.5.
  void SetHunterRate(float rate) { TSBridge::HunterSuccessRate = [rate](int) { return rate; }; }
};

// ---------------------------------------------------------------------------------------------
// The handler

TEST_F(ClassicShotTest, TheHandlerResolvesOnlyTheMarkHoldersShotAtItsTargetAndStartlesTheRest) {
  SetHunterRate(0);
  struct Row {
    const char* name;
    std::function<AnimalActor*(HunterActor* h, HunterActor* other)> make;
    float shooterX;
    int ground;
    // mineBefore differs from mineAfter where the handler must write the flag: the holder's own
    // shot sets it, and the two shots at a plain unmarked animal on its own ground clear it. The
    // row at the hearing range is cleared without running, so the flag does not depend on the
    // distance.
    bool mineBefore;
    AnimalState state;
    bool mineAfter;
  };
  auto plain = [this](AnimalState s) {
    return [this, s](HunterActor*, HunterActor*) {
      AnimalActor* a = MakeAnimal("deer", {}, s);
      a->Uid = 5;
      return a;
    };
  };
  const std::vector<Row> rows = {
      {"dead", [this](HunterActor* h, HunterActor*) {
         AnimalActor* a = Marked(h);
         a->state = AnimalState::Dead;
         return a;
       }, 3, kGround, false, AnimalState::Dead, false},
      {"dying", [this](HunterActor* h, HunterActor*) {
         AnimalActor* a = Marked(h);
         a->state = AnimalState::Dying;
         return a;
       }, 3, kGround, false, AnimalState::Dying, false},
      {"another ground", plain(AnimalState::LookForFood), 3, kGround + 1, true, AnimalState::LookForFood, true},
      {"the mark holder at its target", [this](HunterActor* h, HunterActor*) { return Marked(h); }, 3, kGround, false,
       AnimalState::HurtAndRun, true},
      {"marked by another hunter", [this](HunterActor*, HunterActor* other) { return Marked(other); }, 3, kGround,
       true, AnimalState::LookForFood, true},
      {"the holder aims at another animal", [this](HunterActor* h, HunterActor*) {
         AnimalActor* a = Marked(h);
         h->SetTarget(MakeAnimal("elk", {50, 0, 0}));
         return a;
       }, 3, kGround, true, AnimalState::LookForFood, true},
      {"aimed at by uid without a mark", [this](HunterActor*, HunterActor*) {
         AnimalActor* a = MakeAnimal("deer", {});
         // -7 is the uid Shoot sends by default. A matching uid without a mark neither hurts nor
         // startles the animal, though the shooter is only 3 away.
         a->Uid = -7;
         return a;
       }, 3, kGround, true, AnimalState::LookForFood, true},
      {"a shot nearby", plain(AnimalState::LookForFood), 11.99f, kGround, true, AnimalState::EscapeGunShot, false},
      {"a shot at the hearing range", plain(AnimalState::LookForFood), 12, kGround, true, AnimalState::LookForFood,
       false},
      {"born in a box", [this](HunterActor*, HunterActor*) {
         AnimalActor* a = MakeAnimal("deer", {});
         a->IsBornInBox = true;
         return a;
       }, 3, kGround, true, AnimalState::LookForFood, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    HunterActor* h = MakeHunter("H", {row.shooterX, 0, 0});
    h->circleFinishInfo = kSpeedUp;
    HunterActor* other = MakeHunter("other", {-3, 0, 0});
    AnimalActor* a = row.make(h, other);
    Listen(a, row.mineBefore);
    // The animal stands at the origin, so shooterX is the distance: 11.99 is inside the default
    // hearing range of 12, and 12 itself is outside.
    Shoot(h, -7, row.ground);
    EXPECT_EQ(a->state, row.state);
    EXPECT_EQ(Var<bool>("mine"), row.mineAfter);
    if (row.state == AnimalState::EscapeGunShot) {
      EXPECT_EQ(a->MoveSpeed, 8);
      EXPECT_EQ(a->MovePosition, Vector3::zero()) << "no sampler: in place";
    }
  }
}

TEST_F(ClassicShotTest, ShotsInterruptAnEscapingOrJustShotAnimalEvenOutOfRange) {
  SetHunterRate(0);
  struct Row {
    const char* name;
    bool marked;
    bool mine;
    AnimalState state;
    float shooterX;
    bool interrupted;
  };
  // All shooters stand 40 away, beyond the hearing range of 12, so nearness cannot be the cause.
  // An interrupt needs either the state EscapeGunShot or a marked animal whose last shot was its
  // own.
  const std::vector<Row> rows = {
      {"escaping, out of range", false, false, AnimalState::EscapeGunShot, 40, true},
      {"foraging, out of range", false, false, AnimalState::LookForFood, 40, false},
      {"marked, its last shot its own", true, true, AnimalState::HurtAndRun, 40, true},
      {"marked, not its own", true, false, AnimalState::HurtAndRun, 40, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    HunterActor* holder = MakeHunter("holder", {5, 0, 0});
    AnimalActor* a = row.marked ? Marked(holder) : MakeAnimal("deer", {});
    a->state = row.state;
    Listen(a, row.mine);
    stepper.Step();
    Shoot(MakeHunter("far", {row.shooterX, 0, 0}));
    // The interrupt shows in the journal only when the tree runs again.
    stepper.StepFrames(2);
    EXPECT_EQ(Journal("interrupted.OnStart"), row.interrupted);
    EXPECT_EQ(a->state, row.state) << "nothing else changes";
    EXPECT_EQ(a->MarkHunter.Get(), row.marked ? holder : nullptr);
  }
}

TEST_F(ClassicShotTest, TheSubscriptionLivesForOneRunAndEndsWithItInEveryWay) {
  const int id = GunShotEventArgs::EventId;
  HunterActor* h = MakeHunter("H", {3, 0, 0});
  // Restarts of the task do not subscribe again.
  Listen(MakeAnimal("a1", {}));
  // UntilSuccess restarts the failing listener over these five frames. If each start subscribed,
  // the count would pass 1 and a single shot would be handled several times.
  stepper.StepFrames(5);
  EXPECT_EQ(events->Count(id), 1u);
  EXPECT_TRUE(Gun()->subscribed);
  ref.Finish(false);
  EXPECT_EQ(events->Count(id), 0u) << "finished";

  Listen(MakeAnimal("a2", {}));
  ASSERT_EQ(events->Count(id), 1u);
  Tree(ref)->SetEnabled(false);
  EXPECT_EQ(events->Count(id), 0u) << "stopped";

  Listen(MakeAnimal("a3", {}));
  ASSERT_EQ(events->Count(id), 1u);
  engine::DestroyImmediate(Tree(ref)->gameObject());
  EXPECT_EQ(events->Count(id), 0u) << "destroyed";
  // Sends the event once more with the listening tree already destroyed, where a handler left
  // behind would run on a dead task.
  Shoot(h);
  stepper.Step();

  // A pooled tree reused for another animal reacts for that one only.
  AnimalActor* first = MakeAnimal("first", {});
  Listen(first);
  const std::string name = treeName;
  ref.Finish(false);
  ASSERT_EQ(PoolSize(name), 1u);
  AnimalActor* second = MakeAnimal("second", {20, 0, 0});
  // Built by hand because Listen writes a tree under a new name, and only the same name can draw
  // the finished tree from the pool.
  auto rec = NewRecord(++uids, name, false);
  rec->HuntGroundId = kGround;
  rec->player = second;
  ref = Start(rec);
  ASSERT_EQ(PoolSize(name), 0u) << "reused";
  EXPECT_EQ(events->Count(id), 1u);
  // The shooter at x = 3 is 17 from the second animal and 3 from the first, so a task still bound
  // to the first would startle it here.
  Shoot(h);
  EXPECT_EQ(first->state, AnimalState::LookForFood);
  EXPECT_EQ(second->state, AnimalState::LookForFood) << "out of range";
  Shoot(MakeHunter("near second", {23, 0, 0}));
  EXPECT_EQ(first->state, AnimalState::LookForFood);
  EXPECT_EQ(second->state, AnimalState::EscapeGunShot);
}

TEST_F(ClassicShotTest, AShotWithoutAHunterIsIgnoredWithAWarning) {
  HunterActor* h = MakeHunter("H", {3, 0, 0});
  AnimalActor* a = Marked(h);
  Listen(a);
  Shoot(nullptr, 5);
  EXPECT_EQ(WarningCount("TakeGunshotAction: a shot without a hunter, ignored"), 1u);
  EXPECT_EQ(a->state, AnimalState::LookForFood);
  EXPECT_FALSE(Var<bool>("mine"));
}

TEST_F(ClassicShotTest, WithoutItsAnimalTheListenerFailsAndLogsOncePerRun) {
  for (const char* type : {"TakeGunshotAction", "TakeOtherShotAction", "TakeTrapDeathAction"}) {
    SCOPED_TRACE(type);
    // The record's actor is a hunter, so the task finds no animal in it. The three frames restart
    // the task, but the warning comes once per run.
    Begin({{{"type", "UntilSuccess"}, {"children", json::array({{{"type", type}}})}}}, MakeHunter("person", {}));
    stepper.StepFrames(3);
    EXPECT_EQ(WarningCount(std::string(type) + ": no animal"), 1u);
    // A task listens to one of the two events, so the sum is 1 for each type, and this holds even
    // without an animal.
    EXPECT_EQ(events->Count(GunShotEventArgs::EventId) + events->Count(HuntSim::HuntTrapEventArgs::EventId), 1u);
    ref.Finish(false);
  }
}

// ---------------------------------------------------------------------------------------------
// The resolvers

TEST_F(ClassicShotTest, TheHuntTypePicksTheResolution) {
  SetHunterRate(0);
  struct Row {
    const char* name;
    int type;
    AnimalState state;
    int hp;
    bool marked;
    std::string unknown;  // the logged type name
  };
  // Types are bit values and some combinations count as one kind: Horse 16 with Car 128 is 144 and
  // resolves as a vehicle, while Normal 2 with Horse 16 is 18, which is logged as a bare number.
  // An unknown type leaves the state, the 3 hit points and the mark as they were.
  const std::vector<Row> rows = {
      {"type 0", 0, AnimalState::HurtAndRun, 2, true, ""},
      {"Normal", 2, AnimalState::HurtAndRun, 2, true, ""},
      {"Horse", 16, AnimalState::HurtAndRun, 2, false, ""},
      {"Car", 128, AnimalState::HurtAndRun, 2, false, ""},
      {"Horse|Car", 144, AnimalState::HurtAndRun, 2, false, ""},
      {"Plane", 64, AnimalState::Dying, 0, true, ""},
      {"Watchtower", 256, AnimalState::HurtAndRun, 2, false, ""},
      {"Tent", 512, AnimalState::HurtAndRun, 2, false, ""},
      {"FakeBunker", 4096, AnimalState::HurtAndRun, 2, false, ""},
      {"GuideHuntGround", 1024, AnimalState::Dying, 0, true, ""},
      {"None", 1, AnimalState::LookForFood, 3, true, "None"},
      {"Bait", 4, AnimalState::LookForFood, 3, true, "Bait"},
      {"Trap", 8, AnimalState::LookForFood, 3, true, "Trap"},
      {"Tool", 12, AnimalState::LookForFood, 3, true, "Tool"},
      {"Dog", 32, AnimalState::LookForFood, 3, true, "Dog"},
      {"GuideTool", 2048, AnimalState::LookForFood, 3, true, "GuideTool"},
      {"Normal|Dog", 34, AnimalState::LookForFood, 3, true, "34"},
      {"Normal|Horse", 18, AnimalState::LookForFood, 3, true, "18"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    HunterActor* h = MakeHunter("H", {3, 0, 0}, row.type);
    h->circleFinishInfo = kSpeedUp;
    AnimalActor* a = Marked(h);
    a->HurtWaitTime = 5;
    Listen(a);
    random.QueueValue(0);  // a vehicle's hit
    // Called on the task itself, so the row depends on the hunt type and not on the handler's
    // tests.
    Gun()->Resolve(*h);
    EXPECT_EQ(a->state, row.state);
    EXPECT_EQ(a->CurHP(), row.hp);
    EXPECT_EQ(a->IsMarked, row.marked);
    EXPECT_EQ(a->HurtWaitTime, 0) << "every row, the unknown one's too";
    const std::string text = "未知打猎中枪, 打猎类型=" + row.unknown + ", 动物=deer, 人=H";
    EXPECT_EQ(ErrorCount(text), row.unknown.empty() ? 0u : 1u);
    log.Clear();
  }
}

TEST_F(ClassicShotTest, TheNormalShotDrawsAgainstTheSummedRateAndTheFightBackRate) {
  // draws lists the values in the order they are used: the first against the hit chance, the
  // second, needed only after a miss, against the fight-back rate.
  struct Row {
    const char* name;
    float hunterRate;
    float fightBack;  // < 0: unset, 0.3
    std::string hitInfo;
    int hp;
    std::vector<float> draws;
    AnimalState state;
    int hpAfter;
    bool hitting;
    std::string huntType;
  };
  // With a hunter rate of 0.1 the hit chance is 0.5, so 0.5 hits and 0.51 misses; after the miss,
  // 0.3 fights back at the rate of 0.3 and 0.31 runs. A fight-back rate above 0.9 overrides this:
  // at 0.95 even a sped-up shot with a draw of 0 misses, while the row whose rates add up to 1
  // (0.6 + 0.4) still hits at 0.99.
  const std::vector<Row> rows = {
      {"hit at equality", 0.1f, -1, "", 3, {0.5f}, AnimalState::HurtAndRun, 2, true, "普通射击"},
      {"a kill", 0.1f, -1, "", 1, {0.2f}, AnimalState::Dying, 0, false, "普通射击死亡"},
      {"miss, fight back at equality", 0.1f, -1, "", 3, {0.51f, 0.3f}, AnimalState::FightBackAndRun, 3, false, "标记"},
      {"miss, run", 0.1f, -1, "", 3, {0.51f, 0.31f}, AnimalState::HurtAndRun, 3, false, "标记"},
      {"speed-up always hits", 0.1f, -1, kSpeedUp, 3, {0.99f}, AnimalState::HurtAndRun, 2, true, "普通射击"},
      {"fight-back above 0.9 misses a speed-up", 0.1f, 0.95f, kSpeedUp, 3, {0, 0.95f}, AnimalState::FightBackAndRun, 3,
       false, "标记"},
      {"fight-back above 0.9 and a rate of 1 hits", 0.6f, 0.95f, "", 3, {0.99f}, AnimalState::HurtAndRun, 2, true,
       "普通射击"},
      {"fight-back at 0.9 still lets a speed-up hit", 0.1f, 0.9f, kSpeedUp, 3, {0.99f}, AnimalState::HurtAndRun, 2,
       true, "普通射击"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetHunterRate(row.hunterRate);
    // The slot outlives a row, so it is cleared first; otherwise the rate of an earlier row would
    // still answer.
    TSBridge::GetFightBackRate.Set({});
    if (row.fightBack >= 0) TSBridge::GetFightBackRate = [fb = row.fightBack](int) { return fb; };
    HunterActor* h = MakeHunter("H", {3, 0, 0});
    h->circleFinishInfo = row.hitInfo;
    AnimalActor* a = Marked(h);
    a->_CurHP = row.hp;
    Listen(a);
    random.ClearDraws();
    for (float d : row.draws) random.QueueValue(d);
    Shoot(h, 5);
    EXPECT_EQ(random.Draws().size(), row.draws.size()) << "the normal shot draws again only on a miss";
    EXPECT_EQ(a->state, row.state);
    EXPECT_EQ(a->CurHP(), row.hpAfter);
    EXPECT_EQ(a->isHitting, row.hitting);
    EXPECT_EQ(h->debugHuntType, row.huntType);
    EXPECT_EQ(h->circleFinishInfo, "");
    EXPECT_TRUE(a->IsMarked) << "the normal shot keeps the mark";
    if (row.state == AnimalState::Dying) {
      EXPECT_EQ(a->DeathReason, DeathReason::NormalShot);
      EXPECT_EQ(a->killerName, "H");
      EXPECT_EQ(a->formAttackNums, 1);
    }
    if (row.state == AnimalState::FightBackAndRun) EXPECT_EQ(a->fightBackName, "H");
  }
}

TEST_F(ClassicShotTest, TheNormalShotPaysTheHitAndRepairsAMissingMark) {
  SetHunterRate(0.1f);
  std::vector<float> paid;
  TSBridge::AddAnimalProfitAction = [&paid](HuntGame::AnimalProfitRecord r) { paid.push_back(r.ProfitPercent); };
  TSBridge::GetShootingClickSpeedupCircleMoneyMul = [](int) { return 3.0f; };
  HunterActor* h = MakeHunter("H", {3, 0, 0});
  h->circleFinishInfo = kSpeedUp;
  AnimalActor* a = Marked(h);
  Listen(a);
  Shoot(h, 5);
  ASSERT_EQ(paid.size(), 1u);
  // One hit point of three pays a third of 0.2, and the speed-up multiplier of 3 brings that back
  // to 0.2.
  EXPECT_FLOAT_EQ(paid[0], 3 * 0.2f / 3) << "one of three hit points, sped up";

  // Through the resolver: no mark holder is logged, and the miss marks the animal for the shooter.
  for (const bool fightBack : {false, true}) {
    SCOPED_TRACE(fightBack);
    log.Clear();
    AnimalActor* b = MakeAnimal("elk", {});
    Listen(b);
    // 0.9 is above the hit chance of 0.5, so the shot misses; as the second draw, 0.1 is under the
    // fight-back rate of 0.3 and 0.9 is over it.
    random.QueueValue(0.9f);
    random.QueueValue(fightBack ? 0.1f : 0.9f);
    // Called directly because the handler does not resolve a shot at an unmarked animal.
    Gun()->NormalShot(*h);
    EXPECT_EQ(WarningCount("animal.MarkHunter 为空, hunter=H, IsMarked=False"), 1u);
    EXPECT_EQ(WarningCount(std::string(fightBack ? "反击" : "吓跑") + "容错处理, 动物=elk, 没有被正确标记, 人=H"), 1u);
    EXPECT_EQ(b->MarkHunter.Get(), h);
    EXPECT_EQ(b->state, fightBack ? AnimalState::FightBackAndRun : AnimalState::HurtAndRun);
  }

  // An animal already dying is left as it is; the hit text is still used up.
  AnimalActor* c = MakeAnimal("doe", {}, AnimalState::Dying);
  c->Mark(h);
  Listen(c);
  h->circleFinishInfo = kSpeedUp;
  random.ClearDraws();
  Gun()->NormalShot(*h);
  EXPECT_EQ(c->state, AnimalState::Dying);
  EXPECT_EQ(c->CurHP(), 3);
  EXPECT_EQ(h->circleFinishInfo, "");
  EXPECT_EQ(random.Draws().size(), 1u);
}

TEST_F(ClassicShotTest, AnUnsetHunterRateCountsAsZeroWithOneError) {
  // There is no SetHunterRate here: the fixture's constructor has emptied the bridge slots, so the
  // rate is unset for both shots, and the error is expected once and not once per shot.
  HunterActor* h = MakeHunter("H", {3, 0, 0});
  for (const float draw : {0.4f, 0.41f}) {
    AnimalActor* a = Marked(h);
    Listen(a);
    random.QueueValue(draw);
    random.QueueValue(0.99f);
    Shoot(h, 5);
    EXPECT_EQ(a->CurHP(), draw <= 0.4f ? 2 : 3);
  }
  EXPECT_EQ(ErrorCount("TSBridge.HunterSuccessRate is not set, using the default"), 1u);
}

TEST_F(ClassicShotTest, VehicleShotsMissAtEqualityAndAlwaysRemoveTheMark) {
  SetHunterRate(0.1f);
  struct Row {
    const char* name;
    float draw;
    int hp;
    AnimalState state;
    bool hitting;
    std::string huntType;
  };
  // Unlike the normal shot, which hits at equality, a vehicle needs a draw below the chance: at
  // 0.1 + 0.4 = 0.5, a draw of 0.5 misses and 0.49 hits.
  const std::vector<Row> rows = {
      {"miss at equality", 0.5f, 3, AnimalState::HurtAndRun, false, "标记"},
      {"hit below", 0.49f, 3, AnimalState::HurtAndRun, true, "车辆射击"},
      {"kill", 0.0f, 1, AnimalState::Dying, false, "车辆射击死亡"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    HunterActor* h = MakeHunter("H", {3, 0, 0}, 128);
    AnimalActor* a = Marked(h);
    a->_CurHP = row.hp;
    Listen(a);
    random.ClearDraws();
    random.QueueValue(row.draw);
    Shoot(h, 5);
    // A single draw even for the miss, because a vehicle's miss does not test the fight-back rate.
    EXPECT_EQ(random.Draws().size(), 1u);
    EXPECT_EQ(a->state, row.state);
    EXPECT_EQ(a->isHitting, row.hitting);
    EXPECT_EQ(h->debugHuntType, row.huntType);
    EXPECT_EQ(h->Target(), nullptr);
    if (row.state == AnimalState::Dying) {
      EXPECT_EQ(a->DeathReason, DeathReason::Vehicle);
      EXPECT_TRUE(a->IsMarked) << "a vehicle kill keeps the holder as its killer";
      EXPECT_EQ(a->killerName, "H");
    } else {
      EXPECT_FALSE(a->IsMarked);
    }
  }
}

TEST_F(ClassicShotTest, TheHelicopterKillsInEachOfItsThreeBranches) {
  SetHunterRate(0);
  struct Row {
    const char* name;
    int holder;  // 0 the shooter, 1 another hunter, 2 none
    AnimalState before;
    DeathReason reason;
  };
  const std::vector<Row> rows = {
      {"held by the shooter", 0, AnimalState::LookForFood, DeathReason::Helicopter},
      {"held by another, fighting back", 1, AnimalState::FightBackAndRun, DeathReason::Helicopter},
      {"held by another", 1, AnimalState::HurtAndRun, DeathReason::HelicopterNoMarked},
      {"no mark", 2, AnimalState::LookForFood, DeathReason::Helicopter},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // 64 is the plane type; with the horse's 16 added it still resolves as a helicopter.
    HunterActor* heli = MakeHunter("Heli", {3, 0, 0}, 64 | 16);
    HunterActor* other = MakeHunter("Other", {-3, 0, 0});
    AnimalActor* a = Marked(row.holder == 0 ? heli : row.holder == 1 ? other : nullptr);
    a->state = row.before;
    // "before" is a marker text: where another hunter holds the mark it must still be there after
    // the shot, as that branch leaves both of the helicopter's debug fields alone.
    heli->debugTargetName = "before";
    heli->debugHuntType = "before";
    if (row.holder == 1) heli->SetTarget(a);
    Listen(a);
    random.ClearDraws();
    // Called directly, since the handler would turn away a shot by a hunter who does not hold the
    // mark.
    Gun()->Resolve(*heli);
    EXPECT_EQ(random.Draws().size(), 1u) << "drawn first, though not used";
    EXPECT_EQ(a->state, AnimalState::Dying);
    EXPECT_EQ(a->DeathReason, row.reason);
    EXPECT_EQ(a->CurHP(), 0);
    if (row.holder == 1) {
      EXPECT_EQ(heli->debugTargetName, "before");
      EXPECT_EQ(heli->debugHuntType, "before");
      EXPECT_EQ(other->debugHuntType, "标记");
      EXPECT_EQ(other->Target(), a);
      EXPECT_EQ(heli->Target(), a);
      EXPECT_EQ(a->killerName, "Other");
    } else {
      EXPECT_EQ(heli->debugTargetName, "deer");
      EXPECT_EQ(heli->debugHuntType, "直升飞机射击死亡");
      EXPECT_EQ(heli->Target(), nullptr);
      EXPECT_EQ(a->MarkHunter.Get(), heli);
      EXPECT_EQ(a->killerName, "Heli");
    }
  }
}

TEST_F(ClassicShotTest, BunkerAndGuideShots) {
  SetHunterRate(0);
  // With 3 hit points the watchtower wounds and drops the mark; with 1 it kills. Neither asks for
  // a draw, so the rate of 0 has no effect.
  for (const int hp : {3, 1}) {
    SCOPED_TRACE(hp);
    HunterActor* h = MakeHunter("Tower", {3, 0, 0}, 256);
    h->circleFinishInfo = kSpeedUp;
    AnimalActor* a = Marked(h);
    a->_CurHP = hp;
    Listen(a);
    random.ClearDraws();
    Shoot(h, 5);
    EXPECT_TRUE(random.Draws().empty()) << "always hits";
    EXPECT_EQ(h->circleFinishInfo, "");
    EXPECT_EQ(h->Target(), nullptr);
    if (hp > 1) {
      EXPECT_EQ(a->state, AnimalState::HurtAndRun);
      EXPECT_EQ(h->debugHuntType, "哨塔射击");
      EXPECT_TRUE(a->isHitting);
      EXPECT_FALSE(a->IsMarked);
    } else {
      EXPECT_EQ(a->state, AnimalState::Dying);
      EXPECT_EQ(a->DeathReason, DeathReason::Bunker);
      EXPECT_EQ(h->debugHuntType, "哨塔射击死亡");
    }
  }
  HunterActor* guide = MakeHunter("Guide", {3, 0, 0}, 1024);
  AnimalActor* a = Marked(guide);
  a->formAttackNums = 4;
  Listen(a);
  Shoot(guide, 5);
  EXPECT_EQ(a->state, AnimalState::Dying);
  EXPECT_EQ(a->DeathReason, DeathReason::NormalShot);
  EXPECT_EQ(a->killerName, "Guide");
  EXPECT_EQ(a->CurHP(), 0);
  EXPECT_EQ(a->formAttackNums, 4) << "not touched by the guide shot";
  // A death with nobody holding the mark names its reason.
  AnimalActor* b = MakeAnimal("elk", {});
  Listen(b);
  // Nobody holds the mark, so killerName gets a text with the death reason in place of a hunter's
  // name.
  Gun()->Death(DeathReason::ToolShoot);
  EXPECT_EQ(b->killerName, "找不到标记的人, 死因ToolShoot");
}

// ---------------------------------------------------------------------------------------------
// Where the animal runs, and the bridge values

TEST_F(ClassicShotTest, EscapePointsComeFromTheRingAndConeOfEachRun) {
  // Animal at the origin; every run points along +x. Rings: startle [8.4, 12], hurt [10.5, 15], and the
  // fight-back run [7, 10] around the hunter at (-3, 0, 0).
  Finder({{10, 0, 0}, {-10, 0, 0}, {13, 0, 0}, {20, 0, 0}, {2, 0, 0}, {5, 0, 1}});
  SetHunterRate(0);
  // Startled by a shot from (-3, 0, 0): 10 is the one point in its ring and cone.
  HunterActor* far = MakeHunter("far", {-3, 0, 0});
  // Each ring runs from 0.7 of the run's length to its full length: 0.7 * 12 = 8.4. The point at
  // -10 is in the ring as well but lies towards the shooter, so the cone leaves it out.
  AnimalActor* a = MakeAnimal("deer", {});
  Listen(a);
  Shoot(far);
  EXPECT_EQ(a->MovePosition, Vector3(10, 0, 0));

  // Hurt: 13 is the one point in [10.5, 15].
  HunterActor* h = MakeHunter("H", {-3, 0, 0});
  h->circleFinishInfo = kSpeedUp;
  AnimalActor* b = Marked(h);
  Listen(b);
  Shoot(h, 5);
  EXPECT_EQ(b->state, AnimalState::HurtAndRun);
  EXPECT_EQ(b->MovePosition, Vector3(13, 0, 0));
  EXPECT_EQ(b->MoveSpeed, 3);

  // Fight back, with and without an "AttackPoint": around the hunter, away from it.
  for (const bool point : {false, true}) {
    SCOPED_TRACE(point);
    log.Clear();
    AnimalActor* c = Marked(h, "boar");
    if (point) {
      auto* child = engine::GameObject::Create("AttackPoint");
      child->transform()->SetParent(c->transform(), false);
      child->transform()->SetLocalPosition({0, 0, 1.5f});
    }
    Listen(c);
    // The speed-up text was used up by the shot above, so 0.99 misses here; the draw of 0 then
    // fights back.
    random.QueueValue(0.99f);
    random.QueueValue(0.0f);
    Shoot(h, 5);
    EXPECT_EQ(c->state, AnimalState::FightBackAndRun);
    // Measured from the hunter at x = -3, (5, 0, 1) is about 8.06 away and inside [7, 10], while
    // (2, 0, 0) is 5 away and (10, 0, 0) is 13. (-10, 0, 0) is 7 away but on the wrong side.
    EXPECT_EQ(c->MovePosition, Vector3(5, 0, 1));
    EXPECT_EQ(c->MoveSpeed, 8);
    EXPECT_EQ(Var<float>("follow"), point ? 1.5f : 0.0f);
    EXPECT_EQ(Var<float>("followSpeed"), 8);
    EXPECT_EQ(Var<engine::Ref<engine::GameObject>>("hunterObj").Get(), h->gameObject());
    EXPECT_EQ(Var<engine::Ref<HuntSim::HuntActor>>("hunter").Get(), h);
    EXPECT_EQ(WarningCount("TakeGunshotAction: boar has no AttackPoint, following at 0"), point ? 0u : 1u);
  }
}

TEST_F(ClassicShotTest, WithoutASamplerTheAnimalRunsInPlaceWithOneErrorPerRun) {
  HunterActor* h = MakeHunter("H", {3, 0, 0});
  AnimalActor* a = MakeAnimal("deer", {1, 0, 2});
  Listen(a);
  stepper.StepFrames(3);
  Shoot(h);
  // Put back so that the second shot startles the animal anew and asks for the sampler again.
  a->state = AnimalState::LookForFood;
  Shoot(h);
  EXPECT_EQ(a->MovePosition, Vector3(1, 0, 2));
  EXPECT_EQ(ErrorCount("TakeGunshotAction: no NavPathFinder at Game1NavMesh/NavPathFinder, escaping in place"), 1u);
}

TEST_F(ClassicShotTest, TheBridgeValuesAreAskedAtEachUseWithTheAnimalsIds) {
  struct Row {
    const char* name;
    bool set;
    float range;
    float length;
    float speed;
    float arc;
  };
  // The animal at the origin, the shooter at (-4, 0, 0); points at 10 (inside 15 degrees) and (9, 0, 4) (24 degrees).
  Finder({{10, 0, 0}, {9, 0, 4}, {16, 0, 0}});
  for (const bool set : {false, true}) {
    SCOPED_TRACE(set);
    std::vector<std::string> range, length, speed, arc;
    if (set) {
      Record(TSBridge::GetCheckGunShotRange, 4.5f, range);
      Record(TSBridge::GetEscapeGunShotLength, 20, length);
      Record(TSBridge::GetEscapeGunShotSpeed, 2, speed);
      Record(TSBridge::GetEscapeArcAngle, 90, arc);
    }
    AnimalActor* a = MakeAnimal("deer", {});
    Listen(a);
    Shoot(MakeHunter("far", {-4.5f, 0, 0}));
    EXPECT_EQ(a->state, set ? AnimalState::LookForFood : AnimalState::EscapeGunShot) << "the hearing range";
    a->state = AnimalState::LookForFood;
    Shoot(MakeHunter("near", {-4, 0, 0}));
    EXPECT_EQ(a->state, AnimalState::EscapeGunShot);
    EXPECT_EQ(a->MoveSpeed, set ? 2 : 8);
    if (set) {
      EXPECT_EQ(a->MovePosition, Vector3(16, 0, 0)) << "the ring [14, 20]";
      // Both shots ask for the range, with ground 3 and the animal's id 7; the first startled
      // nobody, so length, speed and arc are asked for once.
      EXPECT_EQ(range, (std::vector<std::string>{"3,7", "3,7"}));
      EXPECT_EQ(length, std::vector<std::string>{"7"});
      EXPECT_EQ(speed, std::vector<std::string>{"7"});
      EXPECT_EQ(arc, std::vector<std::string>{"7"});
    } else {
      // (9, 0, 4) is about 9.85 away and so in the default ring, but its 24 degrees put it outside
      // the cone.
      EXPECT_EQ(a->MovePosition, Vector3(10, 0, 0));
    }
    // Record keeps a reference to the vectors above, which end with this pass, so the slots must
    // be emptied before then.
    TSBridge::GetCheckGunShotRange.Set({});
    TSBridge::GetEscapeGunShotLength.Set({});
    TSBridge::GetEscapeGunShotSpeed.Set({});
    TSBridge::GetEscapeArcAngle.Set({});
  }
}

TEST_F(ClassicShotTest, HurtAndFightBackRunsAndTheHitRatesComeFromTheBridge) {
  // The hunter at (-3, 0, 0), the animal at the origin. Hurt runs along +x, the fight-back run around the hunter.
  Finder({{10.75f, 0, 0}, {22, 0, 0}, {16, 0, 0}});
  for (const bool set : {false, true}) {
    SCOPED_TRACE(set);
    std::vector<std::string> hurtLength, hurtSpeed, fbLength, fbSpeed, ground, hunterRate, fbRate;
    Record(TSBridge::HunterSuccessRate, set ? 0.2f : 0, hunterRate);
    if (set) {
      Record(TSBridge::GetHurtRunLength, 25, hurtLength);
      Record(TSBridge::GetHurtSpeed, 1.5f, hurtSpeed);
      Record(TSBridge::GetFightBackAndRunLength, 20, fbLength);
      Record(TSBridge::GetFightBackAndRunSpeed, 4, fbSpeed);
      Record(TSBridge::GetHuntSuccessRate, 0.3f, ground);
      Record(TSBridge::GetFightBackRate, 0.6f, fbRate);
    }
    HunterActor* h = MakeHunter("H", {-3, 0, 0});
    // 12 differs from the ground's 3 and the animal's 7, so the recorded arguments show that the
    // hunter's rate is asked for with the hunter's own id.
    h->AttributeId = 12;
    // A miss at 0.51 (rate 0.4 or 0.5), then a run (0.61 above both fight-back rates).
    AnimalActor* a = Marked(h);
    Listen(a);
    random.QueueValue(0.51f);
    random.QueueValue(0.61f);
    Shoot(h, 5);
    EXPECT_EQ(a->state, AnimalState::HurtAndRun);
    EXPECT_EQ(a->MovePosition, set ? Vector3(22, 0, 0) : Vector3(10.75f, 0, 0)) << "rings [17.5, 25] and [10.5, 15]";
    EXPECT_EQ(a->MoveSpeed, set ? 1.5f : 3);
    // A draw of 0.45 hits only at the set rate of 0.5; then 0.55 fights back only at the set rate of 0.6.
    AnimalActor* b = Marked(h, "boar");
    Listen(b);
    random.QueueValue(0.45f);
    // Queued only where the shot misses: after a hit the value would stay in the queue and become
    // the first draw of the next shot.
    if (!set) random.QueueValue(0.55f);  // a miss draws again
    Shoot(h, 5);
    EXPECT_EQ(b->CurHP(), set ? 2 : 3);
    EXPECT_EQ(b->state, AnimalState::HurtAndRun);
    AnimalActor* c = Marked(h, "elk");
    Listen(c);
    random.QueueValue(0.99f);
    random.QueueValue(0.55f);
    Shoot(h, 5);
    EXPECT_EQ(c->state, set ? AnimalState::FightBackAndRun : AnimalState::HurtAndRun);
    if (set) {
      // From the hunter at x = -3 the point at 16 is 19 away; 10.75 is 13.75 away, just short of
      // 14, and 22 is 25 away.
      EXPECT_EQ(c->MovePosition, Vector3(16, 0, 0)) << "the ring [14, 20] around the hunter";
      EXPECT_EQ(c->MoveSpeed, 4);
      EXPECT_EQ(ground, (std::vector<std::string>{"3", "3", "3"}));
      EXPECT_EQ(hurtLength, (std::vector<std::string>{"7", "7"}));
      EXPECT_EQ(hurtSpeed, (std::vector<std::string>{"7", "7"}));
      EXPECT_EQ(b->MoveSpeed, 1.5f);
      EXPECT_EQ(fbLength, std::vector<std::string>{"7"});
      EXPECT_EQ(fbSpeed, std::vector<std::string>{"7"});
      // Three shots compare it once each, and the misses at the first and third animal draw
      // against it: 3 + 2 = 5.
      EXPECT_EQ(fbRate.size(), 5u) << "asked at each use: the compare of each shot and each second draw";
    } else {
      EXPECT_EQ(c->MoveSpeed, 3);
    }
    EXPECT_EQ(hunterRate, (std::vector<std::string>{"12", "12", "12"}));
  }
}

// ---------------------------------------------------------------------------------------------
// The owner's shot and the trap death

class OtherShotTest : public ClassicShotTest {
 protected:
  // UntilFailure is used because this listener succeeds each tick; a failing tick would end the
  // loop, and Outcome would no longer be "running".
  void ListenOther(AnimalActor* a) {
    Begin({{{"type", "UntilFailure"}, {"children", json::array({{{"type", "TakeOtherShotAction"}}})}}}, a);
  }
};

TEST_F(OtherShotTest, OnlyTheTrapsOrDogsOwnerFinishesTheAnimal) {
  struct Row {
    const char* name;
    int trapOwner;  // 0 none, 1 the shooter, 2 another hunter, -1 no trap
    int dogOwner;
    bool dies;
    DeathReason reason;
  };
  const std::vector<Row> rows = {
      {"trap of the shooter", 1, -1, true, DeathReason::ToolShoot},
      {"dog of the shooter", -1, 1, true, DeathReason::Dog},
      {"both of the shooter: the trap first", 1, 1, true, DeathReason::ToolShoot},
      {"trap of another, dog of the shooter", 2, 1, true, DeathReason::Dog},
      {"trap of another hunter", 2, -1, false, DeathReason::NormalShot},
      {"dog of another hunter", -1, 2, false, DeathReason::NormalShot},
      {"ownerless trap and dog", 0, 0, false, DeathReason::NormalShot},
      {"nothing holds it", -1, -1, false, DeathReason::NormalShot},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // 30 away is beyond the hearing range of 12: distance plays no part for the owner's shot.
    HunterActor* h = MakeHunter("Shooter", {30, 0, 0});
    HunterActor* other = MakeHunter("Other", {-30, 0, 0});
    AnimalActor* a = MakeAnimal("deer", {});
    if (row.trapOwner >= 0) {
      HuntTrap* trap = MakeTrap("trap", {});
      // An owner of 0 leaves a trap without a hunter, which is not the same case as -1, where the
      // animal has no trap at all.
      if (row.trapOwner > 0) trap->hunter = row.trapOwner == 1 ? h : other;
      a->MarkTrap = trap;
    }
    if (row.dogOwner >= 0) {
      auto* dog = engine::GameObject::Create("dog")->AddComponent<HuntSim::HuntDog>();
      if (row.dogOwner > 0) dog->Hunter = row.dogOwner == 1 ? h : other;
      a->MarkDog = dog;
    }
    ListenOther(a);
    a->HurtWaitTime = 3;
    Shoot(h);
    EXPECT_EQ(a->state, row.dies ? AnimalState::Dying : AnimalState::LookForFood);
    EXPECT_EQ(a->DeathReason, row.reason);
    EXPECT_EQ(a->CurHP(), row.dies ? 0 : 3);
    EXPECT_EQ(a->killerName, row.dies ? "Shooter" : "");
    EXPECT_EQ(a->HurtWaitTime, row.dies ? 0 : 3);
    EXPECT_EQ(Outcome(), "running") << "the listener succeeds each tick";
  }
}

TEST_F(OtherShotTest, TheOwnersShotKillsAgainWhateverTheStateAndIgnoresOtherGrounds) {
  std::vector<float> paid;
  TSBridge::AddAnimalProfitAction = [&paid](HuntGame::AnimalProfitRecord r) { paid.push_back(r.ProfitPercent); };
  HunterActor* h = MakeHunter("Shooter", {30, 0, 0});
  HuntTrap* trap = MakeTrap("trap", {});
  trap->hunter = h;
  AnimalActor* a = MakeAnimal("deer", {});
  a->MarkTrap = trap;
  a->Uid = 99;
  ListenOther(a);
  Shoot(h, 5, kGround + 1);
  EXPECT_EQ(a->state, AnimalState::LookForFood);
  Shoot(h, 5);
  EXPECT_EQ(paid.size(), 1u);
  a->DeathReason = DeathReason::Dog;
  Shoot(h, 5);
  EXPECT_EQ(a->state, AnimalState::Dying);
  EXPECT_EQ(a->DeathReason, DeathReason::ToolShoot) << "rewritten";
  EXPECT_EQ(paid.size(), 1u) << "nothing left to pay";
  Shoot(nullptr, 5);
  EXPECT_EQ(WarningCount("TakeOtherShotAction: a shot without a hunter, ignored"), 1u);
}

class TrapDeathTest : public ClassicShotTest {
 protected:
  void ListenTrap(AnimalActor* a) {
    // The trap listener writes its run to the tree variables, which start at -1 to show whether it
    // did. The lone null in interruptSubTasks checks an empty slot.
    json task = {{"type", "TakeTrapDeathAction"},
                 {"fields",
                  {{"interruptTasks", json::array({{{"task", 50}}})},
                   {"interruptSubTasks", json::array({nullptr})},
                   {"EscapePosition", {{"var", "run"}}},
                   {"MoveSpeed", {{"var", "speed"}}}}}};
    Begin({Watch(task)}, a,
          json::array({{{"name", "run"}, {"type", "Vector3"}, {"value", {-1, -1, -1}}},
                       {{"name", "speed"}, {"type", "Float"}, {"value", -1}}}));
  }
  void Caught(HuntTrap* trap, int ground = kGround) {
    // Fire queues the event, unlike the FireNow of Shoot, and it is dispatched as the last step of
    // the framework's update.
    events->Fire(nullptr, HuntSim::HuntTrapEventArgs::Create(ground, engine::Ref<HuntTrap>(trap)));
  }
};

TEST_F(TrapDeathTest, AnimalsStrictlyInsideTheHearingRangeRunAtTheNextDispatch) {
  Finder({{-10, 0, 0}, {10, 0, 0}});
  struct Row {
    const char* name;
    float trapX;
    int ground;
    bool marked;
    bool bornInBox;
    bool runs;
  };
  const std::vector<Row> rows = {
      {"near", 11.99f, kGround, false, false, true},
      {"at the range", 12, kGround, false, false, false},
      {"another ground", 3, kGround + 1, false, false, false},
      {"marked", 3, kGround, true, false, false},
      {"born in a box", 3, kGround, false, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    AnimalActor* a = MakeAnimal("deer", {});
    a->IsMarked = row.marked;
    a->IsBornInBox = row.bornInBox;
    HuntTrap* trap = MakeTrap("trap", {row.trapX, 0, 0});
    ListenTrap(a);
    stepper.Step();
    Caught(trap, row.ground);
    EXPECT_EQ(a->state, AnimalState::LookForFood) << "queued";
    // The first frame dispatches the event at its end, and the second lets the tree act on the
    // interrupt.
    stepper.StepFrames(2);
    EXPECT_EQ(a->state, row.runs ? AnimalState::EscapeTrapDeath : AnimalState::LookForFood);
    EXPECT_EQ(Journal("interrupted.OnStart"), row.runs);
    // The trap is on the +x side, so the animal runs to -10; the point at 10 is as far but towards
    // the trap.
    EXPECT_EQ(Var<Vector3>("run"), row.runs ? Vector3(-10, 0, 0) : Vector3(-1, -1, -1));
    EXPECT_EQ(Var<float>("speed"), row.runs ? 8 : -1);
    EXPECT_EQ(a->MovePosition, Vector3::zero()) << "the animal's own move target is not set";
  }
}

TEST_F(TrapDeathTest, TheRunTakesTheHearingRangeLengthAndSpeedFromTheBridge) {
  Finder({{-10, 0, 0}, {-18, 0, 0}});
  std::vector<std::string> range, length, speed;
  Record(TSBridge::GetCheckGunShotRange, 20, range);
  Record(TSBridge::GetEscapeGunShotLength, 20, length);
  Record(TSBridge::GetEscapeGunShotSpeed, 3, speed);
  AnimalActor* a = MakeAnimal("deer", {});
  ListenTrap(a);
  events->FireNow(nullptr, HuntSim::HuntTrapEventArgs::Create(kGround, engine::Ref<HuntTrap>(MakeTrap("t", {15, 0, 0}))));
  EXPECT_EQ(a->state, AnimalState::EscapeTrapDeath) << "15 is inside a hearing range of 20";
  EXPECT_EQ(Var<Vector3>("run"), Vector3(-18, 0, 0)) << "the ring [14, 20]";
  EXPECT_EQ(Var<float>("speed"), 3);
  EXPECT_EQ(range, std::vector<std::string>{"3,7"});
  EXPECT_EQ(length, std::vector<std::string>{"7"});
  EXPECT_EQ(speed, std::vector<std::string>{"7"});
}

TEST_F(TrapDeathTest, AnEventWhoseTrapIsGoneIsIgnoredWithAWarning) {
  AnimalActor* a = MakeAnimal("deer", {});
  HuntTrap* trap = MakeTrap("trap", {1, 0, 0});
  ListenTrap(a);
  // The live trap first proves that the listener reacts at this distance of 1; then the state is
  // put back, so a reaction to the empty event would show.
  events->FireNow(nullptr, HuntSim::HuntTrapEventArgs::Create(kGround, engine::Ref<HuntTrap>(trap)));
  ASSERT_EQ(a->state, AnimalState::EscapeTrapDeath);
  a->state = AnimalState::LookForFood;
  engine::DestroyImmediate(trap->gameObject());
  events->FireNow(nullptr, HuntSim::HuntTrapEventArgs::Create(kGround, engine::Ref<HuntTrap>(nullptr)));
  EXPECT_EQ(a->state, AnimalState::LookForFood);
  EXPECT_EQ(WarningCount("TakeTrapDeathAction: a trap event without its trap, ignored"), 1u);
}

}  // namespace
}  // namespace huntclassic
