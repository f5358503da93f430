/*
 * Small steps of an animal's behaviour tree around preparing, attacking, being hit and vanishing.
 * Tasks with an Act method run it once from V2StartAction's OnStart, and then succeed as long as
 * the info exists; the checks and the wait decide in OnUpdate instead. State passes between them
 * and the rest of the hunt mainly as tags on BehaviorInfo, keyed by HuntKeys, and customers are
 * reached through the ground registry.
 */
#include "hunt/V2AnimalTasks.h"

#include "bridge/TSBridge.h"
#include "hunt/V2CheckTasks.h"
#include "platform/bt/TaskFactory.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "sim/AnimalActor.h"
#include "sim/HuntGroundRegistry.h"
#include "sim/HuntKeys.h"
#include "sim/SimTasks.h"

namespace HuntSim {

namespace K = HuntKeys;
using bt::TaskStatus;
using Reg = HuntGroundRegistry;

namespace v2 {
// Null both when the actor is gone and when it is not an animal, so callers need a single check.
AnimalActor* AnimalOf(const BehaviorInfo& info) {
  HuntActor* actor = info.player.Get();
  return actor != nullptr ? dynamic_cast<AnimalActor*>(actor) : nullptr;
}
}  // namespace v2

void V2StartAction::OnStart() {
  if (BehaviorInfo* self = Info()) Act(*self);
}

// Act returns nothing, so its early exits still count as success here; a tree that cares about the
// outcome has to look at what Act wrote.
TaskStatus V2StartAction::OnUpdate() { return Info() != nullptr ? TaskStatus::Success : TaskStatus::Failure; }

// Prefers the scene object named by the PreparePos tag, and falls back to PreparePosV3 when that
// tag is empty or names nothing. The fallback clears prepareTrans, so a transform from an earlier
// run is not paired with the new position. With neither tag set, the position is the zero vector.
void AnimalGetPreparePosAction::Act(BehaviorInfo& self) {
  const std::string path = self.GetTag<std::string>(K::PreparePos, std::string());
  if (!path.empty()) {
    if (engine::GameObject* point = engine::GameObject::Find(path)) {
      preparePos.Set(point->transform()->position());
      prepareTrans.Set(engine::Ref<engine::Transform>(point->transform()));
      return;
    }
    engine::Debug::LogWarning("AnimalGetPreparePosAction: no prepare point " + path + ", UID=" +
                              std::to_string(self.UID));
  }
  preparePos.Set(self.GetTag<engine::Vector3>(K::PreparePosV3, engine::Vector3::zero()));
  prepareTrans.Set(engine::Ref<engine::Transform>());
}

TaskStatus CheckPreparePosDist::OnUpdate() {
  BehaviorInfo* self = Info();
  engine::GameObject* go = self != nullptr ? v2::ObjectOf(*self) : nullptr;
  if (go == nullptr) return TaskStatus::Failure;
  // The limit itself is outside: with inDist at 2, a distance of 1.9 succeeds and exactly 2 fails.
  return engine::Vector3::Distance(go->transform()->position(), preparePos.Get()) < inDist.Get() ? TaskStatus::Success
                                                                                                : TaskStatus::Failure;
}

void AnimalPrepareMoveFinishAction::Act(BehaviorInfo& self) { self.SetTag<int>(K::PrepareMoveFinish, 1); }

void AnimalCallSelfPreparedAction::Act(BehaviorInfo& self) {
  // The callback fires once, since the tag is emptied afterwards. The clearing follows the call,
  // so a callback must not install its successor under the same key.
  if (TagAction callback = self.GetTag<TagAction>(K::OnAnimalPrepareMoveFinish, TagAction())) callback();
  self.SetTag<TagAction>(K::OnAnimalPrepareMoveFinish, TagAction());
}

// The time starts over with each run.
void AnimalWaitOnPrepareAction::OnStart() { haveWait = 0; }

TaskStatus AnimalWaitOnPrepareAction::OnUpdate() {
  BehaviorInfo* self = Info();
  if (self == nullptr) return TaskStatus::Failure;
  // Adds up the ground's own hunt delta. With steps of 0.5 and a wait of 1.2, the sums 0.5 and 1.0
  // keep running and 1.5 succeeds. The wait time is read on each update, so a changed tag takes
  // effect midway; a missing one counts as 0.
  haveWait += v2::HuntDelta(self->HuntGroundId);
  return haveWait >= self->GetTag<float>(K::PrepareWaitTime, 0.0f) ? TaskStatus::Success : TaskStatus::Running;
}

// Besides marking the animal, this releases the customers on its ground that aim at it by setting
// their AimingAnimal to -1. Customers aiming at another animal keep their target.
void AnimalWillVanish::Act(BehaviorInfo& self) {
  self.SetTag<bool>(K::AnimalWillVanish, true);
  if (AnimalActor* animal = v2::AnimalOf(self)) animal->CloseLockUI();
  const int uid = self.UID;
  Reg::ProcessBehavoirInfos(self.HuntGroundId, [uid](const Reg::InfoPtr& r) {
    // The default of -1 makes a customer without the tag read as aiming at nothing.
    if (r && r->actorType == "Customer" && r->GetTag<int>(K::AimingAnimal, -1) == uid)
      r->SetTag<int>(K::AimingAnimal, -1);
  });
}

// The whole effect is to clear isFree on the targeted customer of the same ground. An unknown UID
// ends silently; a known one whose actor is gone gets a warning and keeps its flag.
void AnimalAttackCustomer::Act(BehaviorInfo& self) {
  const int uid = targetUid.Get();
  auto customer = Reg::FindBehavoirInfo(self.HuntGroundId, [uid](const Reg::InfoPtr& r) {
    return r && r->actorType == "Customer" && r->UID == uid;
  });
  if (!customer) return;
  if (!customer->player) {
    engine::Debug::LogWarning("AnimalAttackCustomer: the actor of UID " + std::to_string(uid) + " is gone");
    return;
  }
  customer->isFree = false;
}

// The tags are overwritten rather than removed, so later readers find -1 and 0 instead of their
// own defaults.
void RemoveAttacked::Act(BehaviorInfo& self) {
  self.SetTag<int>(K::LastShotMe, -1);
  self.SetTag<int>(K::AttackedByCustomer, 0);
}

// An animal without the tag gets level 0, which also replaces a value left by an earlier run.
void GetFerocityLevel::Act(BehaviorInfo& self) { FerocityLevel.Set(self.GetTag<int>(K::FerocityLevel, 0)); }

// Without an animal actor nothing is shown, yet the step still succeeds.
void AnimalShowBloodAction::Act(BehaviorInfo& self) {
  if (AnimalActor* animal = v2::AnimalOf(self)) animal->ShowBlood();
}

void AnimalShowFadeOutAfterAction::Act(BehaviorInfo& self) {
  if (AnimalActor* animal = v2::AnimalOf(self)) animal->FadeOutAfter(after.Get(), duration.Get());
}

// The animal comes from the shared variable and not from this tree's info, so the text can appear
// on an actor other than the one running the task. It is attached to the child named Point;
// without that child there is only a warning.
void AnimalShowMissAction::Act(BehaviorInfo&) {
  engine::GameObject* go = animal.Get().Get();
  if (go == nullptr) return;
  engine::Transform* point = go->transform()->Find("Point");
  if (point == nullptr) {
    engine::Debug::LogWarning("AnimalShowMissAction: no Point below " + go->name);
    return;
  }
  HuntGame::TSBridge::ShowCustomStrUi(missStr, static_cast<engine::Color>(textCol),
                                      static_cast<engine::Color>(outlineCol), HuntGame::TransformRef(point));
}

// The call is made even when the object is gone: the transform ref is then built from null, while
// the ground, attribute id and UID are still passed.
void AnimalTryGenerateHgRaityLootAction::Act(BehaviorInfo& self) {
  engine::GameObject* go = v2::ObjectOf(self);
  HuntGame::TSBridge::TryGenerateHgRaityLoot(self.HuntGroundId,
                                             HuntGame::TransformRef(go != nullptr ? go->transform() : nullptr),
                                             self.AttributeId, self.UID);
}

// The key is built once per start, so a change of TimelineType during a run is not noticed until
// the next one.
void CheckAnimalPlayTimelineRateAction::OnStart() { K::PlayTimelineRate(m_Key, TimelineType.Get()); }

TaskStatus CheckAnimalPlayTimelineRateAction::OnUpdate() {
  BehaviorInfo* self = Info();
  if (self == nullptr) return TaskStatus::Failure;
  // Each update draws anew. At a rate of 0.3, a draw of 0.2 succeeds and 0.5 fails. A missing tag
  // means a rate of 0, which the strict comparison lets no draw of 0 or more pass.
  const float draw = engine::Random::Value();
  return draw < self->GetTag<float>(m_Key, 0.0f) ? TaskStatus::Success : TaskStatus::Failure;
}

void RegisterV2AnimalTaskTypes() {
  using bt::TaskFactory;
  TaskFactory::Register<AnimalGetPreparePosAction, BTActionBase>("AnimalGetPreparePosAction")
      .Field("preparePos", &AnimalGetPreparePosAction::preparePos)
      .Field("prepareTrans", &AnimalGetPreparePosAction::prepareTrans);
  TaskFactory::Register<CheckPreparePosDist, BTActionBase>("CheckPreparePosDist")
      .Field("inDist", &CheckPreparePosDist::inDist)
      .Field("preparePos", &CheckPreparePosDist::preparePos);
  TaskFactory::Register<AnimalPrepareMoveFinishAction, BTActionBase>("AnimalPrepareMoveFinishAction");
  TaskFactory::Register<AnimalCallSelfPreparedAction, BTActionBase>("AnimalCallSelfPreparedAction");
  // haveWait is running state: OnStart sets it to 0, so a value configured through this field does
  // not shorten the wait.
  TaskFactory::Register<AnimalWaitOnPrepareAction, BTActionBase>("AnimalWaitOnPrepareAction")
      .Field("haveWait", &AnimalWaitOnPrepareAction::haveWait);
  TaskFactory::Register<AnimalWillVanish, BTActionBase>("AnimalWillVanish");
  TaskFactory::Register<AnimalAttackCustomer, BTActionBase>("AnimalAttackCustomer")
      .Field("targetUid", &AnimalAttackCustomer::targetUid);
  TaskFactory::Register<RemoveAttacked, BTActionBase>("RemoveAttacked");
  TaskFactory::Register<GetFerocityLevel, BTActionBase>("GetFerocityLevel")
      .Field("FerocityLevel", &GetFerocityLevel::FerocityLevel);
  TaskFactory::Register<SetCompleteReasonPrepareToAction, BTActionBase>("SetCompleteReasonPrepareToAction");
  TaskFactory::Register<SetCompleteReasonVanish, BTActionBase>("SetCompleteReasonVanish");
  TaskFactory::Register<SetCompleteReasonBodyPickUp, BTActionBase>("SetCompleteReasonBodyPickUp");

  TaskFactory::Register<AnimalShowBloodAction, BTActionBase>("AnimalShowBloodAction");
  TaskFactory::Register<AnimalShowFadeOutAfterAction, BTActionBase>("AnimalShowFadeOutAfterAction")
      .Field("after", &AnimalShowFadeOutAfterAction::after)
      .Field("duration", &AnimalShowFadeOutAfterAction::duration);
  TaskFactory::Register<AnimalShowMissAction, BTActionBase>("AnimalShowMissAction")
      .Field("animal", &AnimalShowMissAction::animal)
      .Field("missStr", &AnimalShowMissAction::missStr)
      .Field("textCol", &AnimalShowMissAction::textCol)
      .Field("outlineCol", &AnimalShowMissAction::outlineCol);
  TaskFactory::Register<AnimalTryGenerateHgRaityLootAction, BTActionBase>("AnimalTryGenerateHgRaityLootAction");
  TaskFactory::Register<CheckAnimalPlayTimelineRateAction, BTActionBase>("CheckAnimalPlayTimelineRateAction")
      .Field("TimelineType", &CheckAnimalPlayTimelineRateAction::TimelineType);
}

}  // namespace HuntSim
