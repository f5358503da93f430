#pragma once
// The localisation reader's statics. This build carries no localisation table, so every key reads as
// undefined.
#include <string>
#include <string_view>

namespace HuntGame {

class LocalizationRead {
 public:
  // The forced language; when neither empty nor "NONE" it wins over the system language.
  static inline std::string languageInEditorStr;

  // The key's text in the current language with "\n" and "\t" (two characters each) turned into a line
  // break and a tab; "[NoDefine]" + key when the table lacks the key.
  static std::string GetMultilineText(std::string_view key);
};

}  // namespace HuntGame
