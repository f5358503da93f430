#pragma once
// The server's version file: its JSON keys are the field names (docs/content-updates.md).
#include <optional>
#include <string>
#include <string_view>

namespace HuntGame {

struct VersionInfo {
  bool ForceUpdateGame = false;
  std::string LatestGameVersion;
  int InternalGameVersion = 0;
  int InternalResourceVersion = 0;
  // Base address of resource downloads.
  std::string UpdatePrefixUri;
  int VersionListLength = 0;
  int VersionListHashCode = 0;
  int VersionListCompressedLength = 0;
  int VersionListCompressedHashCode = 0;

  // Read like the build record: a JSON object, missing keys keep their defaults, a value of the wrong type
  // fails it (nullopt).
  static std::optional<VersionInfo> FromJson(std::string_view text);
};

}  // namespace HuntGame
