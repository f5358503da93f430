#pragma once
// One meat piece of a dead animal: a tap (or, after a helicopter kill, the clock) collects it and pays its
// share of the body money.
#include <limits>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace HuntSim {

class AnimalActor;

class MeatPickup : public engine::Behaviour {
  ENGINE_COMPONENT(MeatPickup, engine::Behaviour)

  MeatPickup() = default;
  MeatPickup(const MeatPickup& other) = default;

  engine::Ref<AnimalActor> animal;
  int seq = 0;
  float autoClickMeatTime = std::numeric_limits<float>::max();
  bool autoClickedMeat = false;
  // Set once the tap handler went to a dispatcher; kept for readers, registration checks the dispatcher.
  static inline bool isReg = false;
  // The tap effect spawned where the piece was.
  std::shared_ptr<engine::ObjectTemplate> par;

  // Registers with the current dispatcher whenever it lacks the handler, so a replaced dispatcher still
  // gets it.
  void Start() override;
  void Update() override;

  static void MeatObjClicked(engine::Transform* t);
};

}  // namespace HuntSim
