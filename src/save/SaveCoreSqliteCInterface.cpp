/*
 * Keeps saved values as name and value rows in an SQLite file, one table per value kind, by
 * calling SQLite's C API directly. Init opens the file through SwitchTo, which creates the tables
 * when the file is new, and it empties them when doClear is set. The typed setters then go through
 * Write and the getters through Read, each wrapping its statement in OneStatement. They all use
 * the one connection in m_Handle; once that is closed, reads and writes of a named key raise a
 * SaveError.
 */
#include "save/SaveCoreSqliteCInterface.h"

#include <filesystem>
#include <limits>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "save/AtomicFile.h"
#include "save/SaveCoreQuitNotify.h"
#include "save/SaveStringUtil.h"

namespace HuntGame {
namespace {

[[noreturn]] void Raise(const std::string& what) { throw SaveError(ESaveErrorKind::Sqlite, what); }

std::filesystem::path PersistentFile(const std::string& name) {
  return std::filesystem::path(engine::Application::persistentDataPath()) / name;
}

// Finalizes the statement whatever happens, raising SQLite's refusal as the store's error.
class OneStatement {
 public:
  // A constructor that throws never runs its destructor, so the failed statement is finalized here
  // before raising.
  OneStatement(sqlite3* db, const std::string& sql) {
    const int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &m_Stmt, nullptr);
    if (rc != SQLITE_OK) {
      sqlite3_finalize(m_Stmt);
      Raise("prepare 错误, 代码=" + std::to_string(rc));
    }
  }
  ~OneStatement() {
    if (m_Stmt != nullptr) sqlite3_finalize(m_Stmt);
  }
  sqlite3_stmt* get() const { return m_Stmt; }
  // sqlite3_finalize repeats the error of the last step, so this is a second check after it. The
  // pointer is cleared before raising, or the destructor would finalize the same statement twice.
  void Finalize() {
    const int rc = sqlite3_finalize(m_Stmt);
    m_Stmt = nullptr;
    if (rc != SQLITE_OK) Raise("Could not finalize SQL statement.");
  }

 private:
  sqlite3_stmt* m_Stmt = nullptr;
};

// The accepted types as text for Read's log, in SQLite's numbering: 1 integer, 2 float, 3 text, 4
// blob. Keep it in step with Expected.
const char* ExpectedCodes(ESaveTable table) {
  switch (table) {
    case ESaveTable::Int:
    case ESaveTable::Long: return "[1]";
    case ESaveTable::Float:
    case ESaveTable::Double: return "[1, 2]";
    default: return "[3, 4]";
  }
}

// Whole numbers count as floats because a NUMERIC column stores 3.0 as the integer 3. A NULL
// matches no table, so Read keeps the default for it.
bool Expected(ESaveTable table, int type) {
  switch (table) {
    case ESaveTable::Int:
    case ESaveTable::Long: return type == SQLITE_INTEGER;
    case ESaveTable::Float:
    case ESaveTable::Double: return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
    default: return type == SQLITE_TEXT || type == SQLITE_BLOB;
  }
}

}  // namespace

// May be called repeatedly and by any holder of the Handle: clearing db turns a second call into a
// no-op and makes hConnectionWrite return null for the others.
void SaveCoreSqliteCInterface::Handle::Close() {
  if (db != nullptr) sqlite3_close_v2(db);
  db = nullptr;
}

// Handle has no destructor that closes, and a quit notifier may still share it, so dropping
// m_Handle alone would leave the connection open.
SaveCoreSqliteCInterface::~SaveCoreSqliteCInterface() {
  if (m_Handle) m_Handle->Close();
}

// Takes exactly one statement that returns no rows: sqlite3_prepare_v2 compiles only the first
// statement of a text, and a step that yields a row raises too.
void SaveCoreSqliteCInterface::RunAlone(const std::string& sql) {
  OneStatement stmt(hConnectionWrite(), sql);
  const int rc = sqlite3_step(stmt.get());
  if (rc != SQLITE_DONE) Raise("语句建表 错误, 代码=" + std::to_string(rc));
  stmt.Finalize();
}

void SaveCoreSqliteCInterface::CreateTables() {
  for (std::size_t i = 0; i < SqliteSaveSchema::kTableCount; ++i) {
    std::string sql = SqliteSaveSchema::CreateTableStatement(SqliteSaveSchema::kTableNames[i], kValueTypes[i]);
    sql.pop_back();  // without the closing line feed
    RunAlone(sql);
  }
  sqlite3_db_cacheflush(hConnectionWrite());
}

