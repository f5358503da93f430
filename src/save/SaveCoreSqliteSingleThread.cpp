/*
 * Runs typed key-value saves over one SQLite connection, which lives in a Connection together with
 * its prepared statements and exists only while the store is open. Savers turn their value into
 * text and share SaveValue, which writes it in a transaction; getters share Find and ReadOr, which
 * read column 1 and then release the row. Init has to come first: without a connection, saves are
 * logged and dropped and getters return the caller's default. CloseAndDispose drops the
 * connection, and ReOpenM2AndUnblockSave opens a new one on the current file name.
 */
#include "save/SaveCoreSqliteSingleThread.h"

#include <array>
#include <limits>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "save/AtomicFile.h"
#include "save/SaveCoreCache.h"

namespace HuntGame {

// Ties the statements to the database they were prepared on. The three arrays are indexed by the
// number of the ESaveTable value, so kTableNames must keep the same order as that enum.
struct SaveCoreSqliteSingleThread::Connection {
  // Declared before db because members are initialised in declaration order and db is opened from
  // this path, after the argument has been moved away.
  std::filesystem::path path;
  SqliteConnection db;
  std::array<SqliteStatement, SqliteSaveSchema::kTableCount> select;
  std::array<SqliteStatement, SqliteSaveSchema::kTableCount> insert;
  std::array<SqliteStatement, SqliteSaveSchema::kTableCount> update;

