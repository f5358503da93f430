#pragma once
// Walks that drive the actor's NavMeshAgent directly: to a position, or after an object (re-aimed once a
// second). Both give up as stuck when the actor moved less than 0.1 in a second, collecting the reports of
// all instances of their class into one buffer that goes to the log at most every 10 unscaled seconds.
#include <string>

#include "platform/bt/SharedVariable.h"
#include "platform/bt/TaskStatus.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "sim/HuntGroundTypes.h"
#include "sim/TaskBases.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace HuntSim {

class MoveNavAction : public BTActionBase {
 public:
  bt::SharedVector3 moveTarget;
  bt::SharedFloat baseMoveSpeed;
  float stopDst = 0.0f;
  bool setPosAfterStop = false;
  bt::SharedBool abortNotFree = true;
  bt::SharedBool abortByAttack = false;
  bool abortByHgState = false;
  HgState abortOnHgState = HgState::Acting;
  float oldMul = 0.0f;
  engine::Vector3 lastCheckPos;
  double lastCheckTime = 0.0;
  float _stopDist = 0.0f;
  engine::Ref<engine::NavMeshAgent> nav;
  bool started = false;

  static inline double lastLogAt = 0.0;
  static inline std::string stuckLogs;
  static void ResetStatics() {
    lastLogAt = 0.0;
    stuckLogs.clear();
  }

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
  void RefreshSpeed(float mul);
};

class MoveNavFollowAction : public BTActionBase {
 public:
  bt::SharedSceneObject moveTarget;
  bt::SharedFloat baseMoveSpeed;
  float stopDst = 0.0f;
  bool setPosAfterStop = false;
  bt::SharedBool abortNotFree = true;
  bool abortByHgState = false;
  HgState abortOnHgState = HgState::Acting;
  float oldMul = 0.0f;
  engine::Vector3 lastCheckPos;
  double lastCheckTime = 0.0;
  float _stopDist = 0.0f;
  engine::Ref<engine::NavMeshAgent> nav;
  bool started = false;

  static inline double lastLogAt = 0.0;
  static inline std::string stuckLogs;
  static void ResetStatics() {
    lastLogAt = 0.0;
    stuckLogs.clear();
  }

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
  void RefreshSpeed(float mul);
};

// No scene object is the pet yet: without a pet agent the task runs on and warns once per run.
class PetMoveAction : public BTActionBase {
 public:
  bt::SharedFloat MaxDistance = 5.0f;
  bt::SharedFloat MoveSpeed = 5.0f;
  bt::SharedVector3 Offset;
  engine::Ref<engine::Transform> huntGuide;
  engine::Ref<engine::NavMeshAgent> petAgent;
  engine::Ref<engine::Animator> animator;
  float animationDealy = 0.0f;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

void RegisterNavMoveTasks();

}  // namespace HuntSim
