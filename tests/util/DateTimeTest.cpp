/*
 * Tests a date type and a time span type that both count ticks, ten million to the second. Dates
 * are built from calendar fields, written as text, read back and converted between UTC and a
 * pinned local zone, so the results do not depend on the machine. Parsing is checked with tables
 * of accepted and refused texts, first in the fixed forms and then with a culture's own patterns.
 * The current time comes from a replaceable source, which its test must restore for the tests that
 * follow.
 */
#include "util/DateTime.h"

#include <gtest/gtest.h>

#include "support/PinnedTimeZone.h"

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "util/FormatError.h"
#include "util/TimeSpan.h"

namespace HuntGame {
namespace {

// Runs each test in a fixed time zone, 3 h 30 min east of UTC, without needing the zone database.
class DateTimeTest : public ::testing::Test {
 protected:
  // POSIX zone strings count hours west of UTC as positive, hence the minus sign for a zone to the
  // east.
  testsupport::PinnedTimeZone m_Zone{"<+0330>-3:30"};
};

TEST_F(DateTimeTest, CalendarFieldsAndTicks) {
  EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
  // A millisecond is 10,000 ticks, so the last whole millisecond lies 9,999 ticks before the
  // maximum.
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999, EDateTimeKind::Unspecified).Ticks(), DateTime::MaxTicks - 9999);
  const DateTime leap(2024, 2, 29, 13, 45, 30, 250, EDateTimeKind::Utc);
  EXPECT_EQ(leap.Year(), 2024);
  EXPECT_EQ(leap.Month(), 2);
  EXPECT_EQ(leap.Day(), 29);
  EXPECT_EQ(leap.Hour(), 13);
  EXPECT_EQ(leap.Minute(), 45);
  EXPECT_EQ(leap.Second(), 30);
  EXPECT_EQ(leap.Millisecond(), 250);
  EXPECT_EQ(leap.Kind(), EDateTimeKind::Utc);
  EXPECT_EQ((leap + TimeSpan(1, 0, 0, 0)).Month(), 3);

  EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
  // 1900 divides by 100 but not by 400, so it is no leap year, whereas 2000 is one.
  EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
  EXPECT_NO_THROW(DateTime(2000, 2, 29));
  EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
  EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
  EXPECT_THROW(DateTime::MaxValue() + TimeSpan(1), std::out_of_range);
  // This sum does not even fit in 64 bits, so the range has to be checked without relying on the
  // added result.
  EXPECT_THROW(DateTime(1) + TimeSpan(std::numeric_limits<std::int64_t>::max()), std::out_of_range);
  // Equality is by ticks only.
  EXPECT_EQ(DateTime(5, EDateTimeKind::Utc), DateTime(5, EDateTimeKind::Local));
}

TEST_F(DateTimeTest, IsoFormKeepsTheKind) {
  // The constructor takes fields down to seconds here; the added 1,234,567 ticks supply the
  // fraction .1234567.
  const DateTime utc = DateTime(2024, 3, 5, 7, 8, 9, EDateTimeKind::Utc) + TimeSpan(1234567);
  EXPECT_EQ(utc.ToIsoString(), "2024-03-05T07:08:09.1234567Z");
  EXPECT_EQ(DateTime().ToIsoString(), "0001-01-01T00:00:00.0000000");
  const DateTime local = utc.ToLocalTime();
  EXPECT_EQ(local.Kind(), EDateTimeKind::Local);
  EXPECT_EQ(local.ToIsoString(), "2024-03-05T10:38:09.1234567+03:30");

  // The three dates cover the three endings: Z for UTC, an offset for local and nothing for
  // unspecified. Each must bring back its own kind.
  for (const DateTime& d : {utc, local, DateTime(2024, 3, 5, 7, 8, 9)}) {
    DateTime back;
    ASSERT_TRUE(DateTime::TryParse(d.ToIsoString(), back)) << d.ToIsoString();
    EXPECT_EQ(back.Ticks(), d.Ticks());
    EXPECT_EQ(back.Kind(), d.Kind());
  }
  // An offset of another zone reads as the same instant in local time.
  const DateTime fromTokyo = DateTime::Parse("2024-03-05T16:08:09.5+09:00");
  // 16:08:09.5 at nine hours east is 07:08:09.5 UTC, which is 10:38:09.5 in the pinned zone. The
  // original offset is not kept.
  EXPECT_EQ(fromTokyo.Kind(), EDateTimeKind::Local);
  EXPECT_EQ(fromTokyo.ToUniversalTime().ToIsoString(), "2024-03-05T07:08:09.5000000Z");
  EXPECT_EQ(fromTokyo.ToIsoString(), "2024-03-05T10:38:09.5000000+03:30");
}

