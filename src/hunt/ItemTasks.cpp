/*
 * Spends the customer's hunt items as behavior tree tasks that share state through tags on one
 * BehaviorInfo. CheckItemAction gates a use by comparing a used count with an amount; the use
 * tasks then raise that count, at their start for bullet, bandage and trap, but for the dart at
 * the moment it is fired. Bullet and bandage finish on their first update, while dart and trap run
 * on timers kept in the task and look up their animal through the AimingAnimal tag. OnEnd of those
 * two must cope with a run cut short, so UndoSwap and Recycle do nothing when called again.
 */
#include "hunt/ItemTasks.h"

#include <algorithm>
#include <cmath>

#include "bridge/TSBridge.h"
#include "hunt/V2CheckTasks.h"
#include "platform/bt/TaskFactory.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "sim/AnimalActor.h"
#include "sim/HuntKeys.h"
#include "sim/HuntTuning.h"
#include "sim/HunterActor.h"

namespace HuntSim {

namespace K = HuntKeys;
using bt::TaskStatus;
using HuntGame::TSBridge;

namespace {

constexpr std::string_view kHandPath =
    "mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:LeftShoulder/mixamorig:LeftArm/"
    "mixamorig:LeftForeArm/mixamorig:LeftHand/Weapon";
// CheckItemAction reads the used count under the key K::ItemUsed builds from the item name. These
// literals have to equal those keys, or the gate would not notice a use.
constexpr std::string_view kItemBulletUsed = "ItemBulletUsed";
constexpr std::string_view kItemBandageUsed = "ItemBandageUsed";
constexpr std::string_view kItemAnestheticUsed = "ItemAnestheticUsed";
constexpr std::string_view kItemTrapUsed = "ItemTrapUsed";

// A tag not yet set counts as 0, so the first use writes 1.
void CountUse(BehaviorInfo& info, std::string_view usedKey) {
  info.SetTag<int>(usedKey, info.GetTag<int>(usedKey, 0) + 1);
}

// The record is shared and can outlast its actor, so both are tested.
bool Alive(const std::shared_ptr<BehaviorInfo>& r) { return r && r->player; }

}  // namespace

// ---- CheckItemAction

void CheckItemAction::OnStart() {
  // Both keys are built once per run from CheckItem and reused by OnUpdate.
  K::ItemAmount(m_AmountKey, CheckItem);
  K::ItemUsed(m_UsedKey, CheckItem);
}

// Keeps the tip away when the item would not help now: bullets while the weapon still has one, a
// bandage while the customer is free. Other items, or an empty name, pass.
bool CheckItemAction::CheckItemDialogExtra() {
  BehaviorInfo* self = Info();
  if (self == nullptr || CheckItem.empty()) return true;
  if (CheckItem == K::ItemTypeBullet) return !v2::HasWeaponBullet(*self);
  if (CheckItem == K::ItemTypeBandage) return !self->isFree;
  return true;
}

TaskStatus CheckItemAction::OnUpdate() {
  BehaviorInfo* self = Info();
  if (self == nullptr) return TaskStatus::Failure;
  // The default -1 makes a missing amount fail the test below even with nothing used. Amount 2
  // with 1 used succeeds; 2 with 2 used fails silently; amount 0 or no amount goes on to the tip.
  const int amount = self->GetTag<int>(m_AmountKey, -1);
  if (self->GetTag<int>(m_UsedKey, 0) < amount) return TaskStatus::Success;
  // Brought and used up: no tip.
  if (amount >= 1) return TaskStatus::Failure;
  if (!CheckItemDialogExtra()) return TaskStatus::Failure;
  TSBridge::OnHgFightingNotEnoughTip(std::make_shared<HuntGame::HgFightNotEngouhParam>(
      self->HuntGroundId, "NeedUnlockTool" + CheckItem, 7001, HuntGame::GameObjectRef(v2::ObjectOf(*self))));
  // The tip does not change the outcome: without an item left the gate fails either way.
  return TaskStatus::Failure;
}

// ---- Bullet and bandage

void UseItemBulletAction::OnStart() {
  BehaviorInfo* self = Info();
  if (self == nullptr) return;
  CountUse(*self, kItemBulletUsed);
  // The weapon's used count goes back to 0 before OnBulletChange is raised, so a listener that
  // reads the tag finds the refilled state.
  self->SetTag<int>(K::WeaponBulletUsed, 0);
  v2::CallAction(*self, K::OnBulletChange);
}
// The work is done in OnStart; this only reports whether there was a record to do it on.
TaskStatus UseItemBulletAction::OnUpdate() { return Info() ? TaskStatus::Success : TaskStatus::Failure; }

void UseItemBandageAction::OnStart() {
  BehaviorInfo* self = Info();
  if (self == nullptr) return;
  CountUse(*self, kItemBandageUsed);
  // Being free again also stops CheckItemDialogExtra from allowing another bandage tip.
  self->isFree = true;
  v2::CallAction(*self, K::ShowUseItemBubble);
}
TaskStatus UseItemBandageAction::OnUpdate() { return Info() ? TaskStatus::Success : TaskStatus::Failure; }

// ---- UseItemAnestheticAction

std::shared_ptr<BehaviorInfo> UseItemAnestheticAction::FindMyAiming() {
  // Looks the animal up afresh by uid within the customer's own ground, with -1 standing for no
  // aim. The result may be null, so callers test it. m_WarnedGone is cleared only in OnStart and
  // thus spans the lookups of one run.
  BehaviorInfo* self = Info();
  if (self == nullptr) return nullptr;
  return v2::FindActingByUid(self->HuntGroundId, self->GetTag<int>(K::AimingAnimal, -1), "UseItemAnestheticAction",
                             &m_WarnedGone);
}

// Resets the run state first, because a task object can be started again; shotUsedTime at -1 means
// not fired yet. The early returns further down skip only the weapon swap: OnUpdate still counts
// the aim and fires.
void UseItemAnestheticAction::OnStart() {
  animal.reset();
  oldWeapon = newWeapon = engine::Ref<engine::GameObject>();
  aimUsedTime = 0;
  shotUsedTime = -1;
  shotResult = false;
  m_WarnedGone = false;
  BehaviorInfo* self = Info();
  if (self == nullptr) return;
  HunterActor* hunter = v2::HunterOf(*self);
  engine::GameObject* me = v2::ObjectOf(*self);
  animal = FindMyAiming();
  if (animal && hunter != nullptr)
    if (auto* animalActor = dynamic_cast<AnimalActor*>(animal->player.Get())) {
      hunter->SetTarget(animalActor);
      hunter->ShowShotLine(true);
      v2::PlayAnim(me, "Anesthesiagun01_Aim");
      if (useIk.Get()) hunter->StartAimIk();
    }
  v2::CallAction(*self, K::ShowUseItemBubble);
  if (me == nullptr) return;
  // The dart gun replaces the hand weapon's second child until the shot.
  const std::string handPath = hunter != nullptr ? hunter->weaponHandPath : std::string(kHandPath);
  engine::Transform* hand = me->transform()->Find(handPath);
  if (hand == nullptr) {
    engine::Debug::LogWarning("UseItemAnestheticAction: no " + handPath + " on " + engine::Object::ToString(me));
    return;
  }
  // Index 1 exists only with two or more children. The old weapon is hidden, not destroyed, so
  // that UndoSwap can show it again; without one the gun is still attached.
  if (hand->childCount() > 1) {
    oldWeapon = engine::Ref<engine::GameObject>(hand->GetChild(1)->gameObject());
    oldWeapon->SetActive(false);
  } else {
    engine::Debug::LogWarning("UseItemAnestheticAction: no second child below " + handPath + " on " +
                              engine::Object::ToString(me));
  }
  auto pfb = self->GetTag<engine::Ref<engine::GameObject>>(K::AnestheticPfb, engine::Ref<engine::GameObject>());
  if (!pfb) {
    engine::Debug::LogWarning("UseItemAnestheticAction: AnestheticPfb is not set on " + engine::Object::ToString(me));
    return;
  }
  engine::GameObject* gun = engine::Instantiate(pfb.Get(), hand, false);
  gun->transform()->SetLocalPosition(engine::Vector3::zero());
  gun->transform()->SetLocalRotation(engine::Quaternion::identity());
  newWeapon = engine::Ref<engine::GameObject>(gun);
}

// Takes the gun away and shows the old weapon. Both references are emptied, so a second call, or
// one after a start that swapped nothing, has no effect.
void UseItemAnestheticAction::UndoSwap() {
  if (engine::GameObject* gun = newWeapon.Get()) {
    // Off the hand at once, so a dart started before the destruction lands finds the right child.
    gun->transform()->SetParent(nullptr, false);
    engine::Destroy(gun);
  }
  newWeapon = engine::Ref<engine::GameObject>();
  if (engine::GameObject* old = oldWeapon.Get()) old->SetActive(true);
  oldWeapon = engine::Ref<engine::GameObject>();
}

// Counts the use here and not in OnStart, so an aim cut short costs no dart, while a shot whose
// animal is gone still does. The tags and isFree are written before OnAnimalDead is raised, so its
// handlers see the finished hit.
void UseItemAnestheticAction::Shot() {
  BehaviorInfo* self = Info();
  if (self == nullptr) return;
  CountUse(*self, kItemAnestheticUsed);
  if (auto target = FindMyAiming()) {
    target->SetTag<int>(K::LastShotMe, self->UID);
    target->SetTag<int>(K::AttackedByCustomer, 1);
    target->SetTag<std::string>(K::NotFreeReason, "Hited");
    target->isFree = false;
    if (AnimalDeathEvents::OnAnimalDead.IsSet())
      AnimalDeathEvents::OnAnimalDead(target->HuntGroundId, target->AttributeId);
  }
  if (HunterActor* hunter = v2::HunterOf(*self)) hunter->ShowShotLine(false);
  // Cleared only after the lookup above, which reads this tag.
  self->SetTag<int>(K::AimingAnimal, -1);
  UndoSwap();
}

// Two phases of one second each, in hunt time. With steps of 0.25 the fourth update brings
// aimUsedTime to 1 and fires; the same step already counts for the second phase, so the seventh
// update returns Success.
TaskStatus UseItemAnestheticAction::OnUpdate() {
  BehaviorInfo* self = Info();
  if (self == nullptr) return TaskStatus::Failure;
  const float dt = v2::HuntDelta(self->HuntGroundId);
  aimUsedTime += dt;
  engine::GameObject* me = v2::ObjectOf(*self);
  if (alwaysLookAt.Get() && me != nullptr && animal)
    if (engine::GameObject* target = v2::ObjectOf(*animal)) v2::LookAtLevel(*me->transform(), target->transform()->position());
  if (aimUsedTime < 1) return TaskStatus::Running;
  if (shotUsedTime < 0) {
    // Leaving -1 makes the shot happen once and tells OnEnd that Shot has already undone the swap.
    shotUsedTime = 0;
    Shot();
    shotResult = true;
    if (playAimAnim.Get()) v2::PlayAnim(me, "GunShot");
  }
  shotUsedTime += dt;
  if (shotUsedTime < 1) return TaskStatus::Running;
  if (useIk.Get())
    if (HunterActor* hunter = v2::HunterOf(*self)) hunter->EndAimIk();
  return TaskStatus::Success;
}

void UseItemAnestheticAction::OnEnd() {
  // Ended before the shot: the hand gets its weapon back and the line goes.
  if (shotUsedTime < 0) {
    UndoSwap();
    if (BehaviorInfo* self = Info())
      if (HunterActor* hunter = v2::HunterOf(*self)) hunter->ShowShotLine(false);
  }
  animal.reset();
}

// ---- UseItemTrapAction

std::shared_ptr<BehaviorInfo> UseItemTrapAction::FindMyAiming() {
  BehaviorInfo* self = Info();
  if (self == nullptr) return nullptr;
  return v2::FindActingByUid(self->HuntGroundId, self->GetTag<int>(K::AimingAnimal, -1), "UseItemTrapAction",
                             &m_WarnedGone);
}

void UseItemTrapAction::OnStart() {
  animal.reset();
  trapObj = engine::Ref<engine::GameObject>();
  h = trapDuration = trapRemain = trapAnimRemain = 0;
  // Nothing is borrowed yet, so a return before GenerateTrap leaves Recycle with nothing to do.
  m_Recycled = true;
  m_WarnedGone = false;
  BehaviorInfo* self = Info();
  if (self == nullptr) return;
  CountUse(*self, kItemTrapUsed);
  v2::CallAction(*self, K::ShowUseItemBubble);
  trapObj = engine::Ref<engine::GameObject>(TSBridge::GenerateTrap().Get());
  m_Recycled = false;
  h = engine::Random::Range(minH.Get(), maxH.Get());
  // A remainder equal to the full duration marks the landing as not begun; OnUpdate relies on it.
  trapAnimRemain = trapAnimDuration.Get();
  animal = FindMyAiming();
  engine::GameObject* me = v2::ObjectOf(*self);
  const engine::Vector3 from = me != nullptr ? me->transform()->position() : engine::Vector3::zero();
  if (engine::GameObject* trap = trapObj.Get()) trap->transform()->SetPosition(from);
  const float speed = trapHorSpeed.Get();
  const float mul = HuntTuning::GetHuntGroundSpeedMul(self->HuntGroundId);
  engine::GameObject* target = animal ? v2::ObjectOf(*animal) : nullptr;
  // A speed or multiplier that is not positive would never arrive: the trap lands at once.
  if (target != nullptr && speed > 0 && mul > 0) {
    // Flight time is fixed here: 60 units at speed 30 and multiplier 2 take 1 second. If the
    // animal moves later, the path bends but the time stays.
    trapDuration = engine::Vector3::Distance(from, target->transform()->position()) / speed / mul;
    trapRemain = trapDuration;
  } else {
    trapDuration = 0.01f;
    trapRemain = 0;
  }
}

TaskStatus UseItemTrapAction::OnUpdate() {
  BehaviorInfo* self = Info();
  if (self == nullptr) return TaskStatus::Failure;
  // The ground's multiplier is already in trapDuration, so the flight counts plain frame time.
  const float dt = engine::Time::deltaTime();
  trapRemain -= dt;
  // An animal that is gone or already caught ends the flight at once. The flight branch
  // dereferences animal and depends on this test.
  if (!Alive(animal) || !animal->isFree) trapRemain = 0;
  if (trapRemain > 0) {
    // trapRemain starts equal to trapDuration and only falls, so a positive remainder means the
    // divisor is positive too.
    const float t = 1 - trapRemain / trapDuration;
    engine::GameObject* me = v2::ObjectOf(*self);
    engine::GameObject* target = v2::ObjectOf(*animal);
    if (engine::GameObject* trap = trapObj.Get(); trap != nullptr && me != nullptr) {
      const engine::Vector3 from = me->transform()->position();
      // x climbs from 0 to 1 at mid-flight and falls back, and its cube shapes the arc. With h = 4
      // the trap is 0.5 up at t = 0.25, 4 up at t = 0.5 and back at 0 on arrival.
      const float x = 2 * std::min(t, 1 - t);
      const engine::Vector3 pos = from + (target->transform()->position() - from) * std::clamp(t, 0.0f, 1.0f) +
                                  engine::Vector3::up() * (h * x * x * x);
      trap->transform()->SetPosition(pos);
    }
    return TaskStatus::Running;
  }
  // Runs once per landing: taking off 0.01 drops the remainder below the duration, for example
  // from 1 to 0.99, so later updates skip the hit.
  if (trapAnimRemain >= trapAnimDuration.Get()) {
    trapAnimRemain -= 0.01f;
    v2::PlayAnim(trapObj.Get(), "Attack");
    if (Alive(animal) && animal->isFree) {
      // An ordinary animal is caught outright. A boss stays free and takes one point of damage,
      // stored before RefreshBloodProgress is raised so that the display can read the new value.
      if (animal->GetTag<int>(K::IsBoss, 0) < 1) {
        animal->isFree = false;
      } else {
        animal->SetTag<int>(K::BossDamagedHp, animal->GetTag<int>(K::BossDamagedHp, 0) + 1);
        animal->SetTag<bool>(K::BossTakeDamage, true);
        v2::CallAction(*animal, K::RefreshBloodProgress);
      }
    }
  }
  trapAnimRemain -= dt;
  if (trapAnimRemain > 0) return TaskStatus::Running;
  Recycle();
  return TaskStatus::Success;
}

// Called on success and again from OnEnd; the flag, set before the bridge call, lets the trap go
// back once.
void UseItemTrapAction::Recycle() {
  if (m_Recycled) return;
  m_Recycled = true;
  if (trapObj && TSBridge::RecycleTrap.IsSet()) TSBridge::RecycleTrap(HuntGame::GameObjectRef(trapObj.Get()));
  trapObj = engine::Ref<engine::GameObject>();
}

void UseItemTrapAction::OnEnd() {
  // Ended in flight, the trap still goes back to its pool.
  Recycle();
  // Drops the shared record, so that an idle task does not keep it alive.
  animal.reset();
}

// Binds classes and members to string names, which do not follow a C++ rename by themselves. The
// run state is registered beside the settings, but the shared record animal is not.
void RegisterItemTasks() {
  using bt::TaskFactory;
  TaskFactory::Register<CheckItemAction, BTActionBase>("CheckItemAction").Field("CheckItem", &CheckItemAction::CheckItem);
  TaskFactory::Register<UseItemBulletAction, BTActionBase>("UseItemBulletAction");
  TaskFactory::Register<UseItemBandageAction, BTActionBase>("UseItemBandageAction");
  using A = UseItemAnestheticAction;
  TaskFactory::Register<A, BTActionBase>("UseItemAnestheticAction")
      .Field("alwaysLookAt", &A::alwaysLookAt)
      .Field("playAimAnim", &A::playAimAnim)
      .Field("useIk", &A::useIk)
      .Field("oldWeapon", &A::oldWeapon)
      .Field("newWeapon", &A::newWeapon)
      .Field("aimUsedTime", &A::aimUsedTime)
      .Field("shotUsedTime", &A::shotUsedTime)
      .Field("shotResult", &A::shotResult);
  using T = UseItemTrapAction;
  TaskFactory::Register<T, BTActionBase>("UseItemTrapAction")
      .Field("minH", &T::minH)
      .Field("maxH", &T::maxH)
      .Field("trapHorSpeed", &T::trapHorSpeed)
      .Field("trapAnimDuration", &T::trapAnimDuration)
      .Field("trapObj", &T::trapObj)
      .Field("h", &T::h)
      .Field("trapDuration", &T::trapDuration)
      .Field("trapRemain", &T::trapRemain)
      .Field("trapAnimRemain", &T::trapAnimRemain);
}

}  // namespace HuntSim
