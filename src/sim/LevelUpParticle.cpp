/*
 * Starts a particle effect by key instead of by pointer: Awake enters the component in a static
 * map, and the static Play finds it there and plays its particle system. The key is rebuilt for
 * removal, so category, subtype and serial must not change between Awake and OnDestroy.
 */
#include "sim/LevelUpParticle.h"

#include "platform/engine/GameObject.h"

namespace HuntSim {

engine::ParticleSystem* LevelUpParticle::Particle() {
  if (_Particle.Get() == nullptr) _Particle = gameObject()->GetComponentInChildren<engine::ParticleSystem>();
  return _Particle.Get();
}

std::string LevelUpParticle::CreateKey(const std::string& category, const std::string& subtype, int serial) {
  // "fx", "gold" and 3 give "fx.gold.3"; dots inside the parts are not escaped.
  return category + "." + subtype + "." + std::to_string(serial);
}

bool LevelUpParticle::Add(const std::string& category, const std::string& subtype, int serial, LevelUpParticle* ps) {
  return sParticleMap.try_emplace(CreateKey(category, subtype, serial), ps).second;
}

void LevelUpParticle::Remove(const std::string& category, const std::string& subtype, int serial) {
  sParticleMap.erase(CreateKey(category, subtype, serial));
}

void LevelUpParticle::Play(const std::string& category, const std::string& subtype, int serial) {
  const auto it = sParticleMap.find(CreateKey(category, subtype, serial));
  // An unknown key is ignored without a log entry.
  if (it == sParticleMap.end()) return;
  if (LevelUpParticle* p = it->second.Get()) p->Play();
}

void LevelUpParticle::Play() {
  if (engine::ParticleSystem* ps = Particle()) ps->Play();
}

void LevelUpParticle::Awake() { m_Registered = Add(category, subtype, serial, this); }

void LevelUpParticle::OnDestroy() {
  if (m_Registered) Remove(category, subtype, serial);
  m_Registered = false;
}

}  // namespace HuntSim
