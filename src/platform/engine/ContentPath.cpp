/*
 * Finds a content file by trying the roots in order, passing the path through Resolve for each
 * one.
 */
#include "platform/engine/ContentPath.h"

#include "platform/engine/Paths.h"

namespace engine {

std::optional<std::filesystem::path> ContentPath::Resolve(const std::filesystem::path& root, std::string_view path) {
  return Paths::ResolveUnder(root, path);
}

ContentPath::Found ContentPath::Locate(const std::vector<std::filesystem::path>& roots, std::string_view path) {
  Found found;
  for (const std::filesystem::path& root : roots) {
    std::optional<std::filesystem::path> file = Resolve(root, path);
    if (!file) return Found{EFound::Refused, {}};
    std::error_code ec;
    // With ec passed, a file system error reads as false instead of throwing, and the search moves
    // on.
    if (std::filesystem::is_regular_file(*file, ec)) return Found{EFound::File, *file};
  }
  return found;
}

}  // namespace engine
