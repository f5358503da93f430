/*
 * Keeps typed settings in memory and mirrors them to one JSON file in which every entry is a
 * [type, value] pair. Load fills the map when the component wakes, the getters and setters work on
 * the map alone, and Save writes it back as a whole. Typed setters go through Put and typed
 * getters through Get, so change tracking and type checks sit in one place each. m_Dirty links the
 * two halves: edits raise it, a successful Save lowers it, and OnShutdown writes only while it is
 * raised.
 */
#include "platform/framework/SettingComponent.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/SetAside.h"
#include "platform/framework/Files.h"
#include "platform/framework/Log.h"

namespace framework {
namespace {

using nlohmann::ordered_json;

// The order of the names must match the alternatives of Value, because callers pass
// variant::index(). An index past the end gives "?" instead of reading outside the table.
const char* TypeNameOf(std::size_t index) {
  static const char* const kNames[] = {"Bool", "Int", "Float", "String"};
  return index < 4 ? kNames[index] : "?";
}

}  // namespace

// With an empty data path this would be a bare relative file name, which is why Load and Save test
// that path before they call it.
std::filesystem::path SettingComponent::FilePath() const {
  return std::filesystem::path(engine::Application::persistentDataPath()) / kFileName;
}

void SettingComponent::Awake() {
  FrameworkComponent::Awake();
  Load();
}

// Entries are gathered in a local map and moved into m_Values only when the whole file was
// accepted, so a damaged file never leaves half of its settings behind.
void SettingComponent::Load() {
  m_Loaded = true;
  m_Values.clear();
  m_Dirty = false;
  if (engine::Application::persistentDataPath().empty()) return;  // no data folder: nothing was ever saved
  const std::filesystem::path path = FilePath();
  if (!Files::Exists(path)) return;

  std::string reason;
  std::map<std::string, Value, std::less<>> values;
  if (std::optional<std::string> text = Files::ReadAllBytes(path)) {
    const engine::JsonReadResult read = engine::JsonReader::Parse(*text);
    const nlohmann::json& doc = read.value;
    // A reason set here also keeps the loop below from running, which matters because it.key() is
    // valid only when iterating an object.
    if (!read.ok()) {
      reason = "not valid JSON: " + read.error;
    } else if (!doc.is_object()) {
      reason = "not a JSON object";
    }
    // Warnings are logged but do not set a reason, so a file that has only warnings still loads.
    for (const engine::JsonWarning& warning : read.warnings)
      Log::Warning("Settings file '{0}': {1}", path.string(), warning.ToString());
    for (auto it = doc.begin(); reason.empty() && it != doc.end(); ++it) {
      const nlohmann::json& entry = it.value();
      // An accepted entry looks like "volume": ["float", 0.5]. The size is tested before entry[0]
      // is touched.
      if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string()) {
        reason = "entry '" + it.key() + "' is not [type, value]";
        break;
      }
      const std::string type = entry[0].get<std::string>();
      const nlohmann::json& v = entry[1];
      const std::string field = "entry '" + it.key() + "'";
      std::string refused;
      if (type == "bool" && v.is_boolean()) {
        values[it.key()] = v.get<bool>();
      } else if (type == "int") {
        std::int32_t i = 0;
        // The reader reports a refusal as text and success as an empty string, so the value is
        // stored only when nothing was refused.
        refused = engine::JsonReader::ReadInt(v, field, i);
        if (refused.empty()) values[it.key()] = i;
      } else if (type == "float") {
        float f = 0;
        refused = engine::JsonReader::ReadFloat(v, field, f);
        if (refused.empty()) values[it.key()] = f;
      } else if (type == "string" && v.is_string()) {
        values[it.key()] = v.get<std::string>();
      } else {
        // Reached for an unknown type name and for a bool or string whose JSON value is of another
        // kind: ["bool", 1] ends here.
        refused = field + " has no valid " + type + " value";
      }
      // The first refused entry ends the loop through its condition, and the entries read before
      // it are dropped too.
      if (!refused.empty()) reason = refused;
    }
  } else {
    reason = "it cannot be read";
  }
  if (reason.empty()) {
    m_Values = std::move(values);
    return;
  }
  std::filesystem::path bad = path;
  bad += ".bad";
  Log::Error("Settings file '{0}' is damaged ({1}); it is kept as '{2}' and the settings start empty.",
             path.string(), reason, bad.string());
  // m_Values was cleared at the top, so the settings stay empty whether or not setting the file
  // aside succeeds.
  if (const std::string failure = engine::SetAsideDamaged(path); !failure.empty())
    Log::Error("Settings file '{0}' could not be set aside: {1}", path.string(), failure);
}

