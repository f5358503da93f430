#pragma once
// The one exception type of the save stores: files, ciphers, SQLite and unsupported operations.
#include <stdexcept>
#include <string>

namespace HuntGame {

enum class ESaveErrorKind {
  NotImplemented,  // the store does not support the operation
  NotInitialised,  // used before Init
  Io,
  Sqlite,
  Cipher,
  Format,    // a text that does not parse (JSON, Base64, numbers, dates)
  Overflow,  // a stored integer outside the asked type
};

class SaveError : public std::runtime_error {
 public:
  SaveError(ESaveErrorKind kind, const std::string& what, int sqliteCode = 0)
      : std::runtime_error(what), m_Kind(kind), m_SqliteCode(sqliteCode) {}
  ESaveErrorKind kind() const { return m_Kind; }
  // SQLite's extended result code for Sqlite errors, 0 when none is known.
  int sqliteCode() const { return m_SqliteCode; }

 private:
  ESaveErrorKind m_Kind;
  int m_SqliteCode;
};

}  // namespace HuntGame
