#pragma once
// A gate trigger that builds its own body and box. An entering hunter gets its clash callback only while
// testState is on; doClashHgDoor sends one door report to the scripts on the next frame.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/physics/Physics.h"

namespace HuntSim {

class AnimalDoorClashTrigger : public engine::Behaviour, public engine::ITriggerReceiver {
  ENGINE_COMPONENT(AnimalDoorClashTrigger, engine::Behaviour)

  AnimalDoorClashTrigger() = default;
  AnimalDoorClashTrigger(const AnimalDoorClashTrigger& other) = default;

  bool testState = false;
  std::string lastEnterName;
  int clashHgDoor = 3;
  bool doClashHgDoor = false;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;
  // "HuntingGround" + hg and hg, to the scripts' OnAnimalClashHgDoor.
  static void AnimalClashHgDoor(int hg);
};

}  // namespace HuntSim
