/*
 * Turns the program's questions and events into calls on the slots declared in the header. The
 * plain getters forward their arguments and return what the slot answers, so an unset slot or a
 * failed script call gives that slot's unset value. The money rates and MeatCount test the slot
 * first and put a logged fallback of their own in its place. The label functions pack their
 * arguments into a record before the call, and some also return that record, which the caller then
 * shares with the script.
 */
#include "bridge/TSBridge.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"

namespace HuntGame {

bool TSBridge::IsEatMeat(int animalId) { return GetIsEatMeat(animalId); }
float TSBridge::CheckCustomerRange(int huntGroundId, int animalId) {
  return GetCheckCustomerRange(huntGroundId, animalId);
}
float TSBridge::CheckGunShotRange(int huntGroundId, int animalId) {
  return GetCheckGunShotRange(huntGroundId, animalId);
}
float TSBridge::CheckAlertRange(int huntGroundId, int animalId) { return GetCheckAlertRange(huntGroundId, animalId); }
float TSBridge::LookForFoodSpeed(int animalId) { return GetLookForFoodSpeed(animalId); }
float TSBridge::MoveToTrapSpeed(int animalId) { return GetMoveToTrapSpeed(animalId); }
float TSBridge::EscapeCustomerSpeed(int animalId) { return GetEscapeCustomerSpeed(animalId); }
float TSBridge::EscapeGunShotSpeed(int animalId) { return GetEscapeGunShotSpeed(animalId); }
float TSBridge::HurtSpeed(int animalId) { return GetHurtSpeed(animalId); }
float TSBridge::FightBackAndRunSpeed(int animalId) { return GetFightBackAndRunSpeed(animalId); }
float TSBridge::EscapeCustomerLength(int animalId) { return GetEscapeCustomerLength(animalId); }
float TSBridge::EscapeGunShotLength(int animalId) { return GetEscapeGunShotLength(animalId); }
float TSBridge::FightBackAndRunLength(int animalId) { return GetFightBackAndRunLength(animalId); }
float TSBridge::HurtRunLength(int animalId) { return GetHurtRunLength(animalId); }
float TSBridge::EscapeArcAngle(int animalId) { return GetEscapeArcAngle(animalId); }
float TSBridge::FightBackRate(int animalId) { return GetFightBackRate(animalId); }
float TSBridge::HuntSuccessRate(int huntGroundId) { return GetHuntSuccessRate(huntGroundId); }
// Three ints in a row: a swapped pair still compiles, so keep the order attribute, uid, level.
float TSBridge::AnimalFight(int attributeId, int uid, int level) { return GetAnimalFight(attributeId, uid, level); }
Text TSBridge::ArrowPos01(int animalId) { return GetArrowPos01(animalId); }
Text TSBridge::ArrowPos02(int animalId) { return GetArrowPos02(animalId); }
// Testing the slot first means an unset one gives nullopt without reaching the slot's own logging.
Text TSBridge::MeatModel(int animalId) { return GetMeatModel.IsSet() ? GetMeatModel(animalId) : std::nullopt; }
int TSBridge::QueryBlood(int id) { return QueryBloodFunc(id); }

// Unlike a slot, which logs once until it is reassigned, this logs on every call while the slot is
// unset. The 0.2 covers the unset case only: if the script call itself fails, the slot's unset
// value is returned.
float TSBridge::GunShotMoneyRate(int animalId) {
  if (!GetGunShotMoneyRate.IsSet()) {
    engine::Debug::LogError("无法获取射击钱数倍率");
    return 0.2f;
  }
  return GetGunShotMoneyRate(animalId);
}

// Same pattern as GunShotMoneyRate, with 0.8 as the answer while the slot is unset.
float TSBridge::CollectBodyMoneyRate(int animalId) {
  if (!GetCollectBodyMoneyRate.IsSet()) {
    engine::Debug::LogError("无法获取收尸钱数倍率");
    return 0.8f;
  }
  return GetCollectBodyMoneyRate(animalId);
}

// The fallback of 1 leaves an amount unchanged when it is multiplied by the result.
float TSBridge::ShootingClickSpeedupCircleMoneyMul(int animalId) {
  if (!GetShootingClickSpeedupCircleMoneyMul.IsSet()) {
    engine::Debug::LogError("无法获取点击加速射击钱数倍率");
    return 1.0f;
  }
  return GetShootingClickSpeedupCircleMoneyMul(animalId);
}

// With no slot the answer is 1, already inside the allowed range, so it skips the check below.
int TSBridge::MeatCount(int animalId, int stars) {
  if (!GetMeatCount.IsSet()) {
    engine::Debug::LogError("无法获取肉数量");
    return 1;
  }
  // Asked once and kept, so the value checked is the value returned.
  const int count = GetMeatCount(animalId, stars);
  if (count >= 1 && count <= 19) return count;
  engine::Debug::LogError("获取肉数量错误, id=" + std::to_string(animalId) + ", 星=" + std::to_string(stars));
  // An answer of 0 becomes 1 and one of 25 becomes 20, so callers never see zero or a negative
  // count.
  return std::clamp(count, 1, 20);
}

// Fight factors and hit rates share the GetAddHitRate slot and differ only in the key. Index 0
// reads Fight_Factor1 and index 1 reads Fight_Factor2: the index counts from 0, the key from 1.
float TSBridge::GetFightVal(int index) {
  // Throws before the slot is touched, since any other index would otherwise fall through to the
  // second key.
  if (index != 0 && index != 1) throw std::out_of_range("GetFightVal: index out of range: " + std::to_string(index));
  return GetAddHitRate(index == 0 ? "Fight_Factor1" : "Fight_Factor2");
}

float TSBridge::GetAddHitRateVal(int index) {
  if (index != 0 && index != 1)
    throw std::out_of_range("GetAddHitRateVal: index out of range: " + std::to_string(index));
  return GetAddHitRate(index == 0 ? "Additional_Hit_Rate1" : "Additional_Hit_Rate2");
}

float TSBridge::GetAnimalEscapeVal(const std::string& key) { return GetEscapeVal(key); }
bool TSBridge::GetFightShowGuideProgress(const std::string& guideName) { return GetFightShowGuide(guideName); }
float TSBridge::GetGlobVal(const std::string& key) { return GlobValFunc(key); }
float TSBridge::GetStagnateVal(int curGround) { return StagnateValFunc(curGround); }
bool TSBridge::GetIsShowFightSliderUIVal() { return IsShowFightSliderUIAction(); }
int TSBridge::GetHuntGroundRank(int hgId) { return HuntGroundRank(hgId); }
// The three strings together select one value. All are text, so a swapped pair compiles and simply
// asks for something else.
int TSBridge::GetAreaIntData(const std::string& name, const std::string& category, const std::string& subtype) {
  return AreaIntFunc(name, category, subtype);
}
float TSBridge::GetAreaFloatData(const std::string& name, const std::string& category, const std::string& subtype) {
  return AreaFloatFunc(name, category, subtype);
}
GameObjectRef TSBridge::GetAreaGameObjectData(const std::string& name, const std::string& category,
                                              const std::string& subtype) {
  return AreaGameObjectFunc(name, category, subtype);
}

bool TSBridge::GetGuidePause(int index) { return GuidePauseAction(index); }
bool TSBridge::GetGuideState(int guideName, int guideStep, int index) {
  return GetGuideStateFunc(guideName, guideStep, index);
}
bool TSBridge::GetGuideStatePause(int guideName, int guideStep, int index) {
  return GetGuideStatePauseFunc(guideName, guideStep, index);
}
// Reports through a slot of its own; GetGuideState reads through another, so the two agree only as
// far as the scripts behind them do.
void TSBridge::SetGuideState(int guideName, int guideStep, int index) { GuideStateAction(guideName, guideStep, index); }
void TSBridge::CancleGuideStatePaues(int guideName, int guideStep, int index) {
  CancleGuideStatePauesAction(guideName, guideStep, index);
}
// Only forwards the event. The guide counters in the header are left alone, so whoever keeps them
// must update them separately.
void TSBridge::OnCollectedMeat() { collectMeatCallback(); }
void TSBridge::RestoreCollectMeatBlock() { RestoreCollectMeatBlockCallback(); }

// Without a slot the report is dropped: it is neither queued nor replayed when a script assigns
// the slot later.
void TSBridge::AddAnimalProfit(int huntGroundId, int attributeId, int animalUid, int deathReason, float percent,
                               engine::Vector3 position, float uiDelay, const std::string& profitType, float mul) {
  if (!AddAnimalProfitAction.IsSet()) return;
  AddAnimalProfitAction(AnimalProfitRecord(huntGroundId, attributeId, animalUid, deathReason, percent, position,
                                           uiDelay, profitType, mul));
}

// Returns the record even if no script is there to show it, so the caller can always use the
// pointer. In that case nothing here calls onFinish.
std::shared_ptr<CircleParam> TSBridge::Circle(TransformRef follow, float time, Callback<std::string> onFinish,
                                              engine::Vector3 offset, Callback<> closeAction) {
  // The speed-up callback is left empty, so ClickSpeedUp on this record does nothing.
  auto param = std::make_shared<CircleParam>(follow, time, std::move(onFinish), Callback<std::string, float>(), offset,
                                             std::string(), std::move(closeAction));
  // The pointer is copied, not moved, because it is still returned below.
  if (CircleAction.IsSet()) CircleAction(param);
  return param;
}

// Unlike Circle, this returns no record: the caller hears back only through the two callbacks.
void TSBridge::CircleIcon(TransformRef follow, float time, Callback<std::string> onFinish,
                          Callback<std::string, float> onClickSpeedUp, engine::Vector3 offset,
                          const std::string& type) {
  // Leaves before the callbacks are moved anywhere; they are dropped uncalled.
  if (!CircleIconAction.IsSet()) return;
  CircleIconAction(std::make_shared<CircleParam>(follow, time, std::move(onFinish), std::move(onClickSpeedUp), offset,
                                                 type, Callback<>()));
}

// The record goes by value. With no slot set, onFinish never runs, so no game step should depend
// on it alone.
void TSBridge::ProgressBar(TransformRef follow, const std::string& emo, float time, Callback<> onFinish) {
  if (!ProgressBarAction.IsSet()) return;
  ProgressBarAction(ProgressBarParam(follow, emo, time, std::move(onFinish)));
}

void TSBridge::Emotion(TransformRef follow, const std::string& type, float time, Callback<> onFinish, bool showBg) {
  if (!EmotionAction.IsSet()) return;
  EmotionAction(EmotionParam(follow, type, time, std::move(onFinish), showBg));
}

// Passes the raw pointer on without owning the animal or extending its life.
void TSBridge::LockAnimalUI(TransformRef follow, HuntSim::AnimalActor* animal) {
  if (LockAnimalAction.IsSet()) LockAnimalAction(follow, animal);
}

void TSBridge::ShowCustomStrUi(const std::string& str, engine::Color textCol, engine::Color outlineCol,
                               TransformRef target, engine::Vector3 deviation) {
  if (!CustomStrUiAction.IsSet()) return;
  CustomStrUiAction(StrColorParam(str, textCol, outlineCol, target, deviation));
}

// The two fight values are passed beside the record, so the returned pointer does not hold them.
std::shared_ptr<FightSliderParam> TSBridge::ShowFightSlider(TransformRef follow, float time, engine::Vector3 offset,
                                                            const std::string& type, float selfFightVal,
                                                            float targetFightVal, Callback<> onClose,
                                                            Callback<bool, float, float, float> onShowOrHide) {
  // The constructor takes the type last, after the callbacks, whereas this function takes it
  // before the fight values.
  auto param =
      std::make_shared<FightSliderParam>(follow, time, offset, std::move(onClose), std::move(onShowOrHide), type);
  if (FightSliderAction.IsSet()) FightSliderAction(param, selfFightVal, targetFightVal);
  return param;
}

// The caller and the script hold the same record, so a field changed by one is seen by the other.
std::shared_ptr<AimParam> TSBridge::ShowAimUI(TransformRef follow, float time, engine::Vector3 offset,
                                              Callback<bool> onShowOrHide, int animalCardId, float animalWeightBase,
                                              int animalMapI) {
  auto param = std::make_shared<AimParam>(follow, time, offset, std::move(onShowOrHide), animalCardId, animalWeightBase,
                                          animalMapI);
  if (AimUIAction.IsSet()) AimUIAction(param);
  return param;
}

// The script is expected to assign DoClose on the record it receives; the caller can then close
// the card with CloseUI.
std::shared_ptr<NewFpsAnimalParam> TSBridge::ShowNewFpsAnimalUi(TransformRef follow, engine::Vector3 offset) {
  auto param = std::make_shared<NewFpsAnimalParam>(follow, offset);
  if (NewFpsAnimalUiAction.IsSet()) NewFpsAnimalUiAction(param);
  return param;
}

void TSBridge::OperateBloodProgress(int operate, TransformRef target, int max, int cur) {
  if (BloodProgressAction.IsSet()) BloodProgressAction(operate, target, max, cur);
}

void TSBridge::OnHgFightingNotEnoughTip(std::shared_ptr<HgFightNotEngouhParam> data) {
  if (HgFightingNotEnoughTip.IsSet()) HgFightingNotEnoughTip(std::move(data));
}

// Spreads the escape direction evenly to both sides: an arc of 90 gives a yaw between -45 and 45.
// Each call draws a number, so calling it more or less often shifts the later draws from the same
// source.
engine::Quaternion TSBridge::GetRandomEscapeRot(int animalId) {
  const float arc = EscapeArcAngle(animalId);
  const float yaw = engine::Random::Range(-arc / 2.0f, arc / 2.0f);
  // Only the middle angle is set, so the result turns about the vertical axis without tilting.
  return engine::Quaternion::Euler(0.0f, yaw, 0.0f);
}

// One way only: nothing in this class turns the log off again.
void TSBridge::EnableLog() { engine::Debug::SetLogEnabled(true); }

}  // namespace HuntGame
