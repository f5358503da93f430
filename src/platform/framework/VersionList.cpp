/*
 * Reads, checks, writes and searches a content version list kept as JSON. Parse checks the shape
 * of the JSON key by key, fills a list and hands it to Validate, which runs CheckPath on the paths
 * and checks sizes, hashes and order. Failures travel as text, with an empty string meaning
 * success, and the first broken rule ends the check. Find relies on the byte order that Validate
 * enforces for its quick search, but still answers for a list that is not sorted.
 */
#include "platform/framework/VersionList.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/engine/JsonReader.h"
#include "platform/framework/Sha256.h"

namespace framework {
namespace {

// Decodes one sequence per round: the lead byte gives the number of continuation bytes and the
// first payload bits, and each continuation byte adds six more. A stray continuation byte, or a
// lead byte of 0xF8 and up, matches no branch and is refused.
bool ValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // i + extra is the index of the last byte the sequence needs. With 3 bytes of text and a
    // three-byte lead at index 1, 1 + 2 >= 3, so the text is cut short and refused before the loop
    // reads past its end.
    if (i + static_cast<std::size_t>(extra) >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto n = static_cast<unsigned char>(s[i + k]);
      if ((n & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (n & 0x3F);
    }
    // kMin is the smallest code point that needs that many continuation bytes, so longer spellings
    // of a character are refused: C0 AF decodes to 0x2F, below 0x80. Without this, a '/' could
    // hide from the byte searches in CheckPath. Surrogates are refused too.
    static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

// Cut at 200 bytes so that a huge path cannot blow up the error message; the cut may fall inside a
// character.
std::string Quote(std::string_view path) { return "'" + std::string(path.substr(0, 200)) + "'"; }

}  // namespace

std::string VersionList::CheckPath(std::string_view path) {
  if (path.empty()) return "the path is empty";
  if (path.find('\0') != std::string_view::npos) return "the path holds a NUL byte";
  if (!ValidUtf8(path)) return "the path is not valid UTF-8";
  if (path.find('\\') != std::string_view::npos) return "the path holds a backslash";
  if (path.front() == '/') return "the path starts with '/'";
  // Whatever stands before the colon counts as a drive letter, so "1:x" is refused as well as
  // "C:x".
  if (path.size() >= 2 && path[1] == ':') return "the path starts with a drive letter";
  // Walks the segments between slashes. A trailing slash is caught as well: "a/" gives "a", then
  // start is 2, the end of the text, and the segment there is empty.
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = path.find('/', start);
    const std::string_view segment = path.substr(start, end == std::string_view::npos ? end : end - start);
    if (segment.empty()) return "the path has an empty segment";
    if (segment == ".") return "the path has a '.' segment";
    if (segment == "..") return "the path climbs with '..'";
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (path == kFileName || path == kSignatureFileName) return "the path names the version list itself";
  // The slash is part of the comparison, so "DownloadTemp/a" is refused while "DownloadTempX/a" is
  // not.
  if (path.substr(0, kDownloadTempFolder.size() + 1) == std::string(kDownloadTempFolder) + "/")
    return "the path lies under the download folder";
  if (path.size() >= kUnfinishedSuffix.size() &&
      path.substr(path.size() - kUnfinishedSuffix.size()) == kUnfinishedSuffix)
    return "the path ends in '.download'";
  return {};
}

std::string VersionList::Validate() const {
  if (internalResourceVersion < 0) return "InternalResourceVersion is negative";
  for (std::size_t i = 0; i < files.size(); ++i) {
    const VersionListEntry& e = files[i];
    const std::string where = "entry " + std::to_string(i) + " (" + Quote(e.path) + "): ";
    if (std::string why = CheckPath(e.path); !why.empty()) return where + why;
    if (e.size < 0) return where + "the size is negative";
    if (!Sha256::IsHex(e.sha256)) return where + "sha256 is not 64 lower-case hex digits";
    // Comparing with the entry before is enough: when each path is greater than its neighbour, no
    // path can occur twice anywhere in the list.
    if (i > 0) {
      const int order = files[i - 1].path.compare(e.path);
      if (order == 0) return where + "the path is listed twice";
      if (order > 0) return where + "the path is out of order (entries are sorted by the bytes of their paths)";
    }
  }
  return {};
}

// error may be null and is written only on failure; a successful parse leaves its old text in
// place.
std::optional<VersionList> VersionList::Parse(std::string_view text, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<VersionList> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  engine::JsonReadResult read = engine::JsonReader::Parse(text);
  if (!read.ok()) return fail("not JSON: " + read.error);
  // A key given twice could show one reader one version and another reader the other.
  if (!read.warnings.empty()) return fail(read.warnings.front().ToString());
  const nlohmann::json& root = read.value;
  // The shape is strict: a key outside the known three refuses the whole list, so a new field also
  // needs a new entry in the check below.
  if (!root.is_object()) return fail("the list is not a JSON object");
  for (const auto& [key, value] : root.items())
    if (key != "format" && key != "InternalResourceVersion" && key != "files")
      return fail("unknown key '" + engine::JsonReader::Excerpt(nlohmann::json(key)) + "'");
  const auto format = root.find("format");
  if (format == root.end() || !format->is_string() || format->get<std::string>() != kFormat)
    return fail("format is not \"" + std::string(kFormat) + "\"");
  VersionList list;
  const auto version = root.find("InternalResourceVersion");
  if (version == root.end()) return fail("InternalResourceVersion is missing");
  // ReadInt answers with the reason as text and stores the number through its last argument; an
  // empty answer means it succeeded.
  if (std::string why = engine::JsonReader::ReadInt(*version, "InternalResourceVersion", list.internalResourceVersion);
      !why.empty())
    return fail(why);
  const auto files = root.find("files");
  if (files == root.end() || !files->is_array()) return fail("files is not an array");
  list.files.reserve(files->size());
  for (std::size_t i = 0; i < files->size(); ++i) {
    const nlohmann::json& item = (*files)[i];
    const std::string where = "entry " + std::to_string(i);
    if (!item.is_object()) return fail(where + " is not an object");
    for (const auto& [key, value] : item.items())
      if (key != "path" && key != "size" && key != "sha256")
        return fail(where + ": unknown key '" + engine::JsonReader::Excerpt(nlohmann::json(key)) + "'");
    VersionListEntry e;
    const auto path = item.find("path");
    if (path == item.end() || !path->is_string()) return fail(where + ": path is not a string");
    e.path = path->get<std::string>();
    // Messages name the entry by index alone until its path has been read, and by index and path
    // from here on.
    const std::string named = where + " (" + Quote(e.path) + ")";
    const auto size = item.find("size");
    if (size == item.end()) return fail(named + ": size is missing");
    if (std::string why = engine::JsonReader::ReadInt(*size, "size", e.size); !why.empty())
      return fail(named + ": " + why);
    const auto sha = item.find("sha256");
    if (sha == item.end() || !sha->is_string()) return fail(named + ": sha256 is not a string");
    e.sha256 = sha->get<std::string>();
    list.files.push_back(std::move(e));
  }
  // The loop above checks only keys and JSON types. Paths, negative sizes, hash form and order are
  // checked here, so a list that Parse returns has passed Validate.
  if (std::string why = list.Validate(); !why.empty()) return fail(why);
  return list;
}

// Sorts pointers instead of entries, which keeps this method const and leaves the order of files
// as it was.
std::string VersionList::Write() const {
  std::vector<const VersionListEntry*> sorted;
  sorted.reserve(files.size());
  for (const VersionListEntry& e : files) sorted.push_back(&e);
  std::sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->path < b->path; });
  // ordered_json keeps keys in the order they are inserted, so the assignments below fix the
  // layout of the text; plain json would sort the keys.
  nlohmann::ordered_json root;
  root["format"] = kFormat;
  root["InternalResourceVersion"] = internalResourceVersion;
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (const VersionListEntry* e : sorted) {
    nlohmann::ordered_json item;
    item["path"] = e->path;
    item["size"] = e->size;
    item["sha256"] = e->sha256;
    array.push_back(std::move(item));
  }
  root["files"] = std::move(array);
  // Indents by two spaces and leaves non-ASCII characters unescaped. With the replace handler,
  // invalid UTF-8 comes out as U+FFFD instead of making dump throw.
  return root.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

const VersionListEntry* VersionList::Find(std::string_view path) const {
  // The search stops at the first path not less than the wanted one, which may be a different path
  // or the end, hence the equality check. A miss goes on to the full scan below, even in a sorted
  // list.
  const auto it = std::lower_bound(files.begin(), files.end(), path,
                                   [](const VersionListEntry& e, std::string_view p) { return e.path < p; });
  if (it != files.end() && it->path == path) return &*it;
  // Lists built in code need not be sorted yet.
  for (const VersionListEntry& e : files)
    if (e.path == path) return &e;
  return nullptr;
}

// total starts at 0 and only grows, because a negative size counts as 0. So max - total cannot
// overflow, and the test runs before the addition that could.
std::int64_t VersionList::TotalSize() const {
  std::int64_t total = 0;
  // Saturates: a hostile list may claim sizes that sum past int64.
  for (const VersionListEntry& e : files)
    total = e.size > std::numeric_limits<std::int64_t>::max() - total ? std::numeric_limits<std::int64_t>::max()
                                                                      : total + std::max<std::int64_t>(e.size, 0);
  return total;
}

// Each byte is widened to uint32 before its shift, so a first byte of 0x80 or more does not land
// in the sign bit of an int. A digest starting FF FF FF FE gives 0xFFFFFFFE, which is -2.
std::int32_t VersionList::HashCode(std::string_view bytes) {
  const Sha256::Digest d = Sha256::Of(bytes);
  const std::uint32_t u = (std::uint32_t{d[0]} << 24) | (std::uint32_t{d[1]} << 16) | (std::uint32_t{d[2]} << 8) |
                          std::uint32_t{d[3]};
  return static_cast<std::int32_t>(u);
}

}  // namespace framework
