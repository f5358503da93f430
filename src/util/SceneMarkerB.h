#pragma once
// A value holder for the scripts; set in the scene, read and written by name.
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

namespace AreaKit {

class SceneMarkerB : public engine::Behaviour {
  ENGINE_COMPONENT(SceneMarkerB, engine::Behaviour)

  std::string carcategory;
  std::int32_t activeLevel = 0;
};

}  // namespace AreaKit
