#pragma once
// A facility's sound: played with a pitch ramp, and stopped at the end of a falling ramp.
#include "platform/bt/SharedVariable.h"
#include "platform/engine/Ref.h"
#include "sim/TaskBases.h"
#include "ui/facility/SpecFacilityAuidoControl.h"

namespace HuntSim {

class FadeFacilityAudioAction : public BTActionBase {
 public:
  bt::SharedSceneObject target;
  float start = 0;
  float end = 1;
  float time = 2;
  // Run state.
  engine::Ref<HuntGame::SpecFacilityAuidoControl> audioControl;
  float elapsed = 0;
  bool stopAtEnd = false;

  void OnAwake() override;
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
  void OnEnd() override;

 private:
  bool m_Failed = false;
};

void RegisterFacilityAudioTasks();

}  // namespace HuntSim
