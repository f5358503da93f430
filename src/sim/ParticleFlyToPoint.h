#pragma once
// Particles that travel in a straight line from one point to another over a set time.
#include <limits>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/engine/render/ParticleSystem.h"

namespace HuntSim {

class ParticleFlyToPoint : public engine::Behaviour {
  ENGINE_COMPONENT(ParticleFlyToPoint, engine::Behaviour)

  ParticleFlyToPoint() = default;
  ParticleFlyToPoint(const ParticleFlyToPoint& other) = default;

  // 1000 or more never moves.
  float moveToTarDuration = std::numeric_limits<float>::max();
  float moveToTarBeginTime = 0;
  engine::Vector3 _beginPos;
  engine::Vector3 _tarPos;
  bool initPar = false;
  engine::Ref<engine::ParticleSystem> particle;

  void Play(engine::Vector3 beginPos, engine::Vector3 tarPos);
  // A duration of 0 or less is at the target at once.
  void Update() override;
};

}  // namespace HuntSim
