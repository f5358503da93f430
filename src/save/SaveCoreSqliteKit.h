/*
 * Declares a SaveCore whose values go into separate tables, chosen by an ESaveTable argument that
 * the private SaveValue and Query take. The file name and the clear flag belong to each object,
 * while the kit is a static shared by all of them. Closing and reopening do nothing here, so the
 * kit keeps its state across both calls.
 */
#pragma once
// A SQLite store over the database kit: every statement is logged and runs at once. The kit's database
// is process-wide. Nothing in the game selects it.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "save/SaveCore.h"
#include "save/SqliteKitDatabase.h"
#include "save/SqliteSaveSchema.h"

namespace HuntGame {

class SaveCoreSqliteKit : public SaveCore {
 public:
  // The array length is tied to kTableCount: an extra entry does not compile, and a missing one
  // would become a null pointer.
  static constexpr std::array<const char*, SqliteSaveSchema::kTableCount> kValueTypes = {"INTEGER", "REAL", "NUMERIC",
                                                                                          "INTEGER", ""};
  // Replacing this pointer destroys the previous kit for each instance at once, not just for the
  // object that does it.
  static inline std::unique_ptr<SqliteKitDatabase> db;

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
  SaveBytes GetMagicHead() override { return SaveBytesOf("R2Ivod.V003DATA:"); }
  bool RawSavefileContainsHead() override { return false; }
  // The callback is unnamed and is not run, so code that does its work inside it gets no turn with
  // this store.
  void CloseAndDispose(SaveCloseCallback) override {}
  std::shared_ptr<SaveCoreCache> ConvertToCacheFormat() override;
  void ReOpenM2AndUnblockSave() override {}
  void ClearData() override;
  // Only records the wish; no data is dropped by this call itself.
  void SetWillClear(bool val) override { doClear = val; }

  static bool SavefileContainsHead() { return false; }

  std::string savefileName = "savefile_game.db";
  bool doClear = false;

 private:
  void SaveValue(const std::string& key, const std::string& valueText, ESaveTable table);
  // The key's first row, when the kit is there and the row has a value.
  std::optional<SqliteKitDatabase::Value> Query(const std::string& key, ESaveTable table);
  void DropAndCreate();
};

}  // namespace HuntGame
