#pragma once
// An effect object the scripts start: set up with a target, then played.
#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

namespace HuntSim {

class PlayableEffect : public engine::Behaviour {
 public:
  PlayableEffect() = default;
  PlayableEffect(const PlayableEffect&) = default;

  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo& GetType() const override { return StaticType(); }

  virtual void Play() = 0;
  virtual void Init(engine::Vector3 target, bool destroyOnEnd, float destroyTime) = 0;
};

}  // namespace HuntSim
