#pragma once
// A classic animal's reactions to people and dogs: seeing a customer and preparing its escape, the alert
// ring while hunters on foot or with dogs are near, and holding still facing a dog that cornered it.
// The registry keeps no customer lists here, so the scans see nobody; the scan entries take a list.
#include <memory>
#include <vector>

#include "hunt/ClassicReactionSupport.h"
#include "hunt/EscapePoint.h"
#include "platform/bt/SharedVariable.h"
#include "platform/engine/Ref.h"
#include "sim/HuntGroundRegistry.h"
#include "sim/TaskBases.h"

namespace HuntSim {

class HuntActor;

using ActorRefs = HuntGroundRegistry::ActorList;

class IsSeeHunter : public BTConditionalBase {
 public:
  bt::SharedVector3 EscapePosition;
  bt::SharedFloat EscapeSpeed;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
  // One tick over `customers` (the registry's list in OnUpdate).
  bt::TaskStatus Tick(const ActorRefs& customers);

  engine::Ref<AnimalActor> animal;
  std::shared_ptr<ActorRefs> customers;
  float timer = 0;

 private:
  EscapePointSource m_Escape{"IsSeeHunter"};
  MissingOnce m_Missing;
};

class AlertCircleAction : public BTActionBase {
 public:
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
  // Whether a hunter on foot or with a dog in `customers` is closer than the alert range.
  bool AlertOn(const ActorRefs& customers) const;
  // Shows or hides the ring for `customers` (steps 1 to 3).
  void Apply(const ActorRefs& customers);

  engine::Ref<AnimalActor> animal;
  std::shared_ptr<ActorRefs> customers;

 private:
  MissingOnce m_Missing;
};

class AnimalStandoff : public BTActionBase {
 public:
  std::vector<bt::Interrupt*> interruptTasks;
  std::vector<SubBehaviorAction*> interruptSubTasks;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
  void OnStandoff();

  engine::Ref<AnimalActor> animal;

 private:
  MissingOnce m_Missing;
};

void RegisterClassicSightTasks();

}  // namespace HuntSim
