/*
 * Publishes the text table, the stored language record and the localization lookups to scripts.
 * Most entries are thin lambdas that forward to the C++ member, so the rules on missing keys,
 * fallback languages and caching stay in those classes. Tables cross as shared pointers, so the
 * one from GetData is the table that GetText searches.
 */
#include "ui/localization/LocalizationBindings.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/script/Binder.h"
#include "ui/localization/LanguageData.h"
#include "ui/localization/LocalizationRead.h"
#include "ui/localization/TextTable.h"

namespace HuntGame {

void BindLocalization(script::BindingTable& table) {
  using script::Class;
  using L = LocalizationRead;
  using TablePtr = std::shared_ptr<TextTable>;

  // The count is narrowed to int for the scripts. For a key already present, add returns false and
  // keeps the first text, while set is the call for replacing one.
  Class<TextTable>(table, "HuntGame.TextTable", script::ByRef)
      .Ctor()
      .Property("count", [](TextTable& self) { return static_cast<int>(self.count()); })
      .Method("contains", [](TextTable& self, const std::string& key) { return self.contains(key); })
      .Method("get", [](TextTable& self, const std::string& key) { return self.get(key); })
      .Method("set", [](TextTable& self, const std::string& key, const std::string& value) { self.set(key, value); })
      .Method("add", [](TextTable& self, const std::string& key, const std::string& value) { return self.add(key, value); })
      .Method("remove", [](TextTable& self, const std::string& key) { return self.remove(key); })
      .Method("clear", [](TextTable& self) { self.clear(); })
      .Method("keys", [](TextTable& self) { return self.keys(); })
      .Method("values", [](TextTable& self) { return self.values(); });

  // The fields are independent: editing the lists leaves data as it was, and the reverse. A script
  // calls OnAfterDeserialize to rebuild data from the lists, or OnBeforeSerialize to refresh the
  // lists from data.
  Class<LanguageData>(table, "HuntGame.LanguageData", script::ByRef)
      .Ctor()
      .Field("type", &LanguageData::type)
      .Field("data", &LanguageData::data)
      .Field("dataKeys", &LanguageData::dataKeys)
      .Field("dataValues", &LanguageData::dataValues)
      .Method("OnBeforeSerialize", [](LanguageData& self) { self.OnBeforeSerialize(); })
      .Method("OnAfterDeserialize", [](LanguageData& self) { self.OnAfterDeserialize(); })
      .Method("ToString", [](LanguageData& self) { return self.ToString(); });

  // The language codes have getters only; the two editor overrides can also be written. Set them
  // before the first GetData or GetText, because the table is kept from then on. A later ReadData
  // call loads and returns a table for the new language but does not replace the one GetText uses.
  Class<L>(table, "HuntGame.LocalizationRead", script::ByRef)
      .StaticProperty("LANGUAGE_CHINESE", [] { return std::string(L::LANGUAGE_CHINESE); })
      .StaticProperty("LANGUAGE_CHINESE_TRADITIONAL", [] { return std::string(L::LANGUAGE_CHINESE_TRADITIONAL); })
      .StaticProperty("LANGUAGE_ENGLISH", [] { return std::string(L::LANGUAGE_ENGLISH); })
      .StaticProperty("LANGUAGE_FRENCH", [] { return std::string(L::LANGUAGE_FRENCH); })
      .StaticProperty("LANGUAGE_GERMAN", [] { return std::string(L::LANGUAGE_GERMAN); })
      .StaticProperty("LANGUAGE_ITALY", [] { return std::string(L::LANGUAGE_ITALY); })
      .StaticProperty("LANGUAGE_JAPANESE", [] { return std::string(L::LANGUAGE_JAPANESE); })
      .StaticProperty("LANGUAGE_KOREA", [] { return std::string(L::LANGUAGE_KOREA); })
      .StaticProperty("LANGUAGE_RUSSIA", [] { return std::string(L::LANGUAGE_RUSSIA); })
      .StaticProperty("LANGUAGE_SPANISH", [] { return std::string(L::LANGUAGE_SPANISH); })
      .StaticProperty("LANGUAGE_PORTUGUESE", [] { return std::string(L::LANGUAGE_PORTUGUESE); })
      .StaticProperty("LANGUAGE_INDONESIAN", [] { return std::string(L::LANGUAGE_INDONESIAN); })
      .StaticProperty("LANGUAGE_THAI", [] { return std::string(L::LANGUAGE_THAI); })
      .StaticProperty(
          "languageInEditor", [] { return L::languageInEditor; }, [](int v) { L::languageInEditor = v; })
      .StaticProperty(
          "languageInEditorStr", [] { return L::languageInEditorStr; },
          [](const std::string& v) { L::languageInEditorStr = v; })
      .Function("GetLanguage", [] { return L::GetLanguage(); })
      .Function("ReadData", [] { return TablePtr(L::ReadData()); })
      .Function("GetData", [] { return TablePtr(L::GetData()); })
      .Function("GetText", [](const std::string& key) { return L::GetText(key); })
      .Function("GetMultilineText", [](const std::string& key) { return L::GetMultilineText(key); });
}

}  // namespace HuntGame
