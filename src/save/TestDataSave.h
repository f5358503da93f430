#pragma once
// Makers' check of the save front: a few values saved through LumPrefs and one read back into the log.
#include "platform/engine/Component.h"

namespace HuntGame {

class TestDataSave : public engine::Behaviour {
  ENGINE_COMPONENT(TestDataSave, engine::Behaviour)

  void Start() override;
};

}  // namespace HuntGame
