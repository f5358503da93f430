/*
 * Shortens a huge amount to a number and a unit symbol. Format climbs a table until the next unit
 * is out of reach, then passes the quotient to NumberFormat with the current culture. After its
 * first unit the English table rises by thousands, while the two Chinese ones rise by ten
 * thousands throughout.
 */
#include "util/Digit.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "util/NumberCulture.h"
#include "util/NumberFormat.h"

namespace HuntGame {

Digit::Digit(std::string name_, std::string symbol_, int place_)
    : name(std::move(name_)), symbol(std::move(symbol_)), place(place_), unit(std::pow(10.0, place_)) {}

// The name doubles as the symbol, as the Chinese tables use it.
Digit::Digit(std::string name_, int place_) : Digit(name_, name_, place_) {}

const std::vector<Digit> Digit::DIGITS_EN = {
    {"", "", 0},
    {"Million", "M", 6},
    {"Billion", "B", 9},
    {"trillion", "t", 12},
    {"quadrillion", "q", 15},
    {"Quintillion", "Q", 18},
    {"sextillion", "s", 21},
    {"Septillion", "S", 24},
    {"octillion", "o", 27},
    {"nonillion", "n", 30},
    {"decillion", "d", 33},
    {"Undecillion", "U", 36},
    {"Duodecillion", "D", 39},
    {"Tredecillion", "T", 42},
    {"Quattuordecillion", "Qt", 45},
    {"Quindecillion", "Qd", 48},
    {"Sexdecillion", "Sd", 51},
    {"Septendecillion", "St", 54},
    {"Octodecillion", "O", 57},
    {"Novemdecillion", "N", 60},
    {"vigintillion", "v", 63},
};

const std::vector<Digit> Digit::DIGITS_CN = {
    {"", 0},    {"万", 4},  {"亿", 8},  {"兆", 12}, {"京", 16}, {"垓", 20}, {"秭", 24},
    {"穰", 28}, {"溝", 32}, {"澗", 36}, {"正", 40}, {"載", 44}, {"极", 48},
};

const std::vector<Digit> Digit::DIGITS_CT = {
    {"", 0},    {"萬", 4},  {"億", 8},  {"兆", 12}, {"京", 16}, {"垓", 20}, {"秭", 24},
    {"穰", 28}, {"溝", 32}, {"澗", 36}, {"正", 40}, {"載", 44}, {"極", 48},
};

std::string Digit::Format(double value, int pointNum) { return Format(value, DIGITS_EN, pointNum); }

std::string Digit::Format(double value, std::span<const Digit> digits, int /*pointNum*/) {
  // Has to come before size() - 1, which would wrap round for an empty table.
  if (digits.empty()) throw std::out_of_range("Digit.Format: the unit table is empty");
  const NumberCulture& culture = NumberCulture::Current();
  const double magnitude = std::fabs(value);
  // The last unit has no upper neighbour to compare with, so the loop stops short of it.
  const std::size_t last = digits.size() - 1;
  for (std::size_t i = 0; i < last; ++i) {
    if (magnitude < digits[i + 1].unit) {
      // Clamped on the signed quotient, so a negative amount just below a bound in size shows the bound.
      const double shown = std::min(value / digits[i].unit, digits[i + 1].unit / digits[i].unit - 0.1);
      // 999,990,000 divides to 999.99, which one decimal could round up to 1,000.0; the bound of
      // 1000 - 0.1 shows 999.9M instead.
      return NumberFormat::FormatN(shown, i > 0 ? 1 : 0, culture) + digits[i].symbol;
    }
  }
  // Beyond the last unit, and NaN (which reaches no unit).
  return NumberFormat::FormatN(value / digits[last].unit, 0, culture) + digits[last].symbol;
}

}  // namespace HuntGame
