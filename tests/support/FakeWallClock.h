#pragma once
// A wall clock for tests, installed behind DateTime::UtcNow while it lives: UTC from a chosen start,
// moving with the current engine's unscaled time (so stepped frames pass on both clocks) and by hand
// (time spent in the background, a clock set back or a restart on a later day).
#include <atomic>
#include <cstdint>

#include "util/DateTime.h"

namespace testsupport {

class FakeWallClock {
 public:
  explicit FakeWallClock(HuntGame::DateTime utcStart);
  ~FakeWallClock();
  FakeWallClock(const FakeWallClock&) = delete;
  FakeWallClock& operator=(const FakeWallClock&) = delete;

  // Wall time only; the engine's clocks stay where they are. Negative values set the clock back.
  void Advance(HuntGame::TimeSpan span) { m_Offset.fetch_add(span.Ticks()); }
  void AdvanceSeconds(double seconds) { Advance(HuntGame::TimeSpan::FromSeconds(seconds)); }
  // Jumps so that now reads utc.
  void Set(HuntGame::DateTime utc);
  HuntGame::DateTime UtcNow() const;

 private:
  std::int64_t Ticks() const;

  std::int64_t m_Start;
  std::atomic<std::int64_t> m_Offset{0};
};

}  // namespace testsupport
