#pragma once
// A scene light as a record of what was set on it.
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace engine {

class Light : public Behaviour {
  ENGINE_COMPONENT(Light, Behaviour)

  Light() = default;

  Color color = Color::white();
  float intensity = 1.0f;

  static void RegisterType();
};

}  // namespace engine
