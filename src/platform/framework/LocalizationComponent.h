#pragma once
// The current language (English unless set) and a dictionary of localised texts by key.
#include <map>
#include <string>
#include <string_view>

#include "platform/framework/FrameworkComponent.h"
#include "platform/framework/Language.h"
#include "platform/framework/Log.h"

namespace framework {

class LocalizationComponent : public FrameworkComponent {
  ENGINE_COMPONENT(LocalizationComponent, FrameworkComponent)

  LocalizationComponent() = default;
  LocalizationComponent(const LocalizationComponent& other) = default;

  Language GetLanguage() const { return m_Language; }
  void SetLanguage(Language language) { m_Language = language; }
  Language SystemLanguage() const;

  // Adds the entries of an XML dictionary (<Dictionaries><Dictionary Language="English"><String Key=".."
  // Value=".."/>...): only those of the current language. False (logged) when the text is not such a file.
  bool ParseData(std::string_view dictionaryText);
  bool HasRawString(std::string_view key) const { return m_Strings.contains(key); }
  // The text, or "<NoKey>" + key.
  std::string GetString(std::string_view key) const;
  // The text with "{0}", "{1}", ... filled from args; a text that does not fit its arguments stays as it is.
  template <class A, class... More>
  std::string GetString(std::string_view key, const A& arg, const More&... more) const {
    return Log::Format(GetString(key), arg, more...);
  }
  std::size_t DictionaryCount() const { return m_Strings.size(); }
  void RemoveAllRawStrings() { m_Strings.clear(); }

  static void RegisterType();

 private:
  Language m_Language = Language::English;
  std::map<std::string, std::string, std::less<>> m_Strings;
};

}  // namespace framework
