/*
 * Carries a hunting dog from its binding to a hunter through the choice of an animal to the
 * standoff. SetDogAction starts a second tree whose own record names the dog as its player; the
 * other tasks find the dog through their record or a shared slot. They meet in the dog's fields:
 * its hunter, target and standoff flag are written by one task and read by another, so a target
 * must be set before DogStandoff starts. Tasks with a failure flag act once in OnStart and let
 * OnUpdate report the result, while the animal is chosen in OnUpdate.
 */
#include "hunt/DogTasks.h"

#include <limits>
#include <memory>

#include "platform/bt/TaskFactory.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "sim/AnimalActor.h"
#include "sim/BTManager.h"
#include "sim/BehaviorInfo.h"
#include "sim/CandidateGrid.h"
#include "sim/HuntDog.h"
#include "sim/HunterActor.h"

namespace HuntSim {
namespace {

HuntActor* OwnActor(const BehaviorInfo* info) { return info != nullptr ? info->player.Get() : nullptr; }

engine::GameObject* ObjectOf(const HuntActor* actor, const bt::Task& task) {
  return actor != nullptr ? actor->gameObject() : task.OwnerObject();
}

// The dog in the slot when it holds an actor, else the record's actor; null when that is no dog.
HuntDog* DogOrOwn(const SharedHuntable& slot, const BehaviorInfo* info) {
  HuntActor* actor = slot.Get().Get();
  if (actor == nullptr) actor = OwnActor(info);
  return dynamic_cast<HuntDog*>(actor);
}

// Makes the same choice as DogOrOwn but without the cast, so an error can name the actor that
// turned out not to be a dog.
const HuntActor* DogCandidate(const SharedHuntable& slot, const BehaviorInfo* info) {
  const HuntActor* actor = slot.Get().Get();
  return actor != nullptr ? actor : OwnActor(info);
}

bool Dying(const AnimalActor& a) { return a.state == AnimalState::Dead || a.state == AnimalState::Dying; }

bt::TaskStatus Answer(bool failed) { return failed ? bt::TaskStatus::Failure : bt::TaskStatus::Success; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// SetDogAction

void SetDogAction::OnStart() {
  // Starts as failed and is cleared on the last line only, so each early return below makes
  // OnUpdate answer Failure.
  m_Failed = true;
  BehaviorInfo* info = Info();
  engine::GameObject* go = DogObj.Get().Get();
  HuntDog* dog = go != nullptr ? go->GetComponent<HuntDog>() : nullptr;
  if (dog == nullptr) {
    LogTaskMissing(*this, "HuntDog", go);
    return;
  }
  // The hunter is put in place before the dog's tree starts, as GetDogHunterAction fails for a dog
  // without one.
  dog->Hunter = engine::Ref<HunterActor>(HunterOfRecord(info));
  dog->StartHunt();
  // A record of its own makes the dog, not the hunter, the player of the new tree. The hunt ground
  // is copied so that CheckClosestAnimalAction lists the animals of the hunter's ground; without a
  // hunter's record it is 0.
  auto record = std::make_shared<BehaviorInfo>();
  record->player = engine::Ref<HuntActor>(dog);
  record->EHGType = EHGType::None;
  record->HuntGroundId = info != nullptr ? info->HuntGroundId : 0;
  BTManager* manager = BTManager::Instance();
  if (manager == nullptr) {
    LogTaskMissing(*this, "BTManager", go);
    return;
  }
  manager->StartBehavior(BehaviorType, BehaviorName, record);
  Dog.Set(engine::Ref<HuntActor>(dog));
  m_Failed = false;
}

bt::TaskStatus SetDogAction::OnUpdate() { return Answer(m_Failed); }

// ---------------------------------------------------------------------------------------------
// GetDogHunterAction

void GetDogHunterAction::OnStart() {
  m_Failed = true;
  HuntActor* actor = OwnActor(Info());
  auto* dog = dynamic_cast<HuntDog*>(actor);
  if (dog == nullptr) {
    LogTaskMissing(*this, "HuntDog", ObjectOf(actor, *this));
    return;
  }
  HunterActor* hunter = dog->Hunter.Get();
  if (hunter == nullptr) {
    LogTaskMissing(*this, "HunterActor", dog->gameObject());
    return;
  }
  HuntSpeed.Set(hunter->GetHunterSpeed());
  ChaseSpeed.Set(hunter->ChaseAnimalSpeed());
  m_Failed = false;
}

bt::TaskStatus GetDogHunterAction::OnUpdate() { return Answer(m_Failed); }

// ---------------------------------------------------------------------------------------------
// CheckClosestAnimalAction

bool CheckClosestAnimalAction::IsFree(const AnimalActor& a) {
  // Dead and dying animals are out too, although their meat may not have appeared yet.
  return !a.IsMarked && !a.IsBornInBox && !a.isCollectedMeat && (!a.meatObjs || a.meatObjs->empty()) && !Dying(a);
}

// Searches through the candidate grid when there is one for this list, else by walking the list;
// both ways filter with IsFree. A hit is not just returned: dog and animal are tied to each other,
// so calling this merely to look would change the hunt.
AnimalActor* CheckClosestAnimalAction::Pick(HuntDog& dog, const AnimalList& candidates) {
  const engine::Vector3 from = dog.transform()->position();
  AnimalActor* best = nullptr;
  if (const CandidateGrid* grid = CandidateGrid::For(candidates)) {
    const int i = grid->Nearest(from, [](const AnimalActor& a) { return IsFree(a); });
    best = i >= 0 ? grid->At(i) : nullptr;
  } else {
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const engine::Ref<HuntActor>& entry : candidates) {
      // The type check rather than a cast: this runs for every pair of dog and animal.
      HuntActor* actor = entry.Get();
      if (actor == nullptr || !actor->IsA<AnimalActor>()) continue;
      auto* animal = static_cast<AnimalActor*>(actor);
      if (!IsFree(*animal)) continue;
      const float d = engine::Vector3::Distance(from, animal->transform()->position());
      // The strict comparison keeps the earlier of equals: distances 5, 3, 3 give the second
      // entry.
      if (d < bestDistance) {
        bestDistance = d;
        best = animal;
      }
    }
  }
  if (best == nullptr) return nullptr;
  best->BeingTrack(&dog);
  dog.SetTarget(best);
  // Clears the flag of an earlier standoff, which would otherwise let CheckDogState succeed before
  // the dog has held the new target.
  dog.IsStanoff = false;
  return best;
}

// Copies the ground's animals for the whole run, so OnUpdate chooses from the list as it was at
// the start; animals added later count from the next start.
void CheckClosestAnimalAction::OnStart() {
  m_Warned = false;
  BehaviorInfo* info = Info();
  const AnimalList* listed = Animals(info != nullptr ? info->HuntGroundId : 0);
  // A tree restarts this check every frame until it succeeds: assign keeps the storage of the last copy.
  if (listed != nullptr)
    animals.assign(listed->begin(), listed->end());
  else
    animals.clear();
  dog = engine::Ref<HuntDog>(dynamic_cast<HuntDog*>(OwnActor(info)));
}

bt::TaskStatus CheckClosestAnimalAction::OnUpdate() {
  HuntDog* d = dog.Get();
  if (d == nullptr) {
    if (!m_Warned) {
      m_Warned = true;
      LogTaskMissing(*this, "HuntDog", ObjectOf(OwnActor(Info()), *this));
    }
    return bt::TaskStatus::Failure;
  }
  // A dog that has a target keeps it: nothing is chosen again, and Closest and ClosestObj stay as
  // they are.
  if (d->Target() != nullptr) return bt::TaskStatus::Success;
  AnimalActor* chosen = Pick(*d, animals);
  if (chosen == nullptr) return bt::TaskStatus::Failure;
  Closest.Set(engine::Ref<HuntActor>(chosen));
  ClosestObj.Set(engine::Ref<engine::GameObject>(chosen->gameObject()));
  return bt::TaskStatus::Success;
}

// ---------------------------------------------------------------------------------------------
// DogStandoff

void DogStandoff::OnStart() {
  m_Failed = true;
  HuntActor* actor = OwnActor(Info());
  auto* dog = dynamic_cast<HuntDog*>(actor);
  if (dog == nullptr) {
    LogTaskMissing(*this, "HuntDog", ObjectOf(actor, *this));
    return;
  }
  AnimalActor* target = dog->Target();
  if (target == nullptr) {
    LogTaskMissing(*this, "target", dog->gameObject());
    return;
  }
  // The flag is set for a dead target too, so the task succeeds and CheckDogState sees a standoff
  // although the animal was left alone.
  dog->IsStanoff = true;
  // A standoff would overwrite the state of an animal that died in the meantime.
  if (!Dying(*target)) target->Standoff();
  m_Failed = false;
}

bt::TaskStatus DogStandoff::OnUpdate() { return Answer(m_Failed); }

// ---------------------------------------------------------------------------------------------
// Checks and the count

bt::TaskStatus CheckDogState::OnUpdate() {
  // Only the slot counts here, with no fallback to the record's actor: an empty slot is a plain
  // Failure without a log.
  auto* dog = dynamic_cast<HuntDog*>(Dog.Get().Get());
  return dog != nullptr && dog->IsStanoff ? bt::TaskStatus::Success : bt::TaskStatus::Failure;
}

bt::TaskStatus CheckDogTimeOut::OnUpdate() {
  const HuntDog* dog = dynamic_cast<const HuntDog*>(DogCandidate(Dog, Info()));
  // Success needs both: the time has run out and no target is held. A dog still on an animal does
  // not count as timed out.
  return dog != nullptr && dog->TimeOut() && dog->Target() == nullptr ? bt::TaskStatus::Success
                                                                       : bt::TaskStatus::Failure;
}

void IncDogHuntTimesAction::OnStart() {
  BehaviorInfo* info = Info();
  HuntDog* dog = DogOrOwn(Dog, info);
  m_Failed = dog == nullptr;
  if (m_Failed) {
    const HuntActor* actor = DogCandidate(Dog, info);
    LogTaskMissing(*this, "HuntDog", ObjectOf(actor, *this));
    return;
  }
  // Counting in OnStart adds one per run, however often OnUpdate is asked.
  ++dog->dogHuntCurrentTimes;
}

bt::TaskStatus IncDogHuntTimesAction::OnUpdate() { return Answer(m_Failed); }

// ---------------------------------------------------------------------------------------------

void RegisterDogTasks() {
  using bt::TaskFactory;
  TaskFactory::Register<SetDogAction, BTActionBase>("SetDogAction")
      .Field("DogObj", &SetDogAction::DogObj)
      .Field("BehaviorType", &SetDogAction::BehaviorType)
      .Field("BehaviorName", &SetDogAction::BehaviorName)
      .Field("Dog", &SetDogAction::Dog);
  TaskFactory::Register<GetDogHunterAction, BTActionBase>("GetDogHunterAction")
      .Field("HuntSpeed", &GetDogHunterAction::HuntSpeed)
      .Field("ChaseSpeed", &GetDogHunterAction::ChaseSpeed);
  using C = CheckClosestAnimalAction;
  TaskFactory::Register<C, BTConditionalBase>("CheckClosestAnimalAction")
      .Field("Closest", &C::Closest)
      .Field("ClosestObj", &C::ClosestObj)
      .Field("animals", &C::animals)
      .Field("dog", &C::dog);
  TaskFactory::Register<DogStandoff, BTActionBase>("DogStandoff");
  TaskFactory::Register<CheckDogState, BTConditionalBase>("CheckDogState").Field("Dog", &CheckDogState::Dog);
  TaskFactory::Register<CheckDogTimeOut, BTConditionalBase>("CheckDogTimeOut").Field("Dog", &CheckDogTimeOut::Dog);
  TaskFactory::Register<IncDogHuntTimesAction, BTActionBase>("IncDogHuntTimesAction")
      .Field("Dog", &IncDogHuntTimesAction::Dog);
}

}  // namespace HuntSim
