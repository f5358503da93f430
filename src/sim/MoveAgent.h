#pragma once
// The actors' movement agent. Its movement arrives with the navigation work; until then it is an empty
// component that snapshots and tasks can find.
#include "platform/engine/Component.h"

namespace HuntSim {

class MoveAgent : public engine::Behaviour {
  ENGINE_COMPONENT(MoveAgent, engine::Behaviour)
};

}  // namespace HuntSim
