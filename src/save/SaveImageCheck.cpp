/*
 * Decides whether a database file may serve as a save, reporting the first objection as text and
 * an empty string for none. Problem goes from cheap to costly: the file header, a read-only open,
 * the integrity check, then SchemaProblem. SchemaProblem compares each object listed in
 * sqlite_schema with what SqliteSaveSchema would create, with both statements put through
 * NormalisedSql so that layout and letter case don't count.
 */
#include "save/SaveImageCheck.h"

#include <cctype>
#include <cstring>
#include <fstream>
#include <map>
#include <vector>

#include "save/SaveError.h"
#include "save/SqliteConnection.h"
#include "save/SqliteSaveSchema.h"

namespace HuntGame {
namespace {

// SQLite opens a zero-length file as a valid empty database, so the header is tested by hand
// first. A file shorter than 16 bytes fails on gcount; the sixteenth byte compared is the
// terminating NUL.
bool HasSqliteHeader(const std::filesystem::path& database) {
  char header[16] = {};
  std::ifstream in(database, std::ios::binary);
  in.read(header, sizeof header);
  return in.gcount() == 16 && std::memcmp(header, "SQLite format 3\0", 16) == 0;
}

bool IsPunctuation(char c) { return c == '(' || c == ')' || c == ',' || c == ';'; }

// What SQLite keeps for our create statement: it writes "CREATE TABLE" and drops "if not exists".
std::string ExpectedTableSql(std::size_t index) {
  // For savesOfInt the result is: create table "savesofint"(name text not null primary key,value
  // integer).
  std::string sql = SqliteSaveSchema::CreateTableStatement(SqliteSaveSchema::kTableNames[index],
                                                           SqliteSaveSchema::kValueTypes[index]);
  const std::string prefix = "create table if not exists ";
  sql.replace(0, prefix.size(), "CREATE TABLE ");
  while (!sql.empty() && (sql.back() == '\n' || sql.back() == ';')) sql.pop_back();
  return SaveImageCheck::NormalisedSql(sql);
}

}  // namespace

std::string SaveImageCheck::NormalisedSql(const std::string& sql) {
  std::string folded;
  bool blank = false;
  // A run of white space is only remembered, and written as one blank when the next character
  // shows that it is needed. Leading and trailing white space therefore vanishes, and "KEY,\nvalue
  // INTEGER\n)" becomes "key,value integer)". The untyped String table, whose text has "value
  // \n)", ends up as "value)".
  for (const char c : sql) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      blank = true;
      continue;
    }
    if (blank && !folded.empty() && !IsPunctuation(c) && !IsPunctuation(folded.back())) folded += ' ';
    blank = false;
    folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return folded;
}

// First refuses whatever does not belong, then looks for what is absent; both are needed, since an
// empty schema passes the first loop.
std::string SaveImageCheck::SchemaProblem(SqliteConnection& db) {
  std::map<std::string, std::size_t> tables;
  for (std::size_t i = 0; i < SqliteSaveSchema::kTableCount; ++i) tables[SqliteSaveSchema::kTableNames[i]] = i;
  std::map<std::string, bool> seen;
  SqliteStatement objects = db.Prepare("select type, name, tbl_name, sql from sqlite_schema");
  while (objects.Step() == SQLITE_ROW) {
    const std::string type = objects.ColumnText(0);
    const std::string name = objects.ColumnText(1);
    const std::string table = objects.ColumnText(2);
    auto known = tables.find(table);
    if (type == "table") {
      // Tables that SQLite adds itself, such as sqlite_stat1 after ANALYZE, are refused here too.
      if (known == tables.end() || name != table) return "schema differs: unexpected table " + name;
      if (NormalisedSql(objects.ColumnText(3)) != ExpectedTableSql(known->second))
        return "schema differs: table " + name;
      seen[name] = true;
    } else if (type == "index") {
      // Only the key index SQLite makes for each table's primary key, which has no statement.
      if (known == tables.end() || name != "sqlite_autoindex_" + table + "_1" || objects.ColumnType(3) != SQLITE_NULL)
        return "schema differs: unexpected index " + name + " on " + table;
    } else {
      // Views and triggers end here, whichever table they belong to.
      return "schema differs: unexpected " + type + " " + name + " on " + table;
    }
  }
  // Looking up a name that was not met inserts false, so an absent table reads as missing.
  for (const auto& [table, index] : tables)
    if (!seen[table]) return "schema differs: table " + table + " missing";
  // A table whose primary key was declared but dropped from the text is caught above; one whose key
  // index is missing (a damaged schema row) is caught here.
  for (const auto& [table, index] : tables) {
    SqliteStatement key = db.Prepare("select count(*) from sqlite_schema where type = 'index' and name = ?1");
    const std::string indexName = "sqlite_autoindex_" + table + "_1";
    sqlite3_bind_text(key.get(), 1, indexName.c_str(), -1, SQLITE_TRANSIENT);
    if (key.Step() != SQLITE_ROW || key.ColumnInt64(0) != 1) return "schema differs: table " + table + " has no key index";
  }
  return {};
}

std::string SaveImageCheck::RunCheck(SqliteConnection& db, const char* pragma) {
  SqliteStatement check = db.Prepare(std::string("PRAGMA ") + pragma);
  std::string lines;
  // A whole file yields the single row "ok". Several findings come out as "first; second", and no
  // rows at all give an empty text, which Problem also refuses because it is not "ok".
  while (check.Step() == SQLITE_ROW) {
    if (!lines.empty()) lines += "; ";
    lines += check.ColumnText(0);
  }
  return lines;
}

std::string SaveImageCheck::Problem(const std::filesystem::path& database) {
  if (!HasSqliteHeader(database)) return "not a SQLite database";
  try {
    SqliteConnection db(database.string(), SQLITE_OPEN_READONLY);
    // Nothing in the file may act on its own: no schema-defined functions, no writable schema.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    db.Exec("PRAGMA trusted_schema=OFF;");
    const std::string check = RunCheck(db);
    // The schema is only compared once the pages are known to be whole. The cut keeps a badly
    // damaged file's long list of findings out of the message.
    if (check != "ok") return "integrity check failed: " + check.substr(0, 200);
    return SchemaProblem(db);
  } catch (const SaveError& e) {
    // A failure to open, prepare or step becomes the reason for refusal; exceptions of other types
    // still reach the caller.
    return e.what();
  }
}

}  // namespace HuntGame
