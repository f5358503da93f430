/*
 * Runs a placed trap from its start to the moment it catches an animal's attention. Each frame
 * OnUpdate ages the trap, asks WantsScan whether it may look for prey, and hands the ground's
 * animals to Lure. The first animal that passes goes through SetTarget, which links trap, hunter
 * and animal. The trap's state is not stored: GetTrapState works it out from Ready, target and
 * curTime on each call.
 */
#include "sim/HuntTrap.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/Physics.h"
#include "sim/AnimalActor.h"
#include "sim/Behavior.h"
#include "sim/BehaviorInfo.h"
#include "sim/HuntGroundRegistry.h"
#include "sim/HunterActor.h"

namespace HuntSim {
namespace {

// The cast is valid only after the IsA test; null and actors of other types both give null.
HunterActor* AsHunter(HuntActor* actor) {
  return actor != nullptr && actor->GetType().IsA(HunterActor::StaticType()) ? static_cast<HunterActor*>(actor)
                                                                              : nullptr;
}

}  // namespace

HunterActor* HuntTrap::Hunter() {
  // A hunter found here or kept earlier wins, so a later change of the record's player goes
  // unnoticed while this reference resolves.
  if (HunterActor* own = hunter.Get()) return own;
  if (behaviorInfo) {
    if (HunterActor* placed = AsHunter(behaviorInfo->player.Get())) {
      hunter = engine::Ref<HunterActor>(placed);
      return placed;
    }
  }
  // A trap placed by hand (no record) answers for the behaviour last started for it.
  Behavior* run = behavior.Get();
  std::shared_ptr<BehaviorInfo> info = run != nullptr ? run->Info() : nullptr;
  return info ? AsHunter(info->player.Get()) : nullptr;
}

void HuntTrap::SetHunter(HunterActor* value) { hunter = engine::Ref<HunterActor>(value); }

AnimalActor* HuntTrap::Target() const { return target.Get(); }

void HuntTrap::SetTargetValue(AnimalActor* value) {
  // The error does not stop the call: the new animal still replaces the old one. Passing the
  // current target again logs it too.
  if (target.Get() != nullptr && value != nullptr)
    engine::Debug::LogError("陷阱已经由勾引的动物，不允许勾引第二只 ");
  if (value == nullptr) PlayIdleAnimation();
  target = engine::Ref<AnimalActor>(value);
  if (HunterActor* h = Hunter()) h->SetTarget(value);
}

void HuntTrap::SetTarget(AnimalActor* animal) {
  SetTargetValue(animal);
  if (animal == nullptr) return;
  // The hunter already has the animal as its target here, because SetTargetValue ran first.
  if (HunterActor* h = Hunter()) h->SetHunterState(EHunterState::Shotting);
  animal->Attract(this);
}

bool HuntTrap::CheckTrapAndAnimalType(const AnimalActor& animal) const {
  switch (trapType) {
    case HuntTrapType::Trap:
      return true;
    case HuntTrapType::GrassBait:
      return !animal.IsEatMeat;
    case HuntTrapType::MeatBait:
      return animal.IsEatMeat;
  }
  return false;
}

HuntTrapState HuntTrap::GetTrapState() const {
  // The order decides the answer: a trap with a target at curTime 60 of duration 50 is still
  // AttractTarget, and becomes TimeOut only once the target is gone.
  if (!Ready) return HuntTrapState::None;
  if (target.Get() != nullptr) return HuntTrapState::AttractTarget;
  if (TimeOut()) return HuntTrapState::TimeOut;
  return HuntTrapState::NoTarget;
}

void HuntTrap::PlayAttackAnimation() {
  if (engine::Animator* a = animator.Get()) a->Play("Attack", 0, 0);
}

void HuntTrap::PlayIdleAnimation() {
  if (engine::Animator* a = animator.Get()) a->Play("Idle", 0, 0);
}

bool HuntTrap::Lure(const std::vector<engine::Ref<HuntActor>>& candidates) {
  const engine::Vector3 at = transform()->position();
  // By index: an attraction callback may change the list.
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    HuntActor* entry = candidates[i].Get();
    if (entry == nullptr || entry->gameObject() == nullptr) continue;
    if (!entry->GetType().IsA(AnimalActor::StaticType())) continue;
    auto* animal = static_cast<AnimalActor*>(entry);
    if (animal->IsMarked || animal->IsBornInBox) continue;
    // The range is exclusive: at HuntRange 30 an animal at 29.9 passes and one at 30 does not.
    // List order decides, not distance.
    if (engine::Vector3::Distance(animal->transform()->position(), at) >= HuntRange) continue;
    if (animal->state != AnimalState::LookForFood || animal->IsEscapeRunCooldown) continue;
    if (!CheckTrapAndAnimalType(*animal)) continue;
    SetTarget(animal);
    return true;
  }
  return false;
}

void HuntTrap::OnStart() {
  curTime = 0;
  animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  rigidbody = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
  StartCoroutine(Settle());
}

engine::Routine HuntTrap::Settle() {
  co_await engine::WaitForSeconds{1};
  // Nothing falls here: the trap stays where it was placed, then is fixed.
  if (engine::Rigidbody* body = rigidbody.Get()) body->isKinematic = true;
}

bool HuntTrap::WantsScan() const {
  // Without a record the trap never scans by itself, which also lets OnUpdate read behaviorInfo
  // without a check.
  if (GetTrapState() != HuntTrapState::NoTarget) return false;
  // The guided tutorial chooses its animal itself.
  return behaviorInfo && behaviorInfo->EHuntType != EHuntType::GuideTool;
}

void HuntTrap::OnUpdate() {
  curTime += engine::Time::deltaTime();
  if (!WantsScan()) return;
  // Empty in this system: the registry keeps no per-kind lists.
  const auto animals = HuntGroundRegistry::GetGameObjects(EHGType::Animals, behaviorInfo->HuntGroundId);
  if (animals) Lure(*animals);
}

}  // namespace HuntSim
