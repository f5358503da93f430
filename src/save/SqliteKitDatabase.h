#pragma once
// A small database kit over SQLite's C interface. It works on the persistent data folder's copy of a
// database the application ships in its package folder: a missing or older copy is first replaced by
// the shipped one. Without a shipped database it logs an error and refuses every statement.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "save/SqliteConnection.h"

namespace HuntGame {

class SqliteKitDatabase {
 public:
  using Bindings = std::vector<std::pair<std::string, std::string>>;  // parameter name, text
  struct Value {
    int type;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL
    std::int64_t integer;
    double real;
    std::string text;
  };
  using Row = std::vector<Value>;

  explicit SqliteKitDatabase(const std::string& fileName);

  bool available() const { return static_cast<bool>(m_Db); }
  const std::string& path() const { return m_Path; }

  // Every statement of the script in turn, each with the bindings its parameters name.
  void ExecuteScript(const std::string& script, const Bindings& bindings = {});
  void ExecuteNonQuery(const std::string& sql);
  std::vector<Row> ExecuteQuery(const std::string& sql, const Bindings& bindings = {});

 private:
  void Require() const;
  std::string m_Path;
  SqliteConnection m_Db;
};

}  // namespace HuntGame
