#pragma once
// The symbols a number is shown with. Stored and parsed numbers are always invariant; only the big-number
// display follows the process's current culture.
#include <string>

namespace HuntGame {

struct NumberCulture {
  std::string groupSeparator = ",";
  std::string decimalSeparator = ".";
  std::string negativeSign = "-";
  std::string nanSymbol = "NaN";
  std::string positiveInfinitySymbol = "Infinity";
  std::string negativeInfinitySymbol = "-Infinity";

  static const NumberCulture& Invariant();
  // Main thread only; the invariant culture until set.
  static const NumberCulture& Current();
  static void SetCurrent(const NumberCulture& culture);
};

}  // namespace HuntGame
