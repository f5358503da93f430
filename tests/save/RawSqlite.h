/*
 * Opens its own SQLite connection to a file and reads rows back as optional text, so a test can
 * compare what is stored with what a store answers. Value and Stored both go through Rows. A
 * failed open or prepare is reported to gtest as a failure, while a failed Exec or step leaves its
 * message for lastError.
 */
#pragma once
// An outside connection to a save database, for checking what is really in the file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace savetest {

class RawSqlite {
 public:
  using Row = std::vector<std::optional<std::string>>;

  // The default flags leave out SQLITE_OPEN_CREATE, so a missing file is reported as an open
  // failure instead of becoming an empty database.
  explicit RawSqlite(const std::filesystem::path& path, int flags = SQLITE_OPEN_READWRITE) {
    if (sqlite3_open_v2(path.c_str(), &m_Db, flags, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(m_Db);
    }
    sqlite3_busy_timeout(m_Db, 5000);
  }
  ~RawSqlite() { sqlite3_close_v2(m_Db); }
  // The destructor closes m_Db, so a copy would close the same handle twice.
  RawSqlite(const RawSqlite&) = delete;
  RawSqlite& operator=(const RawSqlite&) = delete;

  bool Exec(const std::string& sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(m_Db, sql.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) m_LastError = error != nullptr ? error : sqlite3_errstr(rc);
    sqlite3_free(error);
    return rc == SQLITE_OK;
  }

  std::vector<Row> Rows(const std::string& sql, const std::vector<std::string>& args = {}) {
    std::vector<Row> rows;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_Db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(m_Db);
      return rows;
    }
    // SQLite numbers parameters from 1, so args[0] is bound to ?1.
    for (std::size_t i = 0; i < args.size(); ++i)
      sqlite3_bind_text(stmt, static_cast<int>(i + 1), args[i].data(), static_cast<int>(args[i].size()), SQLITE_TRANSIENT);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      Row row;
      for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
        if (sqlite3_column_type(stmt, c) == SQLITE_NULL) {
          row.emplace_back();
        } else {
          // The text call comes before the byte count because it may convert the value, which
          // changes its length.
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
          row.emplace_back(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))));
        }
      }
      rows.push_back(std::move(row));
    }
    // The rows read before a failing step are still returned.
    if (rc != SQLITE_DONE) m_LastError = sqlite3_errmsg(m_Db);
    sqlite3_finalize(stmt);
    return rows;
  }

  // The first column of the first row; none when there is none.
  std::optional<std::string> Value(const std::string& sql, const std::vector<std::string>& args = {}) {
    auto rows = Rows(sql, args);
    return rows.empty() || rows[0].empty() ? std::nullopt : rows[0][0];
  }

  // The stored value and its SQLite type, as "text|type".
  std::optional<std::string> Stored(const std::string& table, const std::string& key) {
    // A table name cannot be a bound parameter, so it is pasted in, while the key is bound.
    auto rows = Rows("select value, typeof(value) from \"" + table + "\" where name = ?1", {key});
    if (rows.empty()) return std::nullopt;
    return rows[0][0].value_or("NULL") + "|" + rows[0][1].value_or("");
  }

  sqlite3* get() const { return m_Db; }
  const std::string& lastError() const { return m_LastError; }

 private:
  sqlite3* m_Db = nullptr;
  std::string m_LastError;
};

}  // namespace savetest
