#include "sim/HuntDog.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "sim/AnimalActor.h"
#include "sim/HunterActor.h"

namespace HuntSim {

AnimalActor* HuntDog::Target() const { return target.Get(); }

void HuntDog::SetTarget(AnimalActor* value) {
  if (target && value != nullptr) engine::Debug::LogError("不允许追踪第二只 ");
  target = engine::Ref<AnimalActor>(value);
  HunterActor* hunter = Hunter.Get();
  if (hunter == nullptr) {
    // A dog placed without a hunter still tracks; there is just nobody to hand the target to.
    if (!m_noHunterLogged) {
      m_noHunterLogged = true;
      engine::Debug::LogError("HuntDog " + (gameObject() != nullptr ? gameObject()->name : std::string()) +
                              " has no hunter");
    }
    return;
  }
  hunter->SetTarget(value);
  if (AnimalActor* held = hunter->Target()) {
    hunter->debugTargetName = held->gameObject() != nullptr ? held->gameObject()->name : std::string();
    hunter->debugHuntType = "狗标记";
  }
}

}  // namespace HuntSim
