/*
 * Converts between tick counts and calendar fields, time zones and text. Field constructors and
 * parsers check with ValidFields before TicksOf turns the fields into ticks, and the date getters
 * go back through CivilFromDays. The parsers share the Reader cursor; TryParse picks a form from
 * the shape of the text, and its culture overload tries the culture's patterns first. Clock
 * readings and zone conversions are clamped to the calendar, while Add and the public constructors
 * throw. The replaceable clock source is the mutable state kept here between calls.
 */
#include "util/DateTime.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "util/FormatError.h"

namespace HuntGame {

namespace {

constexpr std::int64_t kTicksPerDay = TimeSpan::TicksPerDay;
constexpr std::int64_t kTicksPerSecond = TimeSpan::TicksPerSecond;

// Days from 0001-01-01 to the given date (H. Hinnant's days_from_civil, shifted to year 1).
std::int64_t DaysFromCivil(int year, int month, int day) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // comes last in its year. Year 1 gives y = 0 at the lowest, so the plain divisions below never
  // meet a negative year.
  const int y = year - (month <= 2 ? 1 : 0);
  const int era = y / 400;
  const int yoe = y - era * 400;
  // Day of the March-based year, where 1 March is 0. For 1 January, month + 9 is 10 and (1530 + 2)
  // / 5 is 306, so 0001-01-01 ends as 306 - 306 = day 0.
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  // One leap day for every fourth year, less the centuries. The era's own 400th-year leap day
  // needs no term, because it is the era's last day and is reached through doy = 365.
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 0000-03-01 is day 0 of the era count; 0001-01-01 lies 306 days later.
  return static_cast<std::int64_t>(era) * 146097 + doe - 306;
}

struct Civil {
  int year, month, day;
};

// The inverse of DaysFromCivil. Its divisions truncate, so it relies on a day count that is not
// negative, as ticks within the calendar give.
Civil CivilFromDays(std::int64_t days) {
  const std::int64_t z = days + 306;
  const std::int64_t era = z / 146097;
  const int doe = static_cast<int>(z - era * 146097);
  // Takes the leap days out before dividing by 365. For the era's last day, 146096, this is
  // (146096 - 100 + 4 - 1) / 365 = 399; a plain division would give 400, a year outside the era.
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months from March, 0 to 11. A doy of 306 gives 1532 / 153 = 10, which becomes day 1 of month
  // 1, and the year below is then moved on by one to undo the March start.
  const int mp = (5 * doy + 2) / 153;
  const int day = doy - (153 * mp + 2) / 5 + 1;
  const int month = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(yoe + era * 400) + (month <= 2 ? 1 : 0), month, day};
}

std::int64_t ClampTicks(std::int64_t ticks) {
  return ticks < 0 ? 0 : ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks;
}

