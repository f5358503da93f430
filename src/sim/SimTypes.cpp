#include "sim/SimTypes.h"

#include "platform/engine/Component.h"
#include "sim/ActorNode.h"
#include "sim/AddChildHelper.h"
#include "sim/AnimalActor.h"
#include "sim/AnimalDropedObj.h"
#include "sim/BTManager.h"
#include "sim/Behavior.h"
#include "sim/BehaviorNode.h"
#include "sim/Carrier.h"
#include "sim/FakeFishActor.h"
#include "sim/FishController.h"
#include "sim/HumanAnimatorEvent.h"
#include "sim/HuntActor.h"
#include "sim/HuntDog.h"
#include "sim/HuntGroundRegistry.h"
#include "sim/HuntTrap.h"
#include "sim/HunterActor.h"
#include "sim/MeatBlocker.h"
#include "sim/MeatPickup.h"
#include "sim/MoveToEffect.h"
#include "sim/MoveAgent.h"
#include "sim/NavPathFinder.h"
#include "sim/ObjectUtility.h"
#include "sim/QualityUtil.h"
#include "sim/ParticleEffect.h"
#include "sim/ParticleFlyToPoint.h"
#include "sim/ParticleFlyToTarget.h"
#include "sim/StateHelper.h"
#include "sim/TestBehavior.h"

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
  engine::ComponentTypes::Register<HunterActor>("HuntSim.HunterActor")
      .Field("weaponHandPath", &HunterActor::weaponHandPath)
      .Field("weaponBackPath", &HunterActor::weaponBackPath)
      .Field("huntDirection", &HunterActor::huntDirection);
  engine::ComponentTypes::Register<AnimalActor>("HuntSim.AnimalActor")
      .Field("_MaxHP", &AnimalActor::_MaxHP)
      .Field("_CurHP", &AnimalActor::_CurHP)
      .Field("HuntGroundId", &AnimalActor::HuntGroundId)
      .Field("IsEatMeat", &AnimalActor::IsEatMeat)
      .Field("IsBornInBox", &AnimalActor::IsBornInBox)
      .Field("LockUIMaxOffset", &AnimalActor::LockUIMaxOffset)
      .Field("LockUIMoveTime", &AnimalActor::LockUIMoveTime)
      .Field("stars", &AnimalActor::stars)
      .Field("level", &AnimalActor::level)
      .Field("offsetV3", &AnimalActor::offsetV3)
      .Field("isFlyAnimal", &AnimalActor::isFlyAnimal)
      .Field("showInfo", &AnimalActor::showInfo)
      .Field("noRunBehavior", &AnimalActor::noRunBehavior);
  engine::ComponentTypes::Register<MeatPickup>("HuntSim.MeatPickup").Field("par", &MeatPickup::par);
  engine::ComponentTypes::Register<MeatBlocker>("HuntSim.MeatBlocker")
      .Field("autoDestroyTimeAfterAnimalDisappear", &MeatBlocker::autoDestroyTimeAfterAnimalDisappear);
  engine::ComponentTypes::Register<MoveToEffect>("HuntSim.MoveToEffect")
      .Field("destroyOnEnd", &MoveToEffect::destroyOnEnd)
      .Field("destroyTime", &MoveToEffect::destroyTime);
  engine::ComponentTypes::Register<ParticleEffect>("HuntSim.ParticleEffect");
  engine::ComponentTypes::Register<ParticleFlyToPoint>("HuntSim.ParticleFlyToPoint")
      .Field("moveToTarDuration", &ParticleFlyToPoint::moveToTarDuration);
  engine::ComponentTypes::Register<ParticleFlyToTarget>("HuntSim.ParticleFlyToTarget")
      .Field("moveSpd", &ParticleFlyToTarget::moveSpd);
  engine::ComponentTypes::Register<HuntTrap>("HuntSim.HuntTrap");
  engine::ComponentTypes::Register<HuntDog>("HuntSim.HuntDog");
  engine::ComponentTypes::Register<NavPathFinder>("HuntSim.NavPathFinder");
  engine::ComponentTypes::Register<ObjectUtility>("HuntSim.ObjectUtility");
  engine::ComponentTypes::Register<QualityUtil>("HuntSim.QualityUtil");
  engine::ComponentTypes::Register<TestBehavior>("HuntSim.TestBehavior")
      .Field("animal", &TestBehavior::animal)
      .Field("hunter", &TestBehavior::hunter)
      .Field("RandomPos", &TestBehavior::RandomPos)
      .Field("HgId", &TestBehavior::HgId)
      .Field("Rank", &TestBehavior::Rank)
      .Field("finder", &TestBehavior::finder);
  engine::ComponentTypes::Register<FishController>("HuntSim.FishController")
      .Field("SwimStraightAniName", &FishController::SwimStraightAniName)
      .Field("SwimTurnAniName", &FishController::SwimTurnAniName)
      .Field("SwimRunAniName", &FishController::SwimRunAniName)
      .Field("swimRunSpeed", &FishController::swimRunSpeed)
      .Field("swimSpeed", &FishController::swimSpeed)
      .Field("turnSpeed", &FishController::turnSpeed)
      .Field("rotationAngle", &FishController::rotationAngle)
      .Field("swimStraightTime", &FishController::swimStraightTime)
      .Field("swimTurnTime", &FishController::swimTurnTime)
      .Field("swimRunTime", &FishController::swimRunTime);
}

}  // namespace HuntSim
