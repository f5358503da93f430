#pragma once
// Installs a seeded generator as the engine's random source for one scope, then puts the previous one back.
#include <cstdint>

#include "platform/engine/Random.h"

namespace testsupport {

class SeededRandom {
 public:
  explicit SeededRandom(std::uint32_t seed) : m_Source(seed), m_Previous(&engine::Random::Source()) {
    engine::Random::SetSource(&m_Source);
  }
  ~SeededRandom() { engine::Random::SetSource(m_Previous); }
  SeededRandom(const SeededRandom&) = delete;
  SeededRandom& operator=(const SeededRandom&) = delete;

  engine::XoshiroRandom& source() { return m_Source; }

 private:
  engine::XoshiroRandom m_Source;
  engine::RandomSource* m_Previous;
};

}  // namespace testsupport