// Rounds down where C++ division rounds towards zero, so a moment half a second before 1970 falls
// in second -1 and not in second 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The process time zone's offset from UTC, in ticks, at a UTC moment.
std::int64_t LocalOffsetAt(std::int64_t utcTicks) {
  const std::time_t t = static_cast<std::time_t>(FloorDiv(utcTicks - DateTime::UnixEpochTicks, kTicksPerSecond));
  std::tm local{};
  // A moment that localtime_r cannot convert is treated as having no offset from UTC.
  if (!localtime_r(&t, &local)) return 0;
  return static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

std::int64_t LocalToUtcTicks(std::int64_t localTicks) {
  // The offset depends on the instant being searched for; one refinement settles it outside the hour a
  // clock change skips or repeats.
  std::int64_t utc = localTicks - LocalOffsetAt(localTicks);
  // The first pass looked the offset up as if the wall time were UTC. In a zone two hours ahead,
  // wall 12:00 gives 10:00, and this pass asks again for the offset at 10:00 UTC.
  utc = localTicks - LocalOffsetAt(utc);
  return utc;
}

bool ValidFields(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  // The month test has to come before DaysInMonth, which throws for a month outside 1 to 12; here
  // a bad month must only give false. Hour 24 and second 60 are refused.
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DateTime::DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
         second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

std::int64_t TicksOf(int year, int month, int day, int hour, int minute, int second) {
  return DaysFromCivil(year, month, day) * kTicksPerDay + hour * TimeSpan::TicksPerHour +
         minute * TimeSpan::TicksPerMinute + second * kTicksPerSecond;
}

// Pads but never cuts: 5 at width 2 gives 05, and a longer value is written whole. Callers pass no
// negative value, since the zeros would land in front of the minus sign.
void AppendPadded(std::string& out, std::int64_t value, int width) {
  char buf[24];
  const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  for (auto n = end - buf; n < width; ++n) out += '0';
  out.append(buf, end);
}

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A cursor over the text being parsed.
struct Reader {
  // Only a view, so the text has to outlive the reader.
  std::string_view s;
  std::size_t i = 0;

  bool AtEnd() const { return i == s.size(); }
  // Moves on only when the character matches, so a caller can probe for an optional part and carry
  // on from the same place.
  bool Take(char c) {
    if (i < s.size() && s[i] == c) {
      ++i;
      return true;
    }
    return false;
  }
  // Between minDigits and maxDigits digits.
  bool Number(int minDigits, int maxDigits, int& out) {
    const std::size_t start = i;
    while (i < s.size() && IsDigit(s[i]) && static_cast<int>(i - start) < maxDigits) ++i;
    // Too few digits put the cursor back and leave out unwritten. Extra digits are no error here:
    // 123 read with a maximum of 2 leaves the 3, which the caller's next separator or end test
    // refuses.
    if (static_cast<int>(i - start) < minDigits) {
      i = start;
      return false;
    }
    // The run holds digits only, at most 7 of them for the callers here, so it fits an int and the
    // conversion cannot fail.
    std::from_chars(s.data() + start, s.data() + i, out);
    return true;
  }
};

// " HH:mm[:ss]" or nothing (midnight).
bool ReadOptionalTime(Reader& r, int& hour, int& minute, int& second) {
  hour = minute = second = 0;
  if (r.AtEnd()) return true;
  // Exactly one space may separate date and time; after a second one the hour would not start with
  // a digit.
  if (!r.Take(' ')) return false;
  if (!r.Number(1, 2, hour) || !r.Take(':') || !r.Number(1, 2, minute)) return false;
  // Seconds may be missing, but a colon commits to them, so 12:30: is refused. Text after the time
  // is left for the caller's AtEnd test.
  if (r.Take(':') && !r.Number(1, 2, second)) return false;
  return true;
}

bool TryParseIso(std::string_view s, DateTime& out) {
  Reader r{s};
  int year, month, day, hour, minute, second = 0, fraction = 0;
  if (!r.Number(4, 4, year) || !r.Take('-') || !r.Number(2, 2, month) || !r.Take('-') || !r.Number(2, 2, day) ||
      !r.Take('T') || !r.Number(2, 2, hour) || !r.Take(':') || !r.Number(2, 2, minute))
    return false;
  if (r.Take(':')) {
    if (!r.Number(2, 2, second)) return false;
    if (r.Take('.')) {
      const std::size_t start = r.i;
      if (!r.Number(1, 7, fraction)) return false;
      // Scales the fraction to seven digits, which makes it a tick count: .25 reads as 25 and is
      // multiplied by ten five times, giving 2500000.
      for (auto n = r.i - start; n < 7; ++n) fraction *= 10;
    }
  }
  if (!ValidFields(year, month, day, hour, minute, second, 0)) return false;
  const std::int64_t wall = TicksOf(year, month, day, hour, minute, second) + fraction;

  if (r.AtEnd()) {
    out = DateTime(wall, EDateTimeKind::Unspecified);
    return true;
  }
  if (r.Take('Z')) {
    if (!r.AtEnd()) return false;
    out = DateTime(wall, EDateTimeKind::Utc);
    return true;
  }
  const char sign = r.i < s.size() ? s[r.i] : '\0';
  if (sign != '+' && sign != '-') return false;
  ++r.i;
  int offHours, offMinutes;
  if (!r.Number(2, 2, offHours) || !r.Take(':') || !r.Number(2, 2, offMinutes) || !r.AtEnd() || offHours > 14 ||
      offMinutes > 59)
    return false;
  const std::int64_t offset = (offHours * TimeSpan::TicksPerHour + offMinutes * TimeSpan::TicksPerMinute) *
                              (sign == '-' ? -1 : 1);
  const std::int64_t utc = wall - offset;
  // The checked DateTime constructor would throw here, while a parser has to answer false.
  // Midnight of 0001-01-01 at +01:00, for example, lies before tick 0 and is refused.
  if (utc < 0 || utc > DateTime::MaxTicks) return false;
  out = DateTime(utc, EDateTimeKind::Utc).ToLocalTime();
  return true;
}

bool TryParseDashed(std::string_view s, DateTime& out) {
  Reader r{s};
  int year, month, day, hour, minute, second;
  if (!r.Number(4, 4, year) || !r.Take('-') || !r.Number(1, 2, month) || !r.Take('-') || !r.Number(1, 2, day) ||
      !ReadOptionalTime(r, hour, minute, second) || !r.AtEnd() ||
      !ValidFields(year, month, day, hour, minute, second, 0))
    return false;
  out = DateTime(TicksOf(year, month, day, hour, minute, second));
  return true;
}

// The month comes first whatever the culture: 03/04/2024 is the 4th of March here.
bool TryParseSlashed(std::string_view s, DateTime& out) {
  Reader r{s};
  int year, month, day, hour, minute, second;
  if (!r.Number(1, 2, month) || !r.Take('/') || !r.Number(1, 2, day) || !r.Take('/') || !r.Number(4, 4, year) ||
      !ReadOptionalTime(r, hour, minute, second) || !r.AtEnd() ||
      !ValidFields(year, month, day, hour, minute, second, 0))
    return false;
  out = DateTime(TicksOf(year, month, day, hour, minute, second));
  return true;
}

// Fields read by a culture pattern.
struct PatternFields {
  // The date fields start at -1 so that TryParseCulture can tell a field the pattern never read; a
  // time that is not read stays midnight.
  int year = -1, month = -1, day = -1, hour = 0, minute = 0, second = 0;
  bool twelveHour = false;
  int meridiem = -1;  // 0 before noon, 1 after
};

// Folds A to Z only. Other bytes, such as those of non-Latin designators in UTF-8, have to match
// exactly.
bool EqualsAsciiNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Reads `r` by a strftime pattern of numeric fields; any directive that names words (weekdays, months,
// eras) makes the pattern unusable.
bool MatchPattern(Reader& r, std::string_view pattern, const NumberCulture& culture, PatternFields& f, int depth = 0) {
  if (depth > 2) return false;
  for (std::size_t p = 0; p < pattern.size(); ++p) {
    const char pc = pattern[p];
    // White space in the pattern matches any run in the text, even an empty one, so both "10:30
    // PM" and "10:30PM" fit "%I:%M %p".
    if (IsWhite(pc)) {
      while (!r.AtEnd() && IsWhite(r.s[r.i])) ++r.i;
      continue;
    }
    if (pc != '%') {
      if (!r.Take(pc)) return false;
      continue;
    }
    // A lone percent sign at the end names no directive, and the pattern is refused.
    if (++p == pattern.size()) return false;
    int value = 0;
    switch (pattern[p]) {
      // Both read a day of one or two digits, but %e first skips the spaces that pad it.
      case 'd':
      case 'e':
        while (pattern[p] == 'e' && !r.AtEnd() && r.s[r.i] == ' ') ++r.i;
        if (!r.Number(1, 2, f.day)) return false;
        break;
      case 'm':
        if (!r.Number(1, 2, f.month)) return false;
        break;
      case 'Y':
        if (!r.Number(4, 4, f.year)) return false;
        break;
      case 'y':
        // As the C library reads two-digit years.
        if (!r.Number(2, 2, value)) return false;
        // 68 becomes 2068 and 69 becomes 1969.
        f.year = value + (value < 69 ? 2000 : 1900);
        break;
      case 'H':
        if (!r.Number(1, 2, f.hour)) return false;
        break;
      case 'I':
        // The hour is kept as read, because %p may stand before or after it; TryParseCulture
        // combines the two once the whole pattern has matched.
        if (!r.Number(1, 2, f.hour) || f.hour < 1 || f.hour > 12) return false;
        f.twelveHour = true;
        break;
      case 'M':
        if (!r.Number(1, 2, f.minute)) return false;
        break;
      case 'S':
        if (!r.Number(1, 2, f.second)) return false;
        break;
      case 'p': {
        bool matched = false;
        for (int m = 0; m < 2 && !matched; ++m) {
          const std::string& word = m == 0 ? culture.amDesignator : culture.pmDesignator;
          // An empty designator would match anywhere without consuming text, so it is passed over;
          // a culture with neither word fails at %p. When less text is left than the word is long,
          // the sizes differ and the comparison is false.
          if (!word.empty() && EqualsAsciiNoCase(r.s.substr(r.i, word.size()), word)) {
            r.i += word.size();
            f.meridiem = m;
            matched = true;
          }
        }
        if (!matched) return false;
        break;
      }
      // The composite directives recurse with the same reader and fields, so they go on at the
      // cursor and fill the caller's result.
      case 'T':
        if (!MatchPattern(r, "%H:%M:%S", culture, f, depth + 1)) return false;
        break;
      case 'R':
        if (!MatchPattern(r, "%H:%M", culture, f, depth + 1)) return false;
        break;
      case 'D':
        if (!MatchPattern(r, "%m/%d/%y", culture, f, depth + 1)) return false;
        break;
      case 'F':
        if (!MatchPattern(r, "%Y-%m-%d", culture, f, depth + 1)) return false;
        break;
      case 'n':
      case 't':
        while (!r.AtEnd() && IsWhite(r.s[r.i])) ++r.i;
        break;
      case '%':
        if (!r.Take('%')) return false;
        break;
      default:
        return false;
    }
  }
  return true;
}

bool TryParseCulture(std::string_view s, const NumberCulture& culture, DateTime& out) {
  if (culture.shortDatePattern.empty()) return false;
  std::string timeWithoutSeconds = culture.longTimePattern;
  // Spells %T out so that the step below can cut the seconds: "%T" ends as "%H:%M", and "%I:%M:%S
  // %p" as "%I:%M %p".
  if (const auto at = timeWithoutSeconds.find("%T"); at != std::string::npos) {
    timeWithoutSeconds.replace(at, 2, "%H:%M:%S");
  }
  if (const auto at = timeWithoutSeconds.find(":%S"); at != std::string::npos) timeWithoutSeconds.erase(at, 3);
  const std::string patterns[] = {culture.shortDatePattern, culture.shortDatePattern + " " + culture.longTimePattern,
                                  culture.shortDatePattern + " " + timeWithoutSeconds};
  for (const std::string& pattern : patterns) {
    // Without a long time pattern only the date alone is tried. The address test depends on the
    // loop variable being a reference into the array.
    if (&pattern != &patterns[0] && culture.longTimePattern.empty()) break;
    // Each pattern starts with a fresh cursor and fresh fields, so nothing read by a failed
    // attempt carries over.
    Reader r{s};
    PatternFields f;
    // A match counts only if it uses up the whole text and has read year, month and day.
    if (!MatchPattern(r, pattern, culture, f) || !r.AtEnd() || f.year < 0 || f.month < 0 || f.day < 0) continue;
    if (f.twelveHour) {
      if (f.meridiem < 0) continue;
      // The remainder turns 12 into 0 first: 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15.
      // Beside a 24-hour %H, a designator is read but changes nothing.
      f.hour = f.hour % 12 + (f.meridiem == 1 ? 12 : 0);
    }
    if (!ValidFields(f.year, f.month, f.day, f.hour, f.minute, f.second, 0)) continue;
    out = DateTime(TicksOf(f.year, f.month, f.day, f.hour, f.minute, f.second));
    return true;
  }
  return false;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, EDateTimeKind kind) : m_Ticks(ticks), m_Kind(kind) {
  if (ticks < 0 || ticks > MaxTicks) throw std::out_of_range("DateTime ticks out of range");
}

DateTime::DateTime(int year, int month, int day, EDateTimeKind kind) : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, EDateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   EDateTimeKind kind)
    : m_Kind(kind) {
  // Has to precede TicksOf, which does not check and would count 31 February on into March.
  if (!ValidFields(year, month, day, hour, minute, second, millisecond))
    throw std::out_of_range("DateTime field out of range");
  m_Ticks = TicksOf(year, month, day, hour, minute, second) + millisecond * TimeSpan::TicksPerMillisecond;
}

namespace {
// A function-local static is built on first use, so it is ready even for a call made during
// another file's static initialisation.
std::function<std::int64_t()>& UtcNowSource() {
  static std::function<std::int64_t()> source;
  return source;
}
}  // namespace

void DateTime::SetUtcNowSource(std::function<std::int64_t()> utcTicks) { UtcNowSource() = std::move(utcTicks); }

std::string DateTime::ToString() const {
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", Month(), Day(), Year(), Hour(), Minute(),
                Second());
  return text;
}

DateTime DateTime::UtcNow() {
  // An empty function tests false and leads to the system clock below.
  if (const auto& source = UtcNowSource())
    return DateTime(Unchecked{}, ClampTicks(source()), EDateTimeKind::Utc);
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  // The ratio is one tick, 100 nanoseconds, so the count can be added straight to UnixEpochTicks.
  const auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(since);
  return DateTime(Unchecked{}, ClampTicks(UnixEpochTicks + ticks.count()), EDateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) throw std::out_of_range("month out of range");
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Each of these three getters repeats the whole conversion; code that needs all the fields does
// better to call CivilFromDays once, as ToIsoString does.
int DateTime::Year() const { return CivilFromDays(m_Ticks / kTicksPerDay).year; }
int DateTime::Month() const { return CivilFromDays(m_Ticks / kTicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(m_Ticks / kTicksPerDay).day; }

DateTime DateTime::ToUniversalTime() const {
  if (m_Kind == EDateTimeKind::Utc) return *this;
  return DateTime(Unchecked{}, ClampTicks(LocalToUtcTicks(m_Ticks)), EDateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (m_Kind == EDateTimeKind::Local) return *this;
  return DateTime(Unchecked{}, ClampTicks(m_Ticks + LocalOffsetAt(m_Ticks)), EDateTimeKind::Local);
}

DateTime DateTime::Add(TimeSpan span) const {
  std::int64_t t = 0;
  // The addition is checked for overflow first, since signed overflow is undefined; only a valid
  // sum is then compared with the calendar's bounds.
  if (__builtin_add_overflow(m_Ticks, span.Ticks(), &t) || t < 0 || t > MaxTicks)
    throw std::out_of_range("DateTime result out of range");
  return DateTime(Unchecked{}, t, m_Kind);
}

std::string DateTime::ToIsoString() const {
  const Civil c = CivilFromDays(m_Ticks / kTicksPerDay);
  std::string out;
  // 27 characters for date, time and seven fraction digits, plus 6 for an offset.
  out.reserve(33);
  AppendPadded(out, c.year, 4);
  out += '-';
  AppendPadded(out, c.month, 2);
  out += '-';
  AppendPadded(out, c.day, 2);
  out += 'T';
  AppendPadded(out, Hour(), 2);
  out += ':';
  AppendPadded(out, Minute(), 2);
  out += ':';
  AppendPadded(out, Second(), 2);
  out += '.';
  AppendPadded(out, m_Ticks % kTicksPerSecond, 7);
  if (m_Kind == EDateTimeKind::Utc) {
    out += 'Z';
  } else if (m_Kind == EDateTimeKind::Local) {
    // The offset is found again from the wall time: 12:00 for 10:00 UTC gives 120 minutes, written
    // +02:00. Any seconds in an offset are dropped.
    std::int64_t offsetMinutes = (m_Ticks - LocalToUtcTicks(m_Ticks)) / TimeSpan::TicksPerMinute;
    out += offsetMinutes < 0 ? '-' : '+';
    // With the sign already written, -90 becomes 90 and comes out as 01:30 behind the minus.
    if (offsetMinutes < 0) offsetMinutes = -offsetMinutes;
    AppendPadded(out, offsetMinutes / 60, 2);
    out += ':';
    AppendPadded(out, offsetMinutes % 60, 2);
  }
  return out;
}

bool DateTime::TryParse(std::string_view text, DateTime& out) {
  while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
  // A hyphen at index 4 means the year comes first, and a T then selects the round-trip form. The
  // choice is final: text that fails its form is not tried with another.
  if (text.size() > 4 && text[4] == '-' && text.find('T') != std::string_view::npos) return TryParseIso(text, out);
  if (text.size() > 4 && text[4] == '-') return TryParseDashed(text, out);
  return TryParseSlashed(text, out);
}

bool DateTime::TryParse(std::string_view text, const NumberCulture& culture, DateTime& out) {
  std::string_view trimmed = text;
  while (!trimmed.empty() && IsWhite(trimmed.front())) trimmed.remove_prefix(1);
  while (!trimmed.empty() && IsWhite(trimmed.back())) trimmed.remove_suffix(1);
  // A failed culture attempt leaves out unwritten, so the fallback starts clean.
  return TryParseCulture(trimmed, culture, out) || TryParse(text, out);
}

DateTime DateTime::Parse(std::string_view text) {
  DateTime value;
  if (!TryParse(text, value)) throw FormatError("not a date and time: \"" + std::string(text) + "\"");
  return value;
}

}  // namespace HuntGame
