#pragma once
// Units for short texts of huge amounts (12.3M, 4.5Qt, 3.2万) and the rule that picks one.
#include <span>
#include <string>
#include <vector>

namespace HuntGame {

struct Digit {
  std::string name;
  std::string symbol;
  int place = 0;
  double unit = 1.0;

  Digit() = default;
  Digit(std::string name, std::string symbol, int place);
  Digit(std::string name, int place);

  // Each table starts with the empty unit and rises; Format relies on that order.
  static const std::vector<Digit> DIGITS_EN;
  static const std::vector<Digit> DIGITS_CN;
  static const std::vector<Digit> DIGITS_CT;
  static const std::vector<Digit>& DIGITS() { return DIGITS_EN; }

  // The amount over the largest unit it reaches, with one decimal (none below the first unit), grouped
  // and separated as the current NumberCulture says, then the unit's symbol. `pointNum` is not used.
  // An empty table throws std::out_of_range.
  static std::string Format(double value, int pointNum);
  static std::string Format(double value, std::span<const Digit> digits, int pointNum);
};

}  // namespace HuntGame
