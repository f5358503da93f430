#pragma once
// Frame clocks of the current engine. Sums are doubles; real time is the stepped unscaled time.
#include <cstdint>

namespace engine {

struct TimeState {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  double time = 0;
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  double timeSinceLevelLoad = 0;
  double fixedTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  std::int64_t frameCount = 0;
  bool inFixedStep = false;
  double fixedAccumulator = 0;
};

class Time {
 public:
  // Scaled; inside fixed steps it is fixedDeltaTime.
  static float deltaTime();
  static float unscaledDeltaTime();
  static double time();
  static double unscaledTime();
  static double realtimeSinceStartup();
  static double timeSinceLevelLoad();
  static double fixedTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float value);
  static float timeScale();
  // Negative values are refused with an error.
  static void SetTimeScale(float value);
  static std::int64_t frameCount();
};

}  // namespace engine
