/*
 * Converts numbers to text and back with to_chars and from_chars, which ignore the C library's
 * locale; only FormatN takes its symbols from a culture. The formatters for real numbers take
 * decimal digits and an exponent from scientific output, then place the point themselves. The
 * parsers check the text before converting it and write `out` only on success, so a failed parse
 * leaves the caller's value as it was.
 */
#include "util/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace HuntGame {

namespace {

// Significant digits (trailing zeros dropped) and the decimal exponent of the first one.
struct Decimal {
  // Enough for the longest input: 15 digits at fixed precision, 17 for the shortest form of a
  // double.
  char digits[32];
  int count = 0;
  int exponent = 0;
};

// `text` is to_chars scientific output of a finite value without its sign: "d[.ddd]e[+-]XX".
Decimal SplitScientific(std::string_view text) {
  Decimal d;
  // "1.2500e+03" ends as the digits 125 with exponent 3.
  std::size_t i = 0;
  for (; i < text.size() && text[i] != 'e'; ++i)
    if (text[i] != '.') d.digits[d.count++] = text[i];
  // from_chars does not accept a plus sign, so it is stepped over; a minus is left for it to read.
  std::from_chars(text.data() + i + 1 + (text[i + 1] == '+' ? 1 : 0), text.data() + text.size(), d.exponent);
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
  // One digit always stays, so zero arrives as the single 0 that FormatGeneral tests for.
  return d;
}

// Writes plain decimals for exponents from -4 to precision - 1 and E notation otherwise. At
// precision 7, 1234567 stays as it is and 12345678 becomes 1.234568E+07. With `shortest`,
// precision only sets that limit and does not round.
template <class T>
std::string FormatGeneral(T value, int precision, bool shortest) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  const T magnitude = std::fabs(value);
  const auto res = shortest ? std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific)
                            : std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific,
                                            precision - 1);
  const Decimal d = SplitScientific(std::string_view(buf, res.ptr - buf));

  std::string out;
  // signbit also catches negative zero, which gives "-0".
  if (std::signbit(value)) out += '-';
  if (d.digits[0] == '0') return out + "0";
  const std::string_view digits(d.digits, d.count);
  if (d.exponent > -5 && d.exponent < precision) {
    // 0.00125 has the digits 125 and exponent -3, so two zeros go between the point and the
    // digits.
    if (d.exponent < 0) {
      out += "0.";
      out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
      out += digits;
    } else {
      const std::size_t intDigits = static_cast<std::size_t>(d.exponent) + 1;
      if (digits.size() <= intDigits) {
        out += digits;
        // Restores zeros that SplitScientific dropped: 1200 arrives as 12 with exponent 3 and gets
        // two back.
        out.append(intDigits - digits.size(), '0');
      } else {
        out += digits.substr(0, intDigits);
        out += '.';
        out += digits.substr(intDigits);
      }
    }
    return out;
  }
  out += digits[0];
  if (digits.size() > 1) {
    out += '.';
    out += digits.substr(1);
  }
  out += 'E';
  out += d.exponent < 0 ? '-' : '+';
  const int e = std::abs(d.exponent);
  // The exponent has at least two digits, as in 1E-05.
  if (e < 10) out += '0';
  char ebuf[8];
  out.append(ebuf, std::to_chars(ebuf, ebuf + sizeof ebuf, e).ptr);
  return out;
}

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimWhite(std::string_view s) {
  while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

template <class T>
bool ParseInteger(std::string_view text, T& out) {
  std::string_view s = TrimWhite(text);
  const bool plus = !s.empty() && s.front() == '+';
  if (plus) s.remove_prefix(1);
  // The minus stays in `s` for from_chars and is left out only of the digit check. After a plus it
  // is not left out, so "+-5" is refused.
  const std::string_view digits = !plus && !s.empty() && s.front() == '-' ? s.substr(1) : s;
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit)) return false;
  T value{};
  const auto res = std::from_chars(s.data(), s.data() + s.size(), value);
  // The text is known to be well formed here, so this catches values out of range, such as
  // 2147483648 for a 32-bit result.
  if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return false;
  out = value;
  return true;
}

template <class T>
bool ParseReal(std::string_view text, T& out) {
  std::string_view s = TrimWhite(text);
  if (EqualsNoCase(s, "NaN")) {
    out = std::numeric_limits<T>::quiet_NaN();
    return true;
  }
  if (EqualsNoCase(s, "Infinity") || EqualsNoCase(s, "+Infinity") || EqualsNoCase(s, "-Infinity")) {
    out = s.front() == '-' ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    return true;
  }

  // Validate the whole text first: from_chars alone would also take "inf", hex or a partial prefix.
  std::string clean;
  clean.reserve(s.size());
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') clean += '-';
    ++i;
  }
  int mantissaDigits = 0;
  for (; i < s.size(); ++i) {
    if (IsDigit(s[i])) {
      clean += s[i];
      ++mantissaDigits;
    } else if (s[i] == ',' && mantissaDigits > 0 && i + 1 < s.size() && IsDigit(s[i + 1])) {
      // A comma is dropped when a digit came before it and one follows directly. Group sizes are
      // not checked: "1,234" and "12,34" both read as 1234. Behind the decimal point a comma makes
      // the parse fail.
      continue;
    } else {
      break;
    }
  }
  if (i < s.size() && s[i] == '.') {
    clean += '.';
    for (++i; i < s.size() && IsDigit(s[i]); ++i) {
      clean += s[i];
      ++mantissaDigits;
    }
  }
  // Refuses empty text, a lone sign and a lone point, while "5." and ".5" pass.
  if (mantissaDigits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    clean += 'e';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
      if (s[i] == '-') clean += '-';
      ++i;
    }
    const std::size_t expStart = i;
    for (; i < s.size() && IsDigit(s[i]); ++i) clean += s[i];
    // An exponent mark needs digits, so "1e" and "1e+" are refused.
    if (i == expStart) return false;
  }
  if (i != s.size()) return false;

  T value{};
  const auto res = std::from_chars(clean.data(), clean.data() + clean.size(), value, std::chars_format::general);
  // A well-formed number can still be out of range for T, as 1e999 is for a double.
  if (res.ec != std::errc() || res.ptr != clean.data() + clean.size()) return false;
  out = value;
  return true;
}

