#pragma once
// Vehicle hunters' rides: a car or horse along its rank's waypoint path, the helicopter's flight timeline
// of its rank, the helicopter's scene objects, and the check that the flight is about to land.
#include <cstdint>
#include <string>

#include "platform/bt/SharedVariable.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Ref.h"
#include "platform/packages/SplineMove.h"
#include "sim/HelicopterTimeLineController.h"
#include "sim/TaskBases.h"

namespace HuntSim {

class VehicleMoveAction : public BTActionBase {
 public:
  bt::SharedSceneObject vehicle;
  std::string pathName;
  bt::SharedFloat speed = 5.0f;
  std::string RunAnimationName;
  std::string IdleAnimationName = "Idle";
  // Run state.
  engine::Ref<pkg::SplineMove> move;
  engine::Ref<engine::Animator> animator;
  bool moveEnd = false;
  int eventIndex = 0;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
  void OnEnd() override;
  void OnRunComplete() override;

 private:
  void RemoveListener();

  std::uint32_t m_Serial = 0;
  int m_ListenerId = -1;
  bool m_Failed = false;
};

class HelicopterMoveAction : public BTActionBase {
 public:
  bt::SharedSceneObject vehicle;
  // Run state.
  engine::Ref<HelicopterTimeLineController> controller;
  int rank = 0;
  bool isMoveEnd = false;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
  void OnEnd() override;

 private:
  struct CompleteHook {
    bt::TaskHandle handle;
    const HelicopterMoveAction* owner;
    std::uint32_t serial;
    void operator()() const;
  };
  // Clears the controller's OnComplete while it is still this run's.
  void ReleaseComplete();

  std::uint32_t m_Serial = 0;
  bool m_Failed = false;
};

class FindHelicopterObjectAction : public BTActionBase {
 public:
  bt::SharedString TargetNode;
  bt::SharedSceneObject Target;
  std::string targetTag = "PlaneObj";
  bt::SharedVector3 TargetPos;
  bt::SharedQuaternion TargetRotation;

  void OnStart() override;
};

class FindHelicopterOnBoardPosAction : public BTActionBase {
 public:
  bt::SharedString TargetNode;
  bt::SharedVector3 TargetPos;

  void OnStart() override;
};

class FindHelicopterSitPosAction : public BTActionBase {
 public:
  bt::SharedSceneObject plane;
  std::string sitPath;
  bt::SharedTransform sit;

  void OnStart() override;
};

class CheckHelicopterLanding : public BTConditionalBase {
 public:
  bt::SharedSceneObject vehicle;
  float timeThreshold = 2;
  engine::Ref<HelicopterTimeLineController> controller;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

// The ground's rank through the bridge, for the record's ground; 0 without a record.
int HuntGroundRankOf(const BehaviorInfo* info);
// "{0}" of `format` replaced by the ground number (ground id + 1).
std::string GroundPath(const std::string& format, const BehaviorInfo* info);

void RegisterVehicleTasks();

}  // namespace HuntSim
