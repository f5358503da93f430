#pragma once
// Plays the particle system on its own object.
#include "platform/engine/Ref.h"
#include "platform/engine/render/ParticleSystem.h"
#include "sim/PlayableEffect.h"

namespace HuntSim {

class ParticleEffect : public PlayableEffect {
  ENGINE_COMPONENT(ParticleEffect, PlayableEffect)

  ParticleEffect() = default;
  ParticleEffect(const ParticleEffect& other) = default;

  engine::Ref<engine::ParticleSystem> particle;

  void Awake() override;
  void Play() override;
  void Init(engine::Vector3, bool, float) override {}
};

}  // namespace HuntSim
