#pragma once
// Moves of a transform without the mesh: a straight line facing the target, a forward walk that turns at a
// limited rate, a straight line for any object, a jump along an arc of random height, and a tween. All but
// the tween scale their progress by the ground's speed multiplier.
#include <cstdint>

#include "platform/bt/SharedVariable.h"
#include "platform/bt/TaskFactory.h"
#include "platform/bt/TaskStatus.h"
#include "platform/engine/Vector.h"
#include "platform/packages/Tween.h"
#include "sim/HuntGroundTypes.h"
#include "sim/TaskBases.h"

namespace HuntSim {

class MoveLinearAction : public BTActionBase {
 public:
  bt::SharedVector3 moveTarget;
  bt::SharedFloat baseMoveSpeed;
  float stopDst = 0.0f;
  bool setPosAfterStop = false;
  bt::SharedBool abortNotFree = true;
  bt::SharedBool abortByAttack = false;
  bool abortByHgState = false;
  HgState abortOnHgState = HgState::Acting;
  bt::TaskStatus OnUpdate() override;
};

class MoveFwdRotAction : public BTActionBase {
 public:
  bt::SharedVector3 moveTarget;
  bt::SharedFloat baseMoveSpeed;
  float stopDst = 0.0f;
  float angSpd = 120.0f;
  bool setPosAfterStop = false;
  bt::SharedBool abortNotFree = true;
  bt::SharedBool abortByAttack = false;
  bool abortByHgState = false;
  HgState abortOnHgState = HgState::Acting;
  bt::TaskStatus OnUpdate() override;
};

class MoveSpecificAction : public BTActionBase {
 public:
  bt::SharedSceneObject obj;
  bt::SharedVector3 moveTarget;
  bt::SharedFloat baseMoveSpeed;
  float stopDst = 0.0f;
  bool setPosAfterStop = false;
  bt::TaskStatus OnUpdate() override;
};

class MoveCurveUniformAction : public BTActionBase {
 public:
  bt::SharedVector3 moveTarget;
  bt::SharedFloat baseMoveSpeed;
  bt::SharedBool abortNotFree = true;
  bt::SharedFloat yRndMin = 3.0f;
  bt::SharedFloat yRndMax = 10.0f;
  float yRnd = 0.0f;
  engine::Vector3 beginPos;
  double beginTime = 0.0;
  double endTime = 0.0;
  float usedTime = 0.0f;
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

// The tween runs to its end; only the current run's completion ends the task.
class TweenMoveAction : public BTActionBase {
 public:
  bt::SharedSceneObject self;
  bt::SharedVector3 targetPos;
  float duration = 1.0f;
  pkg::Ease ease = pkg::Ease::Linear;
  bool moveEnd = false;
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  engine::Ref<engine::GameObject> m_Moved;
  std::uint32_t m_Run = 0;
};

void RegisterDirectMoveTasks();

}  // namespace HuntSim

template <>
struct bt::EnumNames<pkg::Ease> {
  static constexpr auto& values = pkg::kEaseNames;
};
