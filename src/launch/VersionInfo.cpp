/*
 * Turns the text of a version file into a VersionInfo or into nothing. The text is parsed, checked
 * to be a JSON object and read key by key into a local record, which is returned only when each
 * read succeeded.
 */
#include "launch/VersionInfo.h"

#include <nlohmann/json.hpp>

#include "launch/RecordFields.h"
#include "platform/engine/JsonReader.h"

namespace HuntGame {

using nlohmann::json;
using namespace RecordFields;


std::optional<VersionInfo> VersionInfo::FromJson(std::string_view text) {
  const engine::JsonReadResult read = engine::JsonReader::Parse(text);
  const json& doc = read.value;
  if (!read.ok() || !doc.is_object()) return std::nullopt;
  VersionInfo v;
  // The chain stops at the first failed read; the fields after it stay at their defaults, and the
  // half-filled record is dropped below.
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
