#pragma once
// World-space rich text: the text (tags kept as written) and its colour.
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace engine {

class WorldText : public Behaviour {
  ENGINE_COMPONENT(WorldText, Behaviour)

  WorldText() = default;

  std::string text;
  Color color = Color::white();

  static void RegisterType();
};

}  // namespace engine
