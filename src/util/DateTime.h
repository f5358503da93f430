#pragma once
// A date and time of the proleptic Gregorian calendar as 100-nanosecond ticks since 0001-01-01 00:00:00,
// with a kind. Equality and order look at the ticks only, never at the kind.
#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "util/NumberCulture.h"
#include "util/TimeSpan.h"

namespace HuntGame {

enum class EDateTimeKind { Unspecified, Utc, Local };

class DateTime {
 public:
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

  constexpr DateTime() = default;
  // Ticks outside [0, MaxTicks] and fields outside the calendar throw std::out_of_range.
  explicit DateTime(std::int64_t ticks, EDateTimeKind kind = EDateTimeKind::Unspecified);
  DateTime(int year, int month, int day, EDateTimeKind kind = EDateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second,
           EDateTimeKind kind = EDateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, EDateTimeKind kind);

  static constexpr DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(MaxTicks); }
  static DateTime UtcNow();
  static DateTime Now();
  // Replaces the clock behind UtcNow and Now (tests follow a fake clock); an empty function restores the
  // system clock. The source answers UTC ticks. Set it while no other thread reads the time.
  static void SetUtcNowSource(std::function<std::int64_t()> utcTicks);
  static DateTime SpecifyKind(DateTime value, EDateTimeKind kind) { return DateTime(value.m_Ticks, kind); }

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

  constexpr std::int64_t Ticks() const { return m_Ticks; }
  constexpr EDateTimeKind Kind() const { return m_Kind; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(m_Ticks / TimeSpan::TicksPerHour % 24); }
  int Minute() const { return static_cast<int>(m_Ticks / TimeSpan::TicksPerMinute % 60); }
  int Second() const { return static_cast<int>(m_Ticks / TimeSpan::TicksPerSecond % 60); }
  int Millisecond() const { return static_cast<int>(m_Ticks / TimeSpan::TicksPerMillisecond % 1000); }
  DateTime Date() const { return DateTime(m_Ticks - m_Ticks % TimeSpan::TicksPerDay, m_Kind); }
  TimeSpan TimeOfDay() const { return TimeSpan(m_Ticks % TimeSpan::TicksPerDay); }

  // Through the process's time zone. An unspecified value counts as local for ToUniversalTime and as UTC
  // for ToLocalTime; results are clamped to the calendar's range.
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;

  // Throws std::out_of_range when the result leaves the calendar.
  DateTime Add(TimeSpan span) const;

  // The round-trip form: yyyy-MM-ddTHH:mm:ss.fffffff, then "Z" (UTC), the local offset "+hh:mm" (local)
  // or nothing (unspecified).
  std::string ToIsoString() const;
  // The default text form, "MM/dd/yyyy HH:mm:ss", invariant; TryParse reads it back (unspecified).
  std::string ToString() const;
  // Reads the round-trip form (the fraction may have 1 to 7 digits or be left out, as may the seconds;
  // "Z" gives UTC, an offset the same instant as local time, no zone unspecified), and, unspecified,
  // "yyyy-MM-dd[ HH:mm[:ss]]" and "MM/dd/yyyy[ HH:mm[:ss]]". White space around is allowed. `out` is only
  // written on success.
  static bool TryParse(std::string_view text, DateTime& out);
  // The culture's own forms first (its short date alone, or followed by white space and its long time, or
  // that time without its seconds; unspecified), then those of TryParse. So under a day-first culture
  // "03/04/2024" is the 3rd of April.
  static bool TryParse(std::string_view text, const NumberCulture& culture, DateTime& out);
  // As TryParse; other text throws FormatError.
  static DateTime Parse(std::string_view text);

  friend DateTime operator+(DateTime d, TimeSpan s) { return d.Add(s); }
  friend DateTime operator-(DateTime d, TimeSpan s) { return d.Add(-s); }
  friend constexpr TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.m_Ticks - b.m_Ticks); }
  friend constexpr bool operator==(DateTime a, DateTime b) { return a.m_Ticks == b.m_Ticks; }
  friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.m_Ticks <=> b.m_Ticks; }

 private:
  struct Unchecked {};
  constexpr DateTime(Unchecked, std::int64_t ticks, EDateTimeKind kind) : m_Ticks(ticks), m_Kind(kind) {}

  std::int64_t m_Ticks = 0;
  EDateTimeKind m_Kind = EDateTimeKind::Unspecified;
};

}  // namespace HuntGame
