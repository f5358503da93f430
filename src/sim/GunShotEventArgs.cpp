/*
 * Fills pooled gunshot events: Create sets all three fields, so nothing from an instance's earlier
 * use shows through, not even the hunter that Clear leaves in place.
 */
#include "sim/GunShotEventArgs.h"

#include "platform/framework/EventIds.h"
#include "platform/framework/ReferencePool.h"

namespace HuntSim {

const int GunShotEventArgs::EventId = framework::EventIdFromName("GunShotEventArgs");

GunShotEventArgs* GunShotEventArgs::Create(int huntGroundId, engine::Ref<HuntSim::HunterActor> hunter, int AnimalUid) {
  auto* e = framework::ReferencePool::Acquire<GunShotEventArgs>();
  e->HuntGroundId = huntGroundId;
  e->Hunter = hunter;
  e->AnimalUid = AnimalUid;
  return e;
}

void GunShotEventArgs::Clear() {
  HuntGroundId = -1;
  AnimalUid = -1;
}

}  // namespace HuntSim
