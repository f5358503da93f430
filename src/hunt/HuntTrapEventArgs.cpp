/*
 * Builds pooled trap events under an id derived from the class name.
 */
#include "hunt/HuntTrapEventArgs.h"

#include "platform/framework/EventIds.h"
#include "platform/framework/ReferencePool.h"
#include "sim/HuntTrap.h"

namespace HuntSim {

const int HuntTrapEventArgs::EventId = framework::EventIdFromName("HuntTrapEventArgs");

HuntTrapEventArgs* HuntTrapEventArgs::Create(int huntGroundId, engine::Ref<HuntSim::HuntTrap> trap) {
  auto* e = framework::ReferencePool::Acquire<HuntTrapEventArgs>();
  // Both fields are written because a reused instance may still hold its former trap.
  e->HuntGroundId = huntGroundId;
  e->Trap = trap;
  return e;
}

void HuntTrapEventArgs::Clear() { HuntGroundId = -1; }

}  // namespace HuntSim
