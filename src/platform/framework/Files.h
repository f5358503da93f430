#pragma once
// File operations that log why they failed and answer false or nothing instead of throwing.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

class Files {
 public:
  // The whole file; nothing (logged) when it cannot be read. A missing file is logged too.
  static std::optional<std::string> ReadAllBytes(const std::filesystem::path& path);
  // Replaces the file as a whole: a temporary sibling, flushed to disk, renamed over the target, so a crash
  // leaves the old or the new content. Creates the parent folders.
  static bool WriteAllBytes(const std::filesystem::path& path, std::string_view bytes);
  static bool Exists(const std::filesystem::path& path);
  static bool IsDirectory(const std::filesystem::path& path);
  static bool CreateDirectories(const std::filesystem::path& path);
  // A missing file counts as deleted.
  static bool Delete(const std::filesystem::path& path);
  // The folder with everything in it; a missing folder counts as deleted.
  static bool DeleteRecursive(const std::filesystem::path& path);
  // Moves a file, replacing the target when `replace` (else a present target fails).
  static bool Move(const std::filesystem::path& from, const std::filesystem::path& to, bool replace = true);
  // Regular files in the folder (and below it when `recursive`), sorted.
  static std::vector<std::filesystem::path> List(const std::filesystem::path& folder, bool recursive = false);
  // Writes everything cached for the file system that holds path to disk (syncfs), so a setting saved next
  // never claims files that a crash would lose.
  static bool SyncFileSystem(const std::filesystem::path& path);
};

}  // namespace framework
