#pragma once
// The gate trigger of a hunting ground, over a collider placed with it in the scene: an entering hunter gets
// its clash callback. The editor overlay shows its reach.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Gizmos.h"
#include "platform/engine/physics/Physics.h"

namespace HuntSim {

class HuntGroundDoorTrigger : public engine::Behaviour, public engine::ITriggerReceiver, public engine::IGizmoDrawer {
  ENGINE_COMPONENT(HuntGroundDoorTrigger, engine::Behaviour)

  HuntGroundDoorTrigger() = default;
  HuntGroundDoorTrigger(const HuntGroundDoorTrigger& other) = default;

  std::string lastEnterName;

  void Awake() override {}
  void OnTriggerEnter(engine::Collider* other) override;
  void OnDrawGizmos() override;
  static void AnimalClashHgDoor(int hg);
};

}  // namespace HuntSim
