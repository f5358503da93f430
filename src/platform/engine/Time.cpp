#include "platform/engine/Time.h"

#include "platform/engine/Debug.h"

namespace engine {
namespace {
// Read when no engine is current, so that a facade call never crashes.
TimeState g_Idle;
TimeState& State() { return *detail::g_TimeState; }
}  // namespace

namespace detail {
TimeState* g_TimeState = &g_Idle;
void SetCurrentTimeState(TimeState* state) { g_TimeState = state != nullptr ? state : &g_Idle; }
}  // namespace detail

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
