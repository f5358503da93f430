#pragma once
// The language the editor previews; the game build does nothing with it.
#include "platform/engine/Application.h"
#include "platform/engine/Component.h"

namespace HuntGame {

class LanguageSettingInEditor : public engine::Behaviour {
  ENGINE_COMPONENT(LanguageSettingInEditor, engine::Behaviour)

  engine::SystemLanguage language = engine::SystemLanguage::Chinese;
};

}  // namespace HuntGame
