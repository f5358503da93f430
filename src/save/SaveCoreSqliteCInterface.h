/*
 * Declares a save store whose typed getters and setters all pass through two private templates,
 * Read and Write, over a single connection. Init has to come first, since hConnectionWrite is null
 * until then. The connection sits in a shared Handle, so a close by one holder is seen by the
 * others.
 */
#pragma once
// A SQLite store over the raw C handle: statements prepared per call, values bound with their own types.
// Nothing in the game selects it.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include <sqlite3.h>

#include "save/SaveCore.h"
#include "save/SaveCoreCache.h"
#include "save/SqliteSaveSchema.h"

namespace HuntGame {

class SaveCoreSqliteCInterface : public SaveCore {
 public:
  // Matched by index with SqliteSaveSchema::kTableNames in CreateTables, so both lists must keep
  // the same order.
  static constexpr std::array<const char*, SqliteSaveSchema::kTableCount> kValueTypes = {"INTEGER", "REAL", "NUMERIC",
                                                                                          "INTEGER", "TEXT"};

  ~SaveCoreSqliteCInterface() override;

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
  // Repeats the text of SaveCoreSqlite::kMagicHead; a change to one has to be made in the other.
  SaveBytes GetMagicHead() override { return SaveBytesOf("R2Ivod.V003DATA:"); }
  bool RawSavefileContainsHead() override { return false; }
  // Leaves the connection open; the destructor, another Init or the quit notifier closes it.
  void CloseAndDispose(SaveCloseCallback) override {}
  std::shared_ptr<SaveCoreCache> ConvertToCacheFormat() override;
  void ReOpenM2AndUnblockSave() override {}
  void ClearData() override;
  void SetWillClear(bool val) override { doClear = val; }

  static bool SavefileContainsHead() { return false; }
  void PrepareStatements();
  // The handle, shared with the quit notifier that closes it at exit; none once closed.
  sqlite3* hConnectionWrite() const { return m_Handle ? m_Handle->db : nullptr; }

  // Set by SwitchTo before the open, so GetSaveDataRaw follows the new name even if the open
  // fails.
  std::string savefileName = "savefile_game.db";
  // Read by Init and not reset there, so each later Init clears again while it stays true.
  bool doClear = false;
  SavesCache cache;

 private:
  struct Handle {
    sqlite3* db = nullptr;
    void Close();
  };
  void SwitchTo(const std::string& name);
  void CreateTables();
  void DropTables();
  void RunAlone(const std::string& sql);
  // bind is called once per statement, twice for a save, so it must not use up its value.
  template <class Bind>
  void Write(const std::string& key, const std::string& valueText, ESaveTable table, Bind bind);
  template <class T, class Take>
  T Read(const std::string& key, T defaultValue, ESaveTable table, Take take);

  // Null before the first Init. After a failed open it stays set, with a null db.
  std::shared_ptr<Handle> m_Handle;
};

}  // namespace HuntGame
