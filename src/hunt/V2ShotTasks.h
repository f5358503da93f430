#pragma once
// The version-2 customer's shot at its aimed animal, the pick-up of a body with its pay-out, and the choice
// of the run animation once the customer carries something.
#include <memory>
#include <string>

#include "bridge/CircleParam.h"
#include "platform/bt/SharedVariable.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"
#include "sim/BehaviorInfo.h"
#include "sim/TaskBases.h"

namespace HuntSim {

class HunterActor;

// The hit chance of a customer's shot: max(0.2, (customer + 10) / (animal + 10) × 0.8) + extra; a draw hits
// when strictly below it.
float V2HitChance(float customerHitRate, float animalHitRate, float extraHitRate);

class Ver2ShotAnimalAction : public BTActionBase {
 public:
  bt::SharedBool alwaysLookAt{false};
  bt::SharedBool playAimAnim{true};
  bt::SharedBool playShotAnim{true};
  bt::SharedBool useIk{false};
  bt::SharedBool abortByNotFree{false};
  bt::SharedBool stopNavOnShot{false};
  std::string missStr = "MISS";
  engine::Color32 textCol{255, 101, 53, 255};
  engine::Color32 outlineCol{255, 249, 226, 255};

  // Run state.
  std::shared_ptr<BehaviorInfo> animal;
  bool attackBoss = false;
  std::shared_ptr<HuntGame::CircleParam> circleParam;
  float aimUsedTime = 0;
  float shotUsedTime = -1;
  bool shotResult = false;

  float GetAimTime();
  float GetShotTime();
  float GetShotCircleTime();
  std::shared_ptr<BehaviorInfo> FindMyAiming();
  bool Shot();

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
  void OnEnd() override;

 private:
  void HideShotLine();
  engine::Vector3 StartTargetPosition() const;

  bool m_WarnedGone = false;
  bool m_WarnedPoint = false;
  bool m_WarnedTargetPoint = false;
  std::string m_Key;
};

class Ver2CustomerPickUpBodyAction : public BTActionBase {
 public:
  float _timeShrink = 0.3f;
  float _timeZoom = 0.3f;
  float _pickupBodyAnimShrinkSpeed = 5;
  float _pickupBodyAnimZoomSpeed = 1;

  // Run state.
  std::shared_ptr<BehaviorInfo> a;
  float timeUsedShrink = 0;
  float timeUsedZoom = -1;
  engine::Ref<engine::Transform> backPos;
  engine::Vector3 animalRawScale{1, 1, 1};
  engine::Vector3 animalScaleTo{1, 1, 1};

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
  void OnEnd() override;

 private:
  bool IsAnimal() const;
  bool Hung() const;
  engine::Transform* PickedTransform() const;
  void ApplyEnd();
  std::string ErrorTail(const BehaviorInfo& self, int uid) const;

  bool m_Ended = true;
  bool m_WarnedGone = false;
  std::string m_Key;
};

class PlayWalkOrWalkPickUpAction : public BTActionBase {
 public:
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

void RegisterV2ShotTasks();

}  // namespace HuntSim