TEST_F(DateTimeTest, DefaultTextFormReadsBack) {
  // The year shows the padding to four digits. The fraction and the Local kind are there to be
  // lost, since this text form carries neither.
  const DateTime d = DateTime(987, 3, 5, 7, 8, 9, EDateTimeKind::Local) + TimeSpan(1234567);
  EXPECT_EQ(d.ToString(), "03/05/0987 07:08:09");
  EXPECT_EQ(DateTime::MaxValue().ToString(), "12/31/9999 23:59:59");
  DateTime back;
  ASSERT_TRUE(DateTime::TryParse(d.ToString(), back));
  EXPECT_EQ(back.Ticks(), d.Ticks() - 1234567);  // whole seconds only
  EXPECT_EQ(back.Kind(), EDateTimeKind::Unspecified);
}

TEST_F(DateTimeTest, UtcNowFollowsTheReplacedClock) {
  const std::int64_t ticks = DateTime(2024, 3, 5, 7, 8, 9).Ticks();
  // The source is process-wide, and the lambda copies the ticks so that it does not depend on this
  // test's variable.
  DateTime::SetUtcNowSource([ticks] { return ticks; });
  EXPECT_EQ(DateTime::UtcNow().Ticks(), ticks);
  EXPECT_EQ(DateTime::UtcNow().Kind(), EDateTimeKind::Utc);
  EXPECT_EQ(DateTime::Now().ToString(), "03/05/2024 10:38:09");
  DateTime::SetUtcNowSource([] { return std::int64_t{-5}; });  // clamped into the calendar
  EXPECT_EQ(DateTime::UtcNow().Ticks(), 0);
  // An empty source brings back the real clock; otherwise later tests that ask for the current
  // year would still see the replaced time.
  DateTime::SetUtcNowSource({});
  EXPECT_GT(DateTime::UtcNow().Year(), 2020);
}

