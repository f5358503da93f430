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
  SaveError(ESaveErrorKind kind, const std::string& what) : std::runtime_error(what), m_Kind(kind) {}
  ESaveErrorKind kind() const { return m_Kind; }

 private:
  ESaveErrorKind m_Kind;
};

}  // namespace HuntGame
