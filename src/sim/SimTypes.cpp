#include "sim/SimTypes.h"

#include "platform/engine/Component.h"
#include "sim/ActorNode.h"
#include "sim/AddChildHelper.h"
#include "sim/AnimalDropedObj.h"
#include "sim/BTManager.h"
#include "sim/Behavior.h"
#include "sim/BehaviorNode.h"
#include "sim/Carrier.h"
#include "sim/FakeFishActor.h"
#include "sim/HumanAnimatorEvent.h"
#include "sim/HuntActor.h"
#include "sim/HuntGroundRegistry.h"
#include "sim/MoveAgent.h"
#include "sim/StateHelper.h"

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
  engine::ComponentTypes::Register<HuntGroundRegistry>("HuntSim.HuntGroundRegistry");
  engine::ComponentTypes::Register<ActorNodeComponent>("HuntSim.ActorNodeComponent")
      .Field("Roots", &ActorNodeComponent::Roots);
  engine::ComponentTypes::Register<AddChildHelper>("HuntSim.AddChildHelper")
      .Field("parents", &AddChildHelper::parents)
      .Field("childPath", &AddChildHelper::childPath)
      .Field("child", &AddChildHelper::child);
  engine::ComponentTypes::Register<StateHelper>("HuntSim.StateHelper").Field("stringInfos", &StateHelper::stringInfos);
}

}  // namespace HuntSim
