#pragma once
// A signed count of 100-nanosecond ticks.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace HuntGame {

class TimeSpan {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  explicit constexpr TimeSpan(std::int64_t ticks) : m_Ticks(ticks) {}
  constexpr TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}
  constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
      : m_Ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond +
                milliseconds * TicksPerMillisecond) {}

  static constexpr TimeSpan Zero() { return TimeSpan(); }
  static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
  // Rounded to the nearest tick.
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMilliseconds(double milliseconds);

  constexpr std::int64_t Ticks() const { return m_Ticks; }
  // Whole parts, each with the sign of the span.
  constexpr int Days() const { return static_cast<int>(m_Ticks / TicksPerDay); }
  constexpr int Hours() const { return static_cast<int>(m_Ticks / TicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(m_Ticks / TicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(m_Ticks / TicksPerSecond % 60); }
  constexpr int Milliseconds() const { return static_cast<int>(m_Ticks / TicksPerMillisecond % 1000); }
  constexpr double TotalSeconds() const { return static_cast<double>(m_Ticks) / TicksPerSecond; }
  constexpr double TotalMilliseconds() const { return static_cast<double>(m_Ticks) / TicksPerMillisecond; }

  // The constant form: [-][d.]hh:mm:ss[.fffffff]; days only when there are whole days, the fraction only
  // when it is not zero. Zero is "00:00:00".
  std::string ToString() const;
  // [-][d.]h[h]:m[m][:s[s][.f{1,7}]], white space around allowed; hours below 24, minutes and seconds below
  // 60. `out` is only written on success.
  static bool TryParse(std::string_view text, TimeSpan& out);
  // As TryParse; other text throws FormatError.
  static TimeSpan Parse(std::string_view text);

  friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan(a.m_Ticks + b.m_Ticks); }
  friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return TimeSpan(a.m_Ticks - b.m_Ticks); }
  friend constexpr TimeSpan operator-(TimeSpan a) { return TimeSpan(-a.m_Ticks); }
  friend constexpr bool operator==(TimeSpan, TimeSpan) = default;
  friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

 private:
  std::int64_t m_Ticks = 0;
};

}  // namespace HuntGame
