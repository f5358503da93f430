/*
 * Turns a content-relative path into one under a given root, or refuses it with a logged reason.
 * ResolveUnder first checks the text alone, then joins the remaining segments to the root, and
 * last compares canonical forms, which catches links that lead out of the root.
 */
#include "platform/engine/Paths.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace engine {
namespace {

// Logs the refusal and returns nullopt, so a check can refuse in one return statement.
std::nullopt_t Refuse(std::string_view relative, std::string_view reason) {
  // A NUL would cut the log line short.
  std::string shown;
  for (const char c : relative) {
    if (c == '\0') {
      shown += "\\0";
    } else {
      shown += c;
    }
  }
  Log::Write(ELogSource::Engine, ELogLevel::Error, "path refused: " + shown, reason);
  return std::nullopt;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Compares whole path elements, not characters: /data/content2 is not under /data/content, though
// the text starts the same. The root itself counts as under the root.
bool IsUnder(const std::filesystem::path& path, const std::filesystem::path& root) {
  const auto [rootEnd, pathEnd] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  // weakly_canonical keeps a trailing separator of the root as an empty last element.
  return rootEnd == root.end() || (std::next(rootEnd) == root.end() && rootEnd->empty());
}

}  // namespace

std::optional<std::filesystem::path> Paths::ResolveUnder(const std::filesystem::path& root,
                                                         std::string_view relative) {
  if (relative.find('\0') != std::string_view::npos) return Refuse(relative, "contains a NUL byte");
  if (!relative.empty() && (relative.front() == '/' || relative.front() == '\\')) {
    return Refuse(relative, "absolute path");
  }
  if (relative.size() >= 2 && IsAsciiLetter(relative[0]) && relative[1] == ':') {
    return Refuse(relative, "drive letter");
  }

  std::vector<std::string_view> segments;
  std::size_t start = 0;
  // The <= gives the text after the last separator its turn, even if empty. For a\b/./c the
  // segments are a, b and c.
  while (start <= relative.size()) {
    std::size_t end = relative.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = relative.size();
    const std::string_view segment = relative.substr(start, end - start);
    if (segment == "..") return Refuse(relative, "climbs out with ..");
    if (!segment.empty() && segment != ".") segments.push_back(segment);
    start = end + 1;
  }
  if (segments.empty()) return Refuse(relative, "empty path");

  std::filesystem::path joined = root;
  for (const std::string_view segment : segments) joined /= std::filesystem::path(segment);

  std::error_code ec;
  const std::filesystem::path canonicalRoot = std::filesystem::weakly_canonical(root, ec);
  if (ec) return Refuse(relative, "root cannot be resolved: " + ec.message());
  const std::filesystem::path canonicalTarget = std::filesystem::weakly_canonical(joined, ec);
  if (ec) return Refuse(relative, "target cannot be resolved: " + ec.message());
  if (!IsUnder(canonicalTarget, canonicalRoot)) return Refuse(relative, "resolves outside the root");
  // The joined path is returned, not the canonical one, so it keeps the root as the caller wrote
  // it.
  return joined;
}

}  // namespace engine