void SaveCoreSqliteCInterface::DropTables() {
  for (const char* table : SqliteSaveSchema::kTableNames) RunAlone(SqliteSaveSchema::DropTableStatement(table));
  sqlite3_db_cacheflush(hConnectionWrite());
}

void SaveCoreSqliteCInterface::SwitchTo(const std::string& name) {
  const std::filesystem::path path = PersistentFile(name);
  std::error_code ec;
  // Asked before the open, since SQLITE_OPEN_CREATE makes the file and it would then seem to have
  // existed all along.
  const bool existed = std::filesystem::exists(path, ec);
  savefileName = name;
  // A second open replaces the handle; the first is closed rather than left behind.
  if (m_Handle) m_Handle->Close();
  // A new Handle for each open: a notifier from an earlier open still holds the old, closed one,
  // so its quit call cannot close this connection.
  m_Handle = std::make_shared<Handle>();
  const int rc = sqlite3_open_v2(path.c_str(), &m_Handle->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    const std::string text = "开启数据库失败, 读写, 数据库路径=" + path.string() + ", 错误代码=" + std::to_string(rc);
    engine::Debug::LogError(text);
    // SQLite usually hands out a connection even when the open fails, and it has to be closed as
    // well.
    m_Handle->Close();
    Raise(text);
  }
  if (!existed) CreateTables();
  if (engine::Engine::Current() != nullptr) {
    auto* notify = engine::GameObject::Create("SaveCoreQuitNotify")->AddComponent<SaveCoreQuitNotify>();
    // Captures the shared Handle and not this, so the call stays valid after the store is
    // destroyed. With no engine running there is no notifier, and the destructor does the closing.
    notify->QuitCall = [handle = m_Handle] { handle->Close(); };
  }
}

void SaveCoreSqliteCInterface::PrepareStatements() { engine::Debug::Log("初始化语句"); }

void SaveCoreSqliteCInterface::Init(const std::string& name, const std::optional<std::string>&) {
  SwitchTo(name);
  // SetWillClear has to be called before Init to have an effect here. The clearing follows
  // SwitchTo because it needs the open connection.
  if (doClear) {
    engine::Debug::LogError("清除存档");
    engine::Debug::LogWarning(SqliteSaveSchema::DropTables());
    DropTables();
    CreateTables();
  }
  PrepareStatements();
  cache = SavesCache();
}

// Reads the file by name and not through the connection, so it does not need the store to be open.
SaveBytes SaveCoreSqliteCInterface::GetSaveDataRaw() { return AtomicFile::ReadAll(PersistentFile(savefileName)); }

// Runs the insert and then the update with the same key and value; an insert that fails raises
// before the update is tried. The stored value comes from bind, while valueText serves only the
// log lines.
template <class Bind>
void SaveCoreSqliteCInterface::Write(const std::string& key, const std::string& valueText, ESaveTable table, Bind bind) {
  const std::string name = SqliteSaveSchema::TableName(table);
  // Checked before the connection, so an empty key is logged and skipped even when the store is
  // closed. A key that is not ASCII is logged too, but still written.
  if (key.empty()) {
    engine::Debug::LogError("要存储的数据名是空, 它不会被存储, table=" + name + ", val=" + valueText);
    return;
  }
  if (!SaveStringUtil::IsAscii(key))
    engine::Debug::LogError("要存储的数据名不是 ASCII, name=" + key + ", table=" + name + ", val=" + valueText);
  if (hConnectionWrite() == nullptr) Raise("the save database is closed");
  struct Step {
    std::string sql;
    const char* failure;
  };
  for (const Step& step : {Step{SqliteSaveSchema::InsertSql(name), "语句ins 错误, 代码="},
                           Step{SqliteSaveSchema::UpdateSql(name), "语句upd 错误, 代码="}}) {
    OneStatement stmt(hConnectionWrite(), step.sql);
    // Parameters are found by name, so the two SQL texts may number them differently.
    // SQLITE_TRANSIENT has SQLite copy the bytes during the call.
    sqlite3_bind_text(stmt.get(), sqlite3_bind_parameter_index(stmt.get(), "$name"), key.data(),
                      static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bind(stmt.get(), sqlite3_bind_parameter_index(stmt.get(), "@value"));
    const int rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_DONE) Raise(step.failure + std::to_string(rc));
    stmt.Finalize();
  }
}

