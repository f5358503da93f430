/*
 * Edits path text only and never touches the file system; each function normalises its input
 * first, so later steps need look for "/" alone.
 */
#include "platform/framework/PathUtil.h"

namespace framework {

std::string PathUtil::GetRegularPath(std::string_view path) {
  std::string out(path);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

std::string PathUtil::Combine(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view raw : parts) {
    std::string part = GetRegularPath(raw);
    if (part.empty()) continue;
    if (out.empty()) {
      // The first non-empty part is kept whole, so a leading "/" survives.
      out = std::move(part);
      continue;
    }
    const bool endSlash = out.back() == '/';
    const bool startSlash = part.front() == '/';
    if (endSlash && startSlash) {
      // Skips the part's own slash: "a/" and "/b" give "a/b".
      out.append(part, 1);
    } else if (endSlash || startSlash) {
      out += part;
    } else {
      out += '/';
      out += part;
    }
  }
  return out;
}

std::string PathUtil::GetRemotePath(std::string_view path) {
  std::string regular = GetRegularPath(path);
  if (regular.size() >= 2 && regular[1] == ':') return "file:///" + regular;
  return "file://" + regular;
}

std::string PathUtil::GetFileName(std::string_view path) {
  const std::string regular = GetRegularPath(path);
  const std::size_t slash = regular.rfind('/');
  // A path ending in "/" gives an empty name.
  return slash == std::string::npos ? regular : regular.substr(slash + 1);
}

}  // namespace framework