  explicit Connection(std::filesystem::path file)
      : path(std::move(file)), db(path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) {
    db.ApplySavePragmas(5000);
    // SQLite resolves table names while preparing, so the tables must exist before Prepare. This
    // runs on each open and again in Init, so the SQL has to accept tables that are already there.
    db.Exec(SqliteSaveSchema::CreateTables());
    Prepare();
  }
  void Prepare() {
    for (std::size_t i = 0; i < SqliteSaveSchema::kTableCount; ++i) {
      const char* table = SqliteSaveSchema::kTableNames[i];
      select[i] = db.Prepare(SqliteSaveSchema::SelectSql(table));
      insert[i] = db.Prepare(SqliteSaveSchema::InsertSql(table));
      update[i] = db.Prepare(SqliteSaveSchema::UpdateSql(table));
    }
  }
  // Releases the handles but keeps the array slots, so Prepare can fill them again. It must run
  // before the database closes, since SQLite's plain close refuses while statements are open.
  void Finalize() {
    for (auto* list : {&select, &insert, &update})
      for (auto& s : *list) s.Finalize();
  }
  ~Connection() {
    Finalize();
    db.Close();
  }
};

namespace {

std::filesystem::path PersistentFile(const std::string& name) {
  return std::filesystem::path(engine::Application::persistentDataPath()) / name;
}

}  // namespace

// Defaulted in this file because the unique_ptr member needs the complete Connection type to
// destroy it, and the header only declares that type.
SaveCoreSqliteSingleThread::SaveCoreSqliteSingleThread() = default;
SaveCoreSqliteSingleThread::~SaveCoreSqliteSingleThread() = default;

std::filesystem::path SaveCoreSqliteSingleThread::savefilePath() const { return PersistentFile(savefileName); }

// The new Connection is built before the old one is released, so if opening throws, the previous
// connection stays in place.
void SaveCoreSqliteSingleThread::Open(const std::filesystem::path& path) { connection = std::make_unique<Connection>(path); }

// Moves the store to another file and takes the data along. After Init("a.db"), Init("b.db")
// copies a.db to b.db and opens b.db; a second Init("a.db") in place of that would skip the copy
// and just reopen the file.
void SaveCoreSqliteSingleThread::SwitchTo(const std::string& name) {
  const std::filesystem::path target = PersistentFile(name);
  if (!connection) {
    savefileName = name;
    Open(target);
    return;
  }
  const std::filesystem::path old = connection->path;
  // Closed before the copy so this store has no open connection on the file being read. The path
  // was copied out above because it dies with the connection. If the copy throws, the store stays
  // closed under its old name.
  connection.reset();
  std::error_code ec;
  if (std::filesystem::exists(old, ec) && !std::filesystem::equivalent(old, target, ec)) AtomicFile::Copy(old, target);
  savefileName = name;
  Open(target);
}

// Empties the store by replacing its tables; the file itself stays. Callers must make sure that a
// connection exists.
void SaveCoreSqliteSingleThread::DropAndCreate() {
  engine::Debug::LogError("清除存档");
  engine::Debug::LogWarning(SqliteSaveSchema::DropTables());
  // SQLite refuses to drop a table while a statement on the connection is still reading, so the
  // statements go first and are prepared again on the new tables.
  connection->Finalize();
  connection->db.Exec(SqliteSaveSchema::DropTables());
  connection->db.Exec(SqliteSaveSchema::CreateTables());
  connection->Prepare();
}

// The password is ignored. SetWillClear must come before this call to have an effect here, and the
// flag is not reset, so later Init calls clear again until it is set to false. Clearing happens
// after the switch, so it empties the new file and not the one copied from.
void SaveCoreSqliteSingleThread::Init(const std::string& name, const std::optional<std::string>&) {
  SwitchTo(name);
  connection->db.Exec(SqliteSaveSchema::CreateTables());
  if (doClear) DropAndCreate();
}

// Reads the file from disk, so it also works while the store is closed; then the path comes from
// the current name.
SaveBytes SaveCoreSqliteSingleThread::GetSaveDataRaw() { return AtomicFile::ReadAll(connection ? connection->path : savefilePath()); }

void SaveCoreSqliteSingleThread::SaveValue(const std::string& key, const std::string& valueText, ESaveTable table) {
  if (!connection) {
    engine::Debug::LogError("临时存储, 数据库还未开启");
    return;
  }
  const auto t = static_cast<std::size_t>(table);
  // The pair is one command: both statements land together or not at all.
  connection->db.Exec("BEGIN");
  // BEGIN stays outside the try: if it fails, no transaction was opened here and there is nothing
  // to roll back.
  try {
    // The insert also runs for a key that already exists, so its SQL must let that case pass
    // without an error; the update then sets the value. Resetting after each run makes the
    // statement ready for the next binding.
    for (SqliteStatement* stmt : {&connection->insert[t], &connection->update[t]}) {
      stmt->BindText("$name", key);
      stmt->BindText("@value", valueText);
      stmt->Run();
      stmt->Reset();
    }
    connection->db.Exec("COMMIT");
  } catch (...) {
    connection->insert[t].Reset();
    connection->update[t].Reset();
    // Uses the raw call and ignores its result, so a failing rollback cannot replace the exception
    // that is being passed on.
    sqlite3_exec(connection->db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

// Returns the shared select statement itself, not a copy of the row. The result is valid only
// until the next Find on the same table, and the caller must Reset it, which ReadOr does.
SqliteStatement* SaveCoreSqliteSingleThread::Find(const std::string& key, ESaveTable table) {
  SqliteStatement& stmt = connection->select[static_cast<std::size_t>(table)];
  // SQLite rejects bindings on a statement that is still on a row, so an unfinished earlier read
  // is ended first.
  stmt.Reset();
  stmt.BindText("$name", key);
  if (stmt.Step() == SQLITE_ROW && stmt.ColumnType(1) != SQLITE_NULL) return &stmt;
  stmt.Reset();
  return nullptr;
}

namespace {

// Resets after reading because a statement left on its row keeps its read open. If the reader
// throws, that Reset is skipped, so a throwing reader has to reset the row itself, as GetInt does.
template <class T, class Read>
T ReadOr(SqliteStatement* row, T defaultValue, Read read) {
  if (row == nullptr) return defaultValue;
  T value = read(*row);
  row->Reset();
  return value;
}

// Returns true so it can stand after && in the getters: the message is logged only when the
// connection is missing.
bool LogClosed() {
  engine::Debug::LogError("数据库已经关闭, 将返回默认值");
  return true;
}

}  // namespace

void SaveCoreSqliteSingleThread::SaveInt(const std::string& key, std::int32_t value) {
  SaveValue(key, SqliteSaveSchema::IntText(value), ESaveTable::Int);
}
void SaveCoreSqliteSingleThread::SaveFloat(const std::string& key, float value) {
  SaveValue(key, SqliteSaveSchema::FloatText(value), ESaveTable::Float);
}
void SaveCoreSqliteSingleThread::SaveDouble(const std::string& key, double value) {
  SaveValue(key, SqliteSaveSchema::DoubleText(value), ESaveTable::Double);
}
void SaveCoreSqliteSingleThread::SaveLong(const std::string& key, std::int64_t value) {
  SaveValue(key, SqliteSaveSchema::LongText(value), ESaveTable::Long);
}
void SaveCoreSqliteSingleThread::SaveString(const std::string& key, const std::optional<std::string>& value) {
  SaveValue(key, value.value_or(""), ESaveTable::String);
}

std::int32_t SaveCoreSqliteSingleThread::GetInt(const std::string& key, std::int32_t d) {
  if (!connection && LogClosed()) return d;
  return ReadOr(Find(key, ESaveTable::Int), d, [](SqliteStatement& row) {
    const std::int64_t v = row.ColumnInt64(1);
    // The column is read as 64 bits and checked before narrowing. A stored 3000000000 exceeds
    // 2147483647 and throws Overflow; it is neither cut down nor replaced by the default.
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
      row.Reset();
      throw SaveError(ESaveErrorKind::Overflow, "stored value " + std::to_string(v) + " is outside 32 bits");
    }
    return static_cast<std::int32_t>(v);
  });
}
float SaveCoreSqliteSingleThread::GetFloat(const std::string& key, float d) {
  if (!connection && LogClosed()) return d;
  return ReadOr(Find(key, ESaveTable::Float), d, [](SqliteStatement& row) { return static_cast<float>(row.ColumnDouble(1)); });
}
double SaveCoreSqliteSingleThread::GetDouble(const std::string& key, double d) {
  if (!connection && LogClosed()) return d;
  return ReadOr(Find(key, ESaveTable::Double), d, [](SqliteStatement& row) { return row.ColumnDouble(1); });
}
std::int64_t SaveCoreSqliteSingleThread::GetLong(const std::string& key, std::int64_t d) {
  if (!connection && LogClosed()) return d;
  return ReadOr(Find(key, ESaveTable::Long), d, [](SqliteStatement& row) { return row.ColumnInt64(1); });
}
std::optional<std::string> SaveCoreSqliteSingleThread::GetString(const std::string& key, const std::optional<std::string>& d) {
  if (!connection && LogClosed()) return d;
  return ReadOr<std::optional<std::string>>(Find(key, ESaveTable::String), d,
                                            [](SqliteStatement& row) { return row.ColumnText(1); });
}

void SaveCoreSqliteSingleThread::CloseAndDispose(SaveCloseCallback disposed) {
  // The connection goes before the callback runs, so the callback may copy or replace the file. It
  // runs on the calling thread, before this method returns.
  connection.reset();
  if (disposed) disposed();
}

std::shared_ptr<SaveCoreCache> SaveCoreSqliteSingleThread::ConvertToCacheFormat() {
  if (!connection) throw SaveError(ESaveErrorKind::Sqlite, "the save database is closed");
  auto cache = std::make_shared<SaveCoreCache>();
  cache->Init("", std::nullopt);
  return cache;
}

void SaveCoreSqliteSingleThread::ReOpenM2AndUnblockSave() { Open(savefilePath()); }

void SaveCoreSqliteSingleThread::ClearData() {
  // DropAndCreate dereferences the connection, so a closed store throws here; the savers only log.
  if (!connection) throw SaveError(ESaveErrorKind::Sqlite, "the save database is closed");
  DropAndCreate();
}

}  // namespace HuntGame
