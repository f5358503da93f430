/*
 * Pins the text that NumberFormat writes and reads, mostly with tables of input and expected
 * result walked by a loop. The formatting tests cover grouped fixed-decimal output, culture
 * symbols and the general forms; the parsing tests cover integers, doubles and floats. Both
 * directions meet in one round trip that formats a float and parses it back. The parsers answer
 * with a bool and write through a reference, so the table tests preload that variable with a
 * sentinel to see that a failure leaves it untouched.
 */
#include "util/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace HuntGame {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct FormatNCase {
  double value;
  int decimals;
  const char* text;
};

// Rounding acts on the value's 15-digit decimal form, not on its exact binary value: 1.15 is
// stored slightly low, reads as 1.15 in 15 digits, and so gives 1.2 with one decimal.
TEST(NumberFormatTest, FormatNGroupsAndRoundsHalfAwayFromZeroOnFifteenDigits) {
  const FormatNCase cases[] = {
      {0.0, 0, "0"},
      {0.0, 1, "0.0"},
      {-0.0, 1, "0.0"},
      {-0.3, 0, "0"},          // a zero result has no sign
      {-0.04, 1, "0.0"},
      {2.5, 0, "3"},
      {-2.5, 0, "-3"},
      {0.5, 0, "1"},
      {0.49, 0, "0"},
      {1.15, 1, "1.2"},        // the double is 1.1499999999999999
      {1.25, 1, "1.3"},
      {0.05, 1, "0.1"},        // keep == 0: the rounding digit is the first significant one
      {0.004, 1, "0.0"},
      {9.96, 1, "10.0"},       // the carry adds a digit
      {999999.7, 0, "1,000,000"},
      {999.9, 1, "999.9"},
      {1234.5, 1, "1,234.5"},
      {123.0, 0, "123"},
      {1234.0, 0, "1,234"},
      {-1234567.0, 0, "-1,234,567"},
      {1e21, 0, "1,000,000,000,000,000,000,000"},
      {12345678901234567.0, 0, "12,345,678,901,234,600"},  // beyond 15 digits the rest reads as zeros
      {5e-324, 1, "0.0"},      // denormal
      {1.005, 2, "1.01"},      // 1.00499999999999989... as 15 digits is 1.005
  };
  for (const auto& c : cases)
    EXPECT_EQ(NumberFormat::FormatN(c.value, c.decimals), c.text) << c.value << " N" << c.decimals;
}

TEST(NumberFormatTest, FormatNUsesTheCulturesSymbols) {
  NumberCulture culture;
  culture.groupSeparator = ".";
  culture.decimalSeparator = ",";
  culture.negativeSign = "\xE2\x88\x92";  // U+2212
  culture.nanSymbol = "n/a";
  culture.positiveInfinitySymbol = "\xE2\x88\x9E";
  culture.negativeInfinitySymbol = "-\xE2\x88\x9E";
  // The literal is split because a hex escape swallows every hex digit after it; joined, the 1
  // would become part of \x92. The value 1234567.25 is a tie at one decimal and rounds away from
  // zero to ,3.
  EXPECT_EQ(NumberFormat::FormatN(-1234567.25, 1, culture), "\xE2\x88\x92" "1.234.567,3");
  EXPECT_EQ(NumberFormat::FormatN(kNaN, 1, culture), "n/a");
  EXPECT_EQ(NumberFormat::FormatN(kInf, 0, culture), "\xE2\x88\x9E");
  // Negative infinity has a symbol of its own and is not built from negativeSign: the result
  // starts with an ASCII hyphen although this culture's sign is U+2212.
  EXPECT_EQ(NumberFormat::FormatN(-kInf, 0, culture), "-\xE2\x88\x9E");
  EXPECT_EQ(NumberFormat::FormatN(kNaN, 0), "NaN");
  EXPECT_EQ(NumberFormat::FormatN(-kInf, 0), "-Infinity");
}

