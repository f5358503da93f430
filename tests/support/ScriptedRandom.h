#pragma once
// A random source that answers queued values and records every draw, so a test can pin both what an
// operation draws and in which order. Installed as the engine's source for its lifetime.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/engine/Random.h"

namespace testsupport {

class ScriptedRandom : public engine::RandomSource {
 public:
  // Draws with an empty queue fall back to a generator with this seed.
  explicit ScriptedRandom(std::uint32_t fallbackSeed = 0);
  ~ScriptedRandom() override;
  ScriptedRandom(const ScriptedRandom&) = delete;
  ScriptedRandom& operator=(const ScriptedRandom&) = delete;

  // The next answers of Value(), Range(float, float) and Range(int, int), returned as given.
  void QueueValue(float value);
  void QueueFloat(float value);
  void QueueInt(int value);

  float Value() override;
  float Range(float a, float b) override;
  int Range(int a, int b) override;
  void InitState(std::uint32_t seed) override;

  // "Value()", "Range(0,360)", "Range(-1,1)", in call order.
  const std::vector<std::string>& Draws() const { return m_Draws; }
  void ClearDraws() { m_Draws.clear(); }

 private:
  engine::XoshiroRandom m_Fallback;
  engine::RandomSource* m_Previous;
  std::deque<float> m_Values;
  std::deque<float> m_Floats;
  std::deque<int> m_Ints;
  std::vector<std::string> m_Draws;
};

}  // namespace testsupport
