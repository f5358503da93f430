#pragma once
// Checks a save database before it is used: a downloaded image before it may replace the live one, and
// the live file at start. Acceptable is a whole SQLite file holding exactly the five save tables as our
// create script makes them, and nothing that could run code or hide data.
#include <filesystem>
#include <string>

namespace HuntGame {

class SqliteConnection;

class SaveImageCheck {
 public:
  // Empty when the file is acceptable, else the reason it is not.
  static std::string Problem(const std::filesystem::path& database);
  // Empty when sqlite_schema holds the five tables as the create script makes them (after white-space
  // and letter-case normalisation) and their key indexes, nothing else. Throws SaveError when the
  // schema cannot be read.
  static std::string SchemaProblem(SqliteConnection& db);
  // The rows of `PRAGMA integrity_check`, or of quick_check, joined; "ok" for a whole file.
  static std::string RunCheck(SqliteConnection& db, const char* pragma = "integrity_check");
  // The table statement as SQLite keeps it in sqlite_schema, normalised: lower case, white space
  // folded to one blank and dropped next to punctuation.
  static std::string NormalisedSql(const std::string& sql);
};

}  // namespace HuntGame
