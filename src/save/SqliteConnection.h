#pragma once
// A thin owner of SQLite's C handles. Every failure throws SaveError (Sqlite) with SQLite's message.
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace HuntGame {

[[noreturn]] void ThrowSqlite(sqlite3* db, int rc, std::string_view context);

class SqliteStatement {
 public:
  SqliteStatement() = default;
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  sqlite3_stmt* get() const { return m_Stmt; }
  explicit operator bool() const { return m_Stmt != nullptr; }

  // Text bound by parameter name ("$name", "@value"); the text is copied.
  void BindText(const char* parameter, std::string_view text);
  void BindInt64(const char* parameter, std::int64_t value);
  void BindDouble(const char* parameter, double value);
  // SQLITE_ROW or SQLITE_DONE; anything else throws.
  int Step();
  // Steps to the end, throwing on an error.
  void Run();
  void Reset();

  int ColumnType(int column) const { return sqlite3_column_type(m_Stmt, column); }
  std::int64_t ColumnInt64(int column) const { return sqlite3_column_int64(m_Stmt, column); }
  double ColumnDouble(int column) const { return sqlite3_column_double(m_Stmt, column); }
  std::string ColumnText(int column) const;

  void Finalize();

 private:
  int Index(const char* parameter) const;
  sqlite3_stmt* m_Stmt = nullptr;
};

class SqliteConnection {
 public:
  SqliteConnection() = default;
  // Opens with the flags (SQLITE_OPEN_*); throws on failure.
  SqliteConnection(const std::string& path, int flags);
  ~SqliteConnection();
  SqliteConnection(SqliteConnection&& other) noexcept;
  SqliteConnection& operator=(SqliteConnection&& other) noexcept;
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  sqlite3* get() const { return m_Db; }
  explicit operator bool() const { return m_Db != nullptr; }

  // One or more statements without results.
  void Exec(std::string_view script);
  SqliteStatement Prepare(std::string_view sql) const { return SqliteStatement(m_Db, sql); }
  // The first column of the first row as text, none when there is no row or it is NULL.
  std::optional<std::string> QueryText(std::string_view sql);
  // The save stores' settings: rollback journal deleted at commit, full sync, a busy time-out.
  void ApplySavePragmas(int busyTimeoutMs);
  void Close();

 private:
  sqlite3* m_Db = nullptr;
};

}  // namespace HuntGame
