#pragma once
// Whole-file replacement that a crash cannot tear: a sibling temporary file is written and synced, renamed
// over the target, and the folder synced. A failure removes the temporary file and leaves the old file whole.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
 public:
  // The sibling written first: the target's name + ".tmp".
  static std::filesystem::path TemporaryPathOf(const std::filesystem::path& target);
  // Answers the failure ("<step> <path>: <reason>"), or empty on success.
  static std::string Write(const std::filesystem::path& target, std::string_view bytes);
  static std::string SyncDirectory(const std::filesystem::path& folder);
};

}  // namespace engine
