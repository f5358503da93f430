#pragma once
// Path texts as the framework writes them: forward slashes only.
#include <initializer_list>
#include <string>
#include <string_view>

namespace framework {

class PathUtil {
 public:
  // "\" becomes "/".
  static std::string GetRegularPath(std::string_view path);
  // Joins with single "/" between the parts; empty parts are left out.
  static std::string Combine(std::initializer_list<std::string_view> parts);
  static std::string Combine(std::string_view a, std::string_view b) { return Combine({a, b}); }
  // "file://" + the regular path, with the extra "/" an absolute path needs on Windows-style drives.
  static std::string GetRemotePath(std::string_view path);
  // The part after the last "/" (after regularising).
  static std::string GetFileName(std::string_view path);
};

}  // namespace framework
