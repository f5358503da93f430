#pragma once
// A camera as a scene component. Nothing is rendered; controllers and world labels read it.
#include "platform/engine/Component.h"

namespace engine {

class Camera : public Behaviour {
  ENGINE_COMPONENT(Camera, Behaviour)

  Camera() = default;

  // The first enabled camera on an active object tagged "MainCamera"; nullptr when there is none.
  static Camera* main();
};

}  // namespace engine
