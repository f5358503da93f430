/*
 * Turns gunshot and trap events into state changes on the animal a behaviour tree controls. Each
 * of the three tasks subscribes in OnStart, stays subscribed while a watch restarts it, and lets
 * go in OnRunComplete. The work happens in the event handlers, between ticks; OnUpdate only
 * reports a result. For a gunshot, OnGunShot separates a hit on this animal from a shot nearby,
 * and Resolve picks the rules for the hunter's hunt type. Results reach the rest of the tree
 * through the animal's own fields, shared variables and interrupts.
 */
#include "hunt/ClassicShotTasks.h"

#include <string>

#include "bridge/TSBridge.h"
#include "hunt/ClassicReactionSupport.h"
#include "hunt/HuntTrapEventArgs.h"
#include "platform/bt/TaskFactory.h"
#include "platform/bt/TreeComponent.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/framework/FrameworkEntry.h"
#include "sim/AnimalEnumNames.h"
#include "sim/BehaviorInfo.h"
#include "sim/GunShotEventArgs.h"
#include "sim/HuntDog.h"
#include "sim/HuntGroundTypes.h"
#include "sim/HuntTrap.h"
#include "sim/HunterActor.h"

namespace HuntSim {
namespace {

using engine::Vector3;
using HuntGame::TSBridge;

// The circleFinishInfo text that makes NormalShot compare 0 instead of its random draw.
constexpr const char* kSpeedUp = "ClickSpeedup_Clicked";

// Gives an empty string for a null component or one without an object, so log lines and killer
// names can be built without a test first.
std::string NameOf(const engine::Component* c) {
  return c != nullptr && c->gameObject() != nullptr ? c->gameObject()->name : std::string();
}

Vector3 PositionOf(const engine::Component& c) { return c.transform()->position(); }

// A hunt type lies within a set when it has no bit outside it; 0 lies within every set.
bool Within(EHuntType type, EHuntType set) { return (static_cast<int>(type) & ~static_cast<int>(set)) == 0; }

bool DeadOrDying(const AnimalActor& a) { return a.state == AnimalState::Dead || a.state == AnimalState::Dying; }

// The record's animal into kept, with the once-per-run report when there is none. A watch restarts a listener
// every tick; while the record names the kept animal it is not cast again.
AnimalActor* TakeAnimal(BehaviorInfo* info, engine::Ref<AnimalActor>& kept, const char* task, bool& reported) {
  // Slot and generation must both match, and the reference must still yield an animal. Two empty
  // references also match here, but Get then gives null and the full path below runs.
  if (info != nullptr && info->player.Slot() == kept.Slot() && info->player.Generation() == kept.Generation())
    if (AnimalActor* same = kept.Get()) return same;
  AnimalActor* a = RecordAnimal(info);
  // Assigned even when null, so the event handlers cannot go on acting on the previous record's
  // animal.
  kept = a;
  if (a == nullptr && !reported) {
    reported = true;
    engine::Debug::LogWarning(std::string(task) + ": no animal");
  }
  return a;
}

// The bow's arrow, or none.
void HurtWait(AnimalActor& a, const HunterActor& hunter) {
  if (hunter.UseBow()) {
    a.HurtWaitTime = 0.25f;
    a.ShowArrow();
  } else {
    // Reset explicitly, so a wait left by an earlier arrow does not carry over to this shot.
    a.HurtWaitTime = 0;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// EventSubscription

bool EventSubscription::Subscribe(int id, framework::EventHandler handler) {
  // While active, a second call succeeds but ignores its id and handler; call Unsubscribe first to
  // change either.
  if (m_Active) return true;
  auto* events = framework::FrameworkEntry::GetComponent<framework::EventComponent>();
  // Nothing is stored on this path, so the subscription stays inactive and the next OnStart tries
  // again.
  if (events == nullptr) return false;
  m_Events = engine::Ref<framework::EventComponent>(events);
  // Kept with the id because Unsubscribe must pass the same pair back.
  m_Handler = std::move(handler);
  m_Id = id;
  events->Subscribe(id, m_Handler);
  m_Active = true;
  return true;
}

void EventSubscription::Unsubscribe() {
  if (!m_Active) return;
  m_Active = false;
  // Goes through the reference rather than a raw pointer, as the event component may be gone by
  // now; the local state is cleared either way.
  if (framework::EventComponent* events = m_Events.Get()) events->Unsubscribe(m_Id, m_Handler);
  m_Events = {};
  m_Handler = {};
}

// ---------------------------------------------------------------------------------------------
// TakeGunshotAction

void TakeGunshotAction::OnStart() {
  // OnStart can run many times within one run, so the handler is installed only the first time and
  // remains until OnRunComplete.
  if (!m_Subscription.Active()) {
    // The handler reaches this task only while the run that subscribed it goes on.
    RunGuard guard(*this, Behavior());
    m_Subscription.Subscribe(GunShotEventArgs::EventId,
                             framework::EventHandler([guard](const void*, framework::GameEventArgs& e) {
                               if (auto* self = guard.Live<TakeGunshotAction>()) {
                                 auto& shot = static_cast<GunShotEventArgs&>(e);
                                 self->OnGunShot(shot.HuntGroundId, shot.Hunter.Get(), shot.AnimalUid);
                               }
                             }));
    subscribed = m_Subscription.Active();
    // Read at every tick of a restarting watch.
    if (bt::TreeComponent* tree = Owner()) tree->HintHot(&IsShotMyself.variable());
  }
  // A watch restarts the task often; the sampler's error stays once per run.
  if (!m_PointsBegun) m_Points.Begin();
  m_PointsBegun = true;
  TakeAnimal(Info(), animal, "TakeGunshotAction", m_NoAnimalReported);
}

// Reports the flag that OnGunShot last wrote, not an event of this tick, so the answer stays the
// same until another shot changes it.
bt::TaskStatus TakeGunshotAction::OnUpdate() {
  if (animal.Get() == nullptr) return bt::TaskStatus::Failure;
  return IsShotMyself.Get() ? bt::TaskStatus::Success : bt::TaskStatus::Failure;
}

// Ends the subscription and re-arms the once-per-run reports and the point sampler for the next
// run. OnStart relies on this, because it skips whatever is still marked as begun.
void TakeGunshotAction::OnRunComplete() {
  m_Subscription.Unsubscribe();
  subscribed = false;
  m_NoAnimalReported = false;
  m_NoAttackPointReported = false;
  m_PointsBegun = false;
}

void TakeGunshotAction::OnGunShot(int huntGroundId, HunterActor* hunter, int animalUid) {
  AnimalActor* a = animal.Get();
  if (a == nullptr) return;
  // Further shots cannot restart a death already under way or overwrite its reason and killer.
  if (DeadOrDying(*a)) return;
  BehaviorInfo* info = Info();
  if (info == nullptr || huntGroundId != info->HuntGroundId) return;
  if (hunter == nullptr) {
    engine::Debug::LogWarning("TakeGunshotAction: a shot without a hunter, ignored");
    return;
  }
  // A marked animal always takes this branch, whichever animal the shot names. It reacts only if
  // the shooter holds the mark and is also targeting it, so other hunters' shots do not scare it
  // off.
  if (a->IsMarked || a->Uid == animalUid) {
    if (a->MarkHunter.Get() == hunter && hunter->Target() == a) {
      IsShotMyself.Set(true);
      Resolve(*hunter);
    }
  } else if (!a->IsBornInBox) {
    // The shot was meant for another animal, so any earlier hit flag is dropped even when this one
    // is too far away to flee.
    IsShotMyself.Set(false);
    // Runs from the hunter to the animal, so its length is the hearing distance and its direction
    // points away from the shooter. An animal exactly at the range limit does not react.
    const Vector3 d = PositionOf(*a) - PositionOf(*hunter);
    if (d.magnitude() < TSBridge::CheckGunShotRange(a->HuntGroundId, a->Id())) {
      a->MovePosition = m_Points.Point(a->HuntGroundId, a->Id(), PositionOf(*a),
                                       TSBridge::EscapeGunShotLength(a->Id()), d);
      a->MoveSpeed = TSBridge::EscapeGunShotSpeed(a->Id());
      a->SetState(AnimalState::EscapeGunShot);
      a->ShowShock();
      a->HideAlertRange();
    }
  }
  // Comes last, so the move target, speed and state are already in place when the interrupted
  // branches give way.
  if (IsShotMyself.Get() || a->state == AnimalState::EscapeGunShot) InterruptAll(interruptTasks, interruptSubTasks);
}

// The first matching set wins, so the order of the tests matters. Within accepts a type whose bits
// all lie in the set: binary 0010 fits 0110, but 1010 does not because of its extra bit. A type of
// 0 fits every set and so is treated as a normal shot.
void TakeGunshotAction::Resolve(HunterActor& hunter) {
  AnimalActor* a = animal.Get();
  if (a == nullptr) return;
  const EHuntType type = hunter.eHuntType;
  if (Within(type, EHuntType::Normal)) {
    NormalShot(hunter);
  } else if (Within(type, EHuntType::Vehicle)) {
    VehicleShot(hunter);
  } else if (Within(type, EHuntType::Bunker) || Within(type, EHuntType::FakeBunker)) {
    BunkerShot(hunter);
  } else if (!Within(type, EHuntType::GuideHuntGround)) {
    engine::Debug::LogError("未知打猎中枪, 打猎类型=" + EHuntTypeName(type) + ", 动物=" + NameOf(a) + ", 人=" +
                            NameOf(&hunter));
  } else {
    GuideShot(hunter);
  }
  // Reached for each outcome, including the unknown type that only logs an error.
  HurtWait(*a, hunter);
}

// A hit needs the compared value to be at most the sum of the ground's and the hunter's rates.
// With 0.5 + 0.2 = 0.7, a draw of 0.6 hits and 0.8 misses. A speed-up click compares 0 instead,
// while a fight-back rate above 0.9 compares 1 and takes precedence over the click.
void TakeGunshotAction::NormalShot(HunterActor& hunter) {
  AnimalActor* a = animal.Get();
  if (a == nullptr) return;
  const float rate = TSBridge::HuntSuccessRate(a->HuntGroundId) + TSBridge::HunterSuccessRate(hunter.AttributeId);
  const float draw = engine::Random::Value();
  if (a->MarkHunter.Get() == nullptr)
    engine::Debug::LogWarning("animal.MarkHunter 为空, hunter=" + NameOf(&hunter) +
                              ", IsMarked=" + (a->IsMarked ? "True" : "False"));
  const std::string hitInfo = hunter.circleFinishInfo;
  // Consumed by this shot, hit or miss, so an old click result cannot decide the next one.
  hunter.circleFinishInfo.clear();
  const float fb = TSBridge::FightBackRate(a->Id());
  const float compared = fb > 0.9f ? 1.0f : (hitInfo == kSpeedUp ? 0.0f : draw);
  if (DeadOrDying(*a)) return;
  if (compared <= rate) {
    const int remaining = a->HP_Decrease(1, hitInfo);
    hunter.debugTargetName = NameOf(a);
    if (remaining < 1) {
      hunter.debugHuntType = "普通射击死亡";
      Death(DeathReason::NormalShot);
    } else {
      hunter.debugHuntType = "普通射击";
      HurtAndRun(hunter, false, true);
    }
    return;
  }
  // A fresh draw, independent of the one that missed: with a rate of 0.3, about three misses in
  // ten make the animal attack and the others make it run.
  const bool fightBack = engine::Random::Value() <= TSBridge::FightBackRate(a->Id());
  // A shot resolved only for the mark holder, so a missing mark is repaired for this shooter.
  if (a->MarkHunter.Get() == nullptr || !a->IsMarked) {
    engine::Debug::LogWarning(std::string(fightBack ? "反击容错处理, 动物=" : "吓跑容错处理, 动物=") + NameOf(a) +
                              ", 没有被正确标记, 人=" + NameOf(&hunter));
    a->Mark(&hunter);
  }
  if (fightBack)
    FightBack(hunter);
  else
    HurtAndRun(hunter, false, false);
}

// A shooter with the Plane bit kills outright; other vehicles roll against the success rate.
// Unlike a normal shot, an animal that survives or is missed loses its hunter's mark as it runs.
void TakeGunshotAction::VehicleShot(HunterActor& hunter) {
  AnimalActor* a = animal.Get();
  if (a == nullptr) return;
  const float draw = engine::Random::Value();
  // Looks for a shared bit, unlike Within, so a type that combines Plane with other bits still
  // counts.
  if ((static_cast<int>(hunter.eHuntType) & static_cast<int>(EHuntType::Plane)) != 0) {
    a->HP_Zero();
    HunterActor* holder = a->MarkHunter.Get();
    if (holder == &hunter) {
      hunter.debugTargetName = NameOf(a);
    } else if (holder != nullptr) {
      // Another hunter holds the mark and stays on record as the killer. The state is read here,
      // before Death changes it to Dying, because it decides which reason is recorded.
      Death(a->state == AnimalState::FightBackAndRun ? DeathReason::Helicopter : DeathReason::HelicopterNoMarked);
      return;
    } else {
      // Marks the unclaimed animal for this shooter so that Death finds a mark to take the
      // killer's name from.
      a->Mark(&hunter);
      hunter.debugTargetName = NameOf(a);
    }
    // Read again rather than reusing holder, which is still null when the mark was only just set.
    if (HunterActor* mark = a->MarkHunter.Get()) {
      mark->debugHuntType = "直升飞机射击死亡";
      mark->SetTarget(nullptr);
    }
    Death(DeathReason::Helicopter);
    return;
  }
  // The draw must be strictly below the summed rates, so a sum of 0 never hits.
  const bool hit =
      draw < TSBridge::HuntSuccessRate(a->HuntGroundId) + TSBridge::HunterSuccessRate(hunter.AttributeId);
  if (hit) {
    const int remaining = a->HP_Decrease(1, std::string());
    HunterActor* mark = a->MarkHunter.Get();
    if (mark != nullptr) mark->debugTargetName = NameOf(a);
    if (remaining < 1) {
      if (mark != nullptr) {
        mark->debugHuntType = "车辆射击死亡";
        mark->SetTarget(nullptr);
      }
      Death(DeathReason::Vehicle);
      return;
    }
    if (mark != nullptr) mark->debugHuntType = "车辆射击";
  }
  HurtAndRun(hunter, true, hit);
}

// There is no success roll: each shot costs health, and the animal runs while any is left.
void TakeGunshotAction::BunkerShot(HunterActor& hunter) {
  AnimalActor* a = animal.Get();
  if (a == nullptr) return;
  // Click info, debug text and target belong to the mark holder, who may not be the shooter; the
  // shooter stands in when there is no mark.
  HunterActor& mark = a->MarkHunter.Get() != nullptr ? *a->MarkHunter.Get() : hunter;
  const std::string hitInfo = mark.circleFinishInfo;
  mark.circleFinishInfo.clear();
  const int remaining = a->HP_Decrease(1, hitInfo);
  mark.debugTargetName = NameOf(a);
  if (remaining > 0) {
    mark.debugHuntType = "哨塔射击";
    HurtAndRun(hunter, true, true);
  } else {
    mark.debugHuntType = "哨塔射击死亡";
    mark.SetTarget(nullptr);
    Death(DeathReason::Bunker);
  }
}

// Kills without a roll, whatever health is left. It sets the dying state itself instead of calling
// Death, so without a mark holder the killer's name is left empty.
void TakeGunshotAction::GuideShot(HunterActor&) {
  AnimalActor* a = animal.Get();
  if (a == nullptr) return;
  a->HP_Zero();
  a->SetState(AnimalState::Dying);
  a->DeathReason = DeathReason::NormalShot;
  a->killerName = NameOf(a->MarkHunter.Get());
  a->ShowBlood();
  a->CloseHighlight();
}

// Sends the animal away from the mark holder, or from the shooter when nobody holds a mark.
// removeMark frees both sides of the pairing; hitting only records whether the shot landed.
void TakeGunshotAction::HurtAndRun(HunterActor& shooter, bool removeMark, bool hitting) {
  AnimalActor* a = animal.Get();
  if (a == nullptr) return;
  HunterActor& mark = a->MarkHunter.Get() != nullptr ? *a->MarkHunter.Get() : shooter;
  const Vector3 d = PositionOf(*a) - PositionOf(mark);
  a->MovePosition = m_Points.Point(a->HuntGroundId, a->Id(), PositionOf(*a), TSBridge::HurtRunLength(a->Id()), d);
  a->MoveSpeed = TSBridge::HurtSpeed(a->Id());
  a->SetState(AnimalState::HurtAndRun);
  // Done after the escape point is worked out, since the direction depends on the holder. The mark
  // reference was bound at the top, so it still names the same hunter here.
  if (removeMark) {
    mark.SetTarget(nullptr);
    a->RemoveHunterMark();
  }
  a->isHitting = hitting;
  a->ShowBlood();
  a->ShowShock();
}

// Does not touch health, so callers bring it below 1 first, through HP_Decrease or HP_Zero.
void TakeGunshotAction::Death(DeathReason reason) {
  AnimalActor* a = animal.Get();
  if (a == nullptr) return;
  a->SetState(AnimalState::Dying);
  a->DeathReason = reason;
  HunterActor* mark = a->MarkHunter.Get();
  // With no mark holder, the killer's name becomes a text giving the death reason instead.
  a->killerName = mark != nullptr ? NameOf(mark) : "找不到标记的人, 死因" + EnumName(reason);
  a->ShowBlood();
  a->CloseHighlight();
  a->formAttackNums = 1;
}

// Charges the mark holder, or the shooter if there is none, and publishes whom to follow, how fast
// and how closely through shared variables.
void TakeGunshotAction::FightBack(HunterActor& shooter) {
  AnimalActor* a = animal.Get();
  if (a == nullptr) return;
  HunterActor& mark = a->MarkHunter.Get() != nullptr ? *a->MarkHunter.Get() : shooter;
  const Vector3 v = (PositionOf(mark) - PositionOf(*a)).normalized();
  // Measured from the hunter's position, unlike the escape points, which start at the animal. v
  // points from animal to hunter, so -v points back towards the animal.
  a->MovePosition = m_Points.Point(a->HuntGroundId, a->Id(), PositionOf(mark),
                                   TSBridge::FightBackAndRunLength(a->Id()), -v);
  a->MoveSpeed = TSBridge::FightBackAndRunSpeed(a->Id());
  HunterObj.Set(engine::Ref<engine::GameObject>(mark.gameObject()));
  float follow = 0;
  if (engine::Transform* point = a->transform()->Find("AttackPoint")) {
    // The gap between the animal's origin and its attack point: a point 1.5 units out gives a
    // follow distance of 1.5.
    follow = Vector3::Distance(point->position(), PositionOf(*a));
  } else if (!m_NoAttackPointReported) {
    m_NoAttackPointReported = true;
    engine::Debug::LogWarning("TakeGunshotAction: " + NameOf(a) + " has no AttackPoint, following at 0");
  }
  // The shared variables are filled before SetState, so they are complete by the time the state
  // reads FightBackAndRun.
  FollowHunterDistance.Set(follow);
  FollowSpeed.Set(a->MoveSpeed);
  Hunter.Set(engine::Ref<HuntActor>(&mark));
  a->SetState(AnimalState::FightBackAndRun);
  a->fightBackName = NameOf(&mark);
  a->isHitting = false;
  a->ShowBlood();
  a->ShowAngry();
}

// ---------------------------------------------------------------------------------------------
// TakeOtherShotAction

void TakeOtherShotAction::OnStart() {
  if (!m_Subscription.Active()) {
    RunGuard guard(*this, Behavior());
    m_Subscription.Subscribe(GunShotEventArgs::EventId,
                             framework::EventHandler([guard](const void*, framework::GameEventArgs& e) {
                               if (auto* self = guard.Live<TakeOtherShotAction>()) {
                                 auto& shot = static_cast<GunShotEventArgs&>(e);
                                 self->OnGunShot(shot.HuntGroundId, shot.Hunter.Get());
                               }
                             }));
    subscribed = m_Subscription.Active();
  }
  TakeAnimal(Info(), animal, "TakeOtherShotAction", m_NoAnimalReported);
}

// Succeeds whenever there is an animal, whether or not a shot came; the shot itself shows only in
// the animal's state.
bt::TaskStatus TakeOtherShotAction::OnUpdate() {
  return animal.Get() != nullptr ? bt::TaskStatus::Success : bt::TaskStatus::Failure;
}

void TakeOtherShotAction::OnRunComplete() {
  m_Subscription.Unsubscribe();
  subscribed = false;
  m_NoAnimalReported = false;
}

void TakeOtherShotAction::OnGunShot(int huntGroundId, HunterActor* hunter) {
  AnimalActor* a = animal.Get();
  if (a == nullptr) return;
  BehaviorInfo* info = Info();
  if (info == nullptr || huntGroundId != info->HuntGroundId) return;
  if (hunter == nullptr) {
    engine::Debug::LogWarning("TakeOtherShotAction: a shot without a hunter, ignored");
    return;
  }
  HuntTrap* trap = a->MarkTrap.Get();
  HuntDog* dog = a->MarkDog.Get();
  // Only the owner of the trap or dog holding the animal can finish it. If both belong to the
  // shooter, the trap is recorded as the cause; anyone else's shot changes nothing.
  if (trap != nullptr && trap->Hunter() == hunter) {
    a->DeathReason = DeathReason::ToolShoot;
  } else if (dog != nullptr && dog->Hunter.Get() == hunter) {
    a->DeathReason = DeathReason::Dog;
  } else {
    return;
  }
  // The owner's shot finishes whatever it holds, Dying or not.
  a->killerName = NameOf(hunter);
  a->SetState(AnimalState::Dying);
  a->ShowBlood();
  a->CloseHighlight();
  a->HP_Zero();
  HurtWait(*a, *hunter);
}

// ---------------------------------------------------------------------------------------------
// TakeTrapDeathAction

void TakeTrapDeathAction::OnStart() {
  // Installed once per run, like the gunshot handlers, but listening for the trap event id.
  if (!m_Subscription.Active()) {
    RunGuard guard(*this, Behavior());
    m_Subscription.Subscribe(HuntTrapEventArgs::EventId,
                             framework::EventHandler([guard](const void*, framework::GameEventArgs& e) {
                               if (auto* self = guard.Live<TakeTrapDeathAction>()) {
                                 auto& caught = static_cast<HuntTrapEventArgs&>(e);
                                 self->OnTrapEvent(caught.HuntGroundId, caught.Trap.Get());
                               }
                             }));
    subscribed = m_Subscription.Active();
  }
  if (!m_PointsBegun) m_Points.Begin();
  m_PointsBegun = true;
  TakeAnimal(Info(), animal, "TakeTrapDeathAction", m_NoAnimalReported);
}

// Fails on every tick, as the task exists for its subscription; a trap event reaches the tree
// through the interrupts instead.
bt::TaskStatus TakeTrapDeathAction::OnUpdate() { return bt::TaskStatus::Failure; }

void TakeTrapDeathAction::OnRunComplete() {
  m_Subscription.Unsubscribe();
  subscribed = false;
  m_NoAnimalReported = false;
  m_PointsBegun = false;
}

// Scares an unmarked animal near the trap, using the same range, length and speed lookups as a
// nearby gunshot. Marked animals and those born in a box ignore it.
void TakeTrapDeathAction::OnTrapEvent(int huntGroundId, HuntTrap* trap) {
  AnimalActor* a = animal.Get();
  if (a == nullptr) return;
  BehaviorInfo* info = Info();
  if (info == nullptr || huntGroundId != info->HuntGroundId) return;
  if (trap == nullptr) {
    engine::Debug::LogWarning("TakeTrapDeathAction: a trap event without its trap, ignored");
    return;
  }
  if (a->IsMarked || a->IsBornInBox) return;
  const Vector3 d = PositionOf(*a) - PositionOf(*trap);
  if (!(d.magnitude() < TSBridge::CheckGunShotRange(a->HuntGroundId, a->Id()))) return;
  // The destination and speed go to shared variables, not to the animal's MovePosition and
  // MoveSpeed as after a gunshot, so whatever moves it in EscapeTrapDeath must read them there.
  EscapePosition.Set(
      m_Points.Point(a->HuntGroundId, a->Id(), PositionOf(*a), TSBridge::EscapeGunShotLength(a->Id()), d));
  MoveSpeed.Set(TSBridge::EscapeGunShotSpeed(a->Id()));
  a->SetState(AnimalState::EscapeTrapDeath);
  a->ShowShock();
  a->HideAlertRange();
  InterruptAll(interruptTasks, interruptSubTasks);
}

void RegisterClassicShotTasks() {
  using bt::TaskFactory;
  using G = TakeGunshotAction;
  // Run state is registered beside the settings. subscribed is a plain copy of the subscription's
  // active flag, so it must be updated whenever that changes.
  TaskFactory::Register<G, BTActionBase>("TakeGunshotAction")
      .Field("interruptTasks", &G::interruptTasks)
      .Field("interruptSubTasks", &G::interruptSubTasks)
      .Field("IsShotMyself", &G::IsShotMyself)
      .Field("HunterObj", &G::HunterObj)
      .Field("FollowHunterDistance", &G::FollowHunterDistance)
      .Field("FollowSpeed", &G::FollowSpeed)
      .Field("Hunter", &G::Hunter)
      .Field("animal", &G::animal)
      .Field("subscribed", &G::subscribed);
  TaskFactory::Register<TakeOtherShotAction, BTActionBase>("TakeOtherShotAction")
      .Field("animal", &TakeOtherShotAction::animal)
      .Field("subscribed", &TakeOtherShotAction::subscribed);
  using T = TakeTrapDeathAction;
  TaskFactory::Register<T, BTActionBase>("TakeTrapDeathAction")
      .Field("interruptTasks", &T::interruptTasks)
      .Field("interruptSubTasks", &T::interruptSubTasks)
      .Field("EscapePosition", &T::EscapePosition)
      .Field("MoveSpeed", &T::MoveSpeed)
      .Field("animal", &T::animal)
      .Field("subscribed", &T::subscribed);
}

}  // namespace HuntSim
