#pragma once
// Lies where a dead animal was, swallows taps on it, and removes itself a while after the animal is gone.
#include <limits>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace HuntSim {

class AnimalActor;

class MeatBlocker : public engine::Behaviour {
  ENGINE_COMPONENT(MeatBlocker, engine::Behaviour)

  MeatBlocker() = default;
  MeatBlocker(const MeatBlocker& other) = default;

  engine::Ref<AnimalActor> animal;
  float autoDestroyTime = std::numeric_limits<float>::max();
  float autoDestroyTimeAfterAnimalDisappear = 2;
  float autoDestroyBegin = std::numeric_limits<float>::max();
  static inline bool isReg = false;

  void Start() override;
  void Update() override;

  static void MeatBlockerClicked(engine::Transform* t);
};

}  // namespace HuntSim
