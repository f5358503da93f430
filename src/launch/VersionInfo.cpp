#include "launch/VersionInfo.h"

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

bool ReadBool(const json& doc, const char* key, bool& out) {
  auto it = doc.find(key);
  if (it == doc.end() || it->is_null()) return true;
  if (!it->is_boolean()) return false;
  out = it->get<bool>();
  return true;
}

}  // namespace

std::optional<VersionInfo> VersionInfo::FromJson(std::string_view text) {
  const engine::JsonReadResult read = engine::JsonReader::Parse(text);
  const json& doc = read.value;
  if (!read.ok() || !doc.is_object()) return std::nullopt;
  VersionInfo v;
  const bool ok = ReadBool(doc, "ForceUpdateGame", v.ForceUpdateGame) &&
                  ReadString(doc, "LatestGameVersion", v.LatestGameVersion) &&
                  ReadInt(doc, "InternalGameVersion", v.InternalGameVersion) &&
                  ReadInt(doc, "InternalResourceVersion", v.InternalResourceVersion) &&
                  ReadString(doc, "UpdatePrefixUri", v.UpdatePrefixUri) &&
                  ReadInt(doc, "VersionListLength", v.VersionListLength) &&
                  ReadInt(doc, "VersionListHashCode", v.VersionListHashCode) &&
                  ReadInt(doc, "VersionListCompressedLength", v.VersionListCompressedLength) &&
                  ReadInt(doc, "VersionListCompressedHashCode", v.VersionListCompressedHashCode);
  if (!ok) return std::nullopt;
  return v;
}

}  // namespace HuntGame