// Only the first group may be short: 1234567 has a lead of 1 and gives 1, 234 and 567. A length
// divisible by three starts with a full group, so no separator comes first.
void AppendGrouped(std::string& out, std::string_view intDigits, const std::string& separator) {
  const std::size_t lead = intDigits.size() % 3 == 0 ? 3 : intDigits.size() % 3;
  out += intDigits.substr(0, lead);
  for (std::size_t i = lead; i < intDigits.size(); i += 3) {
    out += separator;
    out += intDigits.substr(i, 3);
  }
}

}  // namespace

std::string NumberFormat::FormatN(double value, int decimals, const NumberCulture& culture) {
  if (std::isnan(value)) return culture.nanSymbol;
  if (std::isinf(value)) return value > 0 ? culture.positiveInfinitySymbol : culture.negativeInfinitySymbol;
  decimals = std::clamp(decimals, 0, 99);

  // Midpoint rule: the value is first reduced to 15 significant digits, then rounded half away from zero.
  // Amounts are decimal quantities, so 1,150,000 / 10^6 (the double 1.1499999...) must read 1.2, as its
  // decimal text says, not 1.1 as its binary value would round.
  char buf[64];
  // 14 digits after the point make 15 significant ones, the size of `sig`. The sign is left out
  // here and added at the end.
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
  std::string_view sci(buf, res.ptr - buf);
  const std::size_t ePos = sci.find('e');
  char sig[15];
  int n = 0;
  for (std::size_t i = 0; i < ePos; ++i)
    if (sci[i] != '.') sig[n++] = sci[i];
  int exponent = 0;
  std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);

  // Keep the digits down to 10^-decimals; `kept` is the result scaled by 10^decimals.
  const int keep = exponent + 1 + decimals;
  // 1234.567 with 2 decimals has exponent 3, so keep is 6: the digits 123456 stay, the next digit
  // 7 rounds them to 123457, and the result reads 1,234.57.
  std::string kept;
  bool roundUp = false;
  if (keep <= 0) {
    // At keep == 0 the first digit lies just below the last shown place: 0.6 with no decimals
    // rounds up to 1. Below that the value is too small to round up.
    roundUp = keep == 0 && sig[0] >= '5';
  } else if (keep < n) {
    kept.assign(sig, static_cast<std::size_t>(keep));
    roundUp = sig[keep] >= '5';
  } else {
    kept.assign(sig, static_cast<std::size_t>(n));
    kept.append(static_cast<std::size_t>(keep - n), '0');
  }
  if (roundUp) {
    // Carries through nines: 9.99 with 1 decimal keeps 99, which turns to 00 and gains a leading
    // 1, giving 10.0. An empty `kept` becomes "1" the same way.
    int i = static_cast<int>(kept.size()) - 1;
    for (; i >= 0 && kept[i] == '9'; --i) kept[i] = '0';
    if (i >= 0)
      ++kept[i];
    else
      kept.insert(kept.begin(), '1');
  }
  // Guarantees a digit before the point: 0.05 with 2 decimals has kept "5", padded to "005".
  if (kept.size() < static_cast<std::size_t>(decimals) + 1)
    kept.insert(kept.begin(), static_cast<std::size_t>(decimals) + 1 - kept.size(), '0');
  // A view into `kept`, which must not change from here on.
  std::string_view intPart(kept.data(), kept.size() - decimals);
  while (intPart.size() > 1 && intPart.front() == '0') intPart.remove_prefix(1);
  // A negative value that rounds to zero loses its sign: -0.001 with 2 decimals reads 0.00.
  const bool isZero = std::all_of(kept.begin(), kept.end(), [](char c) { return c == '0'; });

  std::string out;
  out.reserve(kept.size() + kept.size() / 3 + 8);
  if (value < 0 && !isZero) out += culture.negativeSign;
  AppendGrouped(out, intPart, culture.groupSeparator);
  if (decimals > 0) {
    out += culture.decimalSeparator;
    out.append(kept, kept.size() - decimals, decimals);
  }
  return out;
}

std::string NumberFormat::FormatG7(float value) { return FormatGeneral(value, 7, false); }
// Rounding to 15 digits hides binary noise: 0.1 + 0.2 gives 0.3 here but 0.30000000000000004 from
// FormatRoundTrip.
std::string NumberFormat::FormatG15(double value) { return FormatGeneral(value, 15, false); }
std::string NumberFormat::FormatRoundTrip(double value) { return FormatGeneral(value, 15, true); }

std::string NumberFormat::FormatInt64(std::int64_t value) {
  // The longest value, the lowest 64-bit integer, takes 20 characters with its sign.
  char buf[24];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

bool NumberFormat::ParseInt32(std::string_view text, std::int32_t& out) { return ParseInteger(text, out); }
bool NumberFormat::ParseInt64(std::string_view text, std::int64_t& out) { return ParseInteger(text, out); }
bool NumberFormat::ParseSingle(std::string_view text, float& out) { return ParseReal(text, out); }
bool NumberFormat::ParseDouble(std::string_view text, double& out) { return ParseReal(text, out); }

}  // namespace HuntGame
