/*
 * Keeps typed key-value preferences in memory and stores them as one JSON file. PreferencesStore
 * reads the file on first use through EnsureLoaded, the setters and deletes change the map and
 * mark it dirty, and Save writes the whole map back. One mutex guards the map and both flags, and
 * each public method takes it before calling EnsureLoaded or Find. The static Preferences
 * functions forward to the current store and fall back to defaults when there is none.
 */
#include "platform/engine/Preferences.h"
#include "platform/engine/SetAside.h"

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

// Written by Save and required by EnsureLoaded. A file with another version is set aside, not
// converted, so raising this number makes existing files unreadable.
constexpr int kVersion = 1;

void LogError(std::string_view text, std::string_view context) {
  Log::Write(ELogSource::Engine, ELogLevel::Error, text, context);
}

// Creates the folder if needed, then replaces the file whole. Answers the failure reason, empty on success.
std::string WriteFileAtomically(const std::filesystem::path& path, const std::string& data) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) return "cannot create folder: " + ec.message();
  return AtomicFile::Write(path, data);
}

// The store in use, not owned here. The atomic protects only the pointer: whoever sets it must
// keep the store alive until calls through it have finished.
std::atomic<PreferencesStore*> g_Current{nullptr};

// Reads the pointer once, so the caller tests and uses the same store even if SetCurrent runs in
// between.
PreferencesStore* CurrentOrLog() {
  PreferencesStore* store = g_Current.load();
  if (!store) LogError("Preferences used with no engine running", "");
  return store;
}

}  // namespace

PreferencesStore::PreferencesStore(std::filesystem::path path) : m_Path(std::move(path)) {}

// Logs why the file was rejected and has it moved out of the way. A failure to move it is logged
// too but not passed on; the store carries on with no entries in either case.
void PreferencesStore::SetAside(const std::string& reason) const {
  LogError("preferences file unreadable, set aside as .bad: " + m_Path.string(), reason);
  if (const std::string failure = SetAsideDamaged(m_Path); !failure.empty())
    LogError("preferences file could not be set aside: " + m_Path.string(), failure);
}

// Called with the mutex held.
void PreferencesStore::EnsureLoaded() const {
  if (m_Loaded) return;
  // Set before reading, so a missing or damaged file is dealt with once and not again on every
  // access.
  m_Loaded = true;
  m_Values.clear();

  std::error_code ec;
  if (!std::filesystem::exists(m_Path, ec)) {
    // A file that does not exist leaves ec clear and simply means no preferences yet. An error
    // here means its existence could not be determined.
    if (ec) SetAside(ec.message());
    return;
  }
  std::ifstream in(m_Path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.is_open() || in.bad()) {
    SetAside("cannot read the file");
    return;
  }

  using nlohmann::json;
  const JsonReadResult read = JsonReader::Parse(text);
  const json& doc = read.value;
  std::string reason;
  // Entries gather in a local map and move to m_Values only if all of them are good, so one bad
  // entry rejects the file as a whole and never leaves half of it loaded.
  std::map<std::string, Value, std::less<>> values;
  // The order of these tests matters: each one makes the accesses in the next valid, such as
  // looking up version only in an object that has it.
  if (!read.ok()) {
    reason = "not valid JSON: " + read.error;
  } else if (!doc.is_object() || !doc.contains("version") || !doc.contains("entries")) {
    reason = "expected an object with version and entries";
  } else if (!doc["version"].is_number_integer() || doc["version"].get<std::int64_t>() != kVersion) {
    reason = "unknown version " + JsonReader::Excerpt(doc["version"]);
  } else if (!doc["entries"].is_object()) {
    reason = "entries is not an object";
  } else {
    for (const auto& warning : read.warnings)
      Log::Write(ELogSource::Engine, ELogLevel::Warning, "preferences file: " + warning.ToString(), m_Path.string());
    // Each entry is a pair of type name and value, for example "volume": ["float", 0.5]. The type
    // is stored because JSON alone does not tell an int from a float with a whole value.
    for (const auto& [key, entry] : doc["entries"].items()) {
      if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string()) {
        reason = "entry " + key + " is not a [type, value] pair";
        break;
      }
      const std::string& type = entry[0].get_ref<const std::string&>();
      const json& value = entry[1];
      std::string refused;
      if (type == "int") {
        std::int32_t i = 0;
        refused = JsonReader::ReadInt(value, "entry " + key, i);
        if (refused.empty()) {
          values.emplace(key, i);
          continue;
        }
      } else if (type == "float") {
        float f = 0;
        refused = JsonReader::ReadFloat(value, "entry " + key, f);
        if (refused.empty()) {
          values.emplace(key, f);
          continue;
        }
      } else if (type == "string" && value.is_string()) {
        values.emplace(key, value.get<std::string>());
        continue;
      }
      // Reached by an int or float that was refused, where the reader's message is used, and by an
      // unknown type or a string entry with another value, where refused is empty. ["bool", true]
      // under key mute gives: entry mute has a bad bool value.
      reason = refused.empty() ? "entry " + key + " has a bad " + type + " value" : refused;
      break;
    }
  }
  if (!reason.empty()) {
    SetAside(reason);
    return;
  }
  m_Values = std::move(values);
}