template <class T, class Take>
T SaveCoreSqliteCInterface::Read(const std::string& key, T defaultValue, ESaveTable table, Take take) {
  if (hConnectionWrite() == nullptr) Raise("the save database is closed");
  const std::string name = SqliteSaveSchema::TableName(table);
  OneStatement stmt(hConnectionWrite(), "select value from \"" + name + "\" where name = ?1");
  sqlite3_bind_text(stmt.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  T value = defaultValue;
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    const int type = sqlite3_column_type(stmt.get(), 0);
    // The type is read before take, because SQLite's column calls convert silently: the text "abc"
    // read as an integer would come back as 0.
    if (Expected(table, type)) {
      value = take(stmt.get());
    } else {
      engine::Debug::LogError("读值, 表=" + name + ", name=" + key + ", val=未知, 类型=" + std::to_string(type) +
                              ", 应该匹配的类型=" + ExpectedCodes(table));
    }
  }
  // Any result but a row ends the loop. Only SQLITE_DONE means the rows ran out; a lock or disk
  // error has to raise, or it would pass for a missing key.
  if (rc != SQLITE_DONE) Raise("读值 错误, 代码=" + std::to_string(rc));
  stmt.Finalize();
  return value;
}

void SaveCoreSqliteCInterface::SaveInt(const std::string& key, std::int32_t value) {
  Write(key, SqliteSaveSchema::IntText(value), ESaveTable::Int, [value](sqlite3_stmt* s, int i) { sqlite3_bind_int(s, i, value); });
}
// The float is widened to double for SQLite, and GetFloat narrows it again; widening is exact, so
// the same float comes back.
void SaveCoreSqliteCInterface::SaveFloat(const std::string& key, float value) {
  Write(key, SqliteSaveSchema::FloatText(value), ESaveTable::Float,
        [value](sqlite3_stmt* s, int i) { sqlite3_bind_double(s, i, value); });
}
void SaveCoreSqliteCInterface::SaveDouble(const std::string& key, double value) {
  Write(key, SqliteSaveSchema::DoubleText(value), ESaveTable::Double,
        [value](sqlite3_stmt* s, int i) { sqlite3_bind_double(s, i, value); });
}
void SaveCoreSqliteCInterface::SaveLong(const std::string& key, std::int64_t value) {
  Write(key, SqliteSaveSchema::LongText(value), ESaveTable::Long,
        [value](sqlite3_stmt* s, int i) { sqlite3_bind_int64(s, i, value); });
}
// An absent value is still written as a row, so a later GetString returns that row's text and not
// the caller's default.
void SaveCoreSqliteCInterface::SaveString(const std::string& key, const std::optional<std::string>& value) {
  const std::string text = value.value_or("");
  Write(key, text, ESaveTable::String, [&text](sqlite3_stmt* s, int i) {
    sqlite3_bind_text(s, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  });
}

std::int32_t SaveCoreSqliteCInterface::GetInt(const std::string& key, std::int32_t d) {
  return Read(key, d, ESaveTable::Int, [](sqlite3_stmt* s) { return sqlite3_column_int(s, 0); });
}
float SaveCoreSqliteCInterface::GetFloat(const std::string& key, float d) {
  return Read(key, d, ESaveTable::Float, [](sqlite3_stmt* s) { return static_cast<float>(sqlite3_column_double(s, 0)); });
}
double SaveCoreSqliteCInterface::GetDouble(const std::string& key, double d) {
  return Read(key, d, ESaveTable::Double, [](sqlite3_stmt* s) { return sqlite3_column_double(s, 0); });
}
std::int64_t SaveCoreSqliteCInterface::GetLong(const std::string& key, std::int64_t d) {
  return Read(key, d, ESaveTable::Long, [](sqlite3_stmt* s) { return sqlite3_column_int64(s, 0); });
}
std::optional<std::string> SaveCoreSqliteCInterface::GetString(const std::string& key, const std::optional<std::string>& d) {
  return Read<std::optional<std::string>>(key, d, ESaveTable::String, [](sqlite3_stmt* s) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_blob(s, 0));
    // sqlite3_column_blob returns null for a zero-length value, and std::string needs a real
    // pointer. The explicit length keeps zero bytes inside the text.
    return std::string(text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
  });
}

std::shared_ptr<SaveCoreCache> SaveCoreSqliteCInterface::ConvertToCacheFormat() {
  auto store = std::make_shared<SaveCoreCache>();
  store->Init("", std::nullopt);
  return store;
}

void SaveCoreSqliteCInterface::ClearData() {
  if (hConnectionWrite() == nullptr) Raise("the save database is closed");
  engine::Debug::LogError("清除存档");
  // The joined text is only logged. The member DropTables sends one statement per table, as
  // RunAlone requires.
  engine::Debug::LogWarning(SqliteSaveSchema::DropTables());
  DropTables();
  CreateTables();
}

}  // namespace HuntGame
