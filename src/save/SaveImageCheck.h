#pragma once
// Checks a downloaded save database before it may replace the live one: a SQLite file that is whole,
// holding exactly the five save tables and nothing that could run code or hide data.
#include <filesystem>
#include <string>

namespace HuntGame {

class SaveImageCheck {
 public:
  // Empty when the file is acceptable, else the reason it is not.
  static std::string Problem(const std::filesystem::path& database);
};

}  // namespace HuntGame
