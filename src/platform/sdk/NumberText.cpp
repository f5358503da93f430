/*
 * Formats float and double through one template, each at its own precision: 0.1f gives "0.1",
 * where widening it to double first would give "0.10000000149011612".
 */
#include "platform/sdk/NumberText.h"

#include <charconv>
#include <cmath>

namespace sdk {
namespace {

template <class T>
std::string Shortest(T value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string NumberText(float value) { return Shortest(value); }
std::string NumberText(double value) { return Shortest(value); }

}  // namespace sdk
