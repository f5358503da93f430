#pragma once
// The version-2 animal's small tasks: reaching and waiting on its prepare point, leaving, knocking out a
// customer, completion reasons, and the feedback after a shot (blood, fade, miss text, loot, timeline roll).
#include <string>

#include "platform/bt/SharedVariable.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"
#include "sim/BehaviorInfo.h"
#include "sim/TaskBases.h"

namespace HuntSim {

class AnimalActor;

namespace v2 {
// The record's actor as an animal, or null.
AnimalActor* AnimalOf(const BehaviorInfo& info);
}  // namespace v2

// Acts once when it starts and answers success; without a record it does nothing and fails.
class V2StartAction : public BTActionBase {
 public:
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 protected:
  virtual void Act(BehaviorInfo& self) = 0;
};

class AnimalGetPreparePosAction : public V2StartAction {
 public:
  bt::SharedVector3 preparePos;
  bt::SharedTransform prepareTrans;

 protected:
  void Act(BehaviorInfo& self) override;
};

class CheckPreparePosDist : public BTActionBase {
 public:
  bt::SharedFloat inDist{3.0f};
  bt::SharedVector3 preparePos;

  bt::TaskStatus OnUpdate() override;
};

class AnimalPrepareMoveFinishAction : public V2StartAction {
 protected:
  void Act(BehaviorInfo& self) override;
};

class AnimalCallSelfPreparedAction : public V2StartAction {
 protected:
  void Act(BehaviorInfo& self) override;
};

class AnimalWaitOnPrepareAction : public BTActionBase {
 public:
  // Run state: hunt seconds waited.
  float haveWait = 0;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

class AnimalWillVanish : public V2StartAction {
 protected:
  void Act(BehaviorInfo& self) override;
};

class AnimalAttackCustomer : public V2StartAction {
 public:
  bt::SharedInt targetUid;

 protected:
  void Act(BehaviorInfo& self) override;
};

class RemoveAttacked : public V2StartAction {
 protected:
  void Act(BehaviorInfo& self) override;
};

class GetFerocityLevel : public V2StartAction {
 public:
  bt::SharedInt FerocityLevel;

 protected:
  void Act(BehaviorInfo& self) override;
};

class SetCompleteReasonPrepareToAction : public V2StartAction {
 protected:
  void Act(BehaviorInfo& self) override { self.CompletedResult = "PrepareToAction"; }
};

class SetCompleteReasonVanish : public V2StartAction {
 protected:
  void Act(BehaviorInfo& self) override { self.CompletedResult = "Vanish"; }
};

class SetCompleteReasonBodyPickUp : public V2StartAction {
 protected:
  void Act(BehaviorInfo& self) override { self.CompletedResult = "BodyPickUp"; }
};

class AnimalShowBloodAction : public V2StartAction {
 protected:
  void Act(BehaviorInfo& self) override;
};

class AnimalShowFadeOutAfterAction : public V2StartAction {
 public:
  bt::SharedFloat after{0.0f};
  bt::SharedFloat duration{1.0f};

 protected:
  void Act(BehaviorInfo& self) override;
};

class AnimalShowMissAction : public V2StartAction {
 public:
  bt::SharedSceneObject animal;
  std::string missStr = "MISS";
  engine::Color32 textCol{255, 101, 53, 255};
  engine::Color32 outlineCol{255, 249, 226, 255};

 protected:
  void Act(BehaviorInfo& self) override;
};

class AnimalTryGenerateHgRaityLootAction : public V2StartAction {
 protected:
  void Act(BehaviorInfo& self) override;
};

class CheckAnimalPlayTimelineRateAction : public BTActionBase {
 public:
  bt::SharedString TimelineType{std::string("Idle")};

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  std::string m_Key;
};

void RegisterV2AnimalTaskTypes();

}  // namespace HuntSim
