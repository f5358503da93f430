#include "platform/engine/Time.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

namespace engine {
namespace {
// Read when no engine is current, so that a facade call never crashes.
TimeState g_Idle;
TimeState& State() {
  Engine* e = Engine::Current();
  return e != nullptr ? e->time() : g_Idle;
}
}  // namespace

float Time::deltaTime() { return State().deltaTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
double Time::time() { return State().time; }
double Time::unscaledTime() { return State().unscaledTime; }
double Time::realtimeSinceStartup() { return State().realtimeSinceStartup; }
double Time::timeSinceLevelLoad() { return State().timeSinceLevelLoad; }
double Time::fixedTime() { return State().fixedTime; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
float Time::timeScale() { return State().timeScale; }
std::int64_t Time::frameCount() { return State().frameCount; }

void Time::SetFixedDeltaTime(float value) {
  if (!(value > 0)) {
    Debug::LogError("Time.fixedDeltaTime must be positive: " + std::to_string(value));
    return;
  }
  State().fixedDeltaTime = value;
}

void Time::SetTimeScale(float value) {
  if (!(value >= 0)) {
    Debug::LogError("Time.timeScale must be zero or positive: " + std::to_string(value));
    return;
  }
  State().timeScale = value;
}

}  // namespace engine
