/*
 * Reads dictionary XML into a LocalizationComponent and keeps the table of helper factories by
 * type name. LocalizationComponent asks Create for a helper and calls its ParseData, which adds
 * entries back through AddRawString. The factory table is shared by the whole process and has no
 * lock of its own.
 */
#include "platform/framework/LocalizationHelper.h"

#include <pugixml.hpp>

#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/Log.h"

namespace framework {

bool DefaultLocalizationHelper::ParseData(LocalizationComponent& localizationManager,
                                          std::string_view dictionaryString, const UserData& /*userData*/) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(dictionaryString.data(), dictionaryString.size());
  pugi::xml_node root = doc.child("Dictionaries");
  // A document with a syntax error is refused whole, even if pugixml built part of the tree, so no
  // entries are added from it.
  if (!parsed || !root) {
    Log::Warning("Can not parse dictionary data: {0}", parsed ? "no Dictionaries element" : parsed.description());
    return false;
  }
  const std::string_view current = LanguageName(localizationManager.GetLanguage());
  for (pugi::xml_node dictionary : root.children("Dictionary")) {
    // Dictionaries of other languages are passed over, and several for the current language are
    // merged, the first text of a key winning.
    if (current != dictionary.attribute("Language").as_string()) continue;
    for (pugi::xml_node entry : dictionary.children("String")) {
      const std::string key = entry.attribute("Key").as_string();
      if (key.empty()) continue;
      if (!localizationManager.AddRawString(key, entry.attribute("Value").as_string()))
        Log::Warning("Can not add raw string with key '{0}' which may be invalid or duplicate.", key);
    }
  }
  // True means the document was readable, not that texts were added: a file without the current
  // language also ends here.
  return true;
}

std::map<std::string, LocalizationHelpers::Factory, std::less<>>& LocalizationHelpers::Table() {
  // Built on the first call, so a factory may be registered from another file's static
  // initialiser, and the stock reader is present before any lookup.
  static std::map<std::string, Factory, std::less<>> table = [] {
    std::map<std::string, Factory, std::less<>> t;
    t.emplace(std::string(DefaultLocalizationHelper::kTypeName),
              [] { return std::make_unique<DefaultLocalizationHelper>(); });
    return t;
  }();
  return table;
}

void LocalizationHelpers::RegisterFactory(std::string_view typeName, Factory factory) {
  // A later registration under the same name replaces the earlier one, the stock reader's
  // included; helpers already created are unaffected.
  Table().insert_or_assign(std::string(typeName), std::move(factory));
}

bool LocalizationHelpers::Has(std::string_view typeName) { return Table().contains(typeName); }

std::unique_ptr<LocalizationHelper> LocalizationHelpers::Create(std::string_view typeName) {
  auto it = Table().find(typeName);
  return it == Table().end() ? nullptr : it->second();
}

}  // namespace framework
