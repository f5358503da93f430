#pragma once
// Turns: three timed turns from the start rotation to a goal (face a point, face it about the vertical only,
// copy another transform's rotation) over a time or at an angular speed, counted with the ground's speed
// multiplier; and RotateAction, an easing-out turn of the actor over a duration.
#include "platform/bt/SharedVariable.h"
#include "platform/bt/TaskFactory.h"
#include "platform/bt/TaskStatus.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "sim/TaskBases.h"

namespace HuntSim {

class LookAtRotAction : public BTActionBase {
 public:
  bt::SharedSceneObject obj;
  bt::SharedVector3 lookAt;
  bool InOutSine = false;
  float time = 0.0f;
  float angSpd = 0.0f;
  float _time = 0.0f;
  engine::Quaternion qBegin;
  engine::Quaternion qEnd;
  float angleTotal = 0.0f;
  float timeUsed = 0.0f;
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

class LookAsRotAction : public BTActionBase {
 public:
  bt::SharedSceneObject obj;
  bt::SharedTransform lookAs;
  bool InOutSine = false;
  float time = 0.0f;
  float angSpd = 0.0f;
  float _time = 0.0f;
  engine::Quaternion qBegin;
  engine::Quaternion qEnd;
  float angleTotal = 0.0f;
  float timeUsed = 0.0f;
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

// A derived duration is stored back into `time`, so later runs of a pooled tree turn for that fixed time.
class LookAtRotYOnlyAction : public BTActionBase {
 public:
  bt::SharedSceneObject obj;
  bt::SharedVector3 lookAt;
  bool InOutSine = false;
  float time = 0.0f;
  float angSpd = 0.0f;
  engine::Quaternion qBegin;
  engine::Quaternion qEnd;
  float angleTotal = 0.0f;
  float timeUsed = 0.0f;
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

class RotateAction : public BTActionBase {
 public:
  bt::SharedQuaternion TargetRotation;
  bt::SharedSceneObject TargetObj;
  float Duration = 0.0f;
  engine::Ref<engine::Transform> target;
  engine::Quaternion targetRotation;
  float timer = 0.0f;
  static bool EqualZero(const engine::Quaternion& q) { return q.x == 0 && q.y == 0 && q.z == 0 && q.w == 0; }
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

void RegisterRotateTasks();

}  // namespace HuntSim
