/*
 * Builds the SQL text for the save tables by joining strings, without touching a database. Table
 * names and value types go into the text as they stand, so they must be valid SQL, while names and
 * values of saves are left as $name and @value for binding.
 */
#include "save/SqliteSaveSchema.h"

#include "util/NumberFormat.h"

namespace HuntGame {

// SaveImageCheck compares stored schemas with this text, so a changed column or type makes it
// refuse existing files. An empty valueType declares the column without a type, and SQLite then
// stores values in the form they were bound.
std::string SqliteSaveSchema::CreateTableStatement(std::string_view table, std::string_view valueType) {
  std::string sql = "create table if not exists \"";
  sql += table;
  sql += "\"(\nname TEXT NOT NULL PRIMARY KEY,\nvalue ";
  sql += valueType;
  sql += "\n);\n";
  return sql;
}

std::string SqliteSaveSchema::CreateTables(const std::array<const char*, kTableCount>& valueTypes) {
  std::string sql;
  // Pairs name and type by position: index 1 gives savesOfFloat with REAL. Both arrays must keep
  // the order of ESaveTable.
  for (std::size_t i = 0; i < kTableCount; ++i) sql += CreateTableStatement(kTableNames[i], valueTypes[i]);
  return sql;
}

std::string SqliteSaveSchema::DropTableStatement(std::string_view table) {
  return "drop table if exists \"" + std::string(table) + "\";";
}

std::string SqliteSaveSchema::DropTables() {
  std::string sql;
  for (const char* table : kTableNames) sql += DropTableStatement(table) + "\n";
  return sql;
}

std::string SqliteSaveSchema::SelectSql(std::string_view table) {
  return "select * from " + std::string(table) + " where name = $name";
}

std::string SqliteSaveSchema::InsertSql(std::string_view table) {
  // Leaves an existing row unchanged, so this alone does not overwrite a value.
  return "insert or ignore into \"" + std::string(table) + "\"(name, value) values ($name, @value)";
}

std::string SqliteSaveSchema::UpdateSql(std::string_view table) {
  // Changes nothing and reports no error when the name has no row; run together with InsertSql it
  // stores the value in either case.
  return "update \"" + std::string(table) + "\" set value = @value where name = $name";
}

std::string SqliteSaveSchema::IntText(std::int32_t value) { return std::to_string(value); }
std::string SqliteSaveSchema::FloatText(float value) { return NumberFormat::FormatG7(value); }
std::string SqliteSaveSchema::DoubleText(double value) { return NumberFormat::FormatG15(value); }
std::string SqliteSaveSchema::LongText(std::int64_t value) { return std::to_string(value); }

}  // namespace HuntGame
