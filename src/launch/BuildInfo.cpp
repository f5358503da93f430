#include "launch/BuildInfo.h"

#include <nlohmann/json.hpp>

#include "platform/engine/JsonReader.h"

namespace HuntGame {
namespace {

using nlohmann::json;

bool ReadString(const json& doc, const char* key, std::string& out) {
  auto it = doc.find(key);
  if (it == doc.end() || it->is_null()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

bool ReadInt(const json& doc, const char* key, int& out) {
  auto it = doc.find(key);
  if (it == doc.end() || it->is_null()) return true;
  return engine::JsonReader::ReadInt(*it, key, out).empty();
}

bool ReadList(const json& doc, const char* key, std::vector<std::string>& out) {
  auto it = doc.find(key);
  if (it == doc.end() || it->is_null()) return true;
  if (!it->is_array()) return false;
  std::vector<std::string> items;
  for (const json& item : *it) {
    if (!item.is_string()) return false;
    items.push_back(item.get<std::string>());
  }
  out = std::move(items);
  return true;
}

}  // namespace

std::optional<BuildInfo> BuildInfo::FromJson(std::string_view text) {
  const engine::JsonReadResult read = engine::JsonReader::Parse(text);
  const json& doc = read.value;
  if (!read.ok() || !doc.is_object()) return std::nullopt;
  BuildInfo info;
  const bool ok = ReadString(doc, "GameVersion", info.GameVersion) &&
                  ReadInt(doc, "InternalGameVersion", info.InternalGameVersion) &&
                  ReadString(doc, "CheckVersionUrl", info.CheckVersionUrl) &&
                  ReadString(doc, "WindowsAppUrl", info.WindowsAppUrl) &&
                  ReadString(doc, "MacOSAppUrl", info.MacOSAppUrl) && ReadString(doc, "IOSAppUrl", info.IOSAppUrl) &&
                  ReadString(doc, "AndroidAppUrl", info.AndroidAppUrl) &&
                  ReadList(doc, "DirectorList", info.DirectorList) && ReadList(doc, "FileList", info.FileList);
  if (!ok) return std::nullopt;
  return info;
}

}  // namespace HuntGame