TEST_F(DateTimeTest, ReadsTheOtherDateForms) {
  // Dashes mean year first and slashes mean month first. One-digit months and days and outer
  // spaces are accepted. A fraction may have seven digits at most, an offset needs its colon, and
  // hour 24 is refused.
  const std::pair<const char*, std::optional<DateTime>> cases[] = {
      {"2024-03-05", DateTime(2024, 3, 5)},
      {" 2024-3-5 7:08 ", DateTime(2024, 3, 5, 7, 8, 0)},
      {"2024-03-05 07:08:09", DateTime(2024, 3, 5, 7, 8, 9)},
      {"03/05/2024", DateTime(2024, 3, 5)},
      {"3/5/2024 23:59:59", DateTime(2024, 3, 5, 23, 59, 59)},
      {"2024-03-05T07:08", DateTime(2024, 3, 5, 7, 8, 0)},
      {"2024-02-30", std::nullopt},
      {"13/01/2024", std::nullopt},
      {"2024-03-05 24:00", std::nullopt},
      {"2024-03-05T07:08:09.12345678Z", std::nullopt},
      {"2024-03-05T07:08:09Zx", std::nullopt},
      {"2024-03-05T07:08:09+0900", std::nullopt},
      {"05.03.2024", std::nullopt},
      {"", std::nullopt},
      {"yesterday", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    // The preset 42 shows that a failed parse leaves the output as it was.
    DateTime out(42);
    ASSERT_EQ(DateTime::TryParse(text, out), expected.has_value()) << '"' << text << '"';
    EXPECT_EQ(out.Ticks(), expected ? expected->Ticks() : 42) << text;
    if (expected) {
      EXPECT_EQ(out.Kind(), EDateTimeKind::Unspecified) << text;
    }
  }
  EXPECT_THROW(DateTime::Parse("nope"), FormatError);
}

NumberCulture CultureOf(const char* date, const char* time) {
  NumberCulture c;
  c.shortDatePattern = date;
  c.longTimePattern = time;
  return c;
}

// Patterns as the C library's locales give them.
TEST_F(DateTimeTest, ReadsTheCulturesFormsFirst) {
  const NumberCulture german = CultureOf("%d.%m.%Y", "%T");
  // With a 12-hour pattern, 12 AM is hour 0 and 7 PM is 19, while 13 is refused. The marker may be
  // in lower case, and the seconds may be left out.
  const NumberCulture us = CultureOf("%m/%d/%Y", "%I:%M:%S %p");
  // Day first here: 03/04/2024 is 3 April, although the invariant form would read 4 March. This is
  // why the culture's pattern has to be tried before the fixed forms.
  const NumberCulture french = CultureOf("%d/%m/%Y", "%T");
  // Two-digit years split between centuries: 24 is read as 2024 and 69 as 1969.
  const NumberCulture british = CultureOf("%d/%m/%y", "%T");
  // The seconds cannot be dropped from this pattern, because text follows each number.
  const NumberCulture japanese = CultureOf("%Y年%m月%d日", "%H時%M分%S秒");
  // Patterns with day or month names are not read, so such a date fails instead of being guessed.
  const NumberCulture words = CultureOf("%a %d %b %Y", "%T");
  const struct {
    const NumberCulture& culture;
    const char* text;
    std::optional<DateTime> expected;
  } cases[] = {
      {german, "05.03.2024", DateTime(2024, 3, 5)},
      {german, " 5.3.2024 7:08:09 ", DateTime(2024, 3, 5, 7, 8, 9)},
      {german, "05.03.2024 07:08", DateTime(2024, 3, 5, 7, 8, 0)},
      {german, "2024-03-05 07:08", DateTime(2024, 3, 5, 7, 8, 0)},  // the invariant forms stay
      {german, "31.02.2024", std::nullopt},
      {german, "05.03.2024 07:08:09 PM", std::nullopt},
      {us, "03/05/2024 07:08:09 PM", DateTime(2024, 3, 5, 19, 8, 9)},
      {us, "03/05/2024 12:00:00 AM", DateTime(2024, 3, 5)},
      {us, "3/5/2024 12:30 pm", DateTime(2024, 3, 5, 12, 30, 0)},
      {us, "03/05/2024 13:00:00 PM", std::nullopt},
      {french, "03/04/2024", DateTime(2024, 4, 3)},
      {NumberCulture::Invariant(), "03/04/2024", DateTime(2024, 3, 4)},
      {british, "05/03/24", DateTime(2024, 3, 5)},
      {british, "05/03/69 10:00", DateTime(1969, 3, 5, 10, 0, 0)},
      {japanese, "2024年03月05日 07時08分09秒", DateTime(2024, 3, 5, 7, 8, 9)},
      {japanese, "2024年03月05日 07時08分", std::nullopt},
      {words, "Tue 05 Mar 2024", std::nullopt},
  };
  for (const auto& c : cases) {
    DateTime out(42);
    ASSERT_EQ(DateTime::TryParse(c.text, c.culture, out), c.expected.has_value()) << '"' << c.text << '"';
    EXPECT_EQ(out.Ticks(), c.expected ? c.expected->Ticks() : 42) << c.text;
  }
}

TEST_F(DateTimeTest, ConversionsThroughTheLocalZone) {
  // This date has no kind, so the zone's 3:30 is subtracted on the way to UTC, giving 21:30 on the
  // last day of 2023, and added on the way to local time, giving 04:30.
  const DateTime wall(2024, 1, 1, 1, 0, 0);
  // Unspecified counts as local when going to UTC and as UTC when going to local time.
  EXPECT_EQ(wall.ToUniversalTime().ToIsoString(), "2023-12-31T21:30:00.0000000Z");
  EXPECT_EQ(wall.ToLocalTime().ToIsoString(), "2024-01-01T04:30:00.0000000+03:30");
  EXPECT_EQ(DateTime().ToUniversalTime().Ticks(), 0);  // clamped at the start of the calendar
  const DateTime now = DateTime::UtcNow();
  EXPECT_EQ(now.Kind(), EDateTimeKind::Utc);
  EXPECT_GT(now.Year(), 2020);
}

TEST(TimeSpanTest, ConstantFormWritesAndReads) {
  // Three arguments are hours, minutes and seconds; four start with days, and a fifth adds
  // milliseconds. Days are written only when there are some, and a fraction is written with all
  // seven digits.
  const std::pair<TimeSpan, const char*> cases[] = {
      {TimeSpan(), "00:00:00"},
      {TimeSpan(1, 2, 3), "01:02:03"},
      {TimeSpan(3, 4, 5, 6, 7), "3.04:05:06.0070000"},
      {TimeSpan(1), "00:00:00.0000001"},
      {-TimeSpan(1, 0, 0, 1), "-1.00:00:01"},
      {TimeSpan(std::numeric_limits<std::int64_t>::max()), "10675199.02:48:05.4775807"},
      {TimeSpan(std::numeric_limits<std::int64_t>::min()), "-10675199.02:48:05.4775808"},
  };
  for (const auto& [span, text] : cases) {
    EXPECT_EQ(span.ToString(), text);
    // The smallest span is only written, not read back: its size is one tick more than the largest
    // positive 64-bit count.
    if (span.Ticks() != std::numeric_limits<std::int64_t>::min()) {
      EXPECT_EQ(TimeSpan::Parse(text), span) << text;
    }
  }
}

TEST(TimeSpanTest, ParseAcceptsTheShortFormsOnly) {
  // Hours and minutes are the least a text must have. Hours stop at 23, so 24:00 is refused and a
  // day has to be written before a dot, as in 2.3:04. A lone number is refused, and so are a dot
  // without digits after it and more than seven fraction digits.
  const std::pair<const char*, std::optional<TimeSpan>> cases[] = {
      {"1:2", TimeSpan(1, 2, 0)},
      {" 23:59:59.5 ", TimeSpan(0, 23, 59, 59, 500)},
      {"-0:30", -TimeSpan(0, 30, 0)},
      {"2.3:04", TimeSpan(2, 3, 4, 0)},
      {"00:00:00.1234567", TimeSpan(1234567)},
      {"24:00", std::nullopt},
      {"1:60", std::nullopt},
      {"1:2:60", std::nullopt},
      {"123:00", std::nullopt},
      {"5", std::nullopt},
      {"1:2:3.12345678", std::nullopt},
      {"1:2:3.", std::nullopt},
      {"1.2", std::nullopt},
      {"10675200.00:00", std::nullopt},  // beyond the largest span
      {"", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    // As with dates, the preset value must survive a failed parse.
    TimeSpan out(42);
    ASSERT_EQ(TimeSpan::TryParse(text, out), expected.has_value()) << '"' << text << '"';
    EXPECT_EQ(out, expected.value_or(TimeSpan(42))) << text;
  }
  EXPECT_THROW(TimeSpan::Parse("x"), FormatError);
  EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
}

}  // namespace
}  // namespace HuntGame
