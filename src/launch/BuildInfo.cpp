/*
 * Turns the build record's JSON text into a BuildInfo, all or nothing: the parsed document must be
 * an object, and its fields are read into a local record that is handed out only when every read
 * succeeded.
 */
#include "launch/BuildInfo.h"

#include <nlohmann/json.hpp>

#include "launch/RecordFields.h"
#include "platform/engine/JsonReader.h"

namespace HuntGame {

using nlohmann::json;
using namespace RecordFields;

std::optional<BuildInfo> BuildInfo::FromJson(std::string_view text) {
  const engine::JsonReadResult read = engine::JsonReader::Parse(text);
  const json& doc = read.value;
  if (!read.ok() || !doc.is_object()) return std::nullopt;
  BuildInfo info;
  // The && chain stops at the first reader that returns false, leaving the later fields unread.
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
