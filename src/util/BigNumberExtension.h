#pragma once
// Big-number text as an extension of double values.
#include <span>
#include <string>

#include "util/Digit.h"

namespace HuntGame {

class BigNumberExtension {
 public:
  static std::string ToBigNumber(double self);
  static std::string ToBigNumber(double self, std::span<const Digit> digits);
};

}  // namespace HuntGame
