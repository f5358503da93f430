/*
 * Gives the simulation's components the names by which content refers to them, and lists for each
 * the members that content can fill in. One function holds the whole table, one chained statement
 * per component: Register fixes the type name and each Field call ties a text name to a member. A
 * component without Field calls can be named but exposes no members. Nothing here creates a
 * component.
 */
#include "sim/SimTypes.h"

#include "platform/engine/Component.h"
#include "sim/ActorNode.h"
#include "sim/AddChildHelper.h"
#include "sim/AnimalActor.h"
#include "sim/AnimalDropedObj.h"
#include "sim/AutoGate.h"
#include "sim/BTManager.h"
#include "sim/Behavior.h"
#include "sim/BehaviorNode.h"
#include "sim/Carrier.h"
#include "sim/FakeFishActor.h"
#include "sim/FishController.h"
#include "sim/HelicopterTimeLineController.h"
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
#include "sim/NavMeshSampler.h"
#include "sim/NavPathFinder.h"
#include "sim/NavTestComponents.h"
#include "sim/ObjectUtility.h"
#include "sim/QualityUtil.h"
#include "sim/SetAssetDelivery.h"
#include "sim/ShellCraterController.h"
#include "sim/ParticleEffect.h"
#include "sim/ParticleFlyToPoint.h"
#include "sim/ParticleFlyToTarget.h"
#include "sim/PathRegistry.h"
#include "sim/SimpleMoveAgent.h"
#include "sim/StateHelper.h"
#include "sim/TestBehavior.h"
#include "sim/AnimalDoorClashTrigger.h"
#include "sim/CampsiteNoticeBoard.h"
#include "sim/EscapeAnimalHelicoperRangeShow.h"
#include "sim/HuntGroundDoorTrigger.h"
#include "sim/HuntGroundGizmoDrawer.h"
#include "sim/HuntingGroundNoticeBoard.h"
#include "sim/LevelUpParticle.h"
#include "sim/ParkingLotNoticeBoard.h"
#include "sim/SightTasks.h"
#include "sim/TowerRangeShow.h"
#include "sim/UpgradeAreaInfo.h"
#include "sim/UpgradeFocusPoint.h"

