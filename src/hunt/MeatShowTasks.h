#pragma once
// What a killed classic animal shows after its death: the death clip, then meat pieces to collect, or after a
// vehicle or bunker kill the body paid at once; the coin puff; and the hunter's smoke and miss texts.
#include <limits>
#include <string>

#include "hunt/ClassicReactionSupport.h"
#include "platform/bt/SharedVariable.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "sim/SimTasks.h"
#include "sim/TaskBases.h"

namespace HuntSim {

// Dying by a vehicle or a bunker: the body is paid, no meat is scattered.
bool VehicleOrBunkerKill(const AnimalActor& animal);
// The animal's animation controller: on its object, else below it.
engine::Animator* AnimalAnimator(const AnimalActor& animal);
// The warning both meat shows log while the animal's showInfo is set.
std::string MeatShowInfo(float beginDeadAnimTime, float deadAnimDuration, bool beganShowMeat);

class AnimalShowMeatAction : public BTActionBase {
 public:
  float meatMinDist = 1;
  float meatMaxDist = 3;
  float deadAnimDuration = 5;
  bool beganShowMeat = false;
  float beginDeadAnimTime = std::numeric_limits<float>::max();
  bool bunkerDeath = false;
  engine::Ref<AnimalActor> animal;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

class AnimalWaitCollectedMeatAction : public BTActionBase {
 public:
  engine::Ref<AnimalActor> animal;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  MissingOnce m_Missing;
};

class AnimalCoinPoofAction : public BTActionBase {
 public:
  float CoinTime = 0;
  engine::Ref<AnimalActor> animal;
  engine::Ref<engine::Animator> animator;
  float timer = 0;
  bool isShowedCoin = false;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  MissingOnce m_Missing;
};

class ShowSmokeAction : public BTActionBase {
 public:
  bt::SharedVector3 TargetPos;

  void OnStart() override;
};

class ShowMissAction : public BTActionBase {
 public:
  std::string str;
  engine::Color textCol;
  engine::Color outlineCol;
  SharedHuntable animal;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  bool m_HasAnimal = false;
  MissingOnce m_Missing;
};

void RegisterMeatShowTasks();

}  // namespace HuntSim