// Call with the mutex held, and use the pointer only while it is held, as it points into the map.
// The result is null both for a missing key and for a value of another type, so GetInt on a stored
// float answers the default and does not convert.
template <typename T>
const T* PreferencesStore::Find(std::string_view key) const {
  EnsureLoaded();
  const auto it = m_Values.find(key);
  return it == m_Values.end() ? nullptr : std::get_if<T>(&it->second);
}

std::int32_t PreferencesStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  std::lock_guard lock(m_Mutex);
  const auto* v = Find<std::int32_t>(key);
  return v ? *v : defaultValue;
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
  std::lock_guard lock(m_Mutex);
  const auto* v = Find<float>(key);
  return v ? *v : defaultValue;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::lock_guard lock(m_Mutex);
  const auto* v = Find<std::string>(key);
  // The string is copied out before the lock is released.
  return v ? *v : std::string(defaultValue);
}

// Replaces whatever the key held, even a value of another type. The store becomes dirty even if
// the value is the same as before.
void PreferencesStore::SetInt(std::string_view key, std::int32_t value) {
  std::lock_guard lock(m_Mutex);
  EnsureLoaded();
  m_Values.insert_or_assign(std::string(key), value);
  m_Dirty = true;
}

void PreferencesStore::SetFloat(std::string_view key, float value) {
  // JSON has no NaN or infinity; the library would write null, which is not a float when the file
  // is read back.
  if (!std::isfinite(value)) {
    LogError("Preferences.SetFloat refused a value that is not finite", key);
    return;
  }
  std::lock_guard lock(m_Mutex);
  EnsureLoaded();
  m_Values.insert_or_assign(std::string(key), value);
  m_Dirty = true;
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(m_Mutex);
  EnsureLoaded();
  m_Values.insert_or_assign(std::string(key), std::string(value));
  m_Dirty = true;
}

// True for a value of any type, so a getter can still answer its default for a key that exists.
bool PreferencesStore::HasKey(std::string_view key) const {
  std::lock_guard lock(m_Mutex);
  EnsureLoaded();
  return m_Values.find(key) != m_Values.end();
}

void PreferencesStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(m_Mutex);
  EnsureLoaded();
  const auto it = m_Values.find(key);
  // Deleting a key that is not there leaves the store clean, so it causes no write.
  if (it == m_Values.end()) return;
  m_Values.erase(it);
  m_Dirty = true;
}

void PreferencesStore::DeleteAll() {
  std::lock_guard lock(m_Mutex);
  EnsureLoaded();
  if (m_Values.empty()) return;
  m_Values.clear();
  m_Dirty = true;
}

// Writes all entries if something changed. Answers true when there was nothing to write and false
// when writing failed. The mutex is held during the write, so other threads wait for the disk.
bool PreferencesStore::Save() {
  std::lock_guard lock(m_Mutex);
  EnsureLoaded();
  if (!m_Dirty) return true;

  // Keeps insertion order, so version comes first and the entries follow the order of the map.
  nlohmann::ordered_json entries = nlohmann::ordered_json::object();
  for (const auto& [key, value] : m_Values) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      entries[key] = nlohmann::ordered_json::array({"int", *i});
    } else if (const auto* f = std::get_if<float>(&value)) {
      // Written as the exact double of the float, whose shortest text reads back to the same float.
      entries[key] = nlohmann::ordered_json::array({"float", static_cast<double>(*f)});
    } else {
      entries[key] = nlohmann::ordered_json::array({"string", std::get<std::string>(value)});
    }
  }
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  doc["version"] = kVersion;
  doc["entries"] = std::move(entries);
  // Bytes that are not UTF-8 cannot go into JSON; replacing them beats losing the whole save.
  const std::string text = doc.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

  const std::string reason = WriteFileAtomically(m_Path, text);
  if (!reason.empty()) {
    LogError("preferences could not be saved: " + m_Path.string(), reason);
    return false;
  }
  // Cleared only after a successful write, so a failed Save can be tried again with nothing lost
  // from memory.
  m_Dirty = false;
  return true;
}

// Passing nullptr detaches the store, after which the functions below log an error and answer
// defaults.
void Preferences::SetCurrent(PreferencesStore* store) { g_Current.store(store); }
PreferencesStore* Preferences::Current() { return g_Current.load(); }

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t defaultValue) {
  auto* s = CurrentOrLog();
  return s ? s->GetInt(key, defaultValue) : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
  auto* s = CurrentOrLog();
  return s ? s->GetFloat(key, defaultValue) : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
  auto* s = CurrentOrLog();
  return s ? s->GetString(key, defaultValue) : std::string(defaultValue);
}

// With no current store the value is dropped; the log entry is the only sign of it.
void Preferences::SetInt(std::string_view key, std::int32_t value) {
  if (auto* s = CurrentOrLog()) s->SetInt(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
  if (auto* s = CurrentOrLog()) s->SetFloat(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  if (auto* s = CurrentOrLog()) s->SetString(key, value);
}

bool Preferences::HasKey(std::string_view key) {
  auto* s = CurrentOrLog();
  return s && s->HasKey(key);
}

void Preferences::DeleteKey(std::string_view key) {
  if (auto* s = CurrentOrLog()) s->DeleteKey(key);
}

void Preferences::DeleteAll() {
  if (auto* s = CurrentOrLog()) s->DeleteAll();
}

// Answers false when no store is set, the same as for a failed write.
bool Preferences::Save() {
  auto* s = CurrentOrLog();
  return s && s->Save();
}

}  // namespace engine
