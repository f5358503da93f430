#pragma once
// A value holder for the scripts; set in the scene, read and written by name.
#include "platform/engine/Component.h"

namespace AreaKit {

class SceneMarkerA : public engine::Behaviour {
  ENGINE_COMPONENT(SceneMarkerA, engine::Behaviour)

  float targetSize = 0.0f;
};

}  // namespace AreaKit
