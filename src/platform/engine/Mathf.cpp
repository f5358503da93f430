#include "platform/engine/Mathf.h"

#include <charconv>
#include <system_error>

namespace engine::detail {

void AppendFixed(std::string& out, float value, int decimals) {
  if (std::isnan(value)) {
    out += "NaN";
    return;
  }
  if (std::isinf(value)) {
    out += value > 0.0f ? "Infinity" : "-Infinity";
    return;
  }
  // 39 integer digits is the float maximum; decimals stay small here.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (result.ec == std::errc()) out.append(buffer, result.ptr);
}

}  // namespace engine::detail
