/*
 * Saves and reads values through a SqliteKitDatabase, passing each value as text and logging the
 * SQL it runs. Setters meet in SaveValue and getters in Query, whose typed result they convert or
 * replace with the default. Both depend on db, which Init creates: without it saves are logged and
 * dropped and reads give the default, while GetSaveDataRaw and ClearData throw.
 */
#include "save/SaveCoreSqliteKit.h"

#include <limits>

#include "platform/engine/Debug.h"
#include "save/AtomicFile.h"
#include "save/SaveCoreCache.h"

namespace HuntGame {

// Expects db to be set; Init and ClearData both see to that. LogError serves as a trace of the SQL
// here, so these lines do not signal a failure.
void SaveCoreSqliteKit::DropAndCreate() {
  const std::string drop = SqliteSaveSchema::DropTables();
  engine::Debug::LogError("清除存档");
  engine::Debug::LogWarning(drop);
  engine::Debug::LogError("ExecuteNonQuery,,," + drop);
  db->ExecuteNonQuery(drop);
  const std::string create = SqliteSaveSchema::CreateTables(kValueTypes);
  engine::Debug::LogError("ExecuteScript,,," + create);
  db->ExecuteScript(create);
}

void SaveCoreSqliteKit::Init(const std::string& name, const std::optional<std::string>&) {
  savefileName = name;
  // On a repeated Init the new database is opened before the old one is released, so both exist
  // for a moment.
  db = std::make_unique<SqliteKitDatabase>(name);
  const std::string create = SqliteSaveSchema::CreateTables(kValueTypes);
  engine::Debug::LogError("ExecuteScript,,," + create);
  // Runs at every open, not just for a new file, so the script has to tolerate tables that already
  // exist.
  db->ExecuteScript(create);
  if (doClear) DropAndCreate();
}

SaveBytes SaveCoreSqliteKit::GetSaveDataRaw() {
  if (!db) throw SaveError(ESaveErrorKind::Sqlite, "the save database is closed");
  return AtomicFile::ReadAll(db->path());
}

// Binds numbers as text too, 7 as "7", so the type they are stored with depends on the column's
// declared type.
void SaveCoreSqliteKit::SaveValue(const std::string& key, const std::string& valueText, ESaveTable table) {
  if (!db) {
    engine::Debug::LogError("临时存储, 数据库还未开启");
    return;
  }
  const std::string name = SqliteSaveSchema::TableName(table);
  const std::string script = SqliteSaveSchema::InsertSql(name) + ";\n" + SqliteSaveSchema::UpdateSql(name) + ";";
  engine::Debug::LogError("ExecuteScript, cmd= " + script);
  db->ExecuteScript(script, {{"$name", key}, {"@value", valueText}});
}

// Gives the second column of the first row, so SelectSql must return the value there. A closed
// database, no row and a stored NULL all give nullopt, which the getters turn into the default.
std::optional<SqliteKitDatabase::Value> SaveCoreSqliteKit::Query(const std::string& key, ESaveTable table) {
  if (!db) {
    engine::Debug::LogError("数据库已经关闭, 将返回默认值");
    return std::nullopt;
  }
  const std::string sql = SqliteSaveSchema::SelectSql(SqliteSaveSchema::TableName(table));
  const auto rows = db->ExecuteQuery(sql, {{"$name", key}});
  // Built for the log alone: rows (a, 1) and (b, 2) become "a|1;b|2".
  std::string result;
  for (const auto& row : rows) {
    if (!result.empty()) result += ";";
    for (std::size_t c = 0; c < row.size(); ++c) result += (c > 0 ? "|" : "") + row[c].text;
  }
  engine::Debug::LogError("ExecuteQuery,,," + sql + ",,, dt=" + result + ", rows=" + std::to_string(rows.size()));
  if (rows.empty() || rows[0].size() < 2 || rows[0][1].type == SQLITE_NULL) return std::nullopt;
  return rows[0][1];
}

void SaveCoreSqliteKit::SaveInt(const std::string& key, std::int32_t value) {
  SaveValue(key, SqliteSaveSchema::IntText(value), ESaveTable::Int);
}
void SaveCoreSqliteKit::SaveFloat(const std::string& key, float value) {
  SaveValue(key, SqliteSaveSchema::FloatText(value), ESaveTable::Float);
}
void SaveCoreSqliteKit::SaveDouble(const std::string& key, double value) {
  SaveValue(key, SqliteSaveSchema::DoubleText(value), ESaveTable::Double);
}
void SaveCoreSqliteKit::SaveLong(const std::string& key, std::int64_t value) {
  SaveValue(key, SqliteSaveSchema::LongText(value), ESaveTable::Long);
}
void SaveCoreSqliteKit::SaveString(const std::string& key, const std::optional<std::string>& value) {
  SaveValue(key, value.value_or(""), ESaveTable::String);
}

std::int32_t SaveCoreSqliteKit::GetInt(const std::string& key, std::int32_t d) {
  const auto v = Query(key, ESaveTable::Int);
  if (!v) return d;
  // Checked before the cast, which would otherwise change the number: 2147483647 passes,
  // 2147483648 throws an Overflow error.
  if (v->integer < std::numeric_limits<std::int32_t>::min() || v->integer > std::numeric_limits<std::int32_t>::max())
    throw SaveError(ESaveErrorKind::Overflow, "stored value " + std::to_string(v->integer) + " is outside 32 bits");
  return static_cast<std::int32_t>(v->integer);
}
float SaveCoreSqliteKit::GetFloat(const std::string& key, float d) {
  const auto v = Query(key, ESaveTable::Float);
  return v ? static_cast<float>(v->real) : d;
}
double SaveCoreSqliteKit::GetDouble(const std::string& key, double d) {
  const auto v = Query(key, ESaveTable::Double);
  return v ? v->real : d;
}
std::int64_t SaveCoreSqliteKit::GetLong(const std::string& key, std::int64_t d) {
  const auto v = Query(key, ESaveTable::Long);
  return v ? v->integer : d;
}
std::optional<std::string> SaveCoreSqliteKit::GetString(const std::string& key, const std::optional<std::string>& d) {
  const auto v = Query(key, ESaveTable::String);
  return v ? std::optional<std::string>(v->text) : d;
}

std::shared_ptr<SaveCoreCache> SaveCoreSqliteKit::ConvertToCacheFormat() {
  auto store = std::make_shared<SaveCoreCache>();
  store->Init("", std::nullopt);
  return store;
}

void SaveCoreSqliteKit::ClearData() {
  // Throws where SaveValue would only log, so a caller cannot take the data for cleared when
  // nothing was done.
  if (!db) throw SaveError(ESaveErrorKind::Sqlite, "the save database is closed");
  DropAndCreate();
}

}  // namespace HuntGame
