/*
 * Pins down how large numbers are shortened to a unit symbol, such as 1250000 to 1.3M. The unit
 * tables are checked on their own, since formatting takes its symbols and limits from them.
 * Formatting is then tried on chosen values, at unit boundaries, on very short tables and under
 * another culture. The current culture is shared state, so the test that changes it uses a fixture
 * that puts it back.
 */
#include "util/Digit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "util/BigNumberExtension.h"
#include "util/NumberCulture.h"

namespace HuntGame {
namespace {

struct TableEntry {
  const char* name;
  const char* symbol;
  int place;
  double unit;  // the decimal literal the unit must equal
};

void ExpectTable(const std::vector<Digit>& table, std::initializer_list<TableEntry> expected) {
  // A size mismatch leaves this helper before table[i] can run past the end; the caller still goes
  // on to its next table.
  ASSERT_EQ(table.size(), expected.size());
  std::size_t i = 0;
  for (const TableEntry& e : expected) {
    SCOPED_TRACE(i);
    EXPECT_EQ(table[i].name, e.name);
    EXPECT_EQ(table[i].symbol, e.symbol);
    EXPECT_EQ(table[i].place, e.place);
    // The comparison is exact. Powers of ten above 1e22 have no exact double, so a unit built up
    // by repeated multiplication could end a bit away from the literal and fail here.
    EXPECT_EQ(table[i].unit, e.unit);
    ++i;
  }
}

TEST(DigitTest, TablesHoldEveryUnitInRisingOrder) {
  ExpectTable(Digit::DIGITS_EN, {{"", "", 0, 1},
                                 {"Million", "M", 6, 1e6},
                                 {"Billion", "B", 9, 1e9},
                                 {"trillion", "t", 12, 1e12},
                                 {"quadrillion", "q", 15, 1e15},
                                 {"Quintillion", "Q", 18, 1e18},
                                 {"sextillion", "s", 21, 1e21},
                                 {"Septillion", "S", 24, 1e24},
                                 {"octillion", "o", 27, 1e27},
                                 {"nonillion", "n", 30, 1e30},
                                 {"decillion", "d", 33, 1e33},
                                 {"Undecillion", "U", 36, 1e36},
                                 {"Duodecillion", "D", 39, 1e39},
                                 {"Tredecillion", "T", 42, 1e42},
                                 {"Quattuordecillion", "Qt", 45, 1e45},
                                 {"Quindecillion", "Qd", 48, 1e48},
                                 {"Sexdecillion", "Sd", 51, 1e51},
                                 {"Septendecillion", "St", 54, 1e54},
                                 {"Octodecillion", "O", 57, 1e57},
                                 {"Novemdecillion", "N", 60, 1e60},
                                 {"vigintillion", "v", 63, 1e63}});
  ExpectTable(Digit::DIGITS_CN, {{"", "", 0, 1},
                                 {"万", "万", 4, 1e4},
                                 {"亿", "亿", 8, 1e8},
                                 {"兆", "兆", 12, 1e12},
                                 {"京", "京", 16, 1e16},
                                 {"垓", "垓", 20, 1e20},
                                 {"秭", "秭", 24, 1e24},
                                 {"穰", "穰", 28, 1e28},
                                 {"溝", "溝", 32, 1e32},
                                 {"澗", "澗", 36, 1e36},
                                 {"正", "正", 40, 1e40},
                                 {"載", "載", 44, 1e44},
                                 {"极", "极", 48, 1e48}});
  ExpectTable(Digit::DIGITS_CT, {{"", "", 0, 1},
                                 {"萬", "萬", 4, 1e4},
                                 {"億", "億", 8, 1e8},
                                 {"兆", "兆", 12, 1e12},
                                 {"京", "京", 16, 1e16},
                                 {"垓", "垓", 20, 1e20},
                                 {"秭", "秭", 24, 1e24},
                                 {"穰", "穰", 28, 1e28},
                                 {"溝", "溝", 32, 1e32},
                                 {"澗", "澗", 36, 1e36},
                                 {"正", "正", 40, 1e40},
                                 {"載", "載", 44, 1e44},
                                 {"極", "極", 48, 1e48}});
  // Comparing addresses shows that the default is the English table itself and not an equal copy.
  EXPECT_EQ(&Digit::DIGITS(), &Digit::DIGITS_EN);
}

struct FormatCase {
  const std::vector<Digit>* table;
  double value;
  const char* text;
};

TEST(DigitTest, FormatPicksTheLargestUnitReachedAndClampsBelowTheNext) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const auto* en = &Digit::DIGITS_EN;
  const auto* cn = &Digit::DIGITS_CN;
  const auto* ct = &Digit::DIGITS_CT;
  // The quotient is capped at the ratio to the next unit less 0.1: 999950000 / 1e6 = 999.95
  // becomes 999.9, while -999.99 is left to round to -1,000.0. The first and last units show no
  // decimals, the others one. A half such as 1.25 goes up to 1.3. NaN and the infinities end up at
  // the last unit.
  const FormatCase cases[] = {
      {en, 0, "0"},
      {en, 999999, "999,999"},
      {en, 999999.7, "1,000,000"},  // below the clamp of 999,999.9, rounded with no decimals
      {en, 1e6, "1.0M"},
      {en, 1250000, "1.3M"},
      {en, 1150000, "1.2M"},        // a decimal midpoint, though the quotient is 1.1499999...
      {en, 999950000, "999.9M"},    // clamped, not 1,000.0M
      {en, 1e9, "1.0B"},
      {en, 1.5e45, "1.5Qt"},
      {en, 1e63, "1v"},
      {en, 1e66, "1,000v"},
      {en, -2500000, "-2.5M"},
      {en, -999990000, "-1,000.0M"},  // the clamp bounds the signed quotient only from above
      {en, 2.5, "3"},
      {en, -0.3, "0"},
      {en, nan, "NaNv"},
      {en, inf, "Infinityv"},
      {en, -inf, "-Infinityv"},
      {cn, 12345, "1.2万"},
      {cn, 123456789, "1.2亿"},
      {cn, 12345000, "1,234.5万"},
      {cn, 1e48, "1极"},
      {cn, 9999, "9,999"},
      {ct, 12345, "1.2萬"},
      {ct, 123456789, "1.2億"},
      {ct, 1e48, "1極"},
  };
  for (const auto& c : cases) EXPECT_EQ(Digit::Format(c.value, *c.table, 3), c.text) << c.value;
}

TEST(DigitTest, EveryUnitBoundaryShowsOneAndTheClamp) {
  // The text is the cap for the table's step: 1,000 - 0.1 or 10,000 - 0.1.
  const std::pair<const std::vector<Digit>*, const char*> tables[] = {
      {&Digit::DIGITS_EN, "999.9"}, {&Digit::DIGITS_CN, "9,999.9"}, {&Digit::DIGITS_CT, "9,999.9"}};
  for (const auto& [table, clamp] : tables) {
    // Entry 0 and the last are left out: both print without decimals, and the last has no next
    // unit to stay below.
    for (std::size_t i = 1; i + 1 < table->size(); ++i) {
      const Digit& d = (*table)[i];
      EXPECT_EQ(Digit::Format(d.unit, *table, 3), "1.0" + d.symbol) << d.name;
      // nextafter gives the largest double below the next unit. For M that is just under 1e9, a
      // quotient of 999.999..., which would round to 1,000.0 without the cap.
      EXPECT_EQ(Digit::Format(std::nextafter((*table)[i + 1].unit, 0.0), *table, 3), clamp + d.symbol) << d.name;
    }
  }
}

TEST(DigitTest, ShortTablesAndTheExtensionForms) {
  const std::vector<Digit> single = {Digit("", "x", 0)};
  // A single entry is first and last at once: there is no cap, 1234.5 rounds to 1,235 and the
  // symbol is still added.
  EXPECT_EQ(Digit::Format(1234.5, single, 3), "1,235x");
  EXPECT_THROW(Digit::Format(1, std::vector<Digit>{}, 3), std::out_of_range);
  EXPECT_EQ(Digit("万", 4).symbol, "万");

  EXPECT_EQ(BigNumberExtension::ToBigNumber(1234567), "1.2M");
  // The 0 gives the same single decimal as the 3 used elsewhere, so this argument does not set the
  // number of decimals shown.
  EXPECT_EQ(Digit::Format(1234567, 0), "1.2M");
  EXPECT_EQ(BigNumberExtension::ToBigNumber(123456789, Digit::DIGITS_CN), "1.2亿");
}

class DigitCultureTest : public ::testing::Test {
 protected:
  // Runs even when an assertion ends the test early, so later tests that expect 1,234.5 do not
  // inherit the German separators.
  void TearDown() override { NumberCulture::SetCurrent(NumberCulture::Invariant()); }
};

TEST_F(DigitCultureTest, SeparatorsFollowTheCurrentCulture) {
  NumberCulture german;
  german.groupSeparator = ".";
  german.decimalSeparator = ",";
  NumberCulture::SetCurrent(german);
  EXPECT_EQ(Digit::Format(12345000, Digit::DIGITS_CN, 3), "1.234,5万");
  EXPECT_EQ(Digit::Format(1234500000, 3), "1,2B");
  // Switching back within the test shows that the separators are looked up at each call and not
  // kept from the first one.
  NumberCulture::SetCurrent(NumberCulture::Invariant());
  EXPECT_EQ(Digit::Format(1234.5e6, 3), "1.2B");
}

}  // namespace
}  // namespace HuntGame
