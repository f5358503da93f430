#pragma once
// The current language (English unless set, or named by the setting "Setting.Language") and a dictionary of
// localised texts by key, read by the helper that m_LocalizationHelperTypeName names.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/framework/FrameworkComponent.h"
#include "platform/framework/Language.h"
#include "platform/framework/LocalizationHelper.h"
#include "platform/framework/Log.h"

namespace framework {

class LocalizationComponent : public FrameworkComponent {
  ENGINE_COMPONENT(LocalizationComponent, FrameworkComponent)

  LocalizationComponent() = default;
  LocalizationComponent(const LocalizationComponent& other)
      : FrameworkComponent(other),
        m_LocalizationHelperTypeName(other.m_LocalizationHelperTypeName),
        m_Language(other.m_Language),
        m_Strings(other.m_Strings) {}

  void Start() override;

  // The registered type name of the dictionary reader; an unknown one is logged and the stock reader used.
  std::string m_LocalizationHelperTypeName{DefaultLocalizationHelper::kTypeName};

  Language GetLanguage() const { return m_Language; }
  void SetLanguage(Language language) { m_Language = language; }
  Language SystemLanguage() const;

  // Hands the text to the helper; false when it could not read it.
  bool ParseData(std::string_view dictionaryText, const UserData& userData = {});
  LocalizationHelper& Helper();
  // False for an empty or present key.
  bool AddRawString(std::string_view key, std::string_view value);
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
  std::unique_ptr<LocalizationHelper> m_Helper;
  std::string m_HelperTypeName;  // the name m_Helper was resolved from
};

}  // namespace framework
