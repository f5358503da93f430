#include "sim/SimTypes.h"

#include "platform/engine/Component.h"
#include "sim/AnimalDropedObj.h"
#include "sim/BTManager.h"
#include "sim/Behavior.h"
#include "sim/BehaviorNode.h"
#include "sim/Carrier.h"
#include "sim/FakeFishActor.h"
#include "sim/HumanAnimatorEvent.h"
#include "sim/HuntActor.h"
#include "sim/MoveAgent.h"

namespace HuntSim {

// HuntableObjectEventDispatcher stays out: the first actor makes it, and a second one from content would
// update every actor twice a frame.
void RegisterSimTypes() {
  engine::ComponentTypes::Register<BTManager>("HuntSim.BTManager").Field("BehaviorTypes", &BTManager::BehaviorTypes);
  engine::ComponentTypes::Register<BehaviorNode>("HuntSim.BehaviorNode")
      .Field("BehaviorType", &BehaviorNode::BehaviorType);
  engine::ComponentTypes::Register<Behavior>("HuntSim.Behavior");
  engine::ComponentTypes::Register<HuntActor>("HuntSim.HuntActor");
  engine::ComponentTypes::Register<Carrier>("HuntSim.Carrier")
      .Field("anim", &Carrier::anim)
      .Field("CanBeHide", &Carrier::CanBeHide);
  engine::ComponentTypes::Register<AnimalDropedObj>("HuntSim.AnimalDropedObj").Field("anim", &AnimalDropedObj::anim);
  engine::ComponentTypes::Register<FakeFishActor>("HuntSim.FakeFishActor").Field("anim", &FakeFishActor::anim);
  engine::ComponentTypes::Register<HumanAnimatorEvent>("HuntSim.HumanAnimatorEvent");
  engine::ComponentTypes::Register<MoveAgent>("HuntSim.MoveAgent");
}

}  // namespace HuntSim
