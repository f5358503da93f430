#pragma once
// Damaged data-folder files are moved aside, never deleted: the player's data may still be recovered.
#include <filesystem>
#include <string>

namespace engine {

// Renames `file` to "<file>.bad", first shifting older copies so the three newest stay
// (".bad", ".bad.1", ".bad.2"; the oldest is dropped). Answers the failure, or empty on success.
std::string SetAsideDamaged(const std::filesystem::path& file);

}  // namespace engine
