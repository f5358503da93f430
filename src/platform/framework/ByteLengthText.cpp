#include "platform/framework/ByteLengthText.h"

#include <fmt/format.h>

namespace framework {

std::string ByteLengthText::Format(std::int64_t bytes) {
  static constexpr const char* kUnits[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
  // The magnitude in unsigned, so the smallest int64 has one too.
  const bool negative = bytes < 0;
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(bytes) : static_cast<std::uint64_t>(bytes);
  const char* sign = negative ? "-" : "";
  if (magnitude < 1024) return fmt::format("{}{} B", sign, magnitude);
  double value = static_cast<double>(magnitude) / 1024.0;
  int unit = 0;
  // Step up while the two-decimal text would read 1024.00 or more.
  while (unit < 5 && value >= 1024.0 - 0.005) {
    value /= 1024.0;
    ++unit;
  }
  return fmt::format("{}{:.2f} {}", sign, value, kUnits[unit]);
}

}  // namespace framework
