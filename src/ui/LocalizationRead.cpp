/*
 * Looks up a key and expands its escapes.
 */
#include "ui/LocalizationRead.h"

#include <map>

namespace HuntGame {
namespace {

// The transparent std::less<> lets find take a string_view without building a string.
const std::map<std::string, std::string, std::less<>>& Table() {
  static const std::map<std::string, std::string, std::less<>> table;
  return table;
}

std::string ExpandEscapes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Other backslashes, including a final one, are copied as they stand; the four characters a\nb
    // become three.
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == 't')) {
      out.push_back(text[i + 1] == 'n' ? '\n' : '\t');
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace

std::string LocalizationRead::GetMultilineText(std::string_view key) {
  auto it = Table().find(key);
  if (it == Table().end()) return "[NoDefine]" + std::string(key);
  return ExpandEscapes(it->second);
}

}  // namespace HuntGame
