/*
 * Defines the store that LumPrefs uses while the save file is being swapped or when the version
 * number has no store of its own. SaveCoreCache owns a SavesCache, absent until Init, and its
 * methods work on the maps inside it.
 */
#pragma once
// The memory store: five tables that live only as long as the process.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "save/SaveCore.h"

namespace HuntGame {

class SavesCache {
 public:
  // The transparent std::less<> lets find take a string_view without building a std::string.
  // Entries are ordered by key, not by insertion.
  std::map<std::string, std::int32_t, std::less<>> savesOfInt;
  std::map<std::string, float, std::less<>> savesOfFloat;
  std::map<std::string, double, std::less<>> savesOfDouble;
  std::map<std::string, std::int64_t, std::less<>> savesOfLong;
  std::map<std::string, std::optional<std::string>, std::less<>> savesOfString;

  // Empties the five maps inside the same object, so references to the SavesCache stay valid.
  void ClearCurrentData() { *this = SavesCache(); }
};

class SaveCoreCache : public SaveCore, public std::enable_shared_from_this<SaveCoreCache> {
 public:
  static constexpr const char* kMagicHead = "R2Ivod.V005DATA:";

  void Init(const std::string& savefileName, const std::optional<std::string>& password) override;
  SaveBytes GetSaveDataRaw() override;
  void SaveInt(const std::string& key, std::int32_t value) override;
  void SaveFloat(const std::string& key, float value) override;
  void SaveDouble(const std::string& key, double value) override;
  void SaveLong(const std::string& key, std::int64_t value) override;
  void SaveString(const std::string& key, const std::optional<std::string>& value) override;
  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) override;
  float GetFloat(const std::string& key, float defaultValue) override;
  double GetDouble(const std::string& key, double defaultValue) override;
  std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) override;
  std::optional<std::string> GetString(const std::string& key,
                                       const std::optional<std::string>& defaultValue) override;
  SaveBytes GetMagicHead() override { return SaveBytesOf(kMagicHead); }
  bool RawSavefileContainsHead() override { return true; }
  void CloseAndDispose(SaveCloseCallback) override {}
  // Returns this very object, not a copy, so later writes show through both pointers. The store
  // must be owned by a shared_ptr, as with make_shared; otherwise shared_from_this throws
  // std::bad_weak_ptr.
  std::shared_ptr<SaveCoreCache> ConvertToCacheFormat() override { return shared_from_this(); }
  void ReOpenM2AndUnblockSave() override {}
  void ClearData() override {}
  void SetWillClear(bool) override {}

  // Replaces the whole SavesCache, so references obtained from Tables() earlier dangle afterwards.
  void ClearCurrentData() { cache = std::make_unique<SavesCache>(); }

  // Null until Init runs; Tables() turns that state into a SaveError rather than a null
  // dereference.
  std::unique_ptr<SavesCache> cache;

 private:
  SavesCache& Tables();
};

}  // namespace HuntGame
