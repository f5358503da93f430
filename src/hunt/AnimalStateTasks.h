#pragma once
// The classic trees' small setters and checks of an animal, and the trap's ready switch. Setters act when they
// start and answer on their first tick; conditions answer each tick.
#include <string>

#include "platform/bt/SharedVariable.h"
#include "platform/engine/Ref.h"
#include "sim/AnimalActor.h"
#include "sim/AnimalEnumNames.h"
#include "sim/SimTasks.h"
#include "sim/TaskBases.h"

namespace HuntSim {

class HuntActor;

// The animal a task works on: the actor `held` when it holds one (none when that is not an animal), else the
// record's player as an animal.
AnimalActor* TargetAnimal(const SharedHuntable* held, BehaviorInfo* info);

// One "<Task>: no animal" (or "no trap") per run.
class OncePerRun {
 public:
  void Report(const char* task, const char* what);
  void Rearm() { m_Reported = false; }

 private:
  bool m_Reported = false;
};

class AnimalSetterBase : public BTActionBase {
 public:
  bt::TaskStatus OnUpdate() override { return m_Done ? bt::TaskStatus::Success : bt::TaskStatus::Failure; }
  void OnRunComplete() override { m_Missing.Rearm(); }

 protected:
  // The record's animal, or the report and null.
  AnimalActor* OwnAnimal(const char* task);
  bool m_Done = false;
  OncePerRun m_Missing;
};

class SetAnimalIdAction : public AnimalSetterBase {
 public:
  void OnStart() override;
};

class SetAnimalStateAction : public AnimalSetterBase {
 public:
  SharedHuntable Animal;
  AnimalState State = AnimalState::LookForFood;

  void OnStart() override;
};

class SetAnimalCooldownAction : public AnimalSetterBase {
 public:
  void OnStart() override;
};

class SetBornInBoxFalseAction : public AnimalSetterBase {
 public:
  void OnStart() override;
};

class SetTrapReadyAction : public AnimalSetterBase {
 public:
  SharedHuntable Trap;
  bool Ready = false;

  void OnStart() override;
};

class RemoveAnimalMarkAction : public AnimalSetterBase {
 public:
  void OnStart() override;
};

class LogAnimalStateAction : public BTActionBase {
 public:
  SharedHuntable animal;
  std::string FixStr;

  void OnStart() override;
};

class AnimalConditionBase : public BTConditionalBase {
 public:
  void OnRunComplete() override { m_Missing.Rearm(); }

 protected:
  OncePerRun m_Missing;
};

class IsBornInBox : public AnimalConditionBase {
 public:
  bt::SharedFloat RunSpeed;

  bt::TaskStatus OnUpdate() override;
};

class CheckAnimalDeathReason : public AnimalConditionBase {
 public:
  SharedHuntable Animal;
  HuntSim::DeathReason deathReason = HuntSim::DeathReason::NormalShot;
  engine::Ref<AnimalActor> animal;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

class CheckAnimalNull : public BTConditionalBase {
 public:
  SharedHuntable Animal;
  bool isNull = false;
  engine::Ref<AnimalActor> animal;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

class CheckAnimalState : public BTConditionalBase {
 public:
  AnimalState State = AnimalState::LookForFood;
  SharedHuntable Animal;
  engine::Ref<AnimalActor> animal;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

void RegisterAnimalStateTasks();

}  // namespace HuntSim
