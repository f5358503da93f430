/*
 * Computes the time as start plus manual offset plus the engine's unscaled time in ticks, and
 * serves it to DateTime until the destructor removes the source.
 */
#include "support/FakeWallClock.h"

#include <cmath>

#include "platform/engine/Time.h"

namespace testsupport {

FakeWallClock::FakeWallClock(HuntGame::DateTime utcStart) : m_Start(utcStart.Ticks()) {
  HuntGame::DateTime::SetUtcNowSource([this] { return Ticks(); });
}

FakeWallClock::~FakeWallClock() { HuntGame::DateTime::SetUtcNowSource({}); }

std::int64_t FakeWallClock::Ticks() const {
  const auto engineTicks =
      static_cast<std::int64_t>(std::llround(engine::Time::unscaledTime() * HuntGame::TimeSpan::TicksPerSecond));
  return m_Start + m_Offset.load() + engineTicks;
}

// Adds the difference to the current reading, so engine time already passed is not counted twice.
void FakeWallClock::Set(HuntGame::DateTime utc) { m_Offset.fetch_add(utc.Ticks() - Ticks()); }

HuntGame::DateTime FakeWallClock::UtcNow() const { return HuntGame::DateTime(Ticks(), HuntGame::EDateTimeKind::Utc); }

}  // namespace testsupport
