#pragma once
// Zip archives read from memory. Entry names are taken as raw UTF-8. The sizes that entry headers claim are
// never trusted: an entry whose data does not match its claim is an error in the result.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace framework {

struct ZipExtractResult {
  bool ok = false;
  int count = 0;  // files written
  std::string error;
};

class Zip {
 public:
  // Unpacks every entry under folder. Every name is checked first (ContentPath rules): an absolute or climbing
  // name, or a symbolic-link entry, refuses the whole archive before anything is written. The entries are
  // unpacked into "<folder>.unzip-staging" beside folder and moved in only when all of them succeeded, so a
  // refused archive leaves folder as it was; files of folder that the archive does not hold stay.
  static ZipExtractResult ExtractAll(std::string_view bytes, const std::filesystem::path& folder);
  // One entry's bytes; nothing, with `error` set, when the archive or the entry cannot be read.
  static std::optional<std::string> ReadEntry(std::string_view bytes, std::string_view name,
                                              std::string* error = nullptr);
  // The same, from an archive file.
  static std::optional<std::string> ReadEntryFromFile(const std::filesystem::path& archive, std::string_view name,
                                                      std::string* error = nullptr);
};

}  // namespace framework
