#pragma once
// The hunting dog's tasks: the hunter's tree binds a dog and starts the dog's own tree; the dog takes the
// nearest free animal, holds it in a standoff, and counts its hunts.
#include <string>

#include "hunt/HunterSearchTasks.h"
#include "platform/bt/SharedVariable.h"
#include "platform/engine/Ref.h"
#include "sim/SimTasks.h"
#include "sim/TaskBases.h"

namespace HuntSim {

class AnimalActor;
class HuntDog;

class SetDogAction : public BTActionBase {
 public:
  bt::SharedSceneObject DogObj;
  std::string BehaviorType;
  std::string BehaviorName;
  SharedHuntable Dog;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  bool m_Failed = false;
};

class GetDogHunterAction : public BTActionBase {
 public:
  bt::SharedFloat HuntSpeed;
  bt::SharedFloat ChaseSpeed;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  bool m_Failed = false;
};

class CheckClosestAnimalAction : public BTConditionalBase, public AnimalListSource {
 public:
  SharedHuntable Closest;
  bt::SharedSceneObject ClosestObj;
  // Run state, taken at start.
  AnimalList animals;
  engine::Ref<HuntDog> dog;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

  // Whether the dog may take the animal: unmarked, out of its box, alive, and not yet meat.
  static bool IsFree(const AnimalActor& animal);
  // The free animal nearest the dog (the earlier of equals), tracked by the dog and made its target; null
  // when there is none.
  static AnimalActor* Pick(HuntDog& dog, const AnimalList& candidates);

 private:
  bool m_Warned = false;
};

class DogStandoff : public BTActionBase {
 public:
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  bool m_Failed = false;
};

class CheckDogState : public BTConditionalBase {
 public:
  SharedHuntable Dog;
  bt::TaskStatus OnUpdate() override;
};

class CheckDogTimeOut : public BTConditionalBase {
 public:
  SharedHuntable Dog;
  bt::TaskStatus OnUpdate() override;
};

class IncDogHuntTimesAction : public BTActionBase {
 public:
  SharedHuntable Dog;
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  bool m_Failed = false;
};

void RegisterDogTasks();

}  // namespace HuntSim
