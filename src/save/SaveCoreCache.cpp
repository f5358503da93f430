/*
 * Keeps saved values in five maps, one for each type, with no file behind them. Init creates the
 * maps, and the typed calls reach them through Tables(), which throws until then. Reads go through
 * one shared lookup that falls back to the caller's default.
 */
#include "save/SaveCoreCache.h"

#include "platform/engine/Debug.h"

namespace HuntGame {
namespace {

template <class Map, class T>
T Lookup(const Map& map, const std::string& key, const T& defaultValue) {
  // find is used instead of operator[] so that reading an absent key does not insert it. A string
  // entry holding nullopt counts as found and is returned as nullopt.
  auto it = map.find(key);
  return it == map.end() ? defaultValue : it->second;
}

}  // namespace

SavesCache& SaveCoreCache::Tables() {
  if (!cache) throw SaveError(ESaveErrorKind::NotInitialised, "SaveCoreCache used before Init");
  return *cache;
}

// Calling it again drops the values held so far; the file name and the password play no part.
void SaveCoreCache::Init(const std::string&, const std::optional<std::string>&) { ClearCurrentData(); }

SaveBytes SaveCoreCache::GetSaveDataRaw() {
  engine::Debug::LogError("缓存形式存档无法转换成二进制形式");
  // Ends in a SaveError (NotImplemented), so LumPrefs::GetSaveFileRawBytes throws while this store
  // is current.
  ThrowNotImplemented("SaveCoreCache", "GetSaveDataRaw");
}

// The tables are separate: a value saved as an int under "a" is not seen by GetLong("a"), which
// returns its default.
void SaveCoreCache::SaveInt(const std::string& key, std::int32_t value) { Tables().savesOfInt[key] = value; }
void SaveCoreCache::SaveFloat(const std::string& key, float value) { Tables().savesOfFloat[key] = value; }
void SaveCoreCache::SaveDouble(const std::string& key, double value) { Tables().savesOfDouble[key] = value; }
void SaveCoreCache::SaveLong(const std::string& key, std::int64_t value) { Tables().savesOfLong[key] = value; }
void SaveCoreCache::SaveString(const std::string& key, const std::optional<std::string>& value) {
  Tables().savesOfString[key] = value;
}

std::int32_t SaveCoreCache::GetInt(const std::string& key, std::int32_t d) { return Lookup(Tables().savesOfInt, key, d); }
float SaveCoreCache::GetFloat(const std::string& key, float d) { return Lookup(Tables().savesOfFloat, key, d); }
double SaveCoreCache::GetDouble(const std::string& key, double d) { return Lookup(Tables().savesOfDouble, key, d); }
std::int64_t SaveCoreCache::GetLong(const std::string& key, std::int64_t d) { return Lookup(Tables().savesOfLong, key, d); }
std::optional<std::string> SaveCoreCache::GetString(const std::string& key, const std::optional<std::string>& d) {
  return Lookup(Tables().savesOfString, key, d);
}

}  // namespace HuntGame
