/*
 * Keeps the current language and the key-to-text dictionary, and converts between language values,
 * their names and the engine's system language. Start takes the language from the settings;
 * ParseData then passes the dictionary text to a lazily created helper, which calls back into
 * AddRawString for the entries it accepts. The language has to be set before ParseData, because
 * the stock helper picks its dictionaries by it. Changing the language later leaves the loaded
 * texts as they are.
 */
#include "platform/framework/LocalizationComponent.h"

#include <array>

#include "platform/engine/Application.h"
#include "platform/framework/FrameworkEntry.h"
#include "platform/framework/Log.h"
#include "platform/framework/SettingComponent.h"

namespace framework {
namespace {

constexpr std::string_view kLanguageSetting = "Setting.Language";

// Indexed by the numeric value of Language, so the order and count must match the enum: English is
// 14 and kNames[14] is "English". A language added to the enum needs its name at the same position
// here.
constexpr std::array<std::string_view, 51> kNames = {
    "Unspecified", "Afrikaans", "Albanian", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan",
    "ChineseSimplified", "ChineseTraditional", "Croatian", "Czech", "Danish", "Dutch", "English", "Estonian",
    "Faroese", "Finnish", "French", "Georgian", "German", "Greek", "Hebrew", "Hungarian", "Icelandic",
    "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian", "Macedonian", "Malayalam",
    "Norwegian", "Persian", "Polish", "PortugueseBrazil", "PortuguesePortugal", "Romanian", "Russian",
    "SerboCroatian", "SerbianCyrillic", "SerbianLatin", "Slovak", "Slovenian", "Spanish", "Swedish", "Thai",
    "Turkish", "Ukrainian", "Vietnamese"};

}  // namespace

// A value outside the table, such as one cast from a bad integer, reads as "Unspecified" instead
// of indexing past the end.
std::string_view LanguageName(Language language) {
  const auto i = static_cast<std::size_t>(language);
  return i < kNames.size() ? kNames[i] : "Unspecified";
}

// The match is exact and case-sensitive: "English" gives 14, while "english" matches no entry and
// falls through to Unspecified.
Language LanguageFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Language>(i);
  return Language::Unspecified;
}

Language LocalizationComponent::SystemLanguage() const {
  using engine::SystemLanguage;
  // Only engine languages without a direct counterpart or needing a fixed choice are listed; plain
  // Chinese counts as simplified and plain Portuguese as that of Portugal. The rest are matched by
  // name, so an engine name absent from kNames becomes Unspecified.
  switch (engine::Application::systemLanguage()) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified: return Language::ChineseSimplified;
    case SystemLanguage::ChineseTraditional: return Language::ChineseTraditional;
    case SystemLanguage::Portuguese: return Language::PortuguesePortugal;
    case SystemLanguage::Unknown: return Language::Unspecified;
    default: return LanguageFromName(engine::SystemLanguageName(engine::Application::systemLanguage()));
  }
}

void LocalizationComponent::Start() {
  const auto* settings = FrameworkEntry::GetComponent<SettingComponent>();
  if (settings == nullptr || !settings->Has(kLanguageSetting)) return;
  const Language language = LanguageFromName(settings->GetString(kLanguageSetting));
  // An unknown stored name also comes back as Unspecified, so a bad setting keeps the language the
  // component already had.
  if (language != Language::Unspecified) m_Language = language;
}

LocalizationHelper& LocalizationComponent::Helper() {
  if (m_Helper == nullptr || m_HelperTypeName != m_LocalizationHelperTypeName) {
    // Remembers the requested name even when the default helper ends up being used. Otherwise the
    // names would differ on the next call, and the error would be logged and the helper rebuilt
    // each time.
    m_HelperTypeName = m_LocalizationHelperTypeName;
    m_Helper = m_HelperTypeName.empty() ? nullptr : LocalizationHelpers::Create(m_HelperTypeName);
    if (m_Helper == nullptr) {
      if (!m_HelperTypeName.empty())
        Log::Error("Can not find localization helper type '{0}', the default one is used.", m_HelperTypeName);
      m_Helper = std::make_unique<DefaultLocalizationHelper>();
    }
  }
  return *m_Helper;
}

bool LocalizationComponent::ParseData(std::string_view dictionaryText, const UserData& userData) {
  return Helper().ParseData(*this, dictionaryText, userData);
}

bool LocalizationComponent::AddRawString(std::string_view key, std::string_view value) {
  if (key.empty()) return false;
  // emplace leaves a present key alone, so the first text added for a key wins and the second call
  // returns false.
  return m_Strings.emplace(std::string(key), std::string(value)).second;
}

std::string LocalizationComponent::GetString(std::string_view key) const {
  auto it = m_Strings.find(key);
  return it == m_Strings.end() ? "<NoKey>" + std::string(key) : it->second;
}

void LocalizationComponent::RegisterType() {
  engine::ComponentTypes::Register<LocalizationComponent>("framework.LocalizationComponent")
      .Field("m_LocalizationHelperTypeName", &LocalizationComponent::m_LocalizationHelperTypeName);
}

}  // namespace framework
