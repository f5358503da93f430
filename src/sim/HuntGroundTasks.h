#pragma once
// Tasks over the hunting-ground registry and the ground's state, and lookups of an actor's objects and named
// nodes. Tasks that read the behaviour's record fail when it has none.
#include "platform/bt/SharedVariable.h"
#include "sim/HuntGroundTypes.h"
#include "sim/SimTasks.h"
#include "sim/TaskBases.h"

namespace HuntSim {

class CheckHgState : public BTActionBase {
 public:
  HgState CheckState = HgState::Preparing;
  bt::TaskStatus OnUpdate() override;
};

class WaitHgState : public BTActionBase {
 public:
  HgState UntilState = HgState::Preparing;
  bt::TaskStatus OnUpdate() override;
};

// Time first: after waitSec of game time it succeeds whatever the actor does; before that it fails as soon
// as the actor is no longer free.
class WaitWhileIsFree : public BTActionBase {
 public:
  float waitSec = 0;
  float begin = 0;
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

// Ends the whole behaviour (no revert) on start.
class SimpleStartAction : public BTActionBase {
 public:
  void OnStart() override;
};

class AddToHuntGroundAction : public BTActionBase {
 public:
  EHGType HuntGroundType = EHGType::Customers;
  SharedHuntable target;
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

class RemoveFromHuntGround : public BTActionBase {
 public:
  EHGType HuntGroundType = EHGType::Customers;
  SharedHuntable target;
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

class GetActorAction : public BTActionBase {
 public:
  ObjectParam Param;
  bt::SharedSceneObject Actor;
  void OnStart() override;
};

class GetActorNodeAction : public BTActionBase {
 public:
  bt::SharedSceneObject Actor;
  bt::SharedString Key;
  bt::SharedSceneObject Root;
  void OnStart() override;
  // Root = the first entry of the actor's ActorNodeComponent with that key; no match leaves Root alone.
  void GetCurrActorRoot(engine::GameObject* actor, const std::string& key);
};

void RegisterHuntGroundTasks();

}  // namespace HuntSim
