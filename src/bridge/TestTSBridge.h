#pragma once
// Runs a hunting ground without the script bundle: at start it fills the bridge's tuning slots with
// functions answering this component's fields (every argument ignored) and answers the circle requests
// with a one-shot framework timer. Slots it does not fill stay as they were.
#include <memory>
#include <string>

#include "bridge/CircleParam.h"
#include "platform/engine/Component.h"

namespace HuntGame {

class TestTSBridge : public engine::Behaviour {
  ENGINE_COMPONENT(TestTSBridge, engine::Behaviour)

  TestTSBridge() = default;

  // Values come from the scene.
  float HunterSpeed = 0;
  float HunterGunSpeed = 0;
  float EscapeSpeed = 0;
  float HuntRange = 0;
  float ChaseAnimalSpeed = 0;
  float AimTime = 0;
  float PickAnimalSpeed = 0;
  float PickTime = 0;
  float BandageTime = 0;
  float ChaseRange = 0;
  float HunterSpeedInHorse = 0;
  float HunterSpeedInCar = 0;
  float HunterSpeedInPlane = 0;
  float HuntRangeInHorse = 0;
  float HuntRangeInCar = 0;
  float HuntRangeInPlane = 0;
  float HuntRangeInWatchtower = 0;
  float HuntRangeInTent = 0;
  std::string AimAnimation;
  std::string ShotAnimation;
  std::string GunEffect;
  float CheckCustomerRange = 0;
  float CheckGunShotRange = 0;
  float CheckAlertRange = 0;
  float HuntSuccessRate = 0;
  float FightBackRate = 0;
  float LookForFoodSpeed = 0;
  float MoveToTrapSpeed = 0;
  float EscapeCustomerSpeed = 0;
  float EscapeGunShotSpeed = 0;
  float HurtSpeed = 0;
  float FightBackAndRunSpeed = 0;
  float EscapeCustomerLength = 0;
  float EscapeGunShotLength = 0;
  float FightBackAndRunLength = 0;
  float HurtRunLength = 0;
  float EscapeArcAngle = 0;

  void Start() override;

  // Calls the record's Finish() once its Time (game seconds) has passed; nothing is drawn.
  static void ShowCircle(std::shared_ptr<CircleParam> param);

  // "HuntGame.TestTSBridge" with its fields, for scenes.
  static void RegisterType();
};

}  // namespace HuntGame
