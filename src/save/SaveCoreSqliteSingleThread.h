#pragma once
// A SQLite store without a writer: every write runs at once on the calling thread, on its own
// connection. Nothing in the game selects it; its head is the one the cloud save exchanges.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "save/SaveCore.h"
#include "save/SqliteConnection.h"
#include "save/SqliteSaveSchema.h"

namespace HuntGame {

class SaveCoreSqliteSingleThread : public SaveCore {
 public:
  static SaveBytes MagicHead() { return SaveBytesOf("R2Ivod.V003DATA:"); }
  static bool SavefileContainsHead() { return false; }

  SaveCoreSqliteSingleThread();
  ~SaveCoreSqliteSingleThread() override;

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
  SaveBytes GetMagicHead() override { return MagicHead(); }
  bool RawSavefileContainsHead() override { return false; }
  void CloseAndDispose(SaveCloseCallback disposed) override;
  std::shared_ptr<SaveCoreCache> ConvertToCacheFormat() override;
  void ReOpenM2AndUnblockSave() override;
  void ClearData() override;
  void SetWillClear(bool val) override { doClear = val; }

  std::filesystem::path savefilePath() const;

  std::string savefileName = "savefile_game.db";
  bool doClear = false;

 private:
  struct Connection;
  void SwitchTo(const std::string& name);
  void Open(const std::filesystem::path& path);
  void SaveValue(const std::string& key, const std::string& valueText, ESaveTable table);
  // Null when the key has no row or its value is NULL; otherwise the statement stands on the row.
  SqliteStatement* Find(const std::string& key, ESaveTable table);
  void DropAndCreate();

  std::unique_ptr<Connection> connection;
};

}  // namespace HuntGame
