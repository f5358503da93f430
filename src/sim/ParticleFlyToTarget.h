#pragma once
// Particles that chase a transform at a fixed speed and report their arrival once.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/script/Delegate.h"

namespace HuntSim {

class ParticleFlyToTarget : public engine::Behaviour {
  ENGINE_COMPONENT(ParticleFlyToTarget, engine::Behaviour)

  ParticleFlyToTarget() = default;
  ParticleFlyToTarget(const ParticleFlyToTarget& other) = default;

  float moveSpd = 100;
  float moveToTarBeginTime = 0;
  engine::Vector3 _beginPos;
  engine::Ref<engine::Transform> _tar;
  bool initPar = false;
  engine::Ref<engine::ParticleSystem> particle;
  script::Delegate<void()> OnArrive;

  void Play(engine::Vector3 beginPos, engine::Transform* tar);
  // Forgets the target: a pending OnArrive fires on the next frame.
  void Stop() { _tar = nullptr; }
  void Update() override;
};

}  // namespace HuntSim
