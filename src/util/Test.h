#pragma once
// Makers' check of the framework's zip utility: unpacks "base.zip" of the persistent data folder into its
// "Test" folder, reporting only through the log.
#include "platform/engine/Component.h"

namespace HuntGame {

class Test : public engine::Behaviour {
  ENGINE_COMPONENT(Test, engine::Behaviour)

  void Start() override;
};

}  // namespace HuntGame
