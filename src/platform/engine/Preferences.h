#pragma once
// Per-application key/value preferences: int, float and text values in one key space, kept in memory and
// written to one JSON file only by Save. The one engine facility that any thread may use.
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PreferencesStore {
 public:
  explicit PreferencesStore(std::filesystem::path path);

  // A missing key, or one holding another type, reads as the default.
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  // Setting a key replaces whatever it held, whatever its type.
  void SetInt(std::string_view key, std::int32_t value);
  // NaN and infinities have no form in the file; they are refused and logged.
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Replaces the file as a whole (temp file, fsync, rename), so a crash leaves the old or the new one.
  // False, logged, when it could not be written.
  bool Save();

  const std::filesystem::path& path() const { return m_Path; }

 private:
  using Value = std::variant<std::int32_t, float, std::string>;

  void EnsureLoaded() const;
  void SetAside(const std::string& reason) const;
  template <typename T>
  const T* Find(std::string_view key) const;

  std::filesystem::path m_Path;
  mutable std::mutex m_Mutex;
  mutable bool m_Loaded = false;
  mutable bool m_Dirty = false;
  mutable std::map<std::string, Value, std::less<>> m_Values;
};

// Unity-like static access to the running engine's store.
class Preferences {
 public:
  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetInt(std::string_view key, std::int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static bool Save();

  // Not owning; the engine installs its store when it becomes current.
  static void SetCurrent(PreferencesStore* store);
  static PreferencesStore* Current();
};

}  // namespace engine
