/*
 * Serves the hunt's shared tuning values, which keep what a setter wrote until the next write or
 * ResetStatics.
 */
#include "sim/HuntTuning.h"

namespace HuntSim {

float HuntTuning::GetHuntGroundSpeedMul(int) { return HuntGroundSpeedMul; }
void HuntTuning::SetHuntGroundSpeedMul(float val) { HuntGroundSpeedMul = val; }
bool HuntTuning::UnlimitedBullet(int) { return _UnlimitedBullet; }
void HuntTuning::SetUnlimitedBullet(bool val) { _UnlimitedBullet = val; }
float HuntTuning::ExtraHitRate(int) { return _ExtraHitRate; }
void HuntTuning::SetExtraHitRate(float val) { _ExtraHitRate = val; }

float HuntTuning::CheckShitTime(int) {
  // The callback is asked on every call, so its answer may change between calls.
  if (_CheckShitTime.IsSet()) return _CheckShitTime();
  return 3.0f;
}

// These values repeat the initialisers in the header, so a default must be changed in both places.
// AnimalDeathEvents has its own reset.
void HuntTuning::ResetStatics() {
  HuntGroundSpeedMul = 1.0f;
  _UnlimitedBullet = false;
  _ExtraHitRate = 0.0f;
  _CheckShitTime = nullptr;
  _IsHospitalUnlocked = nullptr;
  MassacreShotRange = 30.0f;
  GetBossPrepareProgress = nullptr;
  GetBossPrepareDuration = nullptr;
  GetBossPrepareWaited = nullptr;
  HuntBossHurtRecord = nullptr;
  HuntBossDeathRecord = nullptr;
  CustomerHuntBaseSpeed = 10.0f;
  CustomerPickUpBodyBaseSpeed = 8.0f;
  AnimalHuntBaseSpeed = 10.0f;
  AnimalWalkBaseSpeed = 3.0f;
  GetBossDeadCelebrateWaitTime = nullptr;
}

}  // namespace HuntSim
