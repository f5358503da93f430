/*
 * Exposes the XML dictionary reader to scripts. The bound ParseData takes script-side values,
 * turns them into the framework's types and forwards to the C++ method, whose result goes back to
 * the script. The component arrives as a checked reference, because the method itself needs a live
 * object.
 */
#include "ui/localization/XmlBindings.h"

#include <optional>
#include <string>

#include "platform/framework/LocalizationComponent.h"
#include "platform/script/Binder.h"
#include "ui/localization/XmlLocalizationHelper.h"

namespace HuntGame {

void BindXmlLocalization(script::BindingTable& table) {
  script::Class<XmlLocalizationHelper>(table, "HuntGame.XmlLocalizationHelper", script::ByRef)
      .Ctor()
      .Method(
          "ParseData",
          [](XmlLocalizationHelper& self, engine::Ref<framework::LocalizationComponent> localizationManager,
             const std::string& dictionaryString, const std::optional<std::string>& userData) {
            // A destroyed or missing component reads nothing.
            if (localizationManager.Get() == nullptr) return false;
            // Omitted user data arrives as nullopt and becomes a default UserData.
            const framework::UserData data = userData ? framework::UserData(*userData) : framework::UserData();
            return self.ParseData(*localizationManager.Get(), dictionaryString, data);
          },
          script::Defaults(std::optional<std::string>()));
}

}  // namespace HuntGame
