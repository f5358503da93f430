#pragma once
// The encrypted JSON file store: five tables in memory, the whole file rewritten after every write.
// File: the 16-byte head, then AES-256-ECB/PKCS#7 of the compact JSON text, key SHA-256(password + salt).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "save/SaveCore.h"

namespace HuntGame {

// A table that keeps its keys in first-insertion order.
template <class T>
class OrderedSaveTable {
 public:
  const T* Find(const std::string& key) const {
    auto it = m_Index.find(key);
    return it == m_Index.end() ? nullptr : &m_Entries[it->second].second;
  }
  void Set(const std::string& key, T value) {
    auto it = m_Index.find(key);
    if (it != m_Index.end()) {
      m_Entries[it->second].second = std::move(value);
      return;
    }
    m_Index.emplace(key, m_Entries.size());
    m_Entries.emplace_back(key, std::move(value));
  }
  // False when the key is already there (a file listing one name twice).
  bool Add(const std::string& key, T value) {
    if (m_Index.count(key) != 0) return false;
    Set(key, std::move(value));
    return true;
  }
  const std::vector<std::pair<std::string, T>>& Entries() const { return m_Entries; }

 private:
  std::vector<std::pair<std::string, T>> m_Entries;
  std::unordered_map<std::string, std::size_t> m_Index;
};

struct SavesJson {
  OrderedSaveTable<std::int32_t> savesOfInt;
  OrderedSaveTable<float> savesOfFloat;
  OrderedSaveTable<double> savesOfDouble;
  OrderedSaveTable<std::int64_t> savesOfLong;
  OrderedSaveTable<std::optional<std::string>> savesOfString;
};

class SaveCoreJson : public SaveCore {
 public:
  static constexpr const char* kMagicHead = "R2Ivod.V004DATA:";
  static constexpr std::size_t kHeadLength = 16;

  SaveCoreJson();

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
  void CloseAndDispose(SaveCloseCallback disposed) override;
  std::shared_ptr<SaveCoreCache> ConvertToCacheFormat() override;
  void ReOpenM2AndUnblockSave() override {}
  void ClearData() override {}
  void SetWillClear(bool val) override { doClear = val; }

  // The table updates without the file write, and the file write.
  void CacheInt(const std::string& key, std::int32_t value);
  void CacheFloat(const std::string& key, float value);
  void CacheDouble(const std::string& key, double value);
  void CacheLong(const std::string& key, std::int64_t value);
  void CacheString(const std::string& key, const std::optional<std::string>& value);
  void Save();

  // The compact JSON text of the tables as they would be written now.
  std::string ToJsonText() const;

  std::string defaultPassword;
  std::string password;
  std::string salt;
  std::vector<std::uint8_t> aesKey;
  std::string savefileName = "savefile_marrowdalepark.dat";
  std::unique_ptr<SavesJson> saves;
  bool doClear = false;

 private:
  SavesJson& Tables();
  const SavesJson& Tables() const;
  void LoadJson(const std::string& text);
};

}  // namespace HuntGame
