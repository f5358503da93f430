/*
 * Gives UI texts their language at creation: the manager matches the current language code to a
 * configured font, and each component's Init applies either that font or a keyed text. Both paths
 * end at the Text component that text() finds on the same object. The registration exposes the
 * fields a template can fill, and the codec reads one font entry from JSON.
 */
#include "ui/localization/LocalizedText.h"

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "ui/localization/LocalizationRead.h"

namespace HuntGame {

std::shared_ptr<engine::Font> LocalizationManager::GetLocalFont() {
  if (!_initialized) {
    const std::string code = LocalizationRead::GetLanguage();
    _localFont = nullptr;
    // The first entry with the code wins; a later duplicate is ignored.
    for (const LocalFontConfig& config : LocalFontConfigs) {
      if (config.Language == code) {
        _localFont = config.Font;
        break;
      }
    }
    // Set even when no entry matched, so a missing font is remembered as null and not searched for
    // again.
    _initialized = true;
  }
  return _localFont;
}

engine::Text* LocalizedText::text() {
  if (_text.Get() == nullptr && gameObject() != nullptr) _text = gameObject()->GetComponent<engine::Text>();
  return _text.Get();
}

void LocalizedText::Init() {
  engine::Text* target = text();
  if (target == nullptr) return;
  LocalizationManager* manager = LocalizationManager::instance();
  if (manager == nullptr) return;
  if (std::shared_ptr<engine::Font> font = manager->GetLocalFont()) target->SetFont(std::move(font));
}

// Does not call the base Init, which is why no font is set here. A missing key "Foo" shows as
// "[NoDefine]Foo".
void StaticLocalizedText::Init() {
  if (engine::Text* target = text()) target->SetText(LocalizationRead::GetText(LocalKey));
}

void RegisterLocalizedTextTypes() {
  engine::ComponentTypes::Register<LocalizationManager>("HuntGame.LocalizationManager")
      .Field("LocalFontConfigs", &LocalizationManager::LocalFontConfigs);
  engine::ComponentTypes::Register<LocalizedText>("HuntGame.LocalizedText");
  engine::ComponentTypes::Register<StaticLocalizedText>("HuntGame.StaticLocalizedText")
      .Field("LocalKey", &StaticLocalizedText::LocalKey);
}

}  // namespace HuntGame

namespace engine {

std::string FieldCodec<HuntGame::LocalFontConfig>::Read(const nlohmann::json& v, FieldContext& ctx,
                                                       HuntGame::LocalFontConfig& out) {
  if (!v.is_object()) return "expected an object";
  // Filled aside, so an error in either member leaves out untouched.
  HuntGame::LocalFontConfig config;
  if (auto it = v.find("Language"); it != v.end()) {
    std::string error = FieldCodec<std::string>::Read(*it, ctx, config.Language);
    if (!error.empty()) return "Language: " + error;
  }
  if (auto it = v.find("Font"); it != v.end()) {
    std::string error = FieldCodec<std::shared_ptr<Font>>::Read(*it, ctx, config.Font);
    if (!error.empty()) return "Font: " + error;
  }
  out = std::move(config);
  return {};
}

}  // namespace engine
