/*
 * Shares one empty click handler among the blockers and lets each time its own removal.
 */
#include "sim/MeatBlocker.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "sim/AnimalActor.h"
#include "util/RayManager.h"

namespace HuntSim {

void MeatBlocker::Start() {
  HuntGame::RayManager* rays = HuntGame::RayManager::Instance.Get();
  if (rays != nullptr && !rays->Has("MeatBlocker", "MeatBlockerClick")) {
    rays->Register("MeatBlocker", "MeatBlockerClick", &MeatBlocker::MeatBlockerClicked);
    isReg = true;
  }
  gameObject()->name = "MeatBlocker";
}

void MeatBlocker::Update() {
  const float now = static_cast<float>(engine::Time::time());
  // The start time begins at the largest float and is set once: if the animal goes at 10, the
  // start becomes 10 and the blocker is destroyed from 12 on, with the default delay of 2.
  if (now < autoDestroyBegin && !animal) autoDestroyBegin = now;
  if (now >= autoDestroyBegin + autoDestroyTimeAfterAnimalDisappear) engine::Destroy(gameObject());
}

void MeatBlocker::MeatBlockerClicked(engine::Transform*) {}

}  // namespace HuntSim
