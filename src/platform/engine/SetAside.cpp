/*
 * Frees a damaged file's name by shifting its older copies and renaming it, stopping at the first
 * failed shift.
 */
#include "platform/engine/SetAside.h"

#include <system_error>

namespace engine {

std::string SetAsideDamaged(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  auto copy = [&](int n) {
    fs::path p = file;
    p += n == 0 ? ".bad" : ".bad." + std::to_string(n);
    return p;
  };
  std::error_code ec;
  fs::remove(copy(2), ec);
  // Oldest first: ".bad.1" must leave its name before ".bad" takes it, or the older copy would be
  // lost.
  for (int n = 1; n >= 0; --n) {
    if (fs::exists(copy(n), ec)) fs::rename(copy(n), copy(n + 1), ec);
    if (ec) return "cannot shift " + copy(n).string() + ": " + ec.message();
  }
  fs::rename(file, copy(0), ec);
  if (ec) return "cannot set aside " + file.string() + ": " + ec.message();
  return {};
}

}  // namespace engine
