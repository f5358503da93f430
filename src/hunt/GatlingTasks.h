#pragma once
// The helicopter's gatling: it turns, smoothly and within limits on its two axes, towards the shell crater,
// and fires or stops on the tree's command.
#include <string>

#include "platform/bt/SharedVariable.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "sim/ShellCraterController.h"
#include "sim/TaskBases.h"

namespace HuntSim {

// An angle a in 0..360 limited to min (negative)..max, leaving the band 180 − |min| … 180 + max free; the
// answer is again in 0..360, an exact 360 reading 0.
float LimitGatlingAngle(float a, float min, float max);

class GatlingAimAction : public BTActionBase {
 public:
  bt::SharedSceneObject plane;
  std::string gunPath = "Gatling01/Gatling01";
  bt::SharedSceneObject aimObject;
  float xLimit = 80;
  float yLimit = 65;
  float rotateSpeed = 8;
  // Run state.
  engine::Ref<engine::Transform> gun;
  engine::Ref<ShellCraterController> shellCrater;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

class GatlingFireAction : public BTActionBase {
 public:
  bt::SharedSceneObject plane;
  std::string gunPath = "Gatling01/Gatling01";
  bool fire = true;
  engine::Ref<engine::Animator> animator;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  bool m_Failed = false;
};

// A scene marker with no steps of its own.
class GatlingStopFireAction : public engine::Behaviour {
  ENGINE_COMPONENT(GatlingStopFireAction, engine::Behaviour)
};

void RegisterGatlingTasks();
void RegisterGatlingTypes();

}  // namespace HuntSim
