/*
 * Both overloads format with 3 as the last argument; without a digit list, Digit::DIGITS_EN is
 * used.
 */
#include "util/BigNumberExtension.h"

namespace HuntGame {

std::string BigNumberExtension::ToBigNumber(double self) { return Digit::Format(self, Digit::DIGITS_EN, 3); }

std::string BigNumberExtension::ToBigNumber(double self, std::span<const Digit> digits) {
  return Digit::Format(self, digits, 3);
}

}  // namespace HuntGame
