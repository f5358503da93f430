#pragma once
// Decides which of several tapped objects answers; an object without it counts as priority 0.
#include "platform/engine/Component.h"

namespace HuntGame {

class RayPriority : public engine::Behaviour {
  ENGINE_COMPONENT(RayPriority, engine::Behaviour)

  RayPriority() = default;

  int Priority = 0;
};

}  // namespace HuntGame
