#pragma once
// Whole-file replacement that a crash cannot tear: a sibling temporary file is written and synced,
// renamed over the target, and the folder synced. A failure leaves the old file as it was.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace HuntGame {

class AtomicFile {
 public:
  // The sibling used while writing: the target's name + ".tmp".
  static std::filesystem::path TemporaryPathOf(const std::filesystem::path& target);

  // Throws SaveError (Io) when any step fails; the temporary file is removed then.
  static void Write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);
  static void Write(const std::filesystem::path& target, std::string_view text);
  static void Copy(const std::filesystem::path& from, const std::filesystem::path& to);

  // Whole content; throws SaveError (Io) when the file cannot be read.
  static std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path);
  static void SyncDirectory(const std::filesystem::path& dir);
};

}  // namespace HuntGame
