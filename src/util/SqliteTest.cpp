/*
 * Runs a single pass over an SQLite file when the component starts: open, create tables, write
 * rows, read two lookups back. The helpers turn a failing SQLite call into a DbFailure, which
 * Start catches and logs, so the first failure skips the remaining steps. Statements are owned by
 * Statement and are finalized before the connection is closed. The connection itself outlives
 * Start and is closed on quit, or by the destructor if it is still open then.
 */
#include "util/SqliteTest.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "util/NumberFormat.h"

namespace HuntGame {
namespace {

// `if not exists` lets the script run again on a file that already has the tables. The last
// table's `value` has no declared type, so SQLite keeps each value in the storage class it was
// bound with.
constexpr const char* kCreateTables =
    "create table if not exists \"savesOfInt\" (\n"
    "name TEXT NOT NULL PRIMARY KEY,\n"
    "value INTEGER\n"
    ");\n"
    "create table if not exists \"savesOfFloat\" (\n"
    "name TEXT NOT NULL PRIMARY KEY,\n"
    "value REAL\n"
    ");\n"
    "create table if not exists \"savesOfDouble\" (\n"
    "name TEXT NOT NULL PRIMARY KEY,\n"
    "value REAL\n"
    ");\n"
    "create table if not exists \"savesOfLong\" (\n"
    "name TEXT NOT NULL PRIMARY KEY,\n"
    "value INTEGER\n"
    ");\n"
    "create table if not exists \"savesOfString\" (\n"
    "name TEXT NOT NULL PRIMARY KEY,\n"
    "value\n"
    ");";

// Would end the statement and drop a table if it were pasted into the SQL; bound, it is plain text.
constexpr std::string_view kHostileText = "'); DROP TABLE \"savesOfInt\"; --";

// Finalizing on scope exit also covers the paths that throw. It matters for the connection too,
// since sqlite3_close refuses to close while a statement is outstanding.
struct StatementDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// A database failure ends the start step; it is reported and never thrown.
struct DbFailure {
  std::string what;
};

// The -1 makes SQLite read the text up to its terminating zero. On failure SQLite leaves `raw`
// null, so there is nothing to finalize before the throw.
Statement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) throw DbFailure{sqlite3_errmsg(db)};
  return Statement(raw);
}

// The parameter name includes its prefix, `$` or `@`; index 0 means the statement has no such
// parameter. SQLITE_TRANSIENT makes SQLite copy the text at once, which is needed because callers
// pass temporary strings that are gone before the statement is stepped.
void BindText(sqlite3* db, sqlite3_stmt* s, const char* parameter, std::string_view text) {
  const int index = sqlite3_bind_parameter_index(s, parameter);
  if (index == 0 || sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK) {
    throw DbFailure{std::string("cannot bind ") + parameter + ": " + sqlite3_errmsg(db)};
  }
}

void BindInt(sqlite3* db, sqlite3_stmt* s, const char* parameter, std::int64_t value) {
  const int index = sqlite3_bind_parameter_index(s, parameter);
  if (index == 0 || sqlite3_bind_int64(s, index, value) != SQLITE_OK) {
    throw DbFailure{std::string("cannot bind ") + parameter + ": " + sqlite3_errmsg(db)};
  }
}

// For statements that return no rows, as a row would count as a failure here. The reset must come
// before the next bind, because SQLite rejects binding on a statement that has been stepped and
// not reset. Clearing the bindings keeps one row's values from carrying over into the next.
void StepDone(sqlite3* db, sqlite3_stmt* s) {
  if (sqlite3_step(s) != SQLITE_DONE) throw DbFailure{sqlite3_errmsg(db)};
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
}

const char* StorageClass(int type) {
  switch (type) {
    case SQLITE_INTEGER: return "INTEGER";
    case SQLITE_FLOAT: return "REAL";
    case SQLITE_TEXT: return "TEXT";
    case SQLITE_BLOB: return "BLOB";
    default: return "NULL";
  }
}

