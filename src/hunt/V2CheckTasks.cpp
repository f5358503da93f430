/*
 * Gives the version-2 customer trees their questions and small state changes, all worked out from
 * the tags and flags of the records registered for one hunting ground. The v2 helpers find a
 * record by UID, reach its actor or scene object, count bullets and mark UIDs in a bit set. The
 * tasks share state through tags: one stores its chosen animal in AimingAnimal, others read that
 * tag for a position or reset it to -1. Ground-wide checks scan the records anew on each update
 * and keep nothing between ticks except the bit sets' storage. A task whose own record is missing
 * mostly answers failure.
 */
#include "hunt/V2CheckTasks.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bridge/TSBridge.h"
#include "platform/bt/TaskFactory.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "sim/Behavior.h"
#include "platform/bt/TreeAsset.h"
#include "sim/HuntActor.h"
#include "sim/HuntGroundRegistry.h"
#include "sim/HuntKeys.h"
#include "sim/HuntTuning.h"
#include "sim/HunterActor.h"

namespace HuntSim {

namespace K = HuntKeys;
using bt::TaskStatus;
using Reg = HuntGroundRegistry;

namespace v2 {

// At a multiplier of 2, a frame of 0.02 s counts as 0.04, so timers fed from here keep pace with a
// ground that runs faster.
float HuntDelta(int ground) { return engine::Time::deltaTime() * HuntTuning::GetHuntGroundSpeedMul(ground); }

// Only the first record with the UID is tested for its actor; if that actor is gone the search
// does not go on to another record.
std::shared_ptr<BehaviorInfo> FindActingByUid(int ground, int uid, std::string_view task, bool* warned) {
  auto found = Reg::FindBehavoirInfo(ground, [uid](const Reg::InfoPtr& r) { return r && r->UID == uid; });
  if (found && !found->player) {
    // A caller that passes no flag gets null without any log line.
    if (warned != nullptr && !*warned) {
      *warned = true;
      engine::Debug::LogWarning(std::string(task) + ": the actor of UID " + std::to_string(uid) + " is gone");
    }
    return nullptr;
  }
  return found;
}

// Null covers two cases: the actor is gone, or it exists but is not a HunterActor.
HunterActor* HunterOf(const BehaviorInfo& info) {
  HuntActor* actor = info.player.Get();
  return actor != nullptr ? dynamic_cast<HunterActor*>(actor) : nullptr;
}

engine::GameObject* ObjectOf(const BehaviorInfo& info) {
  HuntActor* actor = info.player.Get();
  return actor != nullptr ? actor->gameObject() : nullptr;
}

// Levelling the target keeps the actor from tilting: seen from height 1, a target at (3, 5, 4) is
// looked at as (3, 1, 4).
void LookAtLevel(engine::Transform& self, const engine::Vector3& target) {
  engine::Vector3 at = target;
  at.y = self.position().y;
  self.LookAt(at);
}

void PlayAnim(engine::GameObject* go, std::string_view state) {
  if (go == nullptr || state.empty()) return;
  if (auto* anim = go->GetComponentInChildren<engine::Animator>()) anim->Play(state);
}

// Zeroes the words but keeps the vector's length, so the next scan can mark the same UIDs without
// allocating.
void UidSet::Clear() { std::fill(m_Bits.begin(), m_Bits.end(), 0); }

void UidSet::Add(int uid) {
  // No record has a UID at or past the next one to be given, so such a value marks nobody.
  if (uid < 0 || uid >= Reg::UidUsed) return;
  // One bit per UID in 64-bit words: UID 130 falls in word 2, bit 2, and the vector grows to three
  // words if it was shorter.
  const std::size_t word = static_cast<std::size_t>(uid) / 64;
  if (word >= m_Bits.size()) m_Bits.resize(word + 1, 0);
  m_Bits[word] |= std::uint64_t{1} << (static_cast<unsigned>(uid) % 64);
}

// A UID beyond the stored words was never added, so it answers false and does not grow the set.
bool UidSet::Contains(int uid) const {
  if (uid < 0) return false;
  const std::size_t word = static_cast<std::size_t>(uid) / 64;
  return word < m_Bits.size() && (m_Bits[word] >> (static_cast<unsigned>(uid) % 64) & 1) != 0;
}

namespace {
constexpr std::string_view kItemBulletAmount = "ItemBulletAmount";
constexpr std::string_view kItemBulletUsed = "ItemBulletUsed";
}  // namespace

// The defaults make an untagged record unarmed, as 0 < -1 is false. With 6 bullets, 5 used still
// passes and 6 used does not, unless the ground has unlimited bullets.
bool HasWeaponBullet(BehaviorInfo& info) {
  return info.GetTag<int>(K::WeaponBulletUsed, 0) < info.GetTag<int>(K::WeaponBulletAmount, -1) ||
         HuntTuning::UnlimitedBullet(info.HuntGroundId);
}
// Item bullets are a second supply with their own two tags. Unlimited grounds pass here as well,
// through the weapon check.
bool HasAnyBullet(BehaviorInfo& info) {
  return HasWeaponBullet(info) || info.GetTag<int>(kItemBulletUsed, 0) < info.GetTag<int>(kItemBulletAmount, -1);
}

void CallAction(BehaviorInfo& info, std::string_view key) {
  if (TagAction action = info.GetTag<TagAction>(key, TagAction())) action();
}

void WarnOnce(bool& warned, const std::string& text) {
  if (warned) return;
  warned = true;
  engine::Debug::LogWarning(text);
}

}  // namespace v2

namespace {
using v2::HasAnyBullet;
using v2::HasWeaponBullet;

bool IsType(const BehaviorInfo& info, std::string_view type) { return info.actorType == type; }

}  // namespace

// Works in two passes: first mark each animal that some record aims at, then take one that is
// unmarked. The marking does not leave out the caller, so a target it still holds in its own tag
// is passed over too.
TaskStatus FindNoSelectedAnimalAction::OnUpdate() {
  BehaviorInfo* self = Info();
  if (self == nullptr) return TaskStatus::Failure;
  const int ground = self->HuntGroundId;
  engine::GameObject* me = v2::ObjectOf(*self);
  aimedAnimalIds.Clear();
  // Records that never aimed read -1, so they mark nobody.
  Reg::ProcessBehavoirInfos(ground, [this](const Reg::InfoPtr& r) {
    if (r) aimedAnimalIds.Add(r->GetTag<int>(K::AimingAnimal, -1));
  });
  const engine::Vector3 here = me != nullptr ? me->transform()->position() : engine::Vector3::zero();
  // The first record in registry order that passes every test is taken. The distance ranks
  // nothing; it only rejects an infinite or not-a-number result, for which the comparison is
  // false.
  auto pick = Reg::FindBehavoirInfo(ground, [this, &here](const Reg::InfoPtr& r) {
    if (!r || !r->player || !r->isFree || !IsType(*r, "Animal")) return false;
    if (aimedAnimalIds.Contains(r->UID)) return false;
    if (r->GetTag<bool>(K::AnimalWillVanish, false)) return false;
    const float d = engine::Vector3::Distance(here, r->player->transform()->position());
    return d < std::numeric_limits<float>::max();
  });
  // Writing -1 when nothing was found keeps an earlier target from staying in the tag that
  // GetAimingAnimalPos and the shot read.
  self->SetTag<int>(K::AimingAnimal, pick ? pick->UID : -1);
  return pick ? TaskStatus::Success : TaskStatus::Failure;
}

// Publishes the target once per run; the position does not follow the animal afterwards. Without a
// target the object is cleared and the position falls back to the customer's own place, so a later
// step gets a point on the ground and not a stale one. Without a record both variables keep their
// old values.
void GetAimingAnimalPos::OnStart() {
  m_Warned = false;
  BehaviorInfo* self = Info();
  if (self == nullptr) return;
  const int uid = self->GetTag<int>(K::AimingAnimal, -1);
  auto target = v2::FindActingByUid(self->HuntGroundId, uid, "GetAimingAnimalPos", &m_Warned);
  if (target) {
    engine::GameObject* go = v2::ObjectOf(*target);
    aimingAnimal.Set(engine::Ref<engine::GameObject>(go));
    aimingAnimalPos.Set(go->transform()->position());
    return;
  }
  aimingAnimal.Set(engine::Ref<engine::GameObject>());
  engine::GameObject* me = v2::ObjectOf(*self);
  aimingAnimalPos.Set(me != nullptr ? me->transform()->position() : engine::Vector3::zero());
}

// The tag is reset once at the start; the update only reports whether there was a record to reset.
void Ver2CustomerClearAimingAction::OnStart() {
  if (BehaviorInfo* self = Info()) self->SetTag<int>(K::AimingAnimal, -1);
}
TaskStatus Ver2CustomerClearAimingAction::OnUpdate() { return Info() ? TaskStatus::Success : TaskStatus::Failure; }

// AimingTargetUid is a separate tag from AimingAnimal, and resetting one leaves the other as it
// was.
void InitCustomerOnCarrierHuntAction::OnStart() {
  if (BehaviorInfo* self = Info()) self->SetTag<int>(K::AimingTargetUid, -1);
}
TaskStatus InitCustomerOnCarrierHuntAction::OnUpdate() { return Info() ? TaskStatus::Success : TaskStatus::Failure; }

void SetCompleteReasonFightBackHurt::OnStart() {
  if (BehaviorInfo* self = Info()) self->CompletedResult = "FightBackHurt";
}
TaskStatus SetCompleteReasonFightBackHurt::OnUpdate() { return Info() ? TaskStatus::Success : TaskStatus::Failure; }

// The label is requested even when the customer or its Root/Point is missing; the reference passed
// on then wraps a null transform. Only an existing customer without the point is worth a warning.
void CustomerShowMissAction::OnStart() {
  engine::GameObject* go = customer.Get().Get();
  engine::Transform* point = go != nullptr ? go->transform()->Find("Root/Point") : nullptr;
  if (go != nullptr && point == nullptr)
    engine::Debug::LogWarning("CustomerShowMissAction: no Root/Point below " + go->name);
  HuntGame::TSBridge::ShowCustomStrUi(missStr, static_cast<engine::Color>(textCol),
                                      static_cast<engine::Color>(outlineCol), HuntGame::TransformRef(point));
}

// The type must match exactly, case included. A task left without a type logs an error with the
// actor type and tree name, yet succeeds so the branch below it still runs.
TaskStatus CheckActorTypeAction::OnUpdate() {
  BehaviorInfo* self = Info();
  if (self == nullptr) return TaskStatus::Failure;
  if (ActorTypeIs.empty()) {
    HuntSim::Behavior* b = Behavior();
    const std::string name = b != nullptr && b->ExternalBehavior() ? b->ExternalBehavior()->Name() : std::string();
    engine::Debug::LogError("行为中未处理类型的 ActorType=" + self->actorType + ", 行为=" + name);
    return TaskStatus::Success;
  }
  return self->actorType == ActorTypeIs ? TaskStatus::Success : TaskStatus::Failure;
}

TaskStatus CheckIsFreeAction::OnUpdate() {
  BehaviorInfo* self = Info();
  return self != nullptr && self->isFree ? TaskStatus::Success : TaskStatus::Failure;
}

TaskStatus CheckWeaponBulletAction::OnUpdate() {
  BehaviorInfo* self = Info();
  return self != nullptr && HasWeaponBullet(*self) ? TaskStatus::Success : TaskStatus::Failure;
}

// One free customer with a weapon or item bullet is enough, and the caller itself may be that one.
TaskStatus CheckAnyCustomerBulletAction::OnUpdate() {
  BehaviorInfo* self = Info();
  if (self == nullptr) return TaskStatus::Failure;
  auto armed = Reg::FindBehavoirInfo(self->HuntGroundId, [](const Reg::InfoPtr& r) {
    return r && IsType(*r, "Customer") && r->isFree && HasAnyBullet(*r);
  });
  return armed ? TaskStatus::Success : TaskStatus::Failure;
}

namespace {
// Looks at type and free flag alone, so an animal already marked to vanish still counts while it
// is free.
bool AnyFreeAnimal(int ground) {
  return static_cast<bool>(
      Reg::FindBehavoirInfo(ground, [](const Reg::InfoPtr& r) { return r && IsType(*r, "Animal") && r->isFree; }));
}
}  // namespace

// Asks once and fails while a free animal is left. A ground without animals succeeds.
TaskStatus CheckAllRemainsAnimalIsDead::OnUpdate() {
  BehaviorInfo* self = Info();
  if (self == nullptr) return TaskStatus::Failure;
  return AnyFreeAnimal(self->HuntGroundId) ? TaskStatus::Failure : TaskStatus::Success;
}

// The waiting form of the same question: it keeps running where the check would fail.
TaskStatus WaitAllRemainsAnimalIsDead::OnUpdate() {
  BehaviorInfo* self = Info();
  if (self == nullptr) return TaskStatus::Failure;
  return AnyFreeAnimal(self->HuntGroundId) ? TaskStatus::Running : TaskStatus::Success;
}

// Counts the free customers that are not the last shooter of some animal and succeeds below two,
// zero included. With three free customers, one such shooter leaves 2 and fails, while two
// shooters leave 1 and succeed.
TaskStatus CheckOnlyOneCustomerAlive::OnUpdate() {
  BehaviorInfo* self = Info();
  if (self == nullptr) return TaskStatus::Failure;
  // A hospital hook that is set and answers false decides the matter without a count; an unset
  // hook goes on to the count.
  if (HuntTuning::_IsHospitalUnlocked.IsSet() && !HuntTuning::_IsHospitalUnlocked()) return TaskStatus::Success;
  const int ground = self->HuntGroundId;
  // The shooters must be complete before customers are counted, hence two scans. Animals that are
  // no longer free are included, and those never shot at read -1, which the set ignores.
  m_Shooters.Clear();
  Reg::ProcessBehavoirInfos(ground, [this](const Reg::InfoPtr& r) {
    if (r && IsType(*r, "Animal")) m_Shooters.Add(r->GetTag<int>(K::LastShotMe, -1));
  });
  int count = 0;
  Reg::ProcessBehavoirInfos(ground, [this, &count](const Reg::InfoPtr& r) {
    if (r && IsType(*r, "Customer") && r->isFree && !m_Shooters.Contains(r->UID)) ++count;
  });
  return count < 2 ? TaskStatus::Success : TaskStatus::Failure;
}

// Only settings and outputs are registered as fields; the bit sets and warning flags stay private
// run state.
void RegisterV2CheckTasks() {
  using bt::TaskFactory;
  TaskFactory::Register<FindNoSelectedAnimalAction, BTActionBase>("FindNoSelectedAnimalAction");
  TaskFactory::Register<GetAimingAnimalPos, BTActionBase>("GetAimingAnimalPos")
      .Field("aimingAnimal", &GetAimingAnimalPos::aimingAnimal)
      .Field("aimingAnimalPos", &GetAimingAnimalPos::aimingAnimalPos);
  TaskFactory::Register<Ver2CustomerClearAimingAction, BTActionBase>("Ver2CustomerClearAimingAction");
  TaskFactory::Register<InitCustomerOnCarrierHuntAction, BTActionBase>("InitCustomerOnCarrierHuntAction");
  TaskFactory::Register<SetCompleteReasonFightBackHurt, BTActionBase>("SetCompleteReasonFightBackHurt");
  TaskFactory::Register<CustomerShowMissAction, BTActionBase>("CustomerShowMissAction")
      .Field("customer", &CustomerShowMissAction::customer)
      .Field("missStr", &CustomerShowMissAction::missStr)
      .Field("textCol", &CustomerShowMissAction::textCol)
      .Field("outlineCol", &CustomerShowMissAction::outlineCol);
  TaskFactory::Register<CheckActorTypeAction, BTActionBase>("CheckActorTypeAction")
      .Field("ActorTypeIs", &CheckActorTypeAction::ActorTypeIs);
  TaskFactory::Register<CheckIsFreeAction, BTActionBase>("CheckIsFreeAction");
  TaskFactory::Register<CheckWeaponBulletAction, BTActionBase>("CheckWeaponBulletAction");
  TaskFactory::Register<CheckAnyCustomerBulletAction, BTActionBase>("CheckAnyCustomerBulletAction");
  TaskFactory::Register<CheckAllRemainsAnimalIsDead, BTActionBase>("CheckAllRemainsAnimalIsDead");
  TaskFactory::Register<WaitAllRemainsAnimalIsDead, BTActionBase>("WaitAllRemainsAnimalIsDead");
  TaskFactory::Register<CheckOnlyOneCustomerAlive, BTActionBase>("CheckOnlyOneCustomerAlive");
}

}  // namespace HuntSim
