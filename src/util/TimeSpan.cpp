/*
 * Turns time spans into text and back, and fractional seconds or milliseconds into whole ticks.
 * Writing splits the tick count from days down to the fraction; reading walks one index through
 * the trimmed text, collects the parts as unsigned numbers and joins them only after the range
 * checks. Parse wraps TryParse and differs only in how it reports failure.
 */
#include "util/TimeSpan.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "util/FormatError.h"

namespace HuntGame {

namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The width is a minimum: 7 at width 2 gives "07", while 123 keeps its three digits. A 64-bit
// value has at most 20 digits, so the buffer always holds it.
void AppendPadded(std::string& out, std::uint64_t value, int width) {
  char buf[24];
  const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  for (auto n = end - buf; n < width; ++n) out += '0';
  out.append(buf, end);
}

// Reads 1..maxDigits digits at s[i].
bool ReadNumber(std::string_view s, std::size_t& i, int maxDigits, std::uint64_t& out) {
  const std::size_t start = i;
  while (i < s.size() && IsDigit(s[i]) && static_cast<int>(i - start) < maxDigits) ++i;
  if (i == start) return false;
  // The callers ask for at most 8 digits, so the conversion cannot overflow.
  std::from_chars(s.data() + start, s.data() + i, out);
  return true;
}

// Halves round away from zero. The negated comparison also catches NaN, which would otherwise
// reach the integer cast; 1.5 seconds gives 15,000,000 ticks.
TimeSpan FromUnits(double value, double ticksPerUnit) {
  const double ticks = std::round(value * ticksPerUnit);
  // 2^63 as a double; anything at or beyond it does not fit.
  if (!(std::fabs(ticks) < 9223372036854775808.0)) throw std::overflow_error("TimeSpan overflow");
  return TimeSpan(static_cast<std::int64_t>(ticks));
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) { return FromUnits(seconds, TicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) { return FromUnits(milliseconds, TicksPerMillisecond); }

std::string TimeSpan::ToString() const {
  std::string out;
  std::uint64_t t = static_cast<std::uint64_t>(m_Ticks);
  if (m_Ticks < 0) {
    out += '-';
    // Subtracting in unsigned arithmetic gives the magnitude even for the smallest int64, whose
    // signed negation would overflow.
    t = 0 - t;
  }
  const std::uint64_t days = t / TicksPerDay;
  if (days > 0) {
    AppendPadded(out, days, 1);
    out += '.';
  }
  AppendPadded(out, t / TicksPerHour % 24, 2);
  out += ':';
  AppendPadded(out, t / TicksPerMinute % 60, 2);
  out += ':';
  AppendPadded(out, t / TicksPerSecond % 60, 2);
  if (const std::uint64_t fraction = t % TicksPerSecond; fraction != 0) {
    out += '.';
    // Seven digits because a tick is a ten-millionth of a second: half a second is 5,000,000 ticks
    // and prints as ".5000000".
    AppendPadded(out, fraction, 7);
  }
  return out;
}

bool TimeSpan::TryParse(std::string_view text, TimeSpan& out) {
  std::string_view s = text;
  while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
  std::size_t i = 0;
  const bool negative = i < s.size() && s[i] == '-';
  if (negative) ++i;

  std::uint64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
  std::uint64_t first = 0;
  // The first number may be days or hours; only the character after it decides, so it is read with
  // the longer limit for days.
  if (!ReadNumber(s, i, 8, first)) return false;
  if (i < s.size() && s[i] == '.') {
    days = first;
    ++i;
    if (!ReadNumber(s, i, 2, hours)) return false;
  } else {
    // Without a dot the number was hours, which take at most two digits; the sign is not counted.
    if (i - (negative ? 1 : 0) > 2) return false;
    hours = first;
  }
  if (i >= s.size() || s[i] != ':') return false;
  ++i;
  if (!ReadNumber(s, i, 2, minutes)) return false;
  if (i < s.size() && s[i] == ':') {
    ++i;
    if (!ReadNumber(s, i, 2, seconds)) return false;
    if (i < s.size() && s[i] == '.') {
      ++i;
      const std::size_t start = i;
      if (!ReadNumber(s, i, 7, fraction)) return false;
      // Missing digits count as trailing zeros: "5" becomes 5,000,000 ticks and "05" becomes
      // 500,000.
      for (auto n = i - start; n < 7; ++n) fraction *= 10;
    }
  }
  if (i != s.size() || hours > 23 || minutes > 59 || seconds > 59) return false;

  constexpr std::uint64_t kMaxDays = std::numeric_limits<std::int64_t>::max() / TicksPerDay;
  // Must come before the multiplication: eight digits of days could exceed even the unsigned
  // 64-bit range. The limit is 10,675,199 days.
  if (days > kMaxDays) return false;
  const std::uint64_t total = days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                              seconds * TicksPerSecond + fraction;
  // The last permitted day may still run past the int64 maximum once its hours are added.
  if (total > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
  out = TimeSpan(negative ? -static_cast<std::int64_t>(total) : static_cast<std::int64_t>(total));
  return true;
}

TimeSpan TimeSpan::Parse(std::string_view text) {
  TimeSpan span;
  if (!TryParse(text, span)) throw FormatError("not a time span: \"" + std::string(text) + "\"");
  return span;
}

}  // namespace HuntGame
