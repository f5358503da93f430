#pragma once
// The guided tutorial's fixed forms of the bait, the contact and the meat show: a bait copied from the
// task's own template, an animal put straight onto a given bait, and a meat show on game time.
#include <limits>
#include <string>

#include "hunt/ClassicReactionSupport.h"
#include "platform/bt/SharedVariable.h"
#include "platform/bt/TreeAsset.h"
#include "platform/engine/Ref.h"
#include "sim/SimTasks.h"
#include "sim/TaskBases.h"

namespace HuntSim {

class CreatGuideBaitAction : public BTActionBase {
 public:
  // An object template holding a HuntTrap.
  bt::AssetRef baits;
  bt::SharedSceneObject storedObj;
  SharedHuntable storedTrap;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  bool m_Placed = false;
  MissingOnce m_Missing;
};

class GuideContactTrapAction : public BTActionBase {
 public:
  std::string TrapNode;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  bt::TaskStatus m_Result = bt::TaskStatus::Failure;
};

class GuideAnimalShowMeatAction : public BTActionBase {
 public:
  float meatMinDist = 1;
  float meatMaxDist = 3;
  float deadAnimDuration = 5;
  bool beganShowMeat = false;
  float beginDeadAnimTime = std::numeric_limits<float>::max();
  engine::Ref<AnimalActor> animal;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

void RegisterGuideAnimalTasks();

}  // namespace HuntSim
