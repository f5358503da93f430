#pragma once
// The language tables of the player-facing texts. The language is decided at the first lookup, whose
// table is kept for the process: a change of language shows at the next start.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ui/localization/LanguageData.h"
#include "ui/localization/TextTable.h"

namespace HuntGame {

class LocalizationRead {
 public:
  static constexpr const char* LANGUAGE_CHINESE = "CN";
  static constexpr const char* LANGUAGE_CHINESE_TRADITIONAL = "CT";
  static constexpr const char* LANGUAGE_ENGLISH = "EN";
  static constexpr const char* LANGUAGE_FRENCH = "FR";
  static constexpr const char* LANGUAGE_GERMAN = "GE";
  static constexpr const char* LANGUAGE_ITALY = "IT";
  static constexpr const char* LANGUAGE_JAPANESE = "JP";
  static constexpr const char* LANGUAGE_KOREA = "KR";
  static constexpr const char* LANGUAGE_RUSSIA = "RU";
  static constexpr const char* LANGUAGE_SPANISH = "SP";
  static constexpr const char* LANGUAGE_PORTUGUESE = "PR";
  static constexpr const char* LANGUAGE_INDONESIAN = "ID";
  static constexpr const char* LANGUAGE_THAI = "TH";

  // The forced system language by number; negative means the device's.
  static inline int languageInEditor = -1;
  // The forced language; when neither empty nor "NONE" it wins over the system language.
  static inline std::string languageInEditorStr;
  // The table of the last ReadData.
  static inline std::shared_ptr<TextTable> textData = std::make_shared<TextTable>();

  // The A/B version name, installed by the launch (which sits above this layer); none reads as "".
  static void SetVersionSource(std::function<std::string()> source);

  // Decides anew, and logs, at every call. The log names the language taken (a forced number that names
  // none shows as that number); with a forced code, the device's.
  static std::string GetLanguage();
  // Loads the current language's table (English when it has none) into textData and returns it; lookups
  // keep the table of the first use.
  static std::shared_ptr<TextTable> ReadData();
  // The lookup table, loaded on first use.
  static std::shared_ptr<TextTable> GetData();
  // "[NoDefine]" + key when the table lacks the key.
  static std::string GetText(std::string_view key);
  // GetText with the two-character sequences "\n" and then "\t" turned into a line break and a tab.
  static std::string GetMultilineText(std::string_view key);

  static bool initialized() { return _initialized; }

  // Test seam: the given table becomes the lookup table as if the first use had read it.
  static void InstallTable(std::shared_ptr<TextTable> table);
  // Test hook on the lookup table: empty text removes the key.
  static void SetText(std::string key, std::string text);
  // Every static back to its start, the version source removed.
  static void ResetStatics();

 private:
  static inline bool _initialized = false;
  static inline std::shared_ptr<TextTable> _textData;
};

}  // namespace HuntGame
