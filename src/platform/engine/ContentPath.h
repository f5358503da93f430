#pragma once
// Content paths: the relative path of a file under a content root. Every file-backed load and every zip
// extraction goes through here; the rules are those of Paths::ResolveUnder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ContentPath {
  // root / path with "\" read as "/", "." and empty segments dropped. An empty path, a NUL, a leading "/" or
  // "\", a drive letter, any "..", or a canonical result outside the root is refused (nullopt, error log).
  static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& root, std::string_view path);

  enum class EFound { File, Missing, Refused };
  struct Found {
    EFound state = EFound::Missing;
    std::filesystem::path file;
  };
  // The first root, in order, that holds a regular file at path. A refused path is refused under every root.
  static Found Locate(const std::vector<std::filesystem::path>& roots, std::string_view path);
};

}  // namespace engine
