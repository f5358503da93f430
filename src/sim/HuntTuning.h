#pragma once
// Tuning values and script callbacks that the hunt tasks read. One value serves every ground: the ground ids
// the readers take are not used.
#include "platform/script/Delegate.h"

namespace HuntSim {

class HuntTuning {
 public:
  static inline float HuntGroundSpeedMul = 1.0f;
  static inline bool _UnlimitedBullet = false;
  static inline float _ExtraHitRate = 0.0f;
  static inline script::Delegate<float()> _CheckShitTime;
  static inline script::Delegate<bool()> _IsHospitalUnlocked;
  static inline float MassacreShotRange = 30.0f;
  static inline script::Delegate<float(int)> GetBossPrepareProgress;
  static inline script::Delegate<float(int)> GetBossPrepareDuration;
  static inline script::Delegate<float(int)> GetBossPrepareWaited;
  static inline script::Delegate<void(int, int)> HuntBossHurtRecord;
  static inline script::Delegate<void(int)> HuntBossDeathRecord;
  static inline float CustomerHuntBaseSpeed = 10.0f;
  static inline float CustomerPickUpBodyBaseSpeed = 8.0f;
  static inline float AnimalHuntBaseSpeed = 10.0f;
  static inline float AnimalWalkBaseSpeed = 3.0f;
  static inline script::Delegate<float(int)> GetBossDeadCelebrateWaitTime;

  static float GetHuntGroundSpeedMul(int hgId);
  static void SetHuntGroundSpeedMul(float val);
  static bool UnlimitedBullet(int hgId);
  static void SetUnlimitedBullet(bool val);
  static float ExtraHitRate(int hgId);
  static void SetExtraHitRate(float val);
  // The script callback's answer, 3 without one.
  static float CheckShitTime(int hgId);
  static float GetWeaponAimDuration() { return 1.0f; }
  static float GetWeaponAttackRange() { return 30.0f; }
  static float GetGrenadeAttackRange() { return 30.0f; }
  static float GetWeaponHitRate() { return 0.5f; }

  // Back to the values of a fresh start, for tests.
  static void ResetStatics();
};

// The callback the tasks fire when an animal is killed: (ground id, attribute id).
class AnimalDeathEvents {
 public:
  static inline script::Delegate<void(int, int)> OnAnimalDead;
  static void ResetStatics() { OnAnimalDead = nullptr; }
};

}  // namespace HuntSim
