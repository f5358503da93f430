/*
 * Converts between calendar times and counts of seconds or milliseconds since the start of 1970.
 * GetTimeStampSecond works wholly in universal time, while GetTimeSpan and TimeSpanToDateTime
 * measure from LocalEpoch; GetTimeStr formats what TimeSpanToDateTime returns.
 */
#include "launch/DateTimeTool.h"

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/framework/Log.h"

namespace HuntGame {
namespace {

// The quotient is first lowered to the floor so that the remainder is never negative, then raised
// when the remainder is over half, or exactly half with an odd quotient. For -7 / 2, q goes from
// -3 to -4 and r from -1 to 1: a tie on an even q, so the result is -4. The denominator must be
// positive.
std::int64_t RoundHalfEven(std::int64_t numerator, std::int64_t denominator) {
  std::int64_t q = numerator / denominator;
  std::int64_t r = numerator % denominator;
  if (r < 0) {
    r += denominator;
    --q;
  }
  if (2 * r > denominator || (2 * r == denominator && q % 2 != 0)) ++q;
  return q;
}

}  // namespace

DateTime DateTimeTool::LocalEpoch() { return DateTime(1970, 1, 1, 0, 0, 0, EDateTimeKind::Utc).ToLocalTime(); }

std::int64_t DateTimeTool::GetTimeStampSecond() {
  try {
    const TimeSpan since = DateTime::UtcNow() - DateTime(1970, 1, 1, 0, 0, 0, EDateTimeKind::Utc);
    return RoundHalfEven(since.Ticks(), TimeSpan::TicksPerMillisecond);
  } catch (const std::exception& e) {
    engine::Debug::Log(framework::Log::Format("GetTimeStampSecond Error = {0}", e.what()));
    return 0;
  }
}

std::int64_t DateTimeTool::GetTimeSpan(const DateTime& time) {
  // Integer division drops the fraction toward zero, so a time 1.5 ms before the epoch gives -1.
  return (time - LocalEpoch()).Ticks() / TimeSpan::TicksPerMillisecond;
}

DateTime DateTimeTool::TimeSpanToDateTime(std::int64_t span) {
  // Tested by dividing the limit, since span * TicksPerSecond could itself overflow.
  if (span > DateTime::MaxTicks / TimeSpan::TicksPerSecond || span < -DateTime::MaxTicks / TimeSpan::TicksPerSecond)
    throw std::out_of_range("TimeSpanToDateTime: " + std::to_string(span) + " seconds leave the calendar");
  return LocalEpoch().Add(TimeSpan(span * TimeSpan::TicksPerSecond));
}

std::string DateTimeTool::GetTimeStr(std::int64_t span) {
  const DateTime t = TimeSpanToDateTime(span);
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d", t.Month(), t.Day(), t.Year(), t.Hour(), t.Minute());
  return text;
}

int DateTimeTool::GetDateTime_Day() { return DateTime::Now().Day(); }

}  // namespace HuntGame