namespace HuntSim {

// HuntableObjectEventDispatcher stays out: the first actor makes it, and a second one from content would
// update every actor twice a frame.
void RegisterSimTypes() {
  // The text name is separate from the C++ name, so renaming the class must leave the string alone
  // or content that uses it no longer matches. The tree resolver in SimTasks.cpp asks the
  // BTManager instance for trees by name.
  engine::ComponentTypes::Register<BTManager>("HuntSim.BTManager").Field("BehaviorTypes", &BTManager::BehaviorTypes);
  engine::ComponentTypes::Register<BehaviorNode>("HuntSim.BehaviorNode")
      .Field("BehaviorType", &BehaviorNode::BehaviorType);
  engine::ComponentTypes::Register<Behavior>("HuntSim.Behavior");
  // The actor type that IsSeeAnimal's candidate lists hold; AnimalActor has its own entry below
  // with its own fields.
  engine::ComponentTypes::Register<HuntActor>("HuntSim.HuntActor");
  engine::ComponentTypes::Register<Carrier>("HuntSim.Carrier")
      .Field("anim", &Carrier::anim)
      .Field("CanBeHide", &Carrier::CanBeHide);
  engine::ComponentTypes::Register<AnimalDropedObj>("HuntSim.AnimalDropedObj").Field("anim", &AnimalDropedObj::anim);
  engine::ComponentTypes::Register<FakeFishActor>("HuntSim.FakeFishActor").Field("anim", &FakeFishActor::anim);
  engine::ComponentTypes::Register<HumanAnimatorEvent>("HuntSim.HumanAnimatorEvent");
  // Both this and SimpleMoveAgent have speed and currAnimName, but the entries are separate: a
  // field added to one does not appear on the other.
  engine::ComponentTypes::Register<MoveAgent>("HuntSim.MoveAgent")
      .Field("speed", &MoveAgent::speed)
      .Field("anim", &MoveAgent::anim)
      .Field("moveAnim", &MoveAgent::moveAnim)
      .Field("ignoreZ", &MoveAgent::ignoreZ)
      .Field("currAnimName", &MoveAgent::currAnimName);
  engine::ComponentTypes::Register<SimpleMoveAgent>("HuntSim.SimpleMoveAgent")
      .Field("speed", &SimpleMoveAgent::speed)
      .Field("currAnimName", &SimpleMoveAgent::currAnimName)
      .Field("huntgroundId", &SimpleMoveAgent::huntgroundId);
  engine::ComponentTypes::Register<NavMeshSampler>("HuntSim.NavMeshSampler");
  engine::ComponentTypes::Register<PathGroup>("HuntSim.PathGroup").Field("Paths", &PathGroup::Paths);
  // The spelling of this name is part of the content format, as with AnimalDropedObj and
  // EscapeAnimalHelicoperRangeShow below. Correcting it in the string alone would cut off content
  // that uses it.
  engine::ComponentTypes::Register<PathGrounpManager>("HuntSim.PathGrounpManager")
      .Field("list", &PathGrounpManager::list);
  engine::ComponentTypes::Register<PathParent>("HuntSim.PathParent").Field("type", &PathParent::type);
  engine::ComponentTypes::Register<AutoGate>("HuntSim.AutoGate").Field("autoCloseTime", &AutoGate::autoCloseTime);
  engine::ComponentTypes::Register<NavMoveSampleTest>("HuntSim.NavMoveSampleTest");
  engine::ComponentTypes::Register<PathFinderTest>("HuntSim.PathFinderTest")
      .Field("hgid", &PathFinderTest::hgid)
      .Field("radius", &PathFinderTest::radius)
      .Field("agent", &PathFinderTest::agent)
      .Field("finder", &PathFinderTest::finder)
      .Field("target", &PathFinderTest::target);
  engine::ComponentTypes::Register<MoveToClickPoint>("HuntSim.MoveToClickPoint");
  // The member pointer gives each field its type, so changing a member's type, say from a list to
  // a single value, also changes what content must hold under that name.
  engine::ComponentTypes::Register<SWSPathTest>("HuntSim.SWSPathTest")
      .Field("car", &SWSPathTest::car)
      .Field("pathNames", &SWSPathTest::pathNames)
      .Field("orientations", &SWSPathTest::orientations);
  engine::ComponentTypes::Register<QueueEditorHelper>("HuntSim.QueueEditorHelper")
      .Field("queueTemplate", &QueueEditorHelper::queueTemplate);
  engine::ComponentTypes::Register<PointsRadiusEditor>("HuntSim.PointsRadiusEditor")
      .Field("Radius", &PointsRadiusEditor::Radius)
      .Field("children", &PointsRadiusEditor::children);
  // Exposes no members; tasks reach the registry through its static query, as IsSeeAnimal does
  // when it asks for the animals of a ground.
  engine::ComponentTypes::Register<HuntGroundRegistry>("HuntSim.HuntGroundRegistry");
  engine::ComponentTypes::Register<ActorNodeComponent>("HuntSim.ActorNodeComponent")
      .Field("Roots", &ActorNodeComponent::Roots);
  engine::ComponentTypes::Register<AddChildHelper>("HuntSim.AddChildHelper")
      .Field("parents", &AddChildHelper::parents)
      .Field("childPath", &AddChildHelper::childPath)
      .Field("child", &AddChildHelper::child);
  engine::ComponentTypes::Register<StateHelper>("HuntSim.StateHelper").Field("stringInfos", &StateHelper::stringInfos);
  // Only the weapon paths and the hunt direction are exposed. The target, HuntEndTotalMinute and
  // lastFindAnimalTime, which the sight tasks read or write, are left out as they belong to a
  // running hunt.
  engine::ComponentTypes::Register<HunterActor>("HuntSim.HunterActor")
      .Field("weaponHandPath", &HunterActor::weaponHandPath)
      .Field("weaponBackPath", &HunterActor::weaponBackPath)
      .Field("huntDirection", &HunterActor::huntDirection);
  // isFlyAnimal is what CheckIsFlyAnimal compares with its flag, so the value set in content
  // decides that branch of a tree. The state and IsMarked members that Pick tests are not listed,
  // so content does not set them through this table.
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
  // The two flying effects are tuned by different members: this one by moveToTarDuration,
  // ParticleFlyToTarget by moveSpd. A value cannot be carried from one to the other by name.
  engine::ComponentTypes::Register<ParticleFlyToPoint>("HuntSim.ParticleFlyToPoint")
      .Field("moveToTarDuration", &ParticleFlyToPoint::moveToTarDuration);
  engine::ComponentTypes::Register<ParticleFlyToTarget>("HuntSim.ParticleFlyToTarget")
      .Field("moveSpd", &ParticleFlyToTarget::moveSpd);
  engine::ComponentTypes::Register<HuntTrap>("HuntSim.HuntTrap")
      .Field("trapType", &HuntTrap::trapType)
      .Field("HuntRange", &HuntTrap::HuntRange)
      .Field("duration", &HuntTrap::duration);
  engine::ComponentTypes::Register<HuntDog>("HuntSim.HuntDog")
      .Field("dogHuntStopTimes", &HuntDog::dogHuntStopTimes);
  engine::ComponentTypes::Register<NavPathFinder>("HuntSim.NavPathFinder");
  engine::ComponentTypes::Register<ObjectUtility>("HuntSim.ObjectUtility");
  engine::ComponentTypes::Register<QualityUtil>("HuntSim.QualityUtil");
  // assetPackNames replaces the default pair when content sets it, and each name needs at least
  // three filled parts between stops, or Awake refuses it. loadCount is set to 0 by Awake when
  // isNeedAssetPack is on, so a value from content does not last then; time2 is overwritten when
  // the second pack has been written.
  engine::ComponentTypes::Register<SetAssetDelivery>("HuntSim.SetAssetDelivery")
      .Field("isNeedAssetPack", &SetAssetDelivery::isNeedAssetPack)
      .Field("assetPackNames", &SetAssetDelivery::assetPackNames)
      .Field("loadCount", &SetAssetDelivery::loadCount)
      .Field("time2", &SetAssetDelivery::time2);
  // Field names are matched to members by the strings here, and capitals differ even within one
  // type: animal and hunter start small, RandomPos, HgId and Rank do not. Copy them exactly.
  engine::ComponentTypes::Register<TestBehavior>("HuntSim.TestBehavior")
      .Field("animal", &TestBehavior::animal)
      .Field("hunter", &TestBehavior::hunter)
      .Field("RandomPos", &TestBehavior::RandomPos)
      .Field("HgId", &TestBehavior::HgId)
      .Field("Rank", &TestBehavior::Rank)
      .Field("finder", &TestBehavior::finder);
  // The three animation names and the times and speeds are separate entries, so a fish that gets a
  // new swim phase needs both a member and a line here.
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
  // angle is a result more than a setting: while Target is set, each Update overwrites it, and a
  // value from content survives only as long as there is no target. direction is stored as a
  // 32-bit number, 0 forward, 1 right, 2 left.
  engine::ComponentTypes::Register<CheckTargetDirection>("HuntSim.CheckTargetDirection")
      .Field("direction", &CheckTargetDirection::direction)
      .Field("angle", &CheckTargetDirection::angle)
      .Field("Target", &CheckTargetDirection::Target);
  engine::ComponentTypes::Register<HuntingGroundNoticeBoard>("HuntSim.HuntingGroundNoticeBoard")
      .Field("serial", &HuntingGroundNoticeBoard::serial)
      .Field("normalColor", &HuntingGroundNoticeBoard::normalColor)
      .Field("warningColor", &HuntingGroundNoticeBoard::warningColor);
  engine::ComponentTypes::Register<ParkingLotNoticeBoard>("HuntSim.ParkingLotNoticeBoard");
  engine::ComponentTypes::Register<CampsiteNoticeBoard>("HuntSim.CampsiteNoticeBoard");
  // Spelled targetSize here but TargetSize on UpgradeFocusPoint below; the two strings are not
  // interchangeable.
  engine::ComponentTypes::Register<UpgradeAreaInfo>("HuntSim.UpgradeAreaInfo")
      .Field("index", &UpgradeAreaInfo::index)
      .Field("serial", &UpgradeAreaInfo::serial)
      .Field("targetSize", &UpgradeAreaInfo::targetSize);
  engine::ComponentTypes::Register<UpgradeFocusPoint>("HuntSim.UpgradeFocusPoint")
      .Field("Identifier", &UpgradeFocusPoint::Identifier)
      .Field("TargetSize", &UpgradeFocusPoint::TargetSize);
  engine::ComponentTypes::Register<LevelUpParticle>("HuntSim.LevelUpParticle")
      .Field("category", &LevelUpParticle::category)
      .Field("subtype", &LevelUpParticle::subtype)
      .Field("serial", &LevelUpParticle::serial);
  engine::ComponentTypes::Register<TowerRangeShow>("HuntSim.TowerRangeShow")
      .Field("range", &TowerRangeShow::range)
      .Field("arrowH", &TowerRangeShow::arrowH);
  // range and arrowH also appear on TowerRangeShow. A field name belongs to its own component
  // type, so the repeat does not clash, but a change to one entry leaves the other as it is.
  engine::ComponentTypes::Register<EscapeAnimalHelicoperRangeShow>("HuntSim.EscapeAnimalHelicoperRangeShow")
      .Field("range", &EscapeAnimalHelicoperRangeShow::range)
      .Field("arrowH", &EscapeAnimalHelicoperRangeShow::arrowH)
      .Field("tarPos", &EscapeAnimalHelicoperRangeShow::tarPos)
      .Field("flyLookPos", &EscapeAnimalHelicoperRangeShow::flyLookPos)
      .Field("tarInRange", &EscapeAnimalHelicoperRangeShow::tarInRange);
  // lastEnterName is listed both here and on HuntGroundDoorTrigger, each tied to its own class's
  // member.
  engine::ComponentTypes::Register<AnimalDoorClashTrigger>("HuntSim.AnimalDoorClashTrigger")
      .Field("testState", &AnimalDoorClashTrigger::testState)
      .Field("lastEnterName", &AnimalDoorClashTrigger::lastEnterName)
      .Field("clashHgDoor", &AnimalDoorClashTrigger::clashHgDoor)
      .Field("doClashHgDoor", &AnimalDoorClashTrigger::doClashHgDoor);
  engine::ComponentTypes::Register<HuntGroundDoorTrigger>("HuntSim.HuntGroundDoorTrigger")
      .Field("lastEnterName", &HuntGroundDoorTrigger::lastEnterName);
  // The shown groups are run state that the scripts add.
  engine::ComponentTypes::Register<ShellCraterController>("HuntSim.ShellCraterController");
  // A new component follows the same pattern: include its header above, since the member pointers
  // need the full class, then add a statement with a type name not used elsewhere in this table.
  engine::ComponentTypes::Register<HelicopterTimeLineController>("HuntSim.HelicopterTimeLineController")
      .Field("playableAssets", &HelicopterTimeLineController::playableAssets)
      .Field("bindings", &HelicopterTimeLineController::bindings);
  engine::ComponentTypes::Register<HuntGroundGizmoDrawer>("HuntSim.HuntGroundGizmoDrawer")
      .Field("showAnimalGenPos", &HuntGroundGizmoDrawer::showAnimalGenPos);
}

}  // namespace HuntSim
