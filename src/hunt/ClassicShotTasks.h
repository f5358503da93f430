#pragma once
// The classic animal's listening tasks: its own gun-shot reaction (hit, kill, fight back or run, by the
// shooter's hunt type; startled by shots at others), the finishing shot of a trap's or dog's owner, and the
// flight from a trap kill nearby. The work happens in event handlers that act only for the run that
// subscribed them.
#include <string>
#include <vector>

#include "hunt/EscapePoint.h"
#include "platform/bt/SharedVariable.h"
#include "platform/bt/StandardTasks.h"
#include "platform/engine/Ref.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/EventHandler.h"
#include "sim/AnimalActor.h"
#include "sim/SimTasks.h"
#include "sim/SubBehaviorAction.h"
#include "sim/TaskBases.h"

namespace HuntSim {

class HunterActor;

// One handler on the framework's event component, for one run: Subscribe once, Unsubscribe at the run's end.
class EventSubscription {
 public:
  // On FrameworkEntry's event component; none: nothing, false.
  bool Subscribe(int id, framework::EventHandler handler);
  void Unsubscribe();
  bool Active() const { return m_Active; }

 private:
  bool m_Active = false;  // first: a restarting listener reads only this
  int m_Id = 0;
  engine::Ref<framework::EventComponent> m_Events;
  framework::EventHandler m_Handler;
};

// The listeners' members are ordered for their restarts: a watch restarts them every tick, and what a restart
// reads comes first, next to the task's own state.
class TakeGunshotAction : public BTActionBase {
 public:
  // Run state.
  engine::Ref<AnimalActor> animal;
  bool subscribed = false;

 private:
  bool m_PointsBegun = false;
  bool m_NoAnimalReported = false;
  bool m_NoAttackPointReported = false;

 public:
  bt::SharedBool IsShotMyself;

 private:
  EventSubscription m_Subscription;

 public:
  std::vector<bt::Interrupt*> interruptTasks;
  std::vector<SubBehaviorAction*> interruptSubTasks;
  bt::SharedSceneObject HunterObj;
  bt::SharedFloat FollowHunterDistance;
  bt::SharedFloat FollowSpeed;
  SharedHuntable Hunter;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
  void OnRunComplete() override;

  // The handler's work for one shot.
  void OnGunShot(int huntGroundId, HunterActor* hunter, int animalUid);

  // The resolution of a shot by the mark holder, by its hunt type, with the HurtWaitTime step.
  void Resolve(HunterActor& hunter);
  void NormalShot(HunterActor& hunter);
  void VehicleShot(HunterActor& hunter);
  void BunkerShot(HunterActor& hunter);
  void GuideShot(HunterActor& hunter);
  void HurtAndRun(HunterActor& shooter, bool removeMark, bool hitting);
  void Death(DeathReason reason);
  void FightBack(HunterActor& shooter);

 private:
  EscapePointSource m_Points{"TakeGunshotAction"};
};

class TakeOtherShotAction : public BTActionBase {
 public:
  engine::Ref<AnimalActor> animal;
  bool subscribed = false;

 private:
  bool m_NoAnimalReported = false;
  EventSubscription m_Subscription;

 public:

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
  void OnRunComplete() override;

  void OnGunShot(int huntGroundId, HunterActor* hunter);
};

class HuntTrap;

class TakeTrapDeathAction : public BTActionBase {
 public:
  engine::Ref<AnimalActor> animal;
  bool subscribed = false;

 private:
  bool m_PointsBegun = false;
  bool m_NoAnimalReported = false;
  EventSubscription m_Subscription;

 public:
  std::vector<bt::Interrupt*> interruptTasks;
  std::vector<SubBehaviorAction*> interruptSubTasks;
  bt::SharedVector3 EscapePosition;
  bt::SharedFloat MoveSpeed;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
  void OnRunComplete() override;

  void OnTrapEvent(int huntGroundId, HuntTrap* trap);

 private:
  EscapePointSource m_Points{"TakeTrapDeathAction"};
};

void RegisterClassicShotTasks();

}  // namespace HuntSim
