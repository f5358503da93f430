#pragma once
// Flies from where it is to a point in a quarter second, then stays or removes itself.
#include "platform/engine/Routine.h"
#include "sim/PlayableEffect.h"

namespace HuntSim {

class MoveToEffect : public PlayableEffect {
  ENGINE_COMPONENT(MoveToEffect, PlayableEffect)

  MoveToEffect() = default;
  MoveToEffect(const MoveToEffect& other) = default;

  bool destroyOnEnd = false;
  float destroyTime = 0;
  engine::Vector3 target;

  void Init(engine::Vector3 target, bool destroyOnEnd, float destroyTime) override;
  void Play() override;

 private:
  engine::Routine DestroyLater();
};

}  // namespace HuntSim
