/*
 * Behaviour tree tasks that change or test a single animal, plus one that switches a trap. A
 * setter does its work in OnStart and records the outcome in m_Done, which the shared OnUpdate
 * turns into Success or Failure. Most checks resolve their animal in OnStart and compare it on
 * each tick, while IsBornInBox resolves it anew per tick. TargetAnimal makes the choice between a
 * shared variable and the record's player. RegisterAnimalStateTasks ties the classes and their
 * fields to the names used by the trees.
 */
#include "hunt/AnimalStateTasks.h"

#include <string>

#include "bridge/TSBridge.h"
#include "platform/bt/TaskFactory.h"
#include "platform/bt/TreeComponent.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "sim/BehaviorInfo.h"
#include "sim/HuntTrap.h"

namespace HuntSim {
namespace {

using HuntGame::TSBridge;

// The runtime type is tested before the static_cast, since an actor may also be something else,
// such as a trap. Null passes through as null.
AnimalActor* AsAnimal(HuntActor* actor) {
  return actor != nullptr && actor->GetType().IsA(AnimalActor::StaticType()) ? static_cast<AnimalActor*>(actor)
                                                                              : nullptr;
}

std::string ActorName(BehaviorInfo* info) {
  HuntActor* actor = info != nullptr ? info->player.Get() : nullptr;
  return actor != nullptr ? actor->gameObject()->name : std::string();
}

}  // namespace

AnimalActor* TargetAnimal(const SharedHuntable* held, BehaviorInfo* info) {
  if (held != nullptr)
    if (HuntActor* actor = held->Get().Get()) return AsAnimal(actor);
  return info != nullptr ? AsAnimal(info->player.Get()) : nullptr;
}

// A latch: after the first warning further calls do nothing until Rearm, which the task bases call
// from OnRunComplete. A condition ticked many times in one run therefore warns once.
void OncePerRun::Report(const char* task, const char* what) {
  if (m_Reported) return;
  m_Reported = true;
  engine::Debug::LogWarning(std::string(task) + ": " + what);
}

// Passing null for the held variable means only the record's player can be chosen.
AnimalActor* AnimalSetterBase::OwnAnimal(const char* task) {
  AnimalActor* a = TargetAnimal(nullptr, Info());
  if (a == nullptr) m_Missing.Report(task, "no animal");
  return a;
}

void SetAnimalIdAction::OnStart() {
  // Cleared first so that an early return below fails the task instead of repeating the success of
  // an earlier run.
  m_Done = false;
  AnimalActor* a = OwnAnimal("SetAnimalIdAction");
  BehaviorInfo* info = Info();
  if (a == nullptr || info == nullptr) return;
  // The id must be set before the IsEatMeat query below, which looks the answer up by a->Id().
  a->SetId(info->AttributeId);
  a->HuntGroundId = info->HuntGroundId;
  // Only an animal still initializing is sent to look for food; on a repeated run one that is
  // already fleeing or dead keeps its state.
  if (a->State() == AnimalState::Initializing) a->SetState(AnimalState::LookForFood);
  a->IsEatMeat = TSBridge::IsEatMeat(a->Id());
  m_Done = true;
}

void SetAnimalStateAction::OnStart() {
  m_Done = false;
  AnimalActor* a = TargetAnimal(&Animal, Info());
  if (a == nullptr) {
    m_Missing.Report("SetAnimalStateAction", "no animal");
    return;
  }
  // Dead pays the coins of the hit points still left.
  if (State == AnimalState::Dead) a->HP_Zero();
  a->SetState(State);
  m_Done = true;
}

void SetAnimalCooldownAction::OnStart() {
  m_Done = false;
  if (AnimalActor* a = OwnAnimal("SetAnimalCooldownAction")) {
    a->EscapeRunCooldown();
    m_Done = true;
  }
}

void SetBornInBoxFalseAction::OnStart() {
  m_Done = false;
  if (AnimalActor* a = OwnAnimal("SetBornInBoxFalseAction")) {
    a->IsBornInBox = false;
    m_Done = true;
  }
}

// Unlike the animal setters there is no fallback to the record's player: the variable must hold a
// HuntTrap. The type test has to come before the cast, as the variable can hold other actors.
void SetTrapReadyAction::OnStart() {
  m_Done = false;
  HuntActor* actor = Trap.Get().Get();
  if (actor == nullptr || !actor->GetType().IsA(HuntTrap::StaticType())) {
    m_Missing.Report("SetTrapReadyAction", "no trap");
    return;
  }
  static_cast<HuntTrap*>(actor)->SetReady(Ready);
  m_Done = true;
}

void RemoveAnimalMarkAction::OnStart() {
  m_Done = false;
  if (AnimalActor* a = OwnAnimal("RemoveAnimalMarkAction")) {
    a->RemoveHunterMark();
    m_Done = true;
  }
}

void LogAnimalStateAction::OnStart() {
  // Logs only for a variable bound as shared and holding an animal; there is no fallback to the
  // player, and otherwise the task stays silent.
  if (!animal.IsShared()) return;
  AnimalActor* a = AsAnimal(animal.Get().Get());
  if (a == nullptr) return;
  engine::Debug::LogError(FixStr + "   当前动物状态 ： " + EnumName(a->State()) + "    动物名字 ： " +
                          a->gameObject()->name + "   猎人名字：" + ActorName(Info()));
}

// RunSpeed is written only on Success, with the gunshot escape speed for this animal's id. On
// Failure the variable keeps its previous value, so a branch should read it only after this check
// has passed.
bt::TaskStatus IsBornInBox::OnUpdate() {
  AnimalActor* a = TargetAnimal(nullptr, Info());
  if (a == nullptr) {
    m_Missing.Report("IsBornInBox", "no animal");
    return bt::TaskStatus::Failure;
  }
  if (!a->IsBornInBox) return bt::TaskStatus::Failure;
  RunSpeed.Set(TSBridge::EscapeGunShotSpeed(a->Id()));
  return bt::TaskStatus::Success;
}

void CheckAnimalDeathReason::OnStart() { animal = engine::Ref<AnimalActor>(TargetAnimal(&Animal, Info())); }

// The animal was fixed in OnStart, but its DeathReason is read anew on each tick, so a reason set
// during the run is noticed.
bt::TaskStatus CheckAnimalDeathReason::OnUpdate() {
  AnimalActor* a = animal.Get();
  if (a == nullptr) {
    m_Missing.Report("CheckAnimalDeathReason", "no animal");
    return bt::TaskStatus::Failure;
  }
  return a->DeathReason == deathReason ? bt::TaskStatus::Success : bt::TaskStatus::Failure;
}

void CheckAnimalNull::OnStart() { animal = engine::Ref<AnimalActor>(TargetAnimal(&Animal, Info())); }

// Succeeds when absence matches the wish: isNull true with no animal, or isNull false with one. An
// actor in the variable that is not an animal counts as no animal, because TargetAnimal returns
// null for it.
bt::TaskStatus CheckAnimalNull::OnUpdate() {
  const bool none = animal.Get() == nullptr;
  return none == isNull ? bt::TaskStatus::Success : bt::TaskStatus::Failure;
}

void CheckAnimalState::OnStart() { animal = engine::Ref<AnimalActor>(TargetAnimal(&Animal, Info())); }

bt::TaskStatus CheckAnimalState::OnUpdate() {
  AnimalActor* a = animal.Get();
  if (a == nullptr) {
    engine::GameObject* owner = OwnerObject();
    // The node's comment from the tree is preferred, as it tells apart several nodes of the same
    // type; the type name stands in when it is empty.
    const std::string node = Comment().empty() ? std::string(TypeName()) : Comment();
    engine::Debug::LogError("CheckAnimalState error : " + (owner != nullptr ? owner->name : std::string()) + "," +
                            node + "," + ActorName(Info()));
    // With no animal the state is unknown, so the answer is neither a match nor a mismatch.
    return bt::TaskStatus::Running;
  }
  return a->State() == State ? bt::TaskStatus::Success : bt::TaskStatus::Failure;
}

// The name strings are what tree data refers to, so renaming a class must leave them alone. Field
// names differ by case: "Animal" is the shared input, "animal" the reference resolved from it in
// OnStart.
void RegisterAnimalStateTasks() {
  using bt::TaskFactory;
  TaskFactory::Register<SetAnimalIdAction, BTActionBase>("SetAnimalIdAction");
  TaskFactory::Register<SetAnimalStateAction, BTActionBase>("SetAnimalStateAction")
      .Field("Animal", &SetAnimalStateAction::Animal)
      .Field("State", &SetAnimalStateAction::State);
  TaskFactory::Register<SetAnimalCooldownAction, BTActionBase>("SetAnimalCooldownAction");
  TaskFactory::Register<SetBornInBoxFalseAction, BTActionBase>("SetBornInBoxFalseAction");
  TaskFactory::Register<SetTrapReadyAction, BTActionBase>("SetTrapReadyAction")
      .Field("Trap", &SetTrapReadyAction::Trap)
      .Field("Ready", &SetTrapReadyAction::Ready);
  TaskFactory::Register<RemoveAnimalMarkAction, BTActionBase>("RemoveAnimalMarkAction");
  TaskFactory::Register<LogAnimalStateAction, BTActionBase>("LogAnimalStateAction")
      .Field("animal", &LogAnimalStateAction::animal)
      .Field("FixStr", &LogAnimalStateAction::FixStr);
  TaskFactory::Register<IsBornInBox, BTConditionalBase>("IsBornInBox").Field("RunSpeed", &IsBornInBox::RunSpeed);
  TaskFactory::Register<CheckAnimalDeathReason, BTConditionalBase>("CheckAnimalDeathReason")
      .Field("Animal", &CheckAnimalDeathReason::Animal)
      .Field("deathReason", &CheckAnimalDeathReason::deathReason)
      .Field("animal", &CheckAnimalDeathReason::animal);
  TaskFactory::Register<CheckAnimalNull, BTConditionalBase>("CheckAnimalNull")
      .Field("Animal", &CheckAnimalNull::Animal)
      .Field("isNull", &CheckAnimalNull::isNull)
      .Field("animal", &CheckAnimalNull::animal);
  TaskFactory::Register<CheckAnimalState, BTConditionalBase>("CheckAnimalState")
      .Field("State", &CheckAnimalState::State)
      .Field("Animal", &CheckAnimalState::Animal)
      .Field("animal", &CheckAnimalState::animal);
}

}  // namespace HuntSim
