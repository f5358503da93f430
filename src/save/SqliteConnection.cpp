/*
 * Wraps SQLite's connection and statement handles in move-only owners that release them on
 * destruction and turn error codes into SaveError. A connection prepares statements; each is bound
 * by parameter name, stepped and read by column, and may be reset for another run. Column reads
 * are valid only after Step has returned SQLITE_ROW.
 */
#include "save/SqliteConnection.h"

#include <utility>

#include "save/SaveError.h"

namespace HuntGame {

// The message text is the connection's latest error, so call this before any other call on that
// connection. An out-of-range bind gives "bind: column index out of range (code 25)". Without a
// connection the general text for the code is used.
void ThrowSqlite(sqlite3* db, int rc, std::string_view context) {
  std::string what(context);
  what += ": ";
  what += db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  what += " (code " + std::to_string(rc) + ")";
  throw SaveError(ESaveErrorKind::Sqlite, what, rc);
}

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
  // Only the first statement of the text is compiled, as no tail pointer is asked for; use Exec
  // for scripts.
  const int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_Stmt, nullptr);
  if (rc != SQLITE_OK) {
    // A constructor that throws gets no destructor call, so the handle is released here.
    sqlite3_finalize(m_Stmt);
    m_Stmt = nullptr;
    ThrowSqlite(db, rc, "prepare");
  }
}

SqliteStatement::~SqliteStatement() { Finalize(); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept : m_Stmt(std::exchange(other.m_Stmt, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  // Without this test a self-assignment would finalize the statement it is meant to keep.
  if (this != &other) {
    Finalize();
    m_Stmt = std::exchange(other.m_Stmt, nullptr);
  }
  return *this;
}

void SqliteStatement::Finalize() {
  if (m_Stmt != nullptr) sqlite3_finalize(m_Stmt);
  m_Stmt = nullptr;
}

int SqliteStatement::Index(const char* parameter) const {
  const int index = sqlite3_bind_parameter_index(m_Stmt, parameter);
  // SQLite numbers parameters from 1 and answers 0 for an unknown name. The name includes its
  // prefix: "$name", not "name".
  if (index == 0)
    throw SaveError(ESaveErrorKind::Sqlite, std::string("no parameter ") + parameter + " in statement");
  return index;
}

void SqliteStatement::BindText(const char* parameter, std::string_view text) {
  const int rc = sqlite3_bind_text(m_Stmt, Index(parameter), text.data(), static_cast<int>(text.size()),
                                   SQLITE_TRANSIENT);
  if (rc != SQLITE_OK) ThrowSqlite(sqlite3_db_handle(m_Stmt), rc, "bind");
}

void SqliteStatement::BindInt64(const char* parameter, std::int64_t value) {
  const int rc = sqlite3_bind_int64(m_Stmt, Index(parameter), value);
  if (rc != SQLITE_OK) ThrowSqlite(sqlite3_db_handle(m_Stmt), rc, "bind");
}

void SqliteStatement::BindDouble(const char* parameter, double value) {
  const int rc = sqlite3_bind_double(m_Stmt, Index(parameter), value);
  if (rc != SQLITE_OK) ThrowSqlite(sqlite3_db_handle(m_Stmt), rc, "bind");
}

int SqliteStatement::Step() {
  const int rc = sqlite3_step(m_Stmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    sqlite3* db = sqlite3_db_handle(m_Stmt);
    // Ends the failed run, so the statement can be run again after the caller has handled the
    // error.
    sqlite3_reset(m_Stmt);
    ThrowSqlite(db, rc, "step");
  }
  return rc;
}

void SqliteStatement::Run() {
  while (Step() == SQLITE_ROW) {
  }
}

void SqliteStatement::Reset() {
  // sqlite3_reset keeps the bound values, so they are cleared separately; a parameter not bound
  // again reads as NULL in the next run.
  sqlite3_reset(m_Stmt);
  sqlite3_clear_bindings(m_Stmt);
}

std::string SqliteStatement::ColumnText(int column) const {
  // The text must be fetched before the size: the first call may convert the value, and the second
  // then counts the converted bytes. Using the size keeps embedded NUL characters. NULL and empty
  // text both come back empty; ColumnType, asked beforehand, tells them apart.
  const unsigned char* text = sqlite3_column_text(m_Stmt, column);
  const int size = sqlite3_column_bytes(m_Stmt, column);
  return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

SqliteConnection::SqliteConnection(const std::string& path, int flags) {
  const int rc = sqlite3_open_v2(path.c_str(), &m_Db, flags, nullptr);
  if (rc != SQLITE_OK) {
    // The message belongs to the handle, so it is copied before closing. SQLite usually hands out
    // a handle even when opening fails, and that handle must still be closed.
    std::string message = m_Db != nullptr ? sqlite3_errmsg(m_Db) : sqlite3_errstr(rc);
    sqlite3_close_v2(m_Db);
    m_Db = nullptr;
    throw SaveError(ESaveErrorKind::Sqlite, "open " + path + ": " + message + " (code " + std::to_string(rc) + ")", rc);
  }
  // From here on errors carry the detailed code, for example 1555 for a duplicate primary key
  // instead of the general 19.
  sqlite3_extended_result_codes(m_Db, 1);
}

SqliteConnection::~SqliteConnection() { Close(); }

SqliteConnection::SqliteConnection(SqliteConnection&& other) noexcept : m_Db(std::exchange(other.m_Db, nullptr)) {}

SqliteConnection& SqliteConnection::operator=(SqliteConnection&& other) noexcept {
  if (this != &other) {
    Close();
    m_Db = std::exchange(other.m_Db, nullptr);
  }
  return *this;
}

void SqliteConnection::Close() {
  // Callers finalize their statements first, so the handle is released here and then.
  if (m_Db != nullptr) sqlite3_close_v2(m_Db);
  m_Db = nullptr;
}

void SqliteConnection::Exec(std::string_view script) {
  // sqlite3_exec needs a terminating NUL, which a string_view does not promise.
  const std::string sql(script);
  char* error = nullptr;
  const int rc = sqlite3_exec(m_Db, sql.c_str(), nullptr, nullptr, &error);
  if (rc != SQLITE_OK) {
    // Copied before sqlite3_free releases SQLite's own buffer.
    std::string message = error != nullptr ? error : sqlite3_errstr(rc);
    sqlite3_free(error);
    throw SaveError(ESaveErrorKind::Sqlite, "exec: " + message + " (code " + std::to_string(rc) + ")", rc);
  }
}

std::optional<std::string> SqliteConnection::QueryText(std::string_view sql) {
  SqliteStatement stmt(m_Db, sql);
  if (stmt.Step() != SQLITE_ROW || stmt.ColumnType(0) == SQLITE_NULL) return std::nullopt;
  return stmt.ColumnText(0);
}

void SqliteConnection::ApplySavePragmas(int busyTimeoutMs) {
  // Set first, so that the journal change below already waits for a lock held by another
  // connection.
  sqlite3_busy_timeout(m_Db, busyTimeoutMs);
  Exec("PRAGMA journal_mode=DELETE;");
  Exec("PRAGMA synchronous=FULL;");
}

}  // namespace HuntGame
