/*
 * Runs a version-2 customer's shot at an animal, the pick-up of a body, and the choice of run
 * animation afterwards. The shot aims, fires once, then waits out its shot time; hit or miss is
 * rolled at the moment of firing and written into the tags of both records. The pick-up pays and
 * claims its carrying slot at the start, then shrinks the body and lets it grow again, hung on the
 * carrier where a point was found. NextPickUpBody links it to the run animation, which reads it to
 * tell whether something is carried. Timers advance in hunt time, so the ground's speed multiplier
 * shortens or stretches each phase.
 */
#include "hunt/V2ShotTasks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "bridge/TSBridge.h"
#include "hunt/V2CheckTasks.h"
#include "platform/bt/TaskFactory.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/navigation/NavMeshAgent.h"
#include "sim/AnimalActor.h"
#include "sim/HuntKeys.h"
#include "sim/HuntTuning.h"
#include "sim/HunterActor.h"

namespace HuntSim {

namespace K = HuntKeys;
using bt::TaskStatus;
using HuntGame::TSBridge;

namespace {

// Ends in an underscore on purpose: the pick-up appends a digit from 0 to 2 to name the carrying
// point.
constexpr std::string_view kCarryPointPath =
    "mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/AnimalBodyPos_";

// Slow start: 0 gives 0, 0.5 gives about 0.29 and 1 gives 1.
float EaseInSine(float t) { return 1.0f - std::cos(t * std::numbers::pi_v<float> / 2); }
// Fast start: 0.5 gives about 0.71 and 1 gives 1. Past 1 the sine falls again, so the caller has
// to clamp its input.
float EaseOutSine(float t) { return std::sin(t * std::numbers::pi_v<float> / 2); }

// A stopped navigation agent; `disable` also takes it out of the crowd. No agent: nothing.
void StopAgent(engine::GameObject* go, bool disable) {
  if (go == nullptr) return;
  auto* agent = go->GetComponent<engine::NavMeshAgent>();
  if (agent == nullptr) return;
  agent->SetIsStopped(true);
  if (disable) agent->SetEnabled(false);
}

engine::Animator* AnimatorOf(engine::GameObject* go) {
  return go != nullptr ? go->GetComponentInChildren<engine::Animator>() : nullptr;
}

}  // namespace

// Equal rates give 0.8. Rates of 10 against 90 give 20 / 100 * 0.8 = 0.16, which the floor lifts
// to 0.2. The extra rate is added after the floor, and nothing caps the sum: 30 against 10 gives
// 1.6, a certain hit. The animal's rate must not be -10, which would divide by zero.
float V2HitChance(float customerHitRate, float animalHitRate, float extraHitRate) {
  return std::max(0.2f, (customerHitRate + 10) / (animalHitRate + 10) * 0.8f) + extraHitRate;
}

// ---- Ver2ShotAnimalAction

float Ver2ShotAnimalAction::GetAimTime() {
  // Read from the tag at each call, so a change during the run moves the end of the phase; without
  // a record or tag it is one hunt second.
  BehaviorInfo* self = Info();
  return self != nullptr ? self->GetTag<float>(K::AimTime, 1.0f) : 1.0f;
}
float Ver2ShotAnimalAction::GetShotTime() {
  BehaviorInfo* self = Info();
  return self != nullptr ? self->GetTag<float>(K::ShotTime, 1.0f) : 1.0f;
}
float Ver2ShotAnimalAction::GetShotCircleTime() {
  BehaviorInfo* self = Info();
  return self != nullptr ? self->GetTag<float>(K::ShotCircleTime, 1.0f) : 1.0f;
}

// Follows the AimingAnimal tag as it stands now, whereas the member animal holds the target found
// at the start. Once Shot has reset the tag, this no longer leads to the target.
std::shared_ptr<BehaviorInfo> Ver2ShotAnimalAction::FindMyAiming() {
  BehaviorInfo* self = Info();
  if (self == nullptr) return nullptr;
  return v2::FindActingByUid(self->HuntGroundId, self->GetTag<int>(K::AimingAnimal, -1), "Ver2ShotAnimalAction",
                             &m_WarnedGone);
}

// Relies on attackBoss still having the value from OnStart, since the boss line and the plain line
// are closed by different calls.
void Ver2ShotAnimalAction::HideShotLine() {
  BehaviorInfo* self = Info();
  HunterActor* hunter = self != nullptr ? v2::HunterOf(*self) : nullptr;
  if (hunter == nullptr) return;
  if (attackBoss) {
    hunter->ShowShotLineBoss(false, std::string());
  } else {
    hunter->ShowShotLine(false);
  }
}

// Uses the record kept since OnStart because OnUpdate asks after Shot, when the AimingAnimal tag
// is already -1.
engine::Vector3 Ver2ShotAnimalAction::StartTargetPosition() const {
  engine::GameObject* go = animal ? v2::ObjectOf(*animal) : nullptr;
  return go != nullptr ? go->transform()->position() : engine::Vector3::zero();
}

// Resets every piece of run state first, so a reused task carries nothing over from its last run.
// A shotUsedTime of -1 means the shot has not been fired yet.
void Ver2ShotAnimalAction::OnStart() {
  circleParam.reset();
  animal.reset();
  attackBoss = false;
  aimUsedTime = 0;
  shotUsedTime = -1;
  shotResult = false;
  m_WarnedGone = m_WarnedPoint = m_WarnedTargetPoint = false;
  BehaviorInfo* self = Info();
  if (self == nullptr) return;
  HunterActor* hunter = v2::HunterOf(*self);
  engine::GameObject* me = v2::ObjectOf(*self);
  if (hunter != nullptr) hunter->SetWeaponActive(true, false);
  animal = FindMyAiming();
  if (animal) {
    // Must be known before the line is shown, as both the showing here and the later hiding choose
    // their call by it.
    attackBoss = animal->GetTag<int>(K::IsBoss, 0) > 0;
    auto* animalActor = dynamic_cast<AnimalActor*>(animal->player.Get());
    if (animalActor != nullptr && hunter != nullptr) {
      hunter->SetTarget(animalActor);
      if (attackBoss) {
        // Picks one of the boss's aim poses at random. With no poses the index is 0, and an
        // untagged pose gives an empty name.
        const int count = animal->GetTag<int>(K::BossAimPosesCount, 0);
        const int i = count > 0 ? engine::Random::Range(0, count) : 0;
        hunter->ShowShotLineBoss(true, animal->GetTag<std::string>(K::BossAimPos(m_Key, i), std::string()));
      } else {
        hunter->ShowShotLine(true);
      }
      if (playAimAnim.Get()) v2::PlayAnim(me, self->GetTag<std::string>(K::AimAnim, std::string()));
      if (useIk.Get()) hunter->StartAimIk();
    }
    // A machine gun shows no ring.
    if (self->GetTag<int>(K::UseMachinegun, 0) == 0) {
      engine::Transform* point = me != nullptr ? me->transform()->Find("Root/Point") : nullptr;
      if (point == nullptr)
        v2::WarnOnce(m_WarnedPoint, "Ver2ShotAnimalAction: no Root/Point on " + engine::Object::ToString(me));
      // The circle time is in hunt seconds, so it is divided by the ground's multiplier: 1 second
      // at double speed becomes a ring of 0.5 seconds, in step with the timers here. The
      // multiplier must not be zero.
      circleParam = TSBridge::Circle(HuntGame::TransformRef(point),
                                     GetShotCircleTime() / HuntTuning::GetHuntGroundSpeedMul(self->HuntGroundId),
                                     HuntGame::Callback<std::string>(), engine::Vector3(0, 0.75f, 0),
                                     HuntGame::Callback<>());
    }
  }
}

// With aim and shot times of 1 and a step of 0.4, the aim reaches 1.2 in the third update and the
// shot is fired there. The shot timer gains 0.4 in that same update and reaches 1.2 in the fifth,
// which returns the result.
TaskStatus Ver2ShotAnimalAction::OnUpdate() {
  BehaviorInfo* self = Info();
  if (self == nullptr) return TaskStatus::Failure;
  const float dt = v2::HuntDelta(self->HuntGroundId);
  aimUsedTime += dt;
  // Tested before the phases and in each update, so a customer who stops being free also ends the
  // task while the shot time runs, with failure whatever the roll gave.
  if (abortByNotFree.Get() && !self->isFree) {
    // There is no ring for a machine gun or when no target was found, hence the two tests before
    // closing it.
    if (circleParam && circleParam->closeAction.IsSet()) circleParam->closeAction();
    circleParam.reset();
    HideShotLine();
    return TaskStatus::Failure;
  }
  engine::GameObject* me = v2::ObjectOf(*self);
  if (alwaysLookAt.Get() && me != nullptr && animal) {
    if (engine::GameObject* target = v2::ObjectOf(*animal)) v2::LookAtLevel(*me->transform(), target->transform()->position());
  }
  if (aimUsedTime < GetAimTime()) return TaskStatus::Running;
  // The negative value lets this block run once per run; it is set to 0 before firing so later
  // updates only wait.
  if (shotUsedTime < 0) {
    shotUsedTime = 0;
    shotResult = Shot();
    const std::string shotAnim = self->GetTag<std::string>(K::ShotAnim, std::string());
    const int weaponId = self->GetTag<int>(K::WeaponId, 0);
    if (stopNavOnShot.Get()) StopAgent(me, false);
    if (playShotAnim.Get()) v2::PlayAnim(me, shotAnim);
    if (HunterActor* hunter = v2::HunterOf(*self)) hunter->ShowWeaponEffect(shotAnim, weaponId, StartTargetPosition());
  }
  shotUsedTime += dt;
  if (shotUsedTime < GetShotTime()) return TaskStatus::Running;
  if (useIk.Get())
    if (HunterActor* hunter = v2::HunterOf(*self)) hunter->EndAimIk();
  // Shot may have left a machine gun's line open on a target that is still free; this closes it at
  // the end of the task.
  if (self->GetTag<int>(K::UseMachinegun, 0) > 0) HideShotLine();
  return shotResult ? TaskStatus::Success : TaskStatus::Failure;
}

void Ver2ShotAnimalAction::OnEnd() {
  // A pooled task keeps no record alive.
  animal.reset();
  circleParam.reset();
}

// Fires one bullet: spends it, marks the target, rolls the hit, pays or shows the miss, then
// releases the target. A shot without a target still costs a bullet, resets the aim and plays the
// fire sound, but shows no tip and returns false.
bool Ver2ShotAnimalAction::Shot() {
  BehaviorInfo* self = Info();
  if (self == nullptr) return false;
  const int ground = self->HuntGroundId;
  // Counted before anything else, so the HasAnyBullet questions below are about what is left after
  // this shot.
  if (!HuntTuning::UnlimitedBullet(ground))
    self->SetTag<int>(K::WeaponBulletUsed, self->GetTag<int>(K::WeaponBulletUsed, 0) + 1);
  v2::CallAction(*self, K::OnBulletChange);

  const bool machinegun = self->GetTag<int>(K::UseMachinegun, 0) > 0;
  // Has to come before AimingAnimal is reset near the end, because the search goes through that
  // tag.
  std::shared_ptr<BehaviorInfo> target = FindMyAiming();
  bool result = false;
  if (target) {
    // These marks are written before the roll and so stand for a miss as well.
    // CheckOnlyOneCustomerAlive reads LastShotMe to leave this shooter out of its count.
    target->SetTag<int>(K::AttackedByMachinegun, machinegun && v2::HasAnyBullet(*self) ? 1 : 0);
    target->SetTag<int>(K::LastShotMe, self->UID);
    target->SetTag<int>(K::AttackedByCustomer, 1);
    const float chance = V2HitChance(self->GetTag<float>(K::HitRate, 0.5f), target->GetTag<float>(K::HitRate, 0.5f),
                                     HuntTuning::ExtraHitRate(ground));
    const bool boss = target->GetTag<int>(K::IsBoss, 0) > 0;
    engine::GameObject* targetObject = v2::ObjectOf(*target);
    if (engine::Random::Value() < chance) {
      // Set before the free flag drops, so whoever sees the animal no longer free also finds the
      // reason.
      target->SetTag<std::string>(K::NotFreeReason, "Hited");
      if (boss) {
        // A boss only collects damage here and keeps its free flag; this method never compares the
        // count with a limit.
        target->SetTag<int>(K::BossDamagedHp, target->GetTag<int>(K::BossDamagedHp, 0) + 1);
        target->SetTag<bool>(K::BossTakeDamage, true);
        v2::CallAction(*target, K::RefreshBloodProgress);
      } else {
        // For an ordinary animal one hit is enough: losing the free flag takes it out of the
        // searches for a target and for remaining animals.
        target->isFree = false;
        TSBridge::AnimalHurtOrKilledAudio(target->HuntGroundId, HuntGame::TransformRef(targetObject->transform()), 0, 1);
      }
      engine::Vector3 at = targetObject->transform()->position();
      at.y = 3;
      // The amount is the kill rate times the gold multiplier, for example 0.5 * 2 = 1. An animal
      // without a kill rate pays 0, and one without a multiplier keeps its plain rate.
      TSBridge::AddAnimalProfit(target->HuntGroundId, target->AttributeId, self->UID, 0,
                                target->GetTag<float>(K::AnimalPriceRateByKill, 0.0f) *
                                    target->GetTag<float>(K::GoldAnimalMoneyMul, 1.0f),
                                at, 0, "Money", -1);
      if (AnimalDeathEvents::OnAnimalDead.IsSet())
        AnimalDeathEvents::OnAnimalDead(target->HuntGroundId, target->AttributeId);
      // A hit drops the preferred animal; the miss branch stores the target's UID instead when a
      // machine gun still has bullets.
      self->SetTag<int>(K::MachinegunAttackPreferAnimalUid, -1);
      result = true;
    } else {
      if (boss) target->SetTag<bool>(K::BossTakeMiss, true);
      engine::Transform* point = targetObject->transform()->Find("Point");
      if (point == nullptr)
        v2::WarnOnce(m_WarnedTargetPoint, "Ver2ShotAnimalAction: no Point on " + engine::Object::ToString(targetObject));
      TSBridge::ShowCustomStrUi(missStr, static_cast<engine::Color>(textCol), static_cast<engine::Color>(outlineCol),
                                HuntGame::TransformRef(point));
      self->SetTag<int>(K::MachinegunAttackPreferAnimalUid,
                        machinegun && v2::HasAnyBullet(*self) ? target->UID : -1);
    }
  }
  // A machine gun that keeps a free target keeps its line until the task ends.
  const bool keepLine = self->GetTag<int>(K::UseMachinegun, 0) != 0 && target && v2::HasAnyBullet(*self) &&
                        target->isFree;
  // The line stays only for a machine gun with bullets left and a target that is still free, such
  // as after a miss or a boss hit.
  if (!keepLine) HideShotLine();
  // Releases the animal, so FindNoSelectedAnimalAction can offer it again if it is still free.
  self->SetTag<int>(K::AimingAnimal, -1);
  engine::GameObject* me = v2::ObjectOf(*self);
  if (target && !result)
    TSBridge::OnHgFightingNotEnoughTip(std::make_shared<HuntGame::HgFightNotEngouhParam>(
        ground, "Miss", target->AttributeId, HuntGame::GameObjectRef(me)));
  TSBridge::CustomerFireAudio(ground, HuntGame::TransformRef(me != nullptr ? me->transform() : nullptr),
                              self->GetTag<int>(K::WeaponId, 0), result ? 1 : 0);
  return result;
}

// ---- Ver2CustomerPickUpBodyAction

bool Ver2CustomerPickUpBodyAction::IsAnimal() const {
  // Asks for both the type name and the actor class; the class test is what lets OnStart use a
  // plain static_cast.
  return a && a->actorType == "Animal" && dynamic_cast<AnimalActor*>(a->player.Get()) != nullptr;
}

// A body left where it lay (no carrying point) keeps its place; anything else sits at its parent's origin.
bool Ver2CustomerPickUpBodyAction::Hung() const { return !IsAnimal() || static_cast<bool>(backPos); }

engine::Transform* Ver2CustomerPickUpBodyAction::PickedTransform() const {
  engine::GameObject* go = a ? v2::ObjectOf(*a) : nullptr;
  return go != nullptr ? go->transform() : nullptr;
}

std::string Ver2CustomerPickUpBodyAction::ErrorTail(const BehaviorInfo& self, int uid) const {
  return std::to_string(self.HuntGroundId) + ", 人=" + engine::Object::ToString(self.player.Get()) +
         ", 人UID=" + std::to_string(self.UID) + ", 动物UID=" + std::to_string(uid);
}

// Claims and pays for the body at once and leaves only the scaling to the updates. m_Ended starts
// true and turns false when a body is found, so a run without one has nothing to finish.
void Ver2CustomerPickUpBodyAction::OnStart() {
  a.reset();
  backPos = engine::Ref<engine::Transform>();
  animalRawScale = animalScaleTo = engine::Vector3(1, 1, 1);
  timeUsedShrink = 0;
  timeUsedZoom = -1;
  m_Ended = true;
  m_WarnedGone = false;
  BehaviorInfo* self = Info();
  if (self == nullptr) return;
  const int ground = self->HuntGroundId;
  const int uid = self->GetTag<int>(K::WillPickUpBody, -1);
  a = v2::FindActingByUid(ground, uid, "Ver2CustomerPickUpBodyAction", &m_WarnedGone);
  // A body already picked up counts as missing, so nobody is paid for it twice.
  if (a && a->GetTag<bool>(K::BodyPickUp, false)) a.reset();
  if (!a) {
    engine::Debug::LogError("找不到要收尸的动物, 猎场=" + ErrorTail(*self, uid));
    return;
  }
  m_Ended = false;
  engine::GameObject* me = v2::ObjectOf(*self);
  engine::GameObject* body = v2::ObjectOf(*a);
  if (IsAnimal()) {
    auto* animalActor = static_cast<AnimalActor*>(a->player.Get());
    animalActor->SetEyeLight(false);
    animalActor->SetBodyLightOnNight(true);
    animalActor->ForceCloseShock();
    a->isFree = false;
    // Disabled before the body is hung on the carrier, because an enabled agent would go on
    // steering its transform.
    StopAgent(body, true);
    // The count so far is the slot number: the body's attribute id and object are stored under it,
    // then the count goes up by one for the next body.
    const int n = self->GetTag<int>(K::NextPickUpBody, 0);
    self->SetTag<int>(K::PickUpBodyAttirbuteId(m_Key, n), a->AttributeId);
    self->SetTag<engine::Ref<engine::GameObject>>(K::PickUpBodyObj(m_Key, n), engine::Ref<engine::GameObject>(body));
    self->SetTag<int>(K::NextPickUpBody, n + 1);
    m_Key.assign(kCarryPointPath);
    // The first body gets point 0, the second 1, the third and all later ones 2, which also keeps
    // the suffix to a single digit. m_Key served as scratch for the tag names above and is
    // overwritten here.
    m_Key += static_cast<char>('0' + std::min(n, 2));
    engine::Transform* point = me != nullptr ? me->transform()->Find(m_Key) : nullptr;
    if (point != nullptr) {
      backPos = engine::Ref<engine::Transform>(point);
      // The local position and rotation are zeroed later, when the growth phase begins.
      body->transform()->SetParent(point, true);
    } else {
      // The body stays where it lies; the pick-up still pays.
      engine::Debug::LogWarning("Ver2CustomerPickUpBodyAction: no " + m_Key + " on " + engine::Object::ToString(me));
    }
  }
  engine::Vector3 at = body->transform()->position();
  at.y = 3;
  // Paid at the start, not on completion, which is why OnEnd completes a pick-up that is cut
  // short. The amount uses the pick-up rate, 0 when untagged, times the gold multiplier.
  TSBridge::AddAnimalProfit(a->HuntGroundId, a->AttributeId, self->UID, 0,
                            a->GetTag<float>(K::AnimalPriceRateByPickUp, 0.0f) *
                                a->GetTag<float>(K::GoldAnimalMoneyMul, 1.0f),
                            at, 0, "Money", -1);
  // A boss adds a second reward of amount 1 on top of the money.
  if (a->GetTag<int>(K::IsBoss, 0) > 0)
    TSBridge::AddAnimalProfit(a->HuntGroundId, a->AttributeId, self->UID, 0, 1, at, 1.5f, "Diamond", -1);
  if (engine::Animator* anim = AnimatorOf(me)) {
    anim->Play("Gathering");
    anim->speed = _pickupBodyAnimShrinkSpeed;
  }
  v2::CallAction(*self, K::ActionTryShowDogAndSetPosToNear);
  if (IsAnimal()) {
    // Read after the hanging, since a local scale is relative to the parent; the shrink starts
    // from this value. Other bodies keep the (1, 1, 1) set at the top for both scales.
    animalRawScale = body->transform()->localScale();
    animalScaleTo = engine::Vector3(a->GetTag<float>(K::PickUpBodyScaleX, 1.0f), a->GetTag<float>(K::PickUpBodyScaleY, 1.0f),
                                    a->GetTag<float>(K::PickUpBodyScaleZ, 1.0f));
  }
}

// Runs shrink, growth and finish in turn. Halfway through the shrink the body has about 0.71 of
// its raw scale, and halfway through the growth about 0.71 of its target scale.
TaskStatus Ver2CustomerPickUpBodyAction::OnUpdate() {
  BehaviorInfo* self = Info();
  if (self == nullptr) return TaskStatus::Failure;
  timeUsedShrink += v2::HuntDelta(self->HuntGroundId);
  // Succeeds without a body, so a lost animal does not hold up the customer's tree.
  if (!a) {
    engine::Debug::LogError("找不到要收尸的动物OnUpdate, 猎场=" + ErrorTail(*self, self->GetTag<int>(K::WillPickUpBody, -1)));
    return TaskStatus::Success;
  }
  engine::Transform* body = PickedTransform();
  if (timeUsedShrink < _timeShrink) {
    if (body != nullptr) body->SetLocalScale(animalRawScale * (1.0f - EaseInSine(timeUsedShrink / _timeShrink)));
    return TaskStatus::Running;
  }
  // As the timer starts at -1, even a growth time of 0 gets one pass, which sets the full size;
  // the finish then follows in the next update.
  if (timeUsedZoom < _timeZoom) {
    if (timeUsedZoom < 0) {
      timeUsedZoom = 0;
      // Moved to the parent's origin between the two phases, when the shrink has taken the body
      // down to almost nothing.
      if (body != nullptr && Hung()) {
        body->SetLocalPosition(engine::Vector3::zero());
        body->SetLocalRotation(engine::Quaternion::identity());
      }
      if (IsAnimal()) v2::PlayAnim(v2::ObjectOf(*a), "BodyPickUp");
      if (engine::Animator* anim = AnimatorOf(v2::ObjectOf(*self))) anim->speed = _pickupBodyAnimZoomSpeed;
    }
    timeUsedZoom += v2::HuntDelta(self->HuntGroundId);
    // Past its time the growth holds its full size instead of swinging back.
    const float t = _timeZoom > 0 ? std::min(timeUsedZoom / _timeZoom, 1.0f) : 1.0f;
    if (body != nullptr) body->SetLocalScale(animalScaleTo * EaseOutSine(t));
    return TaskStatus::Running;
  }
  ApplyEnd();
  return TaskStatus::Success;
}

// Needs a body in a, which both callers check. It sets the final scale and pose outright, so it
// works from whatever phase was reached, and m_Ended keeps a second call from repeating it after a
// normal finish.
void Ver2CustomerPickUpBodyAction::ApplyEnd() {
  if (m_Ended) return;
  m_Ended = true;
  if (engine::Transform* body = PickedTransform()) {
    body->SetLocalScale(animalScaleTo);
    if (Hung()) {
      body->SetLocalPosition(engine::Vector3::zero());
      body->SetLocalRotation(engine::Quaternion::identity());
    }
  }
  if (IsAnimal()) v2::PlayAnim(v2::ObjectOf(*a), "BodyPickUp");
  BehaviorInfo* self = Info();
  // The carrier's animator still has the gathering speed, which would otherwise carry over into
  // its next animations.
  if (self != nullptr)
    if (engine::Animator* anim = AnimatorOf(v2::ObjectOf(*self))) anim->speed = 1;
  // OnStart reads this tag to refuse a body that was already taken.
  a->SetTag<bool>(K::BodyPickUp, true);
}

void Ver2CustomerPickUpBodyAction::OnEnd() {
  // Ended early, the pick-up has paid already: finish it at once, so the body's tree is not left waiting.
  if (a) ApplyEnd();
  // Dropped only after the finish, which still needs the record.
  a.reset();
}

// ---- PlayWalkOrWalkPickUpAction

void PlayWalkOrWalkPickUpAction::OnStart() {
  // NextPickUpBody counts the bodies this customer has taken: at 0 it plays the plain run, above 0
  // the carrying run with the sweat effect. The effect is only switched on here.
  BehaviorInfo* self = Info();
  if (self == nullptr) return;
  engine::GameObject* me = v2::ObjectOf(*self);
  if (self->GetTag<int>(K::NextPickUpBody, 0) == 0) {
    v2::PlayAnim(me, "Run");
    return;
  }
  v2::PlayAnim(me, "RunBodyPickUp");
  engine::Transform* sweat = me != nullptr ? me->transform()->Find("Root/perspire") : nullptr;
  if (sweat != nullptr) {
    sweat->gameObject()->SetActive(true);
  } else if (me != nullptr) {
    engine::Debug::LogWarning("PlayWalkOrWalkPickUpAction: no Root/perspire on " + engine::Object::ToString(me));
  }
}

TaskStatus PlayWalkOrWalkPickUpAction::OnUpdate() { return Info() ? TaskStatus::Success : TaskStatus::Failure; }

void RegisterV2ShotTasks() {
  using bt::TaskFactory;
  using S = Ver2ShotAnimalAction;
  // Run state such as aimUsedTime is registered next to the settings, but OnStart overwrites it,
  // so a loaded value does not outlast the start.
  TaskFactory::Register<S, BTActionBase>("Ver2ShotAnimalAction")
      .Field("alwaysLookAt", &S::alwaysLookAt)
      .Field("playAimAnim", &S::playAimAnim)
      .Field("playShotAnim", &S::playShotAnim)
      .Field("useIk", &S::useIk)
      .Field("abortByNotFree", &S::abortByNotFree)
      .Field("stopNavOnShot", &S::stopNavOnShot)
      .Field("missStr", &S::missStr)
      .Field("textCol", &S::textCol)
      .Field("outlineCol", &S::outlineCol)
      .Field("attackBoss", &S::attackBoss)
      .Field("aimUsedTime", &S::aimUsedTime)
      .Field("shotUsedTime", &S::shotUsedTime)
      .Field("shotResult", &S::shotResult);
  using P = Ver2CustomerPickUpBodyAction;
  // Here too the timers, backPos and both scales are reset by OnStart; only the two durations and
  // the two animation speeds act as settings.
  TaskFactory::Register<P, BTActionBase>("Ver2CustomerPickUpBodyAction")
      .Field("_timeShrink", &P::_timeShrink)
      .Field("_timeZoom", &P::_timeZoom)
      .Field("_pickupBodyAnimShrinkSpeed", &P::_pickupBodyAnimShrinkSpeed)
      .Field("_pickupBodyAnimZoomSpeed", &P::_pickupBodyAnimZoomSpeed)
      .Field("timeUsedShrink", &P::timeUsedShrink)
      .Field("timeUsedZoom", &P::timeUsedZoom)
      .Field("backPos", &P::backPos)
      .Field("animalRawScale", &P::animalRawScale)
      .Field("animalScaleTo", &P::animalScaleTo);
  TaskFactory::Register<PlayWalkOrWalkPickUpAction, BTActionBase>("PlayWalkOrWalkPickUpAction");
}

}  // namespace HuntSim
