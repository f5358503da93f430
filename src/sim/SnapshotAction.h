#pragma once
// Records the snapshots of one actor that the tree asks for, through the task's behaviour; succeeds.
#include "platform/bt/SharedVariable.h"
#include "sim/TaskBases.h"

namespace HuntSim {

class SnapshotAction : public BTActionBase {
 public:
  bt::SharedSceneObject Actor;
  bool Destroy = false;
  bool Position = false;
  bool Animator = false;
  bool NavAgent = false;
  bool isActive = false;

  void OnStart() override;
};

}  // namespace HuntSim
