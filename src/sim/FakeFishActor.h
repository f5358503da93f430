#pragma once
// A fish actor the scripts create. Never in the per-frame walk.
#include "platform/engine/Animator.h"
#include "sim/HuntActor.h"

namespace HuntSim {

class FakeFishActor : public HuntActor {
  ENGINE_COMPONENT(FakeFishActor, HuntActor)

  engine::Ref<engine::Animator> anim;

  bool UpdateNeeded() override { return false; }
  void RemapRefs(const engine::RefRemap& remap) override { remap(anim); }
};

}  // namespace HuntSim
