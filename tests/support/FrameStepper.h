#pragma once
// An engine over a fresh temporary folder, stepped by the test with exact binary deltas.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/Engine.h"
#include "support/TempDir.h"

namespace testsupport {

class FrameStepper {
 public:
  explicit FrameStepper(std::uint32_t seed = 1);
  ~FrameStepper();

  engine::Engine& engine() { return *m_Engine; }
  TempDir& dir() { return m_Dir; }

  void Step(double dt = 0.125) { m_Engine->Step(dt); }
  void StepFrames(int frames, double dt = 0.125) {
    for (int i = 0; i < frames; ++i) Step(dt);
  }
  // Steps until `done` answers true; false when it never did within maxFrames.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 1000, double dt = 0.125);

 private:
  TempDir m_Dir;
  std::unique_ptr<engine::Engine> m_Engine;
};

}  // namespace testsupport
