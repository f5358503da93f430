#pragma once
// The hunting dog; the hunt layer fills in the rest.
#include "sim/HuntActor.h"

namespace HuntSim {

class HuntDog : public HuntActor {
  ENGINE_COMPONENT(HuntDog, HuntActor)
};

}  // namespace HuntSim
