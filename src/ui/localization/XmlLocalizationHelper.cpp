/*
 * Reads an XML text of the form Dictionaries, Dictionary, String and adds the key and value pairs
 * of the component's current language to that component. Any failure is logged and ends the read
 * with false. RegisterType makes the class known to the framework under its type name.
 */
#include "ui/localization/XmlLocalizationHelper.h"

#include <pugixml.hpp>
#include <string>

#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/Log.h"

namespace HuntGame {

bool XmlLocalizationHelper::ParseData(framework::LocalizationComponent& localizationManager,
                                      std::string_view dictionaryString, const framework::UserData& /*userData*/) {
  using framework::Log;
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(dictionaryString.data(), dictionaryString.size());
  pugi::xml_node root = doc.child("Dictionaries");
  // Both are tested, since a failed parse can still leave a partial tree with a root.
  if (!parsed || !root) {
    Log::Warning("Can not parse dictionary data: {0}", parsed ? "no Dictionaries element" : parsed.description());
    return false;
  }
  const std::string_view current = framework::LanguageName(localizationManager.GetLanguage());
  for (pugi::xml_node dictionary : root.children("Dictionary")) {
    // Several dictionaries of the same language are all read; when none matches, nothing is added
    // and the result is still true.
    if (current != dictionary.attribute("Language").as_string()) continue;
    for (pugi::xml_node entry : dictionary.children("String")) {
      const std::string key = entry.attribute("Key").as_string();
      if (!localizationManager.AddRawString(key, entry.attribute("Value").as_string())) {
        Log::Warning("Can not add raw string with key '{0}' which may be invalid or duplicate.", key);
        // Entries added before this one stay in the component.
        return false;
      }
    }
  }
  return true;
}

void XmlLocalizationHelper::RegisterType() {
  framework::LocalizationHelpers::Register<XmlLocalizationHelper>(kTypeName);
}

}  // namespace HuntGame
