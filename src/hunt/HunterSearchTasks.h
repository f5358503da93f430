#pragma once
// A classic hunter's road from the start of its behaviour to the shot: set-up, the search for a spot to look
// from, the approach to a moving target, target checks, the aim and shot line, the guided hunt's fixed
// target, and clearing the target again.
//
// The searches read the ground's animal list, which the registry does not keep: in this system it is always
// empty. Each list-reading step is also reachable with a list of its own (the static entries, and
// `testAnimals` on a task), so that the steps themselves can be exercised.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bt/SharedVariable.h"
#include "platform/bt/Task.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "sim/HuntGroundRegistry.h"
#include "sim/SimTasks.h"
#include "sim/TaskBases.h"

namespace engine {
class Component;
class Object;
class Transform;
}  // namespace engine

namespace HuntSim {

class AnimalActor;
class BehaviorInfo;
class HuntActor;
class HunterActor;
class IMove;
class NavPathFinder;

using AnimalList = HuntGroundRegistry::ActorList;

// "<Type>: <what> missing on <object>", with the node's comment when it has one.
void LogTaskMissing(const bt::Task& task, std::string_view what, const engine::Object* on);
// The record's actor as a hunter, or null.
HunterActor* HunterOfRecord(const BehaviorInfo* info);
// The hunter in a shared slot when it holds one, else the record's; null when that is no hunter.
HunterActor* HunterOrOwn(const SharedHuntable& slot, const BehaviorInfo* info);

// The list a search reads: the seam's when one is given, else the registry's for the ground (none here).
class AnimalListSource {
 public:
  // Test seam: read in place of the registry's list.
  std::shared_ptr<const AnimalList> testAnimals;

 protected:
  // Held until the next call; null when there is no list.
  const AnimalList* Animals(int ground);

 private:
  std::shared_ptr<const AnimalList> m_Held;
};

class InitHunterAction : public BTActionBase {
 public:
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  bool m_Failed = false;
};

class GetHunterInfoAction : public BTActionBase {
 public:
  bt::SharedSceneObject Self;
  bt::SharedVector3 SelfPos;
  bt::SharedVector3 EscapePosition;
  bt::SharedVector3 TargetPosition;
  bt::SharedSceneObject Target;
  SharedHuntable Animal;
  bt::SharedFloat HuntSpeed;
  bt::SharedFloat VehicleSpeed;
  bt::SharedFloat EscapeSpeed;
  bt::SharedFloat HuntRange;
  bt::SharedFloat ChaseAnimalSpeed;
  bt::SharedFloat ChaseRange;
  bt::SharedFloat AimTime;
  bt::SharedFloat PickTime;
  bt::SharedFloat BandageTime;
  bt::SharedFloat DizzTime;
  bt::SharedString AimAnimation;
  bt::SharedString ShotAnimation;
  bt::SharedString ReloadingAnimation;
  bt::SharedBool HorseTimeOut;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  bool m_Failed = false;
};

class SetHunterSearchAnimAction : public BTActionBase {
 public:
  std::string normaleMove = "WalkSee";
  std::string GunMove = "WalkCarefulGun";
  std::string BowMove = "WalkCarefulBow";
  std::string lookForSquat = "SqualResearch";
  std::string lookForStanding = "scratching his head single";
  bt::SharedString MoveAnimation;
  bt::SharedString ArrivedAnimation;
  bt::SharedFloat ArriveAnimationTime;
  bt::SharedFloat MoveSpeed;
  bt::SharedFloat MoveAnimationSpeed;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  bool m_Failed = false;
};

class GetHuntGoToPos : public BTActionBase, public AnimalListSource {
 public:
  bt::SharedVector3 CenterPoint;
  bt::SharedFloat Range;
  bt::SharedVector3 ResultPos;
  bool insideCircle = false;
  int type = 4;
  float findFurthestTime = 15;
  engine::Ref<NavPathFinder> finder;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
  void OnRunComplete() override;

  // The farthest listed animal that is still there and unmarked; on equal distance the later one.
  static AnimalActor* Farthest(const engine::Vector3& from, const AnimalList* animals);

 private:
  bool m_Failed = false;
};

class ResetHunterLastFIndTime : public BTActionBase {
 public:
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  bool m_Failed = false;
};

class GetFollowPosAction : public BTActionBase {
 public:
  bt::SharedVector3 TargetPos;
  bt::SharedVector3 FollowOffset;
  bt::SharedVector3 FollowPos;

  void OnStart() override;
};

class FollowMoveAction : public BTActionBase {
 public:
  bt::SharedSceneObject FollowTarget;
  bt::SharedFloat FollowDistance;
  bt::SharedFloat FollowSpeed;
  float followDistanceMin = 1;
  bt::SharedString FollowAnimation;
  float CheckInterval = 1;

  // Run state: the actor's transform, the component that is its IMove, the countdown to the next move.
  engine::Ref<engine::Transform> transform;
  engine::Ref<engine::Component> mover;
  float checkInter = 1;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  IMove* Mover() const;
  // Throws after the log when the actor has no mover or the mover fails.
  void Move();
  std::string BehaviorTypeText();
  std::string MoverText() const;
  bool m_Failed = false;
};

class CheckTarget : public BTConditionalBase {
 public:
  SharedHuntable Target;
  bt::TaskStatus OnUpdate() override;
};

class StartAimIkConditional : public BTConditionalBase {
 public:
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  bool m_Failed = false;
};

class EnableHunterShotAction : public BTActionBase {
 public:
  void OnStart() override;
  void OnRunComplete() override;

 private:
  engine::Ref<HunterActor> m_Hunter;
};

class ShowShotLineAction : public BTActionBase {
 public:
  bool Active = false;
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  bool m_Failed = false;
};

class GetFirstAnimalAction : public BTActionBase, public AnimalListSource {
 public:
  bt::SharedSceneObject animal;
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

  // The first listed animal that is still there.
  static AnimalActor* First(const AnimalList* animals);

 private:
  bool m_Failed = false;
};

class ShootFirstAnimalAction : public BTActionBase, public AnimalListSource {
 public:
  engine::Ref<HunterActor> hunter;
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
  void OnRunComplete() override;

 private:
  bool m_Failed = false;
};

class ClearHuntTargetAction : public BTActionBase {
 public:
  SharedHuntable hunter;
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  bool m_Failed = false;
};

class CloseTargetAndAimAction : public BTActionBase {
 public:
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  bool m_Failed = false;
};

void RegisterHunterSearchTaskTypes();

}  // namespace HuntSim
