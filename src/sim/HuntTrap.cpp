#include "sim/HuntTrap.h"

#include "sim/Behavior.h"
#include "sim/BehaviorInfo.h"
#include "sim/HunterActor.h"

namespace HuntSim {

HunterActor* HuntTrap::Hunter() const {
  if (HunterActor* own = hunter.Get()) return own;
  Behavior* run = behavior.Get();
  std::shared_ptr<BehaviorInfo> info = run != nullptr ? run->Info() : nullptr;
  if (!info) return nullptr;
  HuntActor* actor = info->player.Get();
  return actor != nullptr && actor->GetType().IsA(HunterActor::StaticType()) ? static_cast<HunterActor*>(actor)
                                                                              : nullptr;
}

void HuntTrap::SetHunter(HunterActor* value) { hunter = engine::Ref<HunterActor>(value); }

}  // namespace HuntSim
