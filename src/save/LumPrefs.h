#pragma once
// The static front of the save: every typed read and write goes to the one current store, chosen at
// start-up by "savefile_version.txt" in the persistent data folder. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "save/SaveCore.h"
#include "util/DateTime.h"
#include "util/TimeSpan.h"

namespace HuntGame {

class LumPrefs {
 public:
  static constexpr int savefileUnknown = 0;
  static constexpr int savefilePlayerPrefs = 1;
  static constexpr int savefileES3 = 2;
  static constexpr int savefileSqlite = 3;
  static constexpr int savefileJson = 4;
  static constexpr int savefileCache = 5;

  static inline std::string SavefileSqliteName = "savefile_sqlite.dat";
  static inline std::string SavefileJsonName = "savefile_json.dat";
  static inline std::string Password;
  static inline std::string CurrentFileName;
  static inline bool blockSave = false;
  static inline std::shared_ptr<SaveCore> saveCore;

  // Chooses and initialises the current store; the password is not used.
  static void Init(const std::optional<std::string>& password = std::nullopt);
  static int GetSavefileVersion() { return savefileSqlite; }
  static void SetSavefileVersion(int newVersion);
  static std::string savefileVersionPath();

  static void SaveInt(const std::string& key, std::int32_t value);
  static void SaveFloat(const std::string& key, float value);
  static void SaveDouble(const std::string& key, double value);
  static void SaveLong(const std::string& key, std::int64_t value);
  static void SaveString(const std::string& key, const std::optional<std::string>& value);
  static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0);
  static double GetDouble(const std::string& key, double defaultValue = 0);
  static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue = 0);
  static std::optional<std::string> GetString(const std::string& key,
                                              const std::optional<std::string>& defaultValue = std::string());

  static void SaveBool(const std::string& key, bool value);
  static bool GetBool(const std::string& key, bool defaultValue = false);
  static void SaveDateTime(const std::string& key, const DateTime& value);
  // Throws FormatError when the stored text is not a date-time.
  static DateTime GetDateTime(const std::string& key, const DateTime& defaultValue = DateTime());
  static void SaveTimeSpan(const std::string& key, const TimeSpan& value);
  static TimeSpan GetTimeSpan(const std::string& key, const TimeSpan& defaultValue = TimeSpan());

  static void BlockSaveAndCloseCurrent(SaveCloseCallback disposed);
  void UnblockAndDiscardCache();
  static void CloseM2AndBlockSave(SaveCloseCallback disposed);
  static void ReOpenM2AndUnblockSave();
  static SaveBytes GetSaveFileRawBytes(const std::optional<std::string>& password = std::nullopt);

  static void WriteFileEditor(const std::string&, const std::string&) {}
  static std::string ReadFileEditor(const std::string&) { return std::string(); }

  // Commits what the SQLite store still holds, waiting for the writer's cycle however long it takes
  // (the pause waits at most SaveSettings' PauseFlushWaitMs instead).
  static void Flush();
  // After the quit sequence: flush, stop the writer, close.
  static void Shutdown();

 private:
  static SaveCore& Current();
};

}  // namespace HuntGame
