/*
 * Checks and converts single JSON values into C++ values, giving a readable error text when one
 * does not fit. The templates in FieldCodec.h see only the forward declaration of the JSON type,
 * so every look inside a value goes through these functions. Each tests the value's kind first,
 * then its range, and the scalar readers assign the output only once everything has passed, so a
 * failed read leaves the caller's value as it was.
 */
#include "platform/engine/FieldCodec.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/engine/JsonReader.h"

namespace engine::fields {
namespace {

std::string Shown(const nlohmann::json& value) { return JsonReader::Excerpt(value); }

}  // namespace

std::string ReadBool(const nlohmann::json& value, bool& out) {
  if (!value.is_boolean()) return "expected true or false, got " + Shown(value);
  out = value.get<bool>();
  return {};
}

std::string ReadInteger(const nlohmann::json& value, std::int64_t min, std::int64_t max, std::int64_t& out) {
  std::int64_t n = 0;
  // The library counts unsigned numbers as integers too, so they are excluded here and get their
  // own branch; its parser stores non-negative literals as unsigned.
  if (value.is_number_integer() && !value.is_number_unsigned()) {
    n = value.get<std::int64_t>();
  } else if (value.is_number_unsigned()) {
    const std::uint64_t u = value.get<std::uint64_t>();
    // Compared while still unsigned, because a value above the int64_t maximum would turn negative
    // in the cast and could pass the range test below.
    if (u > static_cast<std::uint64_t>(max)) return "integer out of range: " + Shown(value);
    n = static_cast<std::int64_t>(u);
  } else if (value.is_number_float()) {
    // 3.0 is an integer in JSON written by hand; 3.5 is not.
    const double d = value.get<double>();
    if (std::trunc(d) != d || d < static_cast<double>(min) || d > static_cast<double>(max))
      return "expected an integer, got " + Shown(value);
    n = static_cast<std::int64_t>(d);
  } else {
    return "expected an integer, got " + Shown(value);
  }
  // Catches signed values, which no branch has tested yet: -129 for an int8_t field (-128 to 127)
  // stops here.
  if (n < min || n > max) return "integer out of range: " + Shown(value);
  out = n;
  return {};
}

std::string ReadUnsigned(const nlohmann::json& value, std::uint64_t max, std::uint64_t& out) {
  if (value.is_number_unsigned()) {
    const std::uint64_t u = value.get<std::uint64_t>();
    if (u > max) return "integer out of range: " + Shown(value);
    out = u;
    return {};
  }
  // Unsigned values have already returned, so from parsed text only negative integers reach this
  // line.
  if (value.is_number_integer()) return "expected a non-negative integer, got " + Shown(value);
  if (value.is_number_float()) {
    const double d = value.get<double>();
    if (std::trunc(d) != d || d < 0 || d > static_cast<double>(max))
      return "expected a non-negative integer, got " + Shown(value);
    out = static_cast<std::uint64_t>(d);
    return {};
  }
  return "expected a non-negative integer, got " + Shown(value);
}

// Integers are accepted too; those beyond 2^53 may be rounded to the nearest double.
std::string ReadNumber(const nlohmann::json& value, double& out) {
  if (!value.is_number()) return "expected a number, got " + Shown(value);
  out = value.get<double>();
  return {};
}

std::string ReadFloat(const nlohmann::json& value, float& out) {
  if (!value.is_number()) return "expected a number, got " + Shown(value);
  const double d = value.get<double>();
  if (!JsonReader::FitsFloat(d)) return Shown(value) + " does not fit a float";
  out = JsonReader::ToFloat(d);
  return {};
}

std::string ReadString(const nlohmann::json& value, std::string& out) {
  if (!value.is_string()) return "expected a string, got " + Shown(value);
  out = value.get<std::string>();
  return {};
}

// `out` needs room for maxCount floats. A bad item ends the loop with the earlier ones already
// written and `count` untouched, so callers read into a local array and use it only on success.
std::string ReadFloats(const nlohmann::json& value, std::size_t minCount, std::size_t maxCount, float* out,
                       std::size_t& count) {
  const std::string want = minCount == maxCount
                               ? "an array of " + std::to_string(minCount) + " numbers"
                               : "an array of " + std::to_string(minCount) + " to " + std::to_string(maxCount) +
                                     " numbers";
  if (!value.is_array() || value.size() < minCount || value.size() > maxCount)
    return "expected " + want + ", got " + Shown(value);
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number()) return "expected " + want + ", got " + Shown(value);
    const double d = value[i].get<double>();
    if (!JsonReader::FitsFloat(d))
      return "item " + std::to_string(i) + ": " + Shown(value[i]) + " does not fit a float";
    out[i] = JsonReader::ToFloat(d);
  }
  count = value.size();
  return {};
}

std::string ArraySize(const nlohmann::json& value, std::size_t& size) {
  if (!value.is_array()) return "expected an array, got " + Shown(value);
  size = value.size();
  return {};
}

// Does no bounds check: take the size from ArraySize first and keep the index below it. The
// reference points into `value` and lives no longer than it.
const nlohmann::json& ArrayAt(const nlohmann::json& value, std::size_t index) { return value[index]; }

bool IsNull(const nlohmann::json& value) { return value.is_null(); }

}  // namespace engine::fields
