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

namespace detail {
// The current engine's clocks (idle ones when none is current); the engine switches it with itself, so the
// per-frame reads stay inline.
extern TimeState* g_TimeState;
void SetCurrentTimeState(TimeState* state);
}  // namespace detail

class Time {
 public:
  // Scaled; inside fixed steps it is fixedDeltaTime.
  static float deltaTime() { return detail::g_TimeState->deltaTime; }
  static float unscaledDeltaTime() { return detail::g_TimeState->unscaledDeltaTime; }
  static double time() { return detail::g_TimeState->time; }
  static double unscaledTime() { return detail::g_TimeState->unscaledTime; }
  static double realtimeSinceStartup() { return detail::g_TimeState->realtimeSinceStartup; }
  static double timeSinceLevelLoad() { return detail::g_TimeState->timeSinceLevelLoad; }
  static double fixedTime() { return detail::g_TimeState->fixedTime; }
  static float fixedDeltaTime() { return detail::g_TimeState->fixedDeltaTime; }
  static void SetFixedDeltaTime(float value);
  static float timeScale() { return detail::g_TimeState->timeScale; }
  // Negative values are refused with an error.
  static void SetTimeScale(float value);
  static std::int64_t frameCount() { return detail::g_TimeState->frameCount; }
};

}  // namespace engine
