#pragma once
// A plain 3D text mesh: its text and colour as set.
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace engine {

class TextMesh : public Component {
  ENGINE_COMPONENT(TextMesh, Component)

  TextMesh() = default;

  std::string text;
  Color color = Color::white();

  static void RegisterType();
};

}  // namespace engine
