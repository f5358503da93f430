/*
 * Gives a hunter its tuning, its aim and its way out of a hunt. Speeds, ranges and times come from
 * TSBridge by ground and attribute id, with eHuntType choosing which one applies. SetTarget also
 * sets aimPos, and OnUpdate turns and stretches the shot line towards that point each frame. Child
 * objects and the path finder are looked up on first use and kept. InterruptBehavior ends a
 * running hunt by releasing the animal, then clearing and destroying the hunter.
 */
#include "sim/HunterActor.h"

#include <string>

#include "bridge/TSBridge.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "sim/AnimalActor.h"
#include "sim/BehaviorPointFinder.h"
#include "sim/NavPathFinder.h"

namespace HuntSim {

namespace {

using HuntGame::TSBridge;

}  // namespace

// Covers the parts found on the hunter and the aim point; finder and target are not passed on.
void HunterActor::RemapRefs(const engine::RefRemap& remap) {
  remap(shotLine);
  remap(stimulantTrail);
  remap(point);
  remap(aimIK);
  remap(handWeapon);
  remap(backWeapon);
  remap(aimPos);
}

// ---- tuning

float HunterActor::GetHuntRange() {
  // Modes not listed, Bait and Trap among them, have a range of 0. The guide ground doubles the
  // normal range, so 30 becomes 60.
  switch (eHuntType) {
    case EHuntType::Normal:
    case EHuntType::Dog: return HuntRange();
    case EHuntType::Horse: return HuntRangInHorse();
    case EHuntType::Plane: return HuntRangeInPlane();
    case EHuntType::Car: return HuntRangeInCar();
    case EHuntType::Watchtower: return HuntRangeInWatchtower();
    case EHuntType::Tent: return HuntRangeInTent();
    case EHuntType::GuideHuntGround: return 2 * HuntRange();
    default: return 0;
  }
}

// This is the hunter's own speed, the same in each listed mode; the speed of a mount or vehicle
// comes from GetVehicleSpeed.
float HunterActor::GetHunterSpeed() {
  switch (eHuntType) {
    case EHuntType::Normal:
    case EHuntType::Bait:
    case EHuntType::Trap:
    case EHuntType::Horse:
    case EHuntType::Dog:
    case EHuntType::Plane:
    case EHuntType::Car:
    case EHuntType::Watchtower:
    case EHuntType::Tent:
    case EHuntType::GuideHuntGround: return HunterSpeed();
    default: return 0;
  }
}

float HunterActor::GetVehicleSpeed() {
  switch (eHuntType) {
    case EHuntType::Horse: return HunterSpeedInHorse();
    case EHuntType::Plane: return HunterSpeedInPlane();
    case EHuntType::Car: return HunterSpeedInCar();
    default: return 0;
  }
}

// Unlike the range and speed choices above, a mode without its own entry falls back to the general
// aim time, not to 0.
float HunterActor::AimTime() {
  switch (eHuntType) {
    case EHuntType::Horse: return TSBridge::HorseAimTime(HuntGroundId, AttributeId);
    case EHuntType::Plane: return TSBridge::PlaneAimTime(HuntGroundId, AttributeId);
    case EHuntType::Car: return TSBridge::CarAimTime(HuntGroundId, AttributeId);
    case EHuntType::Watchtower: return TSBridge::WatchtowerAimTime(HuntGroundId, AttributeId);
    case EHuntType::Tent: return TSBridge::TentAimTime(HuntGroundId, AttributeId);
    default: return TSBridge::AimTime(HuntGroundId, AttributeId);
  }
}

// This and the readers below ask the bridge on each call and keep nothing, so a new HuntGroundId
// or AttributeId counts from the next call.
float HunterActor::HuntRange() { return TSBridge::HuntRange(HuntGroundId, AttributeId); }
float HunterActor::HuntRangInHorse() { return TSBridge::HuntRangeInHorse(HuntGroundId, AttributeId); }
float HunterActor::HuntRangeInPlane() { return TSBridge::HuntRangeInPlane(HuntGroundId, AttributeId); }
float HunterActor::HuntRangeInCar() { return TSBridge::HuntRangeInCar(HuntGroundId, AttributeId); }
float HunterActor::HuntRangeInWatchtower() { return TSBridge::HuntRangeInWatchtower(HuntGroundId, AttributeId); }
float HunterActor::HuntRangeInTent() { return TSBridge::HuntRangeInTent(HuntGroundId, AttributeId); }
float HunterActor::HunterSpeed() { return TSBridge::HunterSpeed(HuntGroundId, AttributeId); }
float HunterActor::HunterSpeedInHorse() { return TSBridge::HunterSpeedInHorse(HuntGroundId, AttributeId); }
float HunterActor::HunterSpeedInPlane() { return TSBridge::HunterSpeedInPlane(HuntGroundId, AttributeId); }
float HunterActor::HunterSpeedInCar() { return TSBridge::HunterSpeedInCar(HuntGroundId, AttributeId); }
float HunterActor::ChaseRange() { return TSBridge::ChaseRange(HuntGroundId, AttributeId); }
float HunterActor::GetHunterGunSpeed() { return TSBridge::HunterGunSpeed(HuntGroundId, AttributeId); }
float HunterActor::GetMoveAnimationSpeed() { return TSBridge::HunterMoveAnimationSpeed(HuntGroundId, AttributeId); }
float HunterActor::ChaseAnimalSpeed() { return TSBridge::ChaseAnimalSpeed(HuntGroundId, AttributeId); }
float HunterActor::PickAnimalSpeed() { return TSBridge::PickAnimalSpeed(HuntGroundId, AttributeId); }
float HunterActor::EscapeSpeed() { return TSBridge::EscapeSpeed(HuntGroundId, AttributeId); }
float HunterActor::PickTime() { return TSBridge::PickTime(HuntGroundId, AttributeId); }
float HunterActor::BandageTime() { return TSBridge::BandageTime(HuntGroundId, AttributeId); }
float HunterActor::DizzTime() { return TSBridge::DizzTime(HuntGroundId, AttributeId); }

const std::string& HunterActor::AimAnimation() {
  // The first non-empty name is kept, so a later change of WeaponId has no effect until
  // aimAnimation is emptied. A missing answer becomes an empty string and is asked for again next
  // time. The shot and reloading names work the same way.
  if (aimAnimation.empty()) aimAnimation = TSBridge::AimAnimation(WeaponId).value_or(std::string());
  return aimAnimation;
}

const std::string& HunterActor::ShotAnimation() {
  if (shotAnimation.empty()) shotAnimation = TSBridge::ShotAnimation(WeaponId).value_or(std::string());
  return shotAnimation;
}

const std::string& HunterActor::ReloadingAnimation() {
  if (reloadingAnimation.empty())
    reloadingAnimation = TSBridge::ReloadingAnimation(WeaponId).value_or(std::string());
  return reloadingAnimation;
}

// ---- parts found on first use

NavPathFinder* HunterActor::Finder() {
  // While the point or its component is missing, the reference stays empty and each call searches
  // again.
  if (!finder) {
    if (engine::GameObject* go = BehaviorPointFinder::instance().FindPoint("Game1NavMesh/NavPathFinder").Get())
      finder = engine::Ref<NavPathFinder>(go->GetComponent<NavPathFinder>());
  }
  return finder.Get();
}

engine::Transform* HunterActor::ShotLine() {
  if (!shotLine) shotLine = engine::Ref<engine::Transform>(transform()->Find("Root/shootline"));
  return shotLine.Get();
}

engine::GameObject* HunterActor::StimulantTrail() {
  if (!stimulantTrail)
    if (engine::Transform* t = transform()->Find("Root/HumanTail")) stimulantTrail = t->gameObject();
  return stimulantTrail.Get();
}

engine::GameObject* HunterActor::Point() {
  if (!point)
    if (engine::Transform* t = transform()->Find("Root/Point")) point = t->gameObject();
  return point.Get();
}

pkg::AimRig* HunterActor::AimIK() {
  if (!aimIK) aimIK = engine::Ref<pkg::AimRig>(GetComponent<pkg::AimRig>());
  return aimIK.Get();
}

// ---- state and target

void HunterActor::SetHunterState(EHunterState value) {
  hunterState = value;
  // Going back to the vehicle releases the aim rig; the other states leave it as it is, and none
  // of them starts it.
  if (value == EHunterState::VehicleBack) EndAimIk();
}

AnimalActor* HunterActor::Target() const { return target.Get(); }

engine::Transform* HunterActor::DefaultAimPos() const {
  // An animal without a lockUIPos gives null, and OnUpdate then leaves the line alone. Without an
  // animal the hunter's own transform is the aim.
  if (AnimalActor* animal = target.Get()) return animal->lockUIPos.Get();
  return transform();
}

void HunterActor::SetTarget(AnimalActor* value) {
  // Must come before DefaultAimPos, which reads target. The new aim also replaces a point chosen
  // by ShowShotLineBoss.
  target = engine::Ref<AnimalActor>(value);
  aimPos = engine::Ref<engine::Transform>(DefaultAimPos());
}

void HunterActor::OnUpdate() {
  HuntActor::OnUpdate();
  // Counts before the target check, so time passes for a hunter without a target too.
  CurBehaviorTime += engine::Time::deltaTime();
  // Target first: a hunter without a line would otherwise search its children every frame.
  if (!target) return;
  engine::Transform* line = ShotLine();
  engine::Transform* aim = aimPos.Get();
  if (line == nullptr || aim == nullptr) return;
  const engine::Vector3 direction = aim->position() - line->position();
  line->SetForward(direction);
  const engine::Vector3 scale = line->localScale();
  // Only z follows the distance: an aim point 10 units away gives a z scale of 7, while x and y
  // keep their values.
  line->SetLocalScale(engine::Vector3(scale.x, scale.y, 0.7f * direction.magnitude()));
}

// ---- weapons and aim

void HunterActor::SetHandWeaponActive(bool active) {
  // Looked up once and kept; a weapon not found yet is searched for on each call.
  if (!handWeapon)
    if (engine::Transform* t = transform()->Find(weaponHandPath)) handWeapon = t->gameObject();
  engine::GameObject* weapon = handWeapon.Get();
  if (weapon == nullptr) {
    engine::Debug::LogError(gameObject()->name + " cant fin  hand weapon from path : " + weaponHandPath);
    return;
  }
  weapon->SetActive(active);
  // Runs after the object has been switched, on each call that found the weapon, even if its state
  // did not change.
  if (OnSetHandWeaponActive.IsSet()) OnSetHandWeaponActive(active);
}

void HunterActor::SetBackWeaponActive(bool active) {
  if (!backWeapon)
    if (engine::Transform* t = transform()->Find(weaponBackPath)) backWeapon = t->gameObject();
  engine::GameObject* weapon = backWeapon.Get();
  if (weapon == nullptr) {
    engine::Debug::LogError(gameObject()->name + " cant fin bag weapon from path : " + weaponBackPath);
    return;
  }
  weapon->SetActive(active);
  if (OnSetBackWeaponActive.IsSet()) OnSetBackWeaponActive(active);
}

// The two are independent: a missing hand weapon logs its error and the back weapon is still
// switched.
void HunterActor::SetWeaponActive(bool hand, bool back) {
  SetHandWeaponActive(hand);
  SetBackWeaponActive(back);
}

// The rig follows the animal's own transform, not aimPos. It keeps that animal when the hunter's
// target changes, until this or EndAimIk is called again.
void HunterActor::StartAimIk() {
  pkg::AimRig* rig = AimIK();
  AnimalActor* animal = target.Get();
  if (rig == nullptr || animal == nullptr) return;
  rig->target = engine::Ref<engine::Transform>(animal->transform());
  rig->positionWeight = 1;
}

// Works whether or not an aim was started, so callers need not keep track.
void HunterActor::EndAimIk() {
  pkg::AimRig* rig = AimIK();
  if (rig == nullptr) return;
  rig->target = nullptr;
  rig->positionWeight = 0;
}

void HunterActor::ShowShotLine(bool active) {
  // Drops an aim point set by ShowShotLineBoss and goes back to the default one.
  aimPos = engine::Ref<engine::Transform>(DefaultAimPos());
  engine::Transform* line = ShotLine();
  // Without a line the animal's lock UI is not touched either.
  if (line == nullptr) return;
  line->gameObject()->SetActive(active);
  AnimalActor* animal = target.Get();
  if (animal == nullptr) return;
  if (active) {
    animal->ShowLockUI();
  } else {
    if (animal->OnCloseLockUI.IsSet()) animal->OnCloseLockUI();
    animal->isShowingLockUI = false;
  }
}

// Aims at a named part of the animal and leaves its lock UI alone. An empty name keeps the present
// aim; if the part is not found, aimPos becomes empty and OnUpdate stops moving the line.
void HunterActor::ShowShotLineBoss(bool active, const std::string& aimPosStr) {
  // Without a target the aim stays where it was.
  if (!aimPosStr.empty())
    if (AnimalActor* animal = target.Get()) aimPos = engine::Ref<engine::Transform>(animal->transform()->Find(aimPosStr));
  if (engine::Transform* line = ShotLine()) line->gameObject()->SetActive(active);
}

void HunterActor::ShowStimulant(bool active) {
  engine::GameObject* trail = StimulantTrail();
  if (trail == nullptr) {
    engine::Debug::LogError("找不到拖尾");
    return;
  }
  trail->SetActive(active);
}

// Only the position is used; the name and the number are ignored.
void HunterActor::ShowWeaponEffect(const std::string&, int, engine::Vector3 targetPos) {
  PlayWeaponEffect(targetPos);
}

engine::Vector3 HunterActor::GetEscapePosition() {
  AnimalActor* animal = target.Get();
  if (animal == nullptr) {
    engine::Debug::LogError("没有目标  无法逃跑");
    return transform()->position();
  }
  const engine::Vector3 here = transform()->position();
  // Points from the animal to the hunter, that is, straight away from the danger: hunter at x 10
  // and animal at x 4 give (1, 0, 0).
  const engine::Vector3 direction = (here - animal->transform()->position()).normalized();
  NavPathFinder* nav = Finder();
  if (nav == nullptr) {
    engine::Debug::LogError("HunterActor: no NavPathFinder at Game1NavMesh/NavPathFinder, staying put");
    return here;
  }
  const float range = GetHuntRange();
  // The search gets the full hunt range and half of it, so a range of 30 passes 30 and 15. In a
  // mode whose range is 0 both are 0.
  return nav->GetSafeAnglePosInCircleOfHg(HuntGroundId, NavPathFinder::AnimalType, here, range, 0.5f * range,
                                          direction, 30);
}

engine::Vector3 HunterActor::GetHuntDirection() {
  switch (huntDirection) {
    case HuntDirection::Forword: return transform()->forward();
    case HuntDirection::Left: return -transform()->right();
    case HuntDirection::Right: return transform()->right();
  }
  // Reached only by a value outside the enum; callers then get a zero vector, which has no
  // direction.
  engine::Debug::LogError("获取方向错误： 不确定的方向 ： " + std::to_string(static_cast<int>(huntDirection)));
  return engine::Vector3::zero();
}

// Without a callback the value is 2 to the power 31, which a float holds exactly but a signed
// 32-bit int cannot.
float HunterActor::GetFightValue() { return FightValue.IsSet() ? FightValue() : 2147483648.0f; }

void HunterActor::OnFaintDelay(float delay) { StartCoroutine(FaintDelay(delay)); }

engine::Routine HunterActor::FaintDelay(float delay) {
  co_await engine::WaitForSeconds{delay};
  // Checked after the wait, so a callback set or cleared in the meantime counts. Each OnFaintDelay
  // call starts its own wait and does not cancel an earlier one.
  if (TryShowFaintDialog.IsSet()) TryShowFaintDialog();
}

void HunterActor::CloseCircleUI() {
  // Clearing circleParam at the end makes a second call do nothing.
  if (!circleParam) return;
  circleParam->CloseAction();
  circleParam = nullptr;
  closeCircleAction = nullptr;
}

void HunterActor::ResetData() {
  // Goes through SetTarget so that aimPos returns to the hunter's own transform as well.
  if (target) SetTarget(nullptr);
}

// ---- ground

void HunterActor::InterruptBehavior() {
  HuntActor::InterruptBehavior();
  EndAimIk();
  // With no behaviour running, the call ends here: the target stays and the hunter is not
  // destroyed.
  if (behavior.RunId() == 0) return;
  // The animal is freed before the hunter's run is finished, because ResetData in the callback
  // below clears the target.
  if (AnimalActor* animal = target.Get()) {
    engine::Debug::LogError("换猎导强行打断的动物=" + animal->gameObject()->name);
    animal->RemoveAllMark();
    animal->InterruptBehavior();
  }
  // The callback holds a reference it can test, not a bare this, so it does nothing if the hunter
  // is gone by the time it runs.
  const engine::Ref<HunterActor> self(this);
  behavior.ForceFinish([self] {
    HunterActor* hunter = self.Get();
    if (hunter == nullptr) return;
    hunter->CloseCircleUI();
    hunter->ResetData();
    // Comes last, since the two steps before it still use the hunter.
    engine::Destroy(hunter->gameObject());
  });
}

// Switches off the trail and the aim only; target and behaviour stay as they are. A hunter without
// a trail object logs an error here.
void HunterActor::OnRemoveFromHuntGround(int) {
  ShowStimulant(false);
  EndAimIk();
}

}  // namespace HuntSim
