/*
 * Fetches the particle system once in Awake; Play starts it, or logs the object's name when there
 * is none.
 */
#include "sim/ParticleEffect.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace HuntSim {

void ParticleEffect::Awake() { particle = GetComponent<engine::ParticleSystem>(); }

void ParticleEffect::Play() {
  if (engine::ParticleSystem* p = particle.Get()) {
    p->Play();
    return;
  }
  engine::Debug::LogError(gameObject()->name + "cant fin d particle");
}

}  // namespace HuntSim
