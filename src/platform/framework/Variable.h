#pragma once
// A typed value handed from one procedure to the next.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace framework {

using Variable = std::variant<bool, std::int32_t, std::int64_t, float, std::string>;

// The value when it holds a T, else nothing.
template <class T>
std::optional<T> VariableAs(const Variable& v) {
  if (const T* p = std::get_if<T>(&v)) return *p;
  return std::nullopt;
}

}  // namespace framework
