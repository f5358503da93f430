#pragma once
// The helicopter hunt's shell crater: started on its ground's and rank's path, diverted to the hunter's
// target and back, and stopped hidden.
#include <cstdint>
#include <string>

#include "platform/bt/SharedVariable.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "sim/ShellCraterController.h"
#include "sim/TaskBases.h"

namespace HuntSim {

class HunterActor;

class StartShellPathAction : public BTActionBase {
 public:
  std::string containerPath;
  std::string shellCraterNodeName;
  bt::SharedSceneObject shellCraterObject;
  bool moveToPath = false;
  int pathCount = 3;
  engine::Ref<ShellCraterController> controller;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  bool m_Failed = false;
};

class MoveShellToTargetAction : public BTActionBase {
 public:
  bt::SharedSceneObject shellCraterObject;
  float speed = 16;
  // Run state.
  engine::Ref<ShellCraterController> controller;
  engine::Ref<HunterActor> hunter;
  engine::Ref<engine::Transform> target;
  bool isComplete = false;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  std::uint32_t m_Serial = 0;
  bool m_Failed = false;
};

class StopShellAction : public BTActionBase {
 public:
  bt::SharedSceneObject shellCraterObject;
  engine::Ref<ShellCraterController> controller;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  bool m_Failed = false;
};

// "ShellPath_<ground id + 1>_<rank clamped to 1..pathCount>".
std::string ShellPathName(int huntGroundId, int rank, int pathCount);

void RegisterShellPathTasks();

}  // namespace HuntSim
