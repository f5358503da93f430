#pragma once
// The build record (Launch/BuildInfo.json): its JSON keys are the field names.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace HuntGame {

struct BuildInfo {
  std::string GameVersion;
  // Decides when the base content is unpacked again.
  int InternalGameVersion = 0;
  // {0} the platform, {1} the user category.
  std::string CheckVersionUrl;
  std::string WindowsAppUrl;
  std::string MacOSAppUrl;
  std::string IOSAppUrl;
  std::string AndroidAppUrl;
  // Folders and files (relative to the persistent data folder) that a new build deletes before unpacking.
  std::vector<std::string> DirectorList;
  std::vector<std::string> FileList;

  // A JSON object; missing keys keep their defaults, a value of the wrong type fails it (nullopt).
  static std::optional<BuildInfo> FromJson(std::string_view text);
};

}  // namespace HuntGame