TEST(NumberFormatTest, GeneralFormsSwitchToScientificOutsideTheirRange) {
  // Plain notation holds from 0.0001 up to seven integer digits. One step beyond either end the
  // text turns scientific, with an exponent of at least two digits. Negative zero keeps its sign
  // here, unlike in FormatN.
  const std::pair<float, const char*> g7[] = {
      {1.5f, "1.5"},          {2.0f, "2"},
      {-0.25f, "-0.25"},      {0.1f, "0.1"},
      {0.0001f, "0.0001"},    {0.00001f, "1E-05"},
      {1234567.0f, "1234567"}, {12345678.0f, "1.234568E+07"},
      {123456789.0f, "1.234568E+08"}, {3.4028235e38f, "3.402823E+38"},
      {1e-45f, "1.401298E-45"}, {0.0f, "0"},
      {-0.0f, "-0"},          {1.0f / 3.0f, "0.3333333"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
  };
  for (const auto& [value, text] : g7) EXPECT_EQ(NumberFormat::FormatG7(value), text) << text;

  EXPECT_EQ(NumberFormat::FormatG15(0.1), "0.1");
  EXPECT_EQ(NumberFormat::FormatG15(1.0 / 3.0), "0.333333333333333");
  EXPECT_EQ(NumberFormat::FormatG15(123456789012345.0), "123456789012345");
  // 1e15 has 16 integer digits, one more than the precision, so it turns scientific, while the
  // 15-digit number above stays plain.
  EXPECT_EQ(NumberFormat::FormatG15(1e15), "1E+15");
  EXPECT_EQ(NumberFormat::FormatG15(1e100), "1E+100");
  EXPECT_EQ(NumberFormat::FormatRoundTrip(0.1), "0.1");
  // One digit more than FormatG15 writes for the same value, because 15 digits do not identify
  // this double.
  EXPECT_EQ(NumberFormat::FormatRoundTrip(1.0 / 3.0), "0.3333333333333333");
  // The switch to scientific comes at the same size as in FormatG15, even though this form can
  // write more than 15 digits.
  EXPECT_EQ(NumberFormat::FormatRoundTrip(1e15), "1E+15");
  EXPECT_EQ(NumberFormat::FormatRoundTrip(-1.5e-7), "-1.5E-07");
}

TEST(NumberFormatTest, FloatTextReadsBackWithinItsSevenDigits) {
  for (const float f : {0.1f, 1.5f, -2.75f, 1e-5f, 123456.7f, 3.4e38f, 1e-40f}) {
    float back = 0;
    ASSERT_TRUE(NumberFormat::ParseSingle(NumberFormat::FormatG7(f), back)) << f;
    // Seven digits can be off by up to 5e-7 of the value, so 1e-6 leaves room. For the denormal
    // 1e-40f the product underflows to zero, so that value has to come back exactly.
    EXPECT_NEAR(back, f, std::fabs(f) * 1e-6f) << f;
  }
}

TEST(NumberFormatTest, IntegerParsersTakeWhiteSpaceAndASignOnly) {
  const std::pair<const char*, bool> texts[] = {
      {"42", true},   {" \t42\n", true}, {"+42", true}, {"-42", true},  {"-0", true},
      {"", false},    {" ", false},      {"+", false},  {"-", false},   {"4.2", false},
      {"4 2", false}, {"+-4", false},    {"0x10", false}, {"1,000", false}, {"1e3", false},
  };
  for (const auto& [text, ok] : texts) {
    // Any value other than a plausible default works as a sentinel: a parser that cleared its
    // output before failing would leave 0, not 7.
    std::int32_t v = 7;
    EXPECT_EQ(NumberFormat::ParseInt32(text, v), ok) << '"' << text << '"';
    if (!ok) {
      EXPECT_EQ(v, 7) << "written on failure: " << text;
    }
  }
  std::int32_t i32 = 0;
  EXPECT_TRUE(NumberFormat::ParseInt32("-2147483648", i32));
  EXPECT_EQ(i32, std::numeric_limits<std::int32_t>::min());
  // One past the maximum is refused instead of wrapping to the minimum.
  EXPECT_FALSE(NumberFormat::ParseInt32("2147483648", i32));
  std::int64_t i64 = 0;
  EXPECT_TRUE(NumberFormat::ParseInt64("9223372036854775807", i64));
  EXPECT_EQ(i64, std::numeric_limits<std::int64_t>::max());
  EXPECT_FALSE(NumberFormat::ParseInt64("9223372036854775808", i64));
}

struct RealCase {
  const char* text;
  bool ok;
  // Compared only when ok is true; the failing rows carry a placeholder 0.
  double value;
};

TEST(NumberFormatTest, RealParsersAreInvariant) {
  // A comma needs a digit on both sides and may not follow the decimal point, but the group size
  // is not checked: "1,2,3" reads as 123.
  const RealCase cases[] = {
      {"1.5", true, 1.5},
      {"  -1.5e3 ", true, -1500},
      {"+.5", true, 0.5},
      {"5.", true, 5},
      {"1E-05", true, 1e-5},
      {"1,234.5", true, 1234.5},
      {"1,2,3", true, 123},
      {"1e+2", true, 100},
      {"1,5", true, 15},           // a comma groups digits, it is never a decimal point
      {",5", false, 0},
      {"5,", false, 0},
      {"1,,2", false, 0},
      {"1.2,3", false, 0},
      {".", false, 0},
      {"", false, 0},
      {"e5", false, 0},
      {"1e", false, 0},
      {"1e+", false, 0},
      {"0x1p3", false, 0},
      {"inf", false, 0},
      {"nan(1)", false, 0},
      {"1.5f", false, 0},
      {"1 .5", false, 0},
      {"1e400", false, 0},         // overflow
      {"1e-400", false, 0},        // underflow to zero
      {"4.9e-324", true, 4.9e-324},  // denormal
      {"-0", true, -0.0},
  };
  for (const auto& c : cases) {
    double v = 99;
    ASSERT_EQ(NumberFormat::ParseDouble(c.text, v), c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
      // -0.0 == 0.0 holds, so the comparison above cannot tell the two apart; the sign bit can.
      EXPECT_EQ(std::signbit(v), std::signbit(c.value)) << c.text;
    } else {
      EXPECT_EQ(v, 99) << "written on failure: " << c.text;
    }
  }
}

TEST(NumberFormatTest, RealParsersReadTheSymbolsInAnyCase) {
  double d = 0;
  ASSERT_TRUE(NumberFormat::ParseDouble(" NaN ", d));
  // NaN compares unequal even to itself, so it needs isnan.
  EXPECT_TRUE(std::isnan(d));
  ASSERT_TRUE(NumberFormat::ParseDouble("infinity", d));
  EXPECT_EQ(d, kInf);
  ASSERT_TRUE(NumberFormat::ParseDouble("-Infinity", d));
  EXPECT_EQ(d, -kInf);
  float f = 0;
  ASSERT_TRUE(NumberFormat::ParseSingle("+INFINITY", f));
  EXPECT_EQ(f, std::numeric_limits<float>::infinity());
}

TEST(NumberFormatTest, SingleParsesDirectlyWithItsOwnRange) {
  float f = 0;
  // Read as a double and then narrowed, this would round twice and land one step lower.
  ASSERT_TRUE(NumberFormat::ParseSingle("1.00000005960464477539062500001", f));
  // The text lies just above 1 + 2^-24, the midpoint between 1 and the next float. As a double it
  // becomes exactly that midpoint, and narrowing then picks the even neighbour, 1.
  EXPECT_EQ(f, std::nextafter(1.0f, 2.0f));
  // Fits a double but lies above the largest float, about 3.403e38.
  EXPECT_FALSE(NumberFormat::ParseSingle("3.5e38", f));
  ASSERT_TRUE(NumberFormat::ParseSingle("1e-45", f));
  // 1e-45 is about 0.71 of the smallest denormal, 1.4e-45, so it rounds up to that instead of
  // failing as an underflow to zero.
  EXPECT_EQ(f, std::numeric_limits<float>::denorm_min());
}

}  // namespace
}  // namespace HuntGame
