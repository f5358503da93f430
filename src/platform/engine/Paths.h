#pragma once
// The one gate for content-relative paths: everything that opens content or zip entries goes through it.
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

struct Paths {
  // root / relative, with "\" read as "/" and "." and empty segments dropped. Refused (logged, nullopt):
  // an empty path, a NUL byte, a leading slash, a drive letter, any "..", or a target whose canonical form
  // (symlinks resolved) lies outside the canonical root. The file need not exist.
  static std::optional<std::filesystem::path> ResolveUnder(const std::filesystem::path& root,
                                                           std::string_view relative);
};

}  // namespace engine
