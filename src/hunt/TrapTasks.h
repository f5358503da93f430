#pragma once
// Traps and food on the classic ground: the hunter places a trap or bait from a template and watches it;
// the animal walks to feeding spots, follows the lure that chose it, and at the lure eats or is caught.
#include <cstdint>
#include <string>
#include <vector>

#include "hunt/ClassicReactionSupport.h"
#include "platform/bt/SharedVariable.h"
#include "platform/engine/Ref.h"
#include "sim/HuntTrap.h"
#include "sim/SimTasks.h"
#include "sim/TaskBases.h"

namespace HuntSim {

class NavPathFinder;

// The distance from the animal to its child "EatPoint"; 0 without one (the caller warns).
bool EatDistance(const AnimalActor& animal, float& distance);
// The point short of the lure by the eat distance, on the line from the animal.
engine::Vector3 ShortOfLure(const AnimalActor& animal, const engine::Vector3& lure, float eatDistance);

class CreatBaitAction : public BTActionBase {
 public:
  SharedStringList TrapAssetPaths;
  int customeIndex = -1;
  bt::SharedString Name;
  bt::SharedVector3 grassPos;
  bool addToHuntGround = true;
  bt::SharedSceneObject storedObj;
  SharedHuntable storedTrap;
  bool loadComplete = false;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  void Place(const std::string& path, const engine::ObjectTemplate& tpl);
  void Fail(const std::string& message, const std::string& path);

  // Each start takes a serial: a late load of an earlier start instantiates nothing.
  std::uint32_t m_Serial = 0;
  bool m_Failed = false;
};

class CheckTrapState : public BTConditionalBase {
 public:
  HuntTrapState State = HuntTrapState::NoTarget;
  SharedHuntable Trap;
  SharedHuntable TrapTarget;
  engine::Ref<HuntTrap> trap;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  MissingOnce m_Missing;
};

class AttractByTrap : public BTActionBase {
 public:
  std::vector<SubBehaviorAction*> interruptSubTasks;
  engine::Ref<AnimalActor> animal;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
  void OnAttracted();

 private:
  MissingOnce m_Missing;
  bool m_EatWarned = false;
};

class FindTrapAction : public BTActionBase {
 public:
  std::string TrapNode;
  bt::SharedVector3 TargetPos;
  bt::SharedFloat ToTrapSpeed;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  bt::TaskStatus m_Result = bt::TaskStatus::Failure;
};

class ContactTrapAction : public BTActionBase {
 public:
  engine::Ref<AnimalActor> animal;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  MissingOnce m_Missing;
  MissingOnce m_TrapGone;
};

class GetLookFoodPosAction : public BTActionBase {
 public:
  bt::SharedFloat Range;
  bt::SharedVector3 ResultPos;
  engine::Ref<NavPathFinder> finder;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  bt::TaskStatus m_Result = bt::TaskStatus::Failure;
};

class GetLookFoodSpeedAction : public BTActionBase {
 public:
  bt::SharedFloat MoveSpeed;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  bt::TaskStatus m_Result = bt::TaskStatus::Failure;
};

void RegisterTrapTasks();

}  // namespace HuntSim
