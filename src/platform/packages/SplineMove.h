#pragma once
// The waypoint path package's mover, as far as the simulation uses it yet: it can be paused, and tests read
// whether it is.
#include "platform/engine/Component.h"

namespace pkg {

class SplineMove : public engine::Behaviour {
  ENGINE_COMPONENT(SplineMove, engine::Behaviour)

  SplineMove() = default;
  SplineMove(const SplineMove& other) : engine::Behaviour(other) {}

  // Stops the mover where it is, with no time to resume by itself.
  void Pause() { m_Paused = true; }
  bool IsPaused() const { return m_Paused; }

 private:
  bool m_Paused = false;
};

}  // namespace pkg
