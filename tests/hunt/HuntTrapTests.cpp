/*
 * Exercises the trap from its state rules and clock through luring and marking to templates,
 * pooled events and script use. A ready trap with a placing record may scan; Lure picks an animal
 * from a list, and SetTarget then ties trap, animal and hunter together. The tests mostly build
 * actors with the fixture, write the trap's fields directly to reach a case, and step frames where
 * start or the clock matters. The frame's own scan gets no list from the registry, so luring is
 * tested by handing Lure its candidates.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ClassicAnimalFixture.h"
#include "hunt/HuntTrapEventArgs.h"
#include "platform/engine/Animator.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Physics.h"
#include "platform/framework/EventIds.h"
#include "sim/BehaviorInfo.h"
#include "sim/HuntGroundRegistry.h"
#include "sim/HuntTuning.h"
#include "bridge/Bindings.h"
#include "platform/framework/Bindings.h"
#include "platform/packages/Bindings.h"
#include "platform/script/BindingTable.h"
#include "platform/script/EngineBindings.h"
#include "platform/script/ILoader.h"
#include "platform/script/ScriptEnv.h"
#include "hunt/Bindings.h"
#include "sim/Bindings.h"
#include "util/Bindings.h"
#include "support/SimScripts.h"

namespace huntclassic {
namespace {

using HuntSim::EHuntType;
using HuntSim::HuntTrapState;
using HuntSim::HuntTrapType;

class HuntTrapTest : public ClassicAnimalTest {
 protected:
  // Makes the record of whoever placed the trap. The player may be null when a test needs only a
  // record for scanning, or an actor that is not a hunter, in which case the trap finds no owner.
  std::shared_ptr<HuntSim::BehaviorInfo> Placer(HuntSim::HuntActor* player, EHuntType type = EHuntType::Normal) {
    auto info = std::make_shared<HuntSim::BehaviorInfo>();
    info->HuntGroundId = kGround;
    info->EHuntType = type;
    info->player = player;
    return info;
  }
};

// The checks have a fixed order: not ready gives None, then a target gives AttractTarget, then the
// clock gives TimeOut, and only what is left is NoTarget, the one state here that scans. At 60
// with a target, a ready trap is still luring. The duration is the default 50 and is reached at
// exactly 50, not after it.
TEST_F(HuntTrapTest, StateFollowsReadyTargetAndTime) {
  struct Row {
    const char* name;
    bool ready;
    bool target;
    float curTime;
    HuntTrapState state;
    bool scans;
  };
  const std::vector<Row> rows = {
      {"not ready", false, false, 0, HuntTrapState::None, false},
      {"not ready, timed out and luring", false, true, 60, HuntTrapState::None, false},
      {"ready", true, false, 49.9f, HuntTrapState::NoTarget, true},
      {"ready at duration", true, false, 50, HuntTrapState::TimeOut, false},
      {"luring wins over time", true, true, 60, HuntTrapState::AttractTarget, false},
  };
  AnimalActor* deer = MakeAnimal("deer", {100, 0, 0});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    HuntTrap* trap = MakeTrap(std::string("trap ") + row.name, {});
    trap->behaviorInfo = Placer(nullptr);
    trap->Ready = row.ready;
    trap->curTime = row.curTime;
    // The field is written directly, so neither the deer nor a hunter is told; only the state rule
    // is under test.
    if (row.target) trap->target = deer;
    EXPECT_EQ(trap->GetTrapState(), row.state);
    EXPECT_EQ(trap->WantsScan(), row.scans);
    // TimeOut looks at the clock alone. The second row reports true at 60 although its state is
    // None.
    EXPECT_EQ(trap->TimeOut(), row.curTime >= 50);
  }
}

TEST_F(HuntTrapTest, TimeCountsInGameTimeAndReadyAfterDurationIsTimedOutAtOnce) {
  HuntSim::HuntTuning::HuntGroundSpeedMul = 3;  // not a trap clock
  HuntTrap* trap = MakeTrap("trap", {});
  trap->behaviorInfo = Placer(nullptr);
  trap->duration = 2;
  // A frame is 0.125 seconds, so 16 frames make 2.0. Had the speed multiplier counted, the clock
  // would show 6.
  stepper.StepFrames(16);
  EXPECT_FLOAT_EQ(trap->curTime, 2.0f) << "started and updated on the first frame";
  EXPECT_EQ(trap->GetTrapState(), HuntTrapState::None);
  // The clock runs before the trap is ready and SetReady does not restart it, so a trap readied
  // late may have no time left to lure.
  trap->SetReady(true);
  EXPECT_EQ(trap->GetTrapState(), HuntTrapState::TimeOut);
  EXPECT_FALSE(trap->WantsScan());
  engine::Time::SetTimeScale(2);
  // One frame at scale 2 adds 0.25. The scale is global, so it is put back before the check.
  stepper.Step();
  engine::Time::SetTimeScale(1);
  EXPECT_FLOAT_EQ(trap->curTime, 2.25f) << "game time, at the time scale";
}

TEST_F(HuntTrapTest, ScansOnlyForAPlacingTreeThatIsNotTheGuides) {
  struct Row {
    const char* name;
    bool record;
    EHuntType type;
    bool scans;
  };
  const std::vector<Row> rows = {
      {"no record", false, EHuntType::Normal, false},
      {"normal", true, EHuntType::Normal, true},
      {"tool", true, EHuntType::Tool, true},
      {"guide tool", true, EHuntType::GuideTool, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    HuntTrap* trap = MakeTrap(row.name, {});
    // A null player is enough here: it is the record and its type that decide about scanning, not
    // whether an owner can be found.
    if (row.record) trap->behaviorInfo = Placer(nullptr, row.type);
    trap->Ready = true;
    EXPECT_EQ(trap->WantsScan(), row.scans);
  }
}

// Kept as specified: the registry keeps no per-kind lists, so the frame's own scan finds nobody.
TEST_F(HuntTrapTest, TheFramesScanFindsNobodyInThisSystem) {
  AnimalActor* deer = MakeAnimal("deer", {1, 0, 0});
  HuntSim::HuntGroundRegistry::AddToHuntGround(HuntSim::EHGType::Animals, deer, kGround);
  EXPECT_EQ(HuntSim::HuntGroundRegistry::GetGameObjects(HuntSim::EHGType::Animals, kGround), nullptr);
  HuntTrap* trap = MakeTrap("trap", {});
  trap->behaviorInfo = Placer(MakeHunter("owner", {5, 0, 0}));
  trap->Ready = true;
  // Confirms that the trap is willing to scan. The deer is one unit away, so without this check an
  // empty target could simply mean that no scan was due.
  ASSERT_TRUE(trap->WantsScan());
  stepper.StepFrames(4);
  EXPECT_EQ(trap->Target(), nullptr);
  EXPECT_FALSE(deer->IsMarked);
}

// An animal must be strictly nearer than the default range of 30, looking for food, out of its
// escape cooldown, unmarked and not born in a box. Diet comes last: Trap takes both kinds,
// GrassBait only plant eaters, MeatBait only meat eaters, and an unlisted type takes none. Each
// refused row breaks one of these rules, so a failing row points to its rule.
TEST_F(HuntTrapTest, LureTakesTheFirstSuitableAnimalInRange) {
  struct Row {
    const char* name;
    float distance;
    AnimalState state;
    bool cooldown;
    bool marked;
    bool bornInBox;
    bool eatsMeat;
    HuntTrapType type;
    bool lured;
  };
  const AnimalState food = AnimalState::LookForFood;
  const HuntTrapType trapT = HuntTrapType::Trap, grass = HuntTrapType::GrassBait, meat = HuntTrapType::MeatBait;
  const std::vector<Row> rows = {
      {"just inside", 29.99f, food, false, false, false, false, trapT, true},
      {"at the range", 30, food, false, false, false, false, trapT, false},
      {"just outside", 30.01f, food, false, false, false, false, trapT, false},
      {"escaping", 5, AnimalState::EscapeGunShot, false, false, false, false, trapT, false},
      {"walking to a trap", 5, AnimalState::MoveToTrap, false, false, false, false, trapT, false},
      {"in its cooldown", 5, food, true, false, false, false, trapT, false},
      {"marked", 5, food, false, true, false, false, trapT, false},
      {"born in a box", 5, food, false, false, true, false, trapT, false},
      {"trap, meat eater", 5, food, false, false, false, true, trapT, true},
      {"grass bait, plant eater", 5, food, false, false, false, false, grass, true},
      {"grass bait, meat eater", 5, food, false, false, false, true, grass, false},
      {"meat bait, meat eater", 5, food, false, false, false, true, meat, true},
      {"meat bait, plant eater", 5, food, false, false, false, false, meat, false},
      {"an unknown trap type", 5, food, false, false, false, false, static_cast<HuntTrapType>(7), false},
  };
  HunterActor* owner = MakeHunter("owner", {0, 0, -40});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    HuntTrap* trap = MakeTrap(std::string("trap ") + row.name, {0, 0, 0}, row.type);
    // The owner is set directly, so these traps need no placing record; Lure does not ask for one
    // as the frame's scan does.
    trap->hunter = owner;
    AnimalActor* a = MakeAnimal(row.name, {row.distance, 0, 0}, row.state);
    a->IsEscapeRunCooldown = row.cooldown;
    a->IsMarked = row.marked;
    a->IsBornInBox = row.bornInBox;
    a->IsEatMeat = row.eatsMeat;
    // The list holds only this row's animal, so those left over from earlier rows cannot be
    // picked.
    EXPECT_EQ(trap->Lure({engine::Ref<HuntSim::HuntActor>(a)}), row.lured);
    EXPECT_EQ(trap->Target(), row.lured ? a : nullptr);
    if (row.lured) {
      EXPECT_EQ(a->MarkTrap.Get(), trap);
      EXPECT_EQ(a->MarkHunter.Get(), owner);
    }
    // One hunter serves all rows, so it must drop this row's animal before the next trap uses it.
    owner->SetTarget(nullptr);
  }
}

TEST_F(HuntTrapTest, LureSkipsGapsAndStopsAtTheFirstMatch) {
  HuntTrap* trap = MakeTrap("trap", {});
  AnimalActor* gone = MakeAnimal("gone", {1, 0, 0});
  AnimalActor* far = MakeAnimal("far", {31, 0, 0});
  AnimalActor* first = MakeAnimal("first", {10, 0, 0});
  AnimalActor* second = MakeAnimal("second", {2, 0, 0});
  HunterActor* person = MakeHunter("person", {1, 0, 0});
  // The order matters: an empty entry, an animal about to be destroyed, a hunter and an animal at
  // 31 all have to be passed over. Then first, at 10, wins over second, at 2, because the list's
  // order decides and not the distance.
  std::vector<engine::Ref<HuntSim::HuntActor>> list = {nullptr, gone, person, far, first, second};
  // Destroyed only after the list was made, so Lure meets an entry that once pointed to a live
  // animal.
  engine::DestroyImmediate(gone->gameObject());
  int attracted = 0;
  first->OnAttracted = AnimalActor::Callback([&] { ++attracted; });
  EXPECT_TRUE(trap->Lure(list));
  EXPECT_EQ(trap->Target(), first);
  EXPECT_EQ(attracted, 1);
  EXPECT_FALSE(second->IsMarked);
  EXPECT_EQ(first->MarkHunter.Get(), nullptr) << "no owner: attracted with no hunter";
  EXPECT_TRUE(first->IsMarked);
}

TEST_F(HuntTrapTest, TargetWritesTellTheHunterAndASecondTargetReplacesTheFirst) {
  HuntTrap* trap = MakeTrap("trap", {});
  auto* animator = trap->gameObject()->AddComponent<engine::Animator>();
  HunterActor* owner = MakeHunter("owner", {5, 0, 0});
  trap->behaviorInfo = Placer(owner);
  // Without this step the trap would hold no animator yet, and the Attack and Idle checks below
  // would have nothing to show.
  stepper.Step();  // the trap takes its animator at start
  AnimalActor* a1 = MakeAnimal("a1", {1, 0, 0});
  AnimalActor* a2 = MakeAnimal("a2", {2, 0, 0});
  const std::string second = "陷阱已经由勾引的动物，不允许勾引第二只 ";

  trap->SetTargetValue(a1);
  EXPECT_EQ(owner->Target(), a1);
  EXPECT_EQ(ErrorCount(second), 0u);
  // The logged text says that a second animal may not be lured, yet the write goes through: one
  // error, and both trap and hunter now hold a2.
  trap->SetTargetValue(a2);
  EXPECT_EQ(ErrorCount(second), 1u);
  EXPECT_EQ(trap->Target(), a2);
  EXPECT_EQ(owner->Target(), a2);
  trap->PlayAttackAnimation();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
  // Clearing returns the animation to Idle and empties the hunter's target too. It does not count
  // as a second animal, so the error count stays at one.
  trap->SetTargetValue(nullptr);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_EQ(trap->Target(), nullptr);
  EXPECT_EQ(owner->Target(), nullptr);
  EXPECT_EQ(ErrorCount(second), 1u);

  // No hunter: the trap keeps its own target only.
  HuntTrap* lone = MakeTrap("lone", {});
  // The record's player is an animal here, so no hunter is found, and the target write must cope
  // with that.
  lone->behaviorInfo = Placer(a1);
  lone->SetTargetValue(a2);
  EXPECT_EQ(lone->Target(), a2);
  EXPECT_EQ(lone->Hunter(), nullptr);
}

// SetTarget does more than SetTargetValue: it also moves the hunter to Shotting and attracts the
// animal, which marks it with this trap and hunter. Starting the hunter in HuntFor makes the
// change visible.
TEST_F(HuntTrapTest, SetTargetSendsTheHunterShootingAndAttractsTheAnimal) {
  HuntTrap* trap = MakeTrap("trap", {});
  HunterActor* owner = MakeHunter("owner", {5, 0, 0});
  owner->SetHunterState(HuntSim::EHunterState::HuntFor);
  trap->behaviorInfo = Placer(owner);
  AnimalActor* a = MakeAnimal("a", {1, 0, 0});
  std::vector<std::string> order;
  // Records whether the animal already knows its trap when the callback runs; code reacting to the
  // attraction can rely on MarkTrap being set.
  a->OnAttracted = AnimalActor::Callback([&] { order.push_back(a->MarkTrap.Get() == trap ? "attracted" : "?"); });
  trap->SetTarget(a);
  EXPECT_EQ(order, std::vector<std::string>{"attracted"});
  EXPECT_EQ(owner->HunterState(), HuntSim::EHunterState::Shotting);
  EXPECT_EQ(owner->Target(), a);
  EXPECT_TRUE(a->IsMarked);
  EXPECT_EQ(a->MarkHunter.Get(), owner);
  EXPECT_EQ(trap->Hunter(), owner);

  // The owner stays once found, though the record changes hands.
  trap->behaviorInfo = Placer(MakeHunter("other", {}));
  EXPECT_EQ(trap->Hunter(), owner);

  // None only clears the target.
  owner->SetHunterState(HuntSim::EHunterState::HuntFor);
  trap->SetTarget(nullptr);
  EXPECT_EQ(trap->Target(), nullptr);
  EXPECT_EQ(owner->Target(), nullptr);
  EXPECT_EQ(owner->HunterState(), HuntSim::EHunterState::HuntFor);
  EXPECT_EQ(order.size(), 1u);

  // A second lure keeps the first animal's mark.
  AnimalActor* b = MakeAnimal("b", {2, 0, 0});
  trap->SetTarget(a);
  // The first animal is not released: a stays marked with this trap although the trap now holds b.
  // As Lure refuses marked animals, a cannot be lured again while the mark stands.
  trap->SetTarget(b);
  EXPECT_EQ(trap->Target(), b);
  EXPECT_TRUE(a->IsMarked);
  EXPECT_EQ(a->MarkTrap.Get(), trap);
}

TEST_F(HuntTrapTest, TheBodyTurnsKinematicAfterOneSecondOfGameTimeInPlace) {
  for (const float scale : {1.0f, 2.0f}) {
    SCOPED_TRACE(scale);
    engine::Time::SetTimeScale(scale);
    HuntTrap* trap = MakeTrap("trap", {3, 1, 4});
    auto* body = trap->gameObject()->AddComponent<engine::Rigidbody>();
    // Frames per second of game time: 8 at scale 1 and 4 at scale 2. Both steps, 0.125 and 0.25,
    // are exact in binary, so the cast cannot lose a frame.
    const int frames = static_cast<int>(1.0f / (0.125f * scale));
    stepper.StepFrames(frames);  // started on the first frame, so one second is still a frame away
    EXPECT_FALSE(body->isKinematic);
    // The ninth frame, or the fifth at double scale, completes the second after start and freezes
    // the body.
    stepper.Step();
    EXPECT_TRUE(body->isKinematic);
    EXPECT_EQ(trap->rigidbody.Get(), body);
    EXPECT_EQ(trap->transform()->position(), Vector3(3, 1, 4));
    engine::Time::SetTimeScale(1);
  }
  // No body: nothing.
  HuntTrap* bare = MakeTrap("bare", {});
  // Ten frames go past the settling time, so the moment of freezing is reached with no body to
  // freeze.
  stepper.StepFrames(10);
  EXPECT_EQ(bare->rigidbody.Get(), nullptr);
}

// The documented trap shape: content sets the type, range and duration; a copy settles on its own body.
TEST_F(HuntTrapTest, ATemplateSetsTypeRangeAndDurationAndACopySettlesOnItsOwnBody) {
  engine::AssetResult loaded = engine::ObjectTemplate::FromJson(R"({"root": {"id": 1, "name": "MeatTrap",
    "components": [{"type": "HuntSim.HuntTrap", "fields": {"trapType": 2, "HuntRange": 12.5, "duration": 20}},
                   {"type": "engine.Animator"}, {"type": "engine.Rigidbody"}, {"type": "engine.BoxCollider"}]}})",
                                                                "MeatTrap");
  ASSERT_TRUE(loaded.ok()) << loaded.message;
  auto tpl = std::static_pointer_cast<engine::ObjectTemplate>(loaded.asset);
  engine::GameObject* copy = engine::Instantiate(*tpl);
  ASSERT_NE(copy, nullptr);
  auto* trap = copy->GetComponent<HuntTrap>();
  ASSERT_NE(trap, nullptr);
  // The number 2 in the content maps to MeatBait, so reordering that enum would change the meaning
  // of existing templates. Range and duration replace the defaults of 30 and 50.
  EXPECT_EQ(trap->trapType, HuntTrapType::MeatBait);
  EXPECT_EQ(trap->HuntRange, 12.5f);
  EXPECT_EQ(trap->duration, 20);
  // One frame to start and eight of 0.125 seconds reach the settling time. The animator and body
  // checked are the copy's own, not the template's.
  stepper.StepFrames(9);
  EXPECT_EQ(trap->animator.Get(), copy->GetComponent<engine::Animator>());
  EXPECT_TRUE(copy->GetComponent<engine::Rigidbody>()->isKinematic);
}

TEST_F(HuntTrapTest, TheTrapEventComesFromThePoolWithItsId) {
  HuntTrap* trap = MakeTrap("trap", {});
  auto* e = HuntSim::HuntTrapEventArgs::Create(kGround, trap);
  EXPECT_EQ(e->HuntGroundId, kGround);
  EXPECT_EQ(e->Trap.Get(), trap);
  EXPECT_EQ(e->Id(), framework::EventIdFromName("HuntTrapEventArgs"));
  // Clear resets the ground id but leaves the trap reference in place, so a cleared event must not
  // be taken as having no trap.
  e->Clear();
  EXPECT_EQ(e->HuntGroundId, -1);
  EXPECT_EQ(e->Trap.Get(), trap);
  // Released last, because the pool may hand the object out again and e must not be used after
  // that.
  framework::ReferencePool::Release(e);
}

// Scripts place and ready a trap, lure with it, and fire shots and trap events through the event component.
TEST_F(HuntTrapTest, ScriptsDriveTheTrapAndFireBothEventsThroughTheEventComponent) {
  script::BindingTable table;
  testsupport::RegisterSimScriptBindings(table);
  HuntSim::RegisterHuntBindings(table);
  AnimalActor* deer = MakeAnimal("deer", {});
  // UntilSuccess keeps repeating the gunshot task, so the deer is listening when the script fires
  // its shot.
  Begin({{{"type", "UntilSuccess"}, {"children", json::array({{{"type", "TakeGunshotAction"}}})}}}, deer);
  auto env = testsupport::MakeScriptEnv(table);
  // The script pushes its findings into seen in a fixed order, joined and compared as one string
  // below, so a new push needs its value at the same place there. The false after 50 is the diet
  // check: meat bait does not suit an elk that eats no meat. The second false is TimeOut on a
  // fresh trap.
  ASSERT_TRUE(env->Eval(R"(
    const S = host.HuntSim;
    const E = host.engine;
    const F = host.framework;
    globalThis.h = E.GameObject.Create("scripted hunter").AddComponent(S.HunterActor);
    h.HuntGroundId = 3;
    globalThis.trap = E.GameObject.Create("scripted trap").AddComponent(S.HuntTrap);
    globalThis.elk = E.GameObject.Create("elk").AddComponent(S.AnimalActor);
    trap.trapType = S.HuntTrapType.MeatBait;
    trap.Hunter = h;
    globalThis.seen = [trap instanceof S.HuntActor, trap.HuntRange, trap.duration, trap.GetTrapState() === S.HuntTrapState.None,
                       trap.CheckTrapAndAnimalType(elk)];
    trap.SetReady(true);
    seen.push(trap.Ready, trap.GetTrapState() === S.HuntTrapState.NoTarget, trap.TimeOut);
    trap.SetTarget(elk);
    seen.push(trap.Target === elk, h.Target === elk, elk.MarkTrap === trap, trap.GetTrapState() === S.HuntTrapState.AttractTarget);
    trap.Target = null;
    seen.push(h.Target === null);
    const ev = E.GameObject.Find("Event").GetComponent(F.EventComponent);
    ev.FireNow(null, S.GunShotEventArgs.Create(3, h, -1));
    const caught = S.HuntTrapEventArgs.Create(3, trap);
    ev.Fire(trap, caught);
    seen.push(ev.EventCount, caught instanceof F.GameEventArgs);
  )"));
  // The 1 near the end is the event count: FireNow handled the shot without queueing it, while
  // Fire left the trap event waiting for the next frame.
  EXPECT_EQ(env->EvalAs<std::string>("seen.join()").value_or(""),
            "true,30,50,true,false,true,true,false,true,true,true,true,true,1,true");
  EXPECT_EQ(deer->state, AnimalState::EscapeGunShot) << "the shot went through at once";
  stepper.Step();
  EXPECT_EQ(events->EventCount(), 0u) << "the queued trap event was dispatched";
  env.reset();
}

}  // namespace
}  // namespace huntclassic
