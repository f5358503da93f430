#include "save/SaveImageCheck.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <set>
#include <vector>

#include "save/SaveError.h"
#include "save/SqliteConnection.h"
#include "save/SqliteSaveSchema.h"

namespace HuntGame {
namespace {

bool HasSqliteHeader(const std::filesystem::path& database) {
  char header[16] = {};
  std::ifstream in(database, std::ios::binary);
  in.read(header, sizeof header);
  return in.gcount() == 16 && std::memcmp(header, "SQLite format 3\0", 16) == 0;
}

std::string CheckSchema(SqliteConnection& db) {
  const std::set<std::string> tables(SqliteSaveSchema::kTableNames.begin(), SqliteSaveSchema::kTableNames.end());
  std::set<std::string> seenTables;
  SqliteStatement objects = db.Prepare("select type, name, tbl_name from sqlite_schema");
  while (objects.Step() == SQLITE_ROW) {
    const std::string type = objects.ColumnText(0);
    const std::string name = objects.ColumnText(1);
    const std::string table = objects.ColumnText(2);
    if (type == "table") {
      if (tables.count(name) == 0) return "unexpected table " + name;
      seenTables.insert(name);
    } else if (type == "index") {
      // Only the key index SQLite makes for each table's primary key.
      if (tables.count(table) == 0 || name != "sqlite_autoindex_" + table + "_1") return "unexpected index " + name;
    } else {
      return "unexpected " + type + " " + name;
    }
  }
  if (seenTables != tables) return "save tables missing";
  for (const char* table : SqliteSaveSchema::kTableNames) {
    std::vector<std::string> columns;
    SqliteStatement info = db.Prepare("select name from pragma_table_info(?1)");
    sqlite3_bind_text(info.get(), 1, table, -1, SQLITE_STATIC);
    while (info.Step() == SQLITE_ROW) columns.push_back(info.ColumnText(0));
    if (columns != std::vector<std::string>{"name", "value"}) return std::string("unexpected columns in ") + table;
  }
  return {};
}

}  // namespace

std::string SaveImageCheck::Problem(const std::filesystem::path& database) {
  if (!HasSqliteHeader(database)) return "not a SQLite database";
  try {
    SqliteConnection db(database.string(), SQLITE_OPEN_READONLY);
    // Nothing in the file may act on its own: no schema-defined functions, no writable schema.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    db.Exec("PRAGMA trusted_schema=OFF;");
    SqliteStatement check = db.Prepare("PRAGMA integrity_check");
    std::vector<std::string> lines;
    while (check.Step() == SQLITE_ROW) lines.push_back(check.ColumnText(0));
    if (lines != std::vector<std::string>{"ok"}) return "integrity check failed: " + (lines.empty() ? std::string() : lines[0]);
    return CheckSchema(db);
  } catch (const SaveError& e) {
    return e.what();
  }
}

}  // namespace HuntGame
