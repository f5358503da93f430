#pragma once
// A trap, grass bait or meat bait a hunter placed; the hunt layer fills in the rest.
#include "platform/engine/Ref.h"
#include "sim/HuntActor.h"

namespace HuntSim {

class HunterActor;

class HuntTrap : public HuntActor {
  ENGINE_COMPONENT(HuntTrap, HuntActor)

  HuntTrap() = default;
  HuntTrap(const HuntTrap& other) = default;

  // The owner; empty means the hunter of the trap's behaviour record.
  engine::Ref<HunterActor> hunter;

  // The owner, else the record's actor when that is a hunter, else null.
  HunterActor* Hunter() const;
  void SetHunter(HunterActor* value);
};

}  // namespace HuntSim
