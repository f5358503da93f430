/*
 * Registers the font configuration, its manager and the localized text components with the script
 * binding table, under their "HuntGame." names.
 */
#include "ui/localization/FontBindings.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ui/Font.h"
#include "platform/script/Binder.h"
#include "ui/localization/LocalizedText.h"

namespace HuntGame {

void BindLocalizedFonts(script::BindingTable& table) {
  using script::Class;
  using FontPtr = std::shared_ptr<engine::Font>;

  // Bound by value, so a script that changes an entry has to assign the whole list to
  // LocalFontConfigs for the change to reach the manager.
  Class<LocalFontConfig>(table, "HuntGame.LocalFontConfig", script::ByValue)
      .Ctor()
      .Field("Language", &LocalFontConfig::Language)
      .Field("Font", &LocalFontConfig::Font);

  // The list crosses by copy: a script writes it back whole.
  Class<LocalizationManager>(table, "HuntGame.LocalizationManager", script::Handle)
      .Base<engine::Component>()
      .StaticProperty("instance", [] { return engine::Ref<LocalizationManager>(LocalizationManager::instance()); })
      .Property(
          "LocalFontConfigs", [](LocalizationManager& self) { return self.LocalFontConfigs; },
          [](LocalizationManager& self, std::vector<LocalFontConfig> configs) {
            self.LocalFontConfigs = std::move(configs);
          })
      .Method("GetLocalFont", [](LocalizationManager& self) -> FontPtr { return self.GetLocalFont(); });

  // Exposes no members of its own, but gives StaticLocalizedText below its base.
  Class<LocalizedText>(table, "HuntGame.LocalizedText", script::Handle).Base<engine::Component>();

  // LocalKey is a plain field: writing it runs no code here that would refresh the shown text.
  Class<StaticLocalizedText>(table, "HuntGame.StaticLocalizedText", script::Handle)
      .Base<LocalizedText>()
      .Field("LocalKey", &StaticLocalizedText::LocalKey);
}

}  // namespace HuntGame
