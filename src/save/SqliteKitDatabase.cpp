/*
 * Opens a writable copy of a shipped database and runs scripts and queries on it. The constructor
 * brings the copy up to date before opening it; if nothing was shipped the connection stays empty
 * and Require makes each later call throw. Scripts are compiled and run one statement at a time,
 * while queries return their rows fully copied, independent of the statement.
 */
#include "save/SqliteKitDatabase.h"

#include <filesystem>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "save/AtomicFile.h"
#include "save/SaveError.h"

namespace HuntGame {
namespace {

void BindAll(sqlite3_stmt* stmt, const SqliteKitDatabase::Bindings& bindings) {
  for (const auto& [name, text] : bindings) {
    // A script shares one binding list among its statements, so a name that this statement does
    // not use is skipped, not treated as an error.
    const int index = sqlite3_bind_parameter_index(stmt, name.c_str());
    if (index > 0) sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
}

}  // namespace

SqliteKitDatabase::SqliteKitDatabase(const std::string& fileName) {
  namespace fs = std::filesystem;
  const fs::path live = fs::path(engine::Application::persistentDataPath()) / fileName;
  const fs::path shipped = fs::path(engine::Application::dataPath()) / fileName;
  m_Path = live.string();
  std::error_code ec;
  if (!fs::is_regular_file(shipped, ec)) {
    engine::Debug::LogError("SqliteKitDatabase: no shipped database " + fileName);
    return;
  }
  // A live copy of equal or later time is kept. Replacing an older one discards the rows written
  // to it, so a newly shipped file wins over local changes.
  if (!fs::exists(live, ec) || fs::last_write_time(live, ec) < fs::last_write_time(shipped, ec)) AtomicFile::Copy(shipped, live);
  m_Db = SqliteConnection(m_Path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

void SqliteKitDatabase::Require() const {
  if (!m_Db) throw SaveError(ESaveErrorKind::Sqlite, "SqliteKitDatabase: no database at " + m_Path);
}

void SqliteKitDatabase::ExecuteScript(const std::string& script, const Bindings& bindings) {
  Require();
  const char* tail = script.c_str();
  const char* end = tail + script.size();
  while (tail < end) {
    sqlite3_stmt* raw = nullptr;
    const char* next = nullptr;
    // Compiles just the statement at tail and sets next behind it. As the previous statement has
    // already run, a script may create a table and then insert into it.
    const int rc = sqlite3_prepare_v2(m_Db.get(), tail, static_cast<int>(end - tail), &raw, &next);
    if (rc != SQLITE_OK) {
      sqlite3_finalize(raw);
      ThrowSqlite(m_Db.get(), rc, "ExecuteScript");
    }
    // Must advance before the continue below, or a trailing comment would loop forever.
    tail = next;
    if (raw == nullptr) continue;  // white space or a comment
    BindAll(raw, bindings);
    int step;
    while ((step = sqlite3_step(raw)) == SQLITE_ROW) {
    }
    // This raw handle has no owner, so it is finalized before a possible throw. Statements that
    // ran earlier keep their effect unless the script opened a transaction itself.
    sqlite3_finalize(raw);
    if (step != SQLITE_DONE) ThrowSqlite(m_Db.get(), step, "ExecuteScript");
  }
}

void SqliteKitDatabase::ExecuteNonQuery(const std::string& sql) {
  Require();
  m_Db.Exec(sql);
}

std::vector<SqliteKitDatabase::Row> SqliteKitDatabase::ExecuteQuery(const std::string& sql, const Bindings& bindings) {
  Require();
  SqliteStatement stmt = m_Db.Prepare(sql);
  BindAll(stmt.get(), bindings);
  std::vector<Row> rows;
  while (stmt.Step() == SQLITE_ROW) {
    Row row;
    // The type is read first because the later reads may convert the value, after which SQLite no
    // longer defines the reported type. The braces guarantee evaluation from left to right.
    for (int c = 0; c < sqlite3_column_count(stmt.get()); ++c)
      row.push_back(Value{stmt.ColumnType(c), stmt.ColumnInt64(c), stmt.ColumnDouble(c), stmt.ColumnText(c)});
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace HuntGame
