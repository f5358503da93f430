#pragma once
// The store over the engine preferences: one key space for all five types, flushed after every write.
// Doubles and longs are kept as text, doubles in the process's global C++ locale.
#include <memory>
#include <optional>
#include <string>

#include "save/SaveCore.h"

namespace HuntGame {

class SaveCorePrefs : public SaveCore {
 public:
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
  SaveBytes GetMagicHead() override;
  bool RawSavefileContainsHead() override { return false; }
  void CloseAndDispose(SaveCloseCallback disposed) override;
  std::shared_ptr<SaveCoreCache> ConvertToCacheFormat() override;
  void ReOpenM2AndUnblockSave() override;
  void ClearData() override {}
  void SetWillClear(bool val) override { doClear = val; }

  void ClearCurrentData();

  // The double text as stored: up to 15 significant digits in the global locale.
  static std::string DoubleText(double value);
  static bool ParseDoubleText(const std::string& text, double& out);

  bool doClear = false;
};

}  // namespace HuntGame
