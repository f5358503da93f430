#pragma once
// The engine's one seedable random source and its static facade. The order of draws inside each operation is
// part of its behaviour: replaying a seed must replay the same positions.
#include <cstdint>

#include "platform/engine/Vector.h"

namespace engine {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // In [0, 1], both ends included.
  virtual float Value() = 0;
  // In [a, b], both ends reachable.
  virtual float Range(float a, float b) = 0;
  // In [a, b); answers a when b <= a.
  virtual int Range(int a, int b) = 0;
  virtual void InitState(std::uint32_t seed) = 0;
};

// xoshiro128**, its 128-bit state filled from the seed by two splitmix64 outputs.
class XoshiroRandom : public RandomSource {
 public:
  explicit XoshiroRandom(std::uint32_t seed = 0);

  float Value() override;
  float Range(float a, float b) override;
  int Range(int a, int b) override;
  void InitState(std::uint32_t seed) override;

  std::uint32_t NextUInt();

 private:
  std::uint32_t m_State[4] = {};
};

class Random {
 public:
  static float Value();
  static float Range(float a, float b);
  static int Range(int a, int b);
  static void InitState(std::uint32_t seed);

  static Vector3 onUnitSphere();
  static Vector3 insideUnitSphere();
  static Vector2 insideUnitCircle();

  static RandomSource& Source();
  // Not owning. nullptr goes back to the process default source (seeded with 0), so a call never lacks one.
  static void SetSource(RandomSource* source);
};

}  // namespace engine
