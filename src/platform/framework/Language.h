#pragma once
// Languages of the localization, by the names the content folders use.
#include <string_view>

namespace framework {

enum class Language {
  Unspecified = 0,
  Afrikaans, Albanian, Arabic, Basque, Belarusian, Bulgarian, Catalan, ChineseSimplified, ChineseTraditional,
  Croatian, Czech, Danish, Dutch, English, Estonian, Faroese, Finnish, French, Georgian, German, Greek,
  Hebrew, Hungarian, Icelandic, Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Macedonian,
  Malayalam, Norwegian, Persian, Polish, PortugueseBrazil, PortuguesePortugal, Romanian, Russian,
  SerboCroatian, SerbianCyrillic, SerbianLatin, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish,
  Ukrainian, Vietnamese,
};

std::string_view LanguageName(Language language);
// Unspecified for a name no language has.
Language LanguageFromName(std::string_view name);

}  // namespace framework
