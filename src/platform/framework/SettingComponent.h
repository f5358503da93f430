#pragma once
// Persistent settings: typed values by key in "<data>/framework_settings.json", loaded when the component
// wakes and written as a whole by Save. A read takes a default, which is also answered (with a warning) for a
// value of another type. A damaged file is set aside as ".bad" and the settings start empty.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/framework/FrameworkComponent.h"

namespace framework {

class SettingComponent : public FrameworkComponent {
  ENGINE_COMPONENT(SettingComponent, FrameworkComponent)

  SettingComponent() = default;
  SettingComponent(const SettingComponent& other) : FrameworkComponent(other) {}

  void Awake() override;

  std::size_t Count() const { return m_Values.size(); }
  std::vector<std::string> GetAllSettingNames() const;
  bool Has(std::string_view key) const;
  bool Remove(std::string_view key);
  void RemoveAll();

  bool GetBool(std::string_view key, bool defaultValue = false) const;
  void SetBool(std::string_view key, bool value);
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  void SetInt(std::string_view key, std::int32_t value);
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  void SetFloat(std::string_view key, float value);
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetString(std::string_view key, std::string_view value);

  // Writes every setting, replacing the file atomically; false (logged) when it could not be written.
  bool Save();
  bool isDirty() const { return m_Dirty; }
  std::filesystem::path FilePath() const;

  int ShutdownOrder() const override { return kShutdownLast; }
  // Saves changed settings.
  void OnShutdown() override;

  static constexpr std::string_view kFileName = "framework_settings.json";
  static void RegisterType();

 private:
  using Value = std::variant<bool, std::int32_t, float, std::string>;

  void Load();
  template <class T>
  T Get(std::string_view key, T defaultValue, const char* typeName) const;
  void Put(std::string_view key, Value value);

  std::map<std::string, Value, std::less<>> m_Values;
  bool m_Dirty = false;
  bool m_Loaded = false;
};

}  // namespace framework
