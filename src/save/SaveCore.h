/*
 * Declares the contract that lets LumPrefs hold a store through one pointer without knowing its
 * kind. A store is built, told through SetWillClear whether to start empty, and then given its
 * file name in Init before values are read or written. Two small helpers serve the
 * implementations: one turns text into bytes, the other reports an operation that a store does not
 * offer.
 */
#pragma once
// The interface of every save store: five typed tables plus what the cloud save needs to swap the file.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "save/SaveError.h"

namespace HuntGame {

// Declared here without an include because SaveCoreCache.h itself includes this header; a
// shared_ptr return type needs no complete class.
class SaveCoreCache;

using SaveBytes = std::vector<std::uint8_t>;
// Called once the store's file is released; the stores pass neither sender nor argument.
using SaveCloseCallback = std::function<void()>;

class SaveCore {
 public:
  virtual ~SaveCore() = default;

  virtual void Init(const std::string& savefileName, const std::optional<std::string>& password) = 0;
  virtual SaveBytes GetSaveDataRaw() = 0;
  virtual void SaveInt(const std::string& key, std::int32_t value) = 0;
  virtual void SaveFloat(const std::string& key, float value) = 0;
  virtual void SaveDouble(const std::string& key, double value) = 0;
  virtual void SaveLong(const std::string& key, std::int64_t value) = 0;
  // In the memory and JSON stores nullopt is a value of its own: a key saved with it reads back as
  // nullopt, not as the caller's default.
  virtual void SaveString(const std::string& key, const std::optional<std::string>& value) = 0;
  virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) = 0;
  virtual float GetFloat(const std::string& key, float defaultValue) = 0;
  virtual double GetDouble(const std::string& key, double defaultValue) = 0;
  virtual std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) = 0;
  virtual std::optional<std::string> GetString(const std::string& key,
                                               const std::optional<std::string>& defaultValue) = 0;
  virtual SaveBytes GetMagicHead() = 0;
  virtual bool RawSavefileContainsHead() = 0;
  virtual void CloseAndDispose(SaveCloseCallback disposed) = 0;
  virtual std::shared_ptr<SaveCoreCache> ConvertToCacheFormat() = 0;
  virtual void ReOpenM2AndUnblockSave() = 0;
  virtual void ClearData() = 0;
  virtual void SetWillClear(bool val) = 0;
};

// Copies the characters without a terminating zero, so a 16-character head gives exactly 16 bytes.
inline SaveBytes SaveBytesOf(std::string_view text) { return SaveBytes(text.begin(), text.end()); }

// Being noreturn, it lets a method with a return type end in this call without a return statement.
[[noreturn]] inline void ThrowNotImplemented(const char* store, const char* operation) {
  throw SaveError(ESaveErrorKind::NotImplemented, std::string(store) + "." + operation + " is not implemented");
}

}  // namespace HuntGame
