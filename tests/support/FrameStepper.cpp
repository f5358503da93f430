/*
 * Creates the engine's data, cache and package folders inside a temporary directory before
 * building the engine on them.
 */
#include "support/FrameStepper.h"

#include <filesystem>

namespace testsupport {

FrameStepper::FrameStepper(std::uint32_t seed) {
  const auto data = m_Dir.path() / "data";
  const auto cache = m_Dir.path() / "cache";
  const auto package = m_Dir.path() / "package";
  std::filesystem::create_directories(data);
  std::filesystem::create_directories(cache);
  std::filesystem::create_directories(package);
  m_Engine = std::make_unique<engine::Engine>(engine::EngineOptions{data, cache, package, seed});
}

// The engine is destroyed while its folders still exist.
FrameStepper::~FrameStepper() { m_Engine.reset(); }

bool FrameStepper::StepUntil(const std::function<bool()>& done, int maxFrames, double dt) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Step(dt);
  }
  // Counts a condition met by the last step; with maxFrames 0 it is still tested once.
  return done();
}

}  // namespace testsupport
