#pragma once
// The SQLite store. Reads run at once on the main thread; writes are queued and a background writer
// commits them about once a second, one transaction per batch. A batch that meets a lock or a failing
// disk is kept and tried again whole; one write that can never land is left out alone. Until a write is committed, reads answer
// it from an overlay, so a read always sees the last write. The connection, the writer and the queues
// are process-wide: every instance shares them.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "save/SaveCore.h"
#include "save/SqliteSaveSchema.h"

namespace HuntGame {

class SaveCoreSqlite : public SaveCore {
 public:
  static constexpr const char* kMagicHead = "R2Ivod.V003DATA:";

  SaveCoreSqlite();

  // Checks the file first (integrity, our schema): a damaged one is set aside as ".bad" and what can
  // still be read of it is carried into a fresh file. Run again, it hands what the old writer could
  // not write to the new one; writes queued while the store was closed are dropped with a count.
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

  static SaveBytes MagicHead() { return SaveBytesOf(kMagicHead); }
  static bool SavefileContainsHead() { return false; }
  std::filesystem::path savefilePath() const;

  // Main thread. Hands every waiting write to the writer and waits until they are committed (or the
  // batch failed, when false comes back). Nothing happens while the store is closed.
  static bool Flush();
  // As Flush, but gives up waiting after `maxWait` (false); the writer keeps the batch and retries it.
  static bool Flush(std::optional<std::chrono::milliseconds> maxWait);
  // On pause: waits at most SaveSettings' PauseFlushWaitMs.
  static bool FlushForPause();
  // At quit: flushes; while closed, the writes kept for the reopen are dropped with a warning.
  static void FlushForQuit();
  // Flush, drop what cannot land, stop the writer and close: the state of a fresh process.
  static void Shutdown();
  static bool IsOpen();
  // After a downloaded file was moved into place: the store stays closed until the next start (Init),
  // so no write of this session reaches that file.
  static void KeepClosedUntilRestart();

  // Test seams.
  static void SetWriterPeriod(std::chrono::milliseconds period);
  static void SetBusyTimeout(std::chrono::milliseconds timeout);
  static std::unique_lock<std::mutex> HoldQueueLock();
  static void ResetLockFailWarnings();
  static std::size_t LockFailCount();
  // Called on the writer thread inside each batch's transaction, before COMMIT.
  static void SetTransactionHook(void (*hook)());

  std::string savefileName = "savefile_game.db";
  bool doClear = false;

 private:
  template <class T, class Convert>
  T GetSavedValue(const std::string& key, T defaultValue, ESaveTable table, Convert convert);
  void SaveValue(const std::string& key, std::string valueText, ESaveTable table);
  void SwitchTo(const std::string& name);
};

}  // namespace HuntGame
