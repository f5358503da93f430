/*
 * Holds one hunter's state for a hunt and the calls that change it. Identity, state, target and
 * scene objects are plain public fields, while ranges, speeds and durations have no field behind
 * them and are reached through methods. Tasks set state and target through the setters, show or
 * hide the scene parts through the Show and Set calls, and callers bind delegates to take part.
 * ResetData and OnRemoveFromHuntGround belong to the end of a hunt rather than to a single task
 * step.
 */
#pragma once
// The customer (hunter) on a hunting ground: identity, hunt type and state, target animal, and the scene parts
// the hunting tasks drive (weapons, aim, shot line, stimulant trail). Tuning is never stored: each read asks
// the scripts through the hunter slots of TSBridge, the slot chosen by the hunt type.
#include <memory>
#include <string>

#include "bridge/CircleParam.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"
#include "platform/packages/AimRig.h"
#include "platform/script/Delegate.h"
#include "sim/HuntActor.h"
#include "sim/HuntGroundTypes.h"

namespace HuntSim {

// Declared, not included: code that calls into the animal or path finder must include their
// headers itself.
class AnimalActor;
class NavPathFinder;

// Each value is written out, so reordering the lines leaves the numbers alone. A new hunter starts
// at None.
enum class EHunterState : int {
  None = 0,
  HuntFor = 1,
  Shotting = 2,
  Hurt = 3,
  FollowUp = 4,
  MovetoVehicle = 5,
  VehicleBack = 6,
  RunAway = 7,
  AnimalDead = 8,
};

// A new hunter starts at Left (1), not at the zero value, so a zeroed number and a fresh hunter
// differ.
enum class HuntDirection : int { Forword = 0, Left = 1, Right = 2 };

class HunterActor : public HuntActor {
  ENGINE_COMPONENT(HunterActor, HuntActor)

  HunterActor() = default;
  // Copies member by member, unlike the notice board's copy constructor: bound delegates come
  // along, and circleParam then points to the same object in both hunters, so a change made
  // through one is seen by the other.
  HunterActor(const HunterActor& other) = default;

  using Callback = script::Delegate<void()>;
  using BoolCallback = script::Delegate<void(bool)>;

  // For these three strings empty means "not answered yet", so clearing one makes its getter ask
  // again.
  std::string aimAnimation;
  std::string shotAnimation;
  std::string reloadingAnimation;
  engine::Ref<NavPathFinder> finder;
  float HuntEndTotalMinute = 0;
  Callback OnAnimalClashed;
  // The adjacent literals join into one path; the first ends with a slash, so no level is lost at
  // the line break. This one goes down to the hand, while the back path stops at the shoulder.
  std::string weaponHandPath =
      "mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:LeftShoulder/mixamorig:LeftArm/"
      "mixamorig:LeftForeArm/mixamorig:LeftHand/Weapon";
  std::string weaponBackPath =
      "mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:LeftShoulder/Weapon";
  int HuntGroundId = 0;
  int AttributeId = 0;
  int WeaponId = 0;
  float CurBehaviorTime = 0;
  // Zero is cast, so the default does not depend on any enumerator's name.
  EHuntType eHuntType = static_cast<EHuntType>(0);
  EHunterState hunterState = EHunterState::None;
  engine::Ref<AnimalActor> target;
  std::string debugTargetName;
  std::string debugHuntType;
  script::Delegate<void(engine::Vector3)> PlayWeaponEffect;
  engine::Ref<engine::Transform> shotLine;
  engine::Ref<engine::GameObject> stimulantTrail;
  engine::Ref<engine::GameObject> point;
  engine::Ref<pkg::AimRig> aimIK;
  engine::Ref<engine::GameObject> handWeapon;
  std::shared_ptr<HuntGame::CircleParam> circleParam;
  BoolCallback OnSetHandWeaponActive;
  BoolCallback OnSetBackWeaponActive;
  engine::Ref<engine::GameObject> backWeapon;
  engine::Ref<engine::Transform> aimPos;
  HuntDirection huntDirection = HuntDirection::Left;
  // Starts below zero, so it cannot be mistaken for a search made at time 0.
  float lastFindAnimalTime = -1;
  float enterHuntGoundTime = 0;
  engine::Vector3 preferPos;
  // The one delegate here that returns a value; the others only notify.
  script::Delegate<float()> FightValue;
  Callback TryShowFaintDialog;
  Callback closeCircleAction;

  void OnUpdate() override;
  void InterruptBehavior() override;
  void OnRemoveFromHuntGround(int huntgroundid) override;
  void RemapRefs(const engine::RefRemap& remap) override;

  // Switched by the hunt type; types without a row answer 0 without asking.
  float GetHuntRange();
  float GetHunterSpeed();
  float GetVehicleSpeed();
  float AimTime();

  float HuntRange();
  float HuntRangInHorse();
  float HuntRangeInPlane();
  float HuntRangeInCar();
  float HuntRangeInWatchtower();
  float HuntRangeInTent();
  float HunterSpeed();
  float HunterSpeedInHorse();
  float HunterSpeedInPlane();
  float HunterSpeedInCar();
  float ChaseRange();
  float GetHunterGunSpeed();
  float GetMoveAnimationSpeed();
  float ChaseAnimalSpeed();
  float PickAnimalSpeed();
  float EscapeSpeed();
  float PickTime();
  float BandageTime();
  float DizzTime();

  // Asked again while the cached answer is empty.
  const std::string& AimAnimation();
  const std::string& ShotAnimation();
  const std::string& ReloadingAnimation();

  // The limit is inclusive: 29.9 is still in time, 30 is out. The answer is only as current as
  // CurBehaviorTime, which has to restart with the behavior.
  bool HorseTimeOut() const { return CurBehaviorTime >= 30; }
  NavPathFinder* Finder();
  engine::Transform* ShotLine();
  engine::GameObject* StimulantTrail();
  engine::GameObject* Point();
  pkg::AimRig* AimIK();
  // Fixed answer, so callers that branch on it take the path without a bow.
  bool UseBow() const { return false; }

  EHunterState HunterState() const { return hunterState; }
  void SetHunterState(EHunterState value);
  AnimalActor* Target() const;
  void SetTarget(AnimalActor* value);

  void SetHandWeaponActive(bool active);
  void SetBackWeaponActive(bool active);
  void SetWeaponActive(bool hand, bool back);
  void StartAimIk();
  void EndAimIk();
  void ShowShotLine(bool active);
  void ShowShotLineBoss(bool active, const std::string& aimPosStr);
  void ShowStimulant(bool active);
  void ShowWeaponEffect(const std::string& shotAnim, int weaponId, engine::Vector3 targetPos);
  engine::Vector3 GetEscapePosition();
  engine::Vector3 GetHuntDirection();
  float GetFightValue();
  void OnFaintDelay(float delay);
  void CloseCircleUI();
  void ResetData();

  // These six have empty bodies: a call is accepted and leaves the hunter unchanged.
  void PreLoadAssets() {}
  void PreLoadWeaponEffect(const std::string&) {}
  void CancelCanShot() {}
  void SetCanShot() {}
  void OnShot() {}
  void ShowFightSlider(int, float) {}
  void CloseFightSlider() {}

 private:
  // The delay is taken by value, so the coroutine keeps its own copy while suspended.
  engine::Routine FaintDelay(float delay);
  // Where the shot line points: the target's lock anchor, or the hunter itself.
  engine::Transform* DefaultAimPos() const;
};

}  // namespace HuntSim