// Names come out in the map's sorted key order, not in the order they were set.
std::vector<std::string> SettingComponent::GetAllSettingNames() const {
  std::vector<std::string> names;
  for (const auto& [key, value] : m_Values) names.push_back(key);
  return names;
}

bool SettingComponent::Has(std::string_view key) const { return m_Values.contains(key); }

bool SettingComponent::Remove(std::string_view key) {
  auto it = m_Values.find(key);
  if (it == m_Values.end()) return false;
  m_Values.erase(it);
  m_Dirty = true;
  return true;
}

void SettingComponent::RemoveAll() {
  // The test has to come before the clear; removing nothing does not count as a change.
  if (!m_Values.empty()) m_Dirty = true;
  m_Values.clear();
}

template <class T>
T SettingComponent::Get(std::string_view key, T defaultValue, const char* typeName) const {
  auto it = m_Values.find(key);
  if (it == m_Values.end()) return defaultValue;
  // The stored type must match exactly and nothing is converted: an Int 3 read through GetFloat
  // gives the default, with a warning.
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  Log::Warning("Setting '{0}' holds a {1}, not a {2}; the default is used.", key, TypeNameOf(it->second.index()),
               typeName);
  return defaultValue;
}

void SettingComponent::Put(std::string_view key, Value value) {
  auto it = m_Values.find(key);
  if (it != m_Values.end()) {
    // Storing an equal value leaves m_Dirty alone and so causes no write. Variants of different
    // types never compare equal, so Int 1 over Bool true does count as a change.
    if (it->second == value) return;
    it->second = std::move(value);
  } else {
    m_Values.emplace(std::string(key), std::move(value));
  }
  m_Dirty = true;
}

bool SettingComponent::GetBool(std::string_view key, bool defaultValue) const { return Get(key, defaultValue, "Bool"); }
void SettingComponent::SetBool(std::string_view key, bool value) { Put(key, value); }
std::int32_t SettingComponent::GetInt(std::string_view key, std::int32_t defaultValue) const {
  return Get(key, defaultValue, "Int");
}
void SettingComponent::SetInt(std::string_view key, std::int32_t value) { Put(key, value); }
float SettingComponent::GetFloat(std::string_view key, float defaultValue) const {
  return Get(key, defaultValue, "Float");
}
void SettingComponent::SetFloat(std::string_view key, float value) {
  // JSON has no form for NaN or infinity and the library would write null, which is not a float
  // entry. The old value, if there is one, stays.
  if (!std::isfinite(value)) {
    Log::Error("Setting '{0}' cannot hold a value that is not finite.", key);
    return;
  }
  Put(key, value);
}
std::string SettingComponent::GetString(std::string_view key, std::string_view defaultValue) const {
  return Get(key, std::string(defaultValue), "String");
}
void SettingComponent::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool SettingComponent::Save() {
  if (engine::Application::persistentDataPath().empty()) {
    Log::Error("Settings can not be saved: there is no persistent data folder.");
    return false;
  }
  ordered_json doc = ordered_json::object();
  for (const auto& [key, value] : m_Values) {
    // The case numbers are positions in Value. Reordering its alternatives means changing this
    // switch and TypeNameOf together, while the type words must stay as Load expects them.
    switch (value.index()) {
      case 0: doc[key] = ordered_json::array({"bool", std::get<bool>(value)}); break;
      case 1: doc[key] = ordered_json::array({"int", std::get<std::int32_t>(value)}); break;
      // The float's exact double, whose shortest text reads back to the same float.
      case 2: doc[key] = ordered_json::array({"float", static_cast<double>(std::get<float>(value))}); break;
      default: doc[key] = ordered_json::array({"string", std::get<std::string>(value)}); break;
    }
  }
  // The replace handler puts a replacement character where a string is not valid UTF-8; the
  // default handler would throw and nothing would be saved.
  const std::string text = doc.dump(2, ' ', false, ordered_json::error_handler_t::replace);
  // A failed write returns with m_Dirty still set, so the shutdown save tries again.
  if (!Files::WriteAllBytes(FilePath(), text)) return false;
  m_Dirty = false;
  return true;
}

void SettingComponent::OnShutdown() {
  if (m_Dirty) Save();
}

void SettingComponent::RegisterType() { engine::ComponentTypes::Register<SettingComponent>("framework.SettingComponent"); }

}  // namespace framework
