#pragma once
// The five-table layout every SQLite store shares: names, scripts, statements and value texts.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace HuntGame {

enum class ESaveTable : int { Int = 0, Float = 1, Double = 2, Long = 3, String = 4 };

class SqliteSaveSchema {
 public:
  static constexpr std::size_t kTableCount = 5;
  static constexpr std::array<const char*, kTableCount> kTableNames = {"savesOfInt", "savesOfFloat", "savesOfDouble",
                                                                       "savesOfLong", "savesOfString"};
  // Declared types of `value` in the main store; the variants use their own lists.
  static constexpr std::array<const char*, kTableCount> kValueTypes = {"INTEGER", "REAL", "REAL", "INTEGER", ""};

  static const char* TableName(ESaveTable table) { return kTableNames[static_cast<std::size_t>(table)]; }

  // One table's create statement: create table if not exists "t"(\nname TEXT NOT NULL PRIMARY KEY,\nvalue T\n);\n
  static std::string CreateTableStatement(std::string_view table, std::string_view valueType);
  static std::string CreateTables(const std::array<const char*, kTableCount>& valueTypes = kValueTypes);
  static std::string DropTableStatement(std::string_view table);
  static std::string DropTables();

  static std::string SelectSql(std::string_view table);
  static std::string InsertSql(std::string_view table);
  static std::string UpdateSql(std::string_view table);

  // Value texts as written: decimal integers, invariant G7 / G15 reals.
  static std::string IntText(std::int32_t value);
  static std::string FloatText(float value);
  static std::string DoubleText(double value);
  static std::string LongText(std::int64_t value);
};

}  // namespace HuntGame
