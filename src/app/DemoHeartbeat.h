#pragma once
#include "platform/engine/Component.h"

namespace hunt::app {

// The placeholder demo's one behaviour: a heartbeat in the log once per scaled second.
class DemoHeartbeat : public engine::Behaviour {
  ENGINE_COMPONENT(DemoHeartbeat, engine::Behaviour)

  int beats() const { return m_Beats; }
  void Start() override;

 private:
  engine::Routine Beat();
  int m_Beats = 0;
};

// Builds scene "Demo" and counts this run in the preference "hunthost.runs"; answers the run number.
int BuildDemo();

}  // namespace hunt::app
