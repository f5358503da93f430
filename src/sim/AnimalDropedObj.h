#pragma once
// What an animal leaves behind (the boss hunt's money drop). Never in the per-frame walk.
#include "platform/engine/Animator.h"
#include "sim/HuntActor.h"

namespace HuntSim {

class AnimalDropedObj : public HuntActor {
  ENGINE_COMPONENT(AnimalDropedObj, HuntActor)

  engine::Ref<engine::Animator> anim;

  bool UpdateNeeded() override { return false; }
  void RemapRefs(const engine::RefRemap& remap) override { remap(anim); }
};

}  // namespace HuntSim
