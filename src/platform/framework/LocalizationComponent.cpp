#include "platform/framework/LocalizationComponent.h"

#include <array>
#include <pugixml.hpp>

#include "platform/engine/Application.h"
#include "platform/framework/Log.h"

namespace framework {
namespace {

constexpr std::array<std::string_view, 51> kNames = {
    "Unspecified", "Afrikaans", "Albanian", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan",
    "ChineseSimplified", "ChineseTraditional", "Croatian", "Czech", "Danish", "Dutch", "English", "Estonian",
    "Faroese", "Finnish", "French", "Georgian", "German", "Greek", "Hebrew", "Hungarian", "Icelandic",
    "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian", "Macedonian", "Malayalam",
    "Norwegian", "Persian", "Polish", "PortugueseBrazil", "PortuguesePortugal", "Romanian", "Russian",
    "SerboCroatian", "SerbianCyrillic", "SerbianLatin", "Slovak", "Slovenian", "Spanish", "Swedish", "Thai",
    "Turkish", "Ukrainian", "Vietnamese"};

}  // namespace

std::string_view LanguageName(Language language) {
  const auto i = static_cast<std::size_t>(language);
  return i < kNames.size() ? kNames[i] : "Unspecified";
}

Language LanguageFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Language>(i);
  return Language::Unspecified;
}

Language LocalizationComponent::SystemLanguage() const {
  using engine::SystemLanguage;
  switch (engine::Application::systemLanguage()) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified: return Language::ChineseSimplified;
    case SystemLanguage::ChineseTraditional: return Language::ChineseTraditional;
    case SystemLanguage::Portuguese: return Language::PortuguesePortugal;
    case SystemLanguage::Unknown: return Language::Unspecified;
    default: return LanguageFromName(engine::SystemLanguageName(engine::Application::systemLanguage()));
  }
}

bool LocalizationComponent::ParseData(std::string_view dictionaryText) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(dictionaryText.data(), dictionaryText.size());
  pugi::xml_node root = doc.child("Dictionaries");
  if (!parsed || !root) {
    Log::Warning("Can not parse dictionary data: {0}", parsed ? "no Dictionaries element" : parsed.description());
    return false;
  }
  const std::string_view current = LanguageName(m_Language);
  for (pugi::xml_node dictionary : root.children("Dictionary")) {
    if (current != dictionary.attribute("Language").as_string()) continue;
    for (pugi::xml_node entry : dictionary.children("String")) {
      const std::string key = entry.attribute("Key").as_string();
      if (key.empty()) continue;
      if (!m_Strings.emplace(key, entry.attribute("Value").as_string()).second)
        Log::Warning("Can not add raw string with key '{0}' which may be invalid or duplicate.", key);
    }
  }
  return true;
}

std::string LocalizationComponent::GetString(std::string_view key) const {
  auto it = m_Strings.find(key);
  return it == m_Strings.end() ? "<NoKey>" + std::string(key) : it->second;
}

void LocalizationComponent::RegisterType() {
  engine::ComponentTypes::Register<LocalizationComponent>("framework.LocalizationComponent");
}

}  // namespace framework
