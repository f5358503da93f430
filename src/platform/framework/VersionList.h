#pragma once
// The content version list ("version-list.json"): every file of one content version with its size and
// SHA-256. The updater, the unpack and the release tool read and write it only through here. The format is
// described in docs/content-updates.md.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

struct VersionListEntry {
  std::string path;  // content path, "/"-separated
  std::int64_t size = 0;
  std::string sha256;  // 64 lower-case hex digits

  bool operator==(const VersionListEntry&) const = default;
};

class VersionList {
 public:
  static constexpr std::string_view kFormat = "hunt-content/1";
  static constexpr std::string_view kFileName = "version-list.json";
  static constexpr std::string_view kSignatureFileName = "version-list.json.sig";
  static constexpr std::string_view kUnfinishedSuffix = ".download";
  static constexpr std::string_view kDownloadTempFolder = "DownloadTemp";

  int internalResourceVersion = 0;
  std::vector<VersionListEntry> files;  // sorted by the bytes of their paths

  // The list in its text, validated; nothing, with the reason in error, otherwise.
  static std::optional<VersionList> Parse(std::string_view text, std::string* error = nullptr);
  // The list's text: deterministic, sorted, ending in a new line. Call Validate first; Write sorts the
  // entries but does not check them.
  std::string Write() const;
  // "" when the list keeps every rule, else the first broken rule, naming its entry.
  std::string Validate() const;
  // The entry of that path, or nullptr.
  const VersionListEntry* Find(std::string_view path) const;
  std::int64_t TotalSize() const;

  // "" when path may stand in a list, else why not: content-path rules in their normal form ("/" only, no
  // empty, "." or ".." segment, no leading "/", no drive letter, no NUL, valid UTF-8), and never the list, its
  // signature, anything under "DownloadTemp/" or a name ending in ".download".
  static std::string CheckPath(std::string_view path);
  // The first 4 bytes of the SHA-256 of bytes as a big-endian int32, the version file's hash code.
  static std::int32_t HashCode(std::string_view bytes);
};

}  // namespace framework
