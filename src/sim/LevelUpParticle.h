#pragma once
// A level-up effect of a hunting-ground scene, played by the scripts through category, subtype and serial.
#include <map>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/render/ParticleSystem.h"

namespace HuntSim {

class LevelUpParticle : public engine::Behaviour {
  ENGINE_COMPONENT(LevelUpParticle, engine::Behaviour)

  LevelUpParticle() = default;
  LevelUpParticle(const LevelUpParticle& other)
      : engine::Behaviour(other), category(other.category), subtype(other.subtype), serial(other.serial) {}

  static inline std::map<std::string, engine::Ref<LevelUpParticle>> sParticleMap;

  std::string category;
  std::string subtype;
  int serial = 0;
  engine::Ref<engine::ParticleSystem> _Particle;

  // The first particle system in the object or its children, found on first use.
  engine::ParticleSystem* Particle();

  // "{0}.{1}.{2}".
  static std::string CreateKey(const std::string& category, const std::string& subtype, int serial);
  // The first one keeps a key; answers whether ps took it.
  static bool Add(const std::string& category, const std::string& subtype, int serial, LevelUpParticle* ps);
  static void Remove(const std::string& category, const std::string& subtype, int serial);
  static void Play(const std::string& category, const std::string& subtype, int serial);
  void Play();

  void Awake() override;
  void OnDestroy() override;

 private:
  // Only the component that holds its key gives it up.
  bool m_Registered = false;
};

}  // namespace HuntSim
