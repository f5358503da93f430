#pragma once
// Number text without the C locale: every conversion goes through std::to_chars / std::from_chars, so a
// process locale with a decimal comma changes nothing here.
#include <cstdint>
#include <string>
#include <string_view>

#include "util/NumberCulture.h"

namespace HuntGame {

class NumberFormat {
 public:
  // Digits grouped by three, exactly `decimals` places, the culture's separators and symbols.
  static std::string FormatN(double value, int decimals, const NumberCulture& culture = NumberCulture::Invariant());

  // The general form with at most 7 (G7) or 15 (G15) significant digits, fixed while the exponent lies in
  // (-5, precision), else scientific with a signed exponent of at least two digits: "0.0001", "1E-05",
  // "1.234568E+08". NaN and infinities use the invariant symbols; -0 keeps its sign.
  static std::string FormatG7(float value);
  static std::string FormatG15(double value);
  // The shortest text that reads back as the same double, laid out as G15 ("0.1", "1E+15").
  static std::string FormatRoundTrip(double value);

  static std::string FormatInt64(std::int64_t value);

  // Invariant: white space around, an optional sign, decimal digits. False on anything else or out of range.
  static bool ParseInt32(std::string_view text, std::int32_t& out);
  static bool ParseInt64(std::string_view text, std::int64_t& out);
  // Invariant: white space around, a sign, digits with "," only between integer digits, a point, an
  // exponent, or one of "NaN", "Infinity", "-Infinity" (any case). False on anything else or when the value
  // overflows or underflows to zero. `out` is only written on success.
  static bool ParseSingle(std::string_view text, float& out);
  static bool ParseDouble(std::string_view text, double& out);
};

}  // namespace HuntGame