// "找到:<columns>个 <type> <value>"; no row gives 0 columns and a NULL value.
template <class Format>
void ReportRow(sqlite3* db, const char* sql, std::string_view name, Format format) {
  Statement s = Prepare(db, sql);
  BindText(db, s.get(), "$name", name);
  // One step is enough, since `name` is the primary key and matches at most one row. SQLITE_DONE
  // is the ordinary "not found" answer, not a failure.
  const int rc = sqlite3_step(s.get());
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw DbFailure{sqlite3_errmsg(db)};
  const int columns = rc == SQLITE_ROW ? sqlite3_data_count(s.get()) : 0;
  const int type = rc == SQLITE_ROW ? sqlite3_column_type(s.get(), 1) : SQLITE_NULL;
  engine::Debug::LogError("找到:" + NumberFormat::FormatInt64(columns) + "个 " + StorageClass(type) + " " +
                          format(type == SQLITE_NULL ? nullptr : s.get()));
}

}  // namespace

SqliteTest::~SqliteTest() {
  if (connection != nullptr) sqlite3_close(connection);
}

void SqliteTest::Start() {
  engine::DontDestroyOnLoad(gameObject());
  const std::string path = engine::Application::persistentDataPath() + "/savefile_game.db";
  try {
    // SQLite can hand back a connection even when opening fails. It stays in the member, so the
    // message can be read from it and it is closed later like any other; it is null only when
    // memory ran out.
    if (sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      throw DbFailure{connection ? sqlite3_errmsg(connection) : "out of memory"};
    }
    engine::Debug::LogError("数据库路径:" + path);
    char* error = nullptr;
    if (sqlite3_exec(connection, kCreateTables, nullptr, nullptr, &error) != SQLITE_OK) {
      // The message belongs to SQLite, so it is copied before being freed and thrown.
      const std::string what = error ? error : "create tables failed";
      sqlite3_free(error);
      throw DbFailure{what};
    }

    Statement ints = Prepare(connection, "insert or replace into \"savesOfInt\" (name, value) values ($name, @value)");
    // Writes test_int_0 = 0, test_int_1 = 2 and test_int_2 = 4. Because of `insert or replace`, a
    // second run overwrites these rows instead of failing on the primary key.
    for (int i = 0; i < 3; ++i) {
      BindText(connection, ints.get(), "$name", "test_int_" + NumberFormat::FormatInt64(i));
      BindInt(connection, ints.get(), "@value", i * 2);
      StepDone(connection, ints.get());
    }
    Statement texts =
        Prepare(connection, "insert or replace into \"savesOfString\" (name, value) values ($name, @value)");
    BindText(connection, texts.get(), "$name", "test_str_0");
    BindText(connection, texts.get(), "@value", kHostileText);
    StepDone(connection, texts.get());

    ReportRow(connection, "select name, value from \"savesOfString\" where name = $name", "test_str_0",
              [](sqlite3_stmt* s) {
                return s ? std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)),
                                       static_cast<std::size_t>(sqlite3_column_bytes(s, 1)))
                         : std::string();
              });
    // The loop above writes no test_int_20, so this exercises the lookup without a row: "找到:0个
    // NULL -1".
    ReportRow(connection, "select name, value from \"savesOfInt\" where name = $name", "test_int_20",
              [](sqlite3_stmt* s) { return NumberFormat::FormatInt64(s ? sqlite3_column_int64(s, 1) : -1); });
  } catch (const DbFailure& failure) {
    engine::Debug::LogError("SqliteTest: " + failure.what);
  }
}

void SqliteTest::OnApplicationQuit() {
  engine::Debug::LogError("关闭连接");
  if (connection != nullptr) sqlite3_close(connection);
  // Cleared so that the destructor does not close the same connection again.
  connection = nullptr;
}

}  // namespace HuntGame
