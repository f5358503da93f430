#pragma once
// Byte counts for people: "1023 B", "1.00 KB", "1.50 MB" (base 1024, two decimals, invariant culture).
#include <cstdint>
#include <string>

namespace framework {

struct ByteLengthText {
  static std::string Format(std::int64_t bytes);
};

}  // namespace framework
