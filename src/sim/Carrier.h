#pragma once
// The vehicle that carries customers; its parts listed in CanBeHide can be hidden. Never in the per-frame walk.
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "sim/HuntActor.h"

namespace HuntSim {

class Carrier : public HuntActor {
  ENGINE_COMPONENT(Carrier, HuntActor)

  engine::Ref<engine::Animator> anim;
  std::vector<engine::Ref<engine::GameObject>> CanBeHide;

  bool UpdateNeeded() override { return false; }
  // Every part inactive when hide is true, active when false.
  void Hide(bool hide);
  void RemapRefs(const engine::RefRemap& remap) override;
};

}  // namespace HuntSim
