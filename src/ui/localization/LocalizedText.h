#pragma once
// The language's font and the components that localise a template's UI text when it is made. The font is
// chosen once per manager, on first use; nothing re-localises a text already shown.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Font.h"
#include "util/Singleton.h"

namespace engine {
class Text;
}

namespace HuntGame {

struct LocalFontConfig {
  std::string Language;  // a language code, compared exactly
  std::shared_ptr<engine::Font> Font;
};

class LocalizationManager : public Singleton<LocalizationManager> {
  ENGINE_COMPONENT(LocalizationManager, Singleton<LocalizationManager>)

  LocalizationManager() = default;
  LocalizationManager(const LocalizationManager& other)
      : Singleton<LocalizationManager>(other), LocalFontConfigs(other.LocalFontConfigs) {}

  std::vector<LocalFontConfig> LocalFontConfigs;

  // The font of the current language, or none; chosen on the first call.
  std::shared_ptr<engine::Font> GetLocalFont();

  bool initialized() const { return _initialized; }

 private:
  bool _initialized = false;
  std::shared_ptr<engine::Font> _localFont;
  std::string _launguage;
};

class LocalizedText : public engine::Behaviour {
  ENGINE_COMPONENT(LocalizedText, engine::Behaviour)

  LocalizedText() = default;
  LocalizedText(const LocalizedText& other) : engine::Behaviour(other) {}

  void Awake() override { Init(); }
  // Gives the text the language's font; without a text component it does nothing.
  virtual void Init();

 protected:
  engine::Text* text();

 private:
  engine::Ref<engine::Text> _text;
};

class StaticLocalizedText : public LocalizedText {
  ENGINE_COMPONENT(StaticLocalizedText, LocalizedText)

  StaticLocalizedText() = default;
  StaticLocalizedText(const StaticLocalizedText& other) : LocalizedText(other), LocalKey(other.LocalKey) {}

  std::string LocalKey;

  // Sets the text by key; the template's font stays.
  void Init() override;
};

void RegisterLocalizedTextTypes();

}  // namespace HuntGame

namespace engine {

// {"Language": "CN", "Font": "FontName"}; a missing member keeps its default.
template <>
struct FieldCodec<HuntGame::LocalFontConfig> {
  static constexpr bool kHasRefs = false;
  static std::string Read(const nlohmann::json& v, FieldContext& ctx, HuntGame::LocalFontConfig& out);
};

}  // namespace engine
