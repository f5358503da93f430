/*
 * Declares the slots and the functions wrapped around them as static members, so there is one
 * shared set for the whole program. Scripts assign the slots; program code calls the functions,
 * which ask the matching slot and return its answer or a default. The slots are public as well, so
 * code may call one directly, but it then misses any fallback or clamp the function adds. Assign
 * the slots before the game asks for rules, since earlier calls get defaults.
 */
#pragma once
// The one place where the program asks the script bundle for game rules and reports game events back.
// A static class: 120 delegate slots that the scripts assign, three guide counters and 58 functions
// that add a default, a clamp or a log line. Main thread only.
#include <memory>
#include <string>

#include "bridge/AimParam.h"
#include "bridge/AnimalProfitRecord.h"
#include "bridge/BridgeSlot.h"
#include "bridge/BridgeTypes.h"
#include "bridge/CircleParam.h"
#include "bridge/EmotionParam.h"
#include "bridge/FightSliderParam.h"
#include "bridge/HgFightNotEngouhParam.h"
#include "bridge/NewFpsAnimalParam.h"
#include "bridge/ProgressBarParam.h"
#include "bridge/StrColorParam.h"
#include "platform/engine/Color.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector.h"

namespace HuntGame {

// Holds state that lasts as long as the program: a slot keeps its delegate until it is assigned
// again, even if the object behind that delegate is gone.
class TSBridge {
 public:
  TSBridge() = delete;

// Turns each entry of the list into one slot. The args come in parentheses, which keeps their
// commas from splitting the macro call and lets result and args join into a signature: float and
// (int) give BridgeSlot<float(int)>. The #name text is what the slot's log line shows. The lambda
// captures nothing, so it converts to the plain function pointer the slot stores, and it builds a
// new unset value at each call.
#define TSBRIDGE_SLOT(name, result, args, kind, unset) \
  static inline BridgeSlot<result args> name{#name, SlotKind::kind, [] { return result(unset); }};
#include "bridge/TSBridgeSlots.inc"
#undef TSBRIDGE_SLOT

  // Guide counters.
  static inline int guideMeatCount = -1;
  // Plain shared state: no function of this class reads or resets it, so its users must reset it
  // themselves.
  static inline bool blockAfterCollectedFirstMeat = false;
  static inline int clickedMeatCount = 0;

  // Tuning with defaults.
  static bool IsEatMeat(int animalId);
  // The ground comes first and the animal second in these range queries. Both are ints, so the
  // compiler will not notice a swap.
  static float CheckCustomerRange(int huntGroundId, int animalId);
  static float CheckGunShotRange(int huntGroundId, int animalId);
  static float CheckAlertRange(int huntGroundId, int animalId);
  static float LookForFoodSpeed(int animalId);
  static float MoveToTrapSpeed(int animalId);
  static float EscapeCustomerSpeed(int animalId);
  static float EscapeGunShotSpeed(int animalId);
  static float HurtSpeed(int animalId);
  static float FightBackAndRunSpeed(int animalId);
  static float EscapeCustomerLength(int animalId);
  static float EscapeGunShotLength(int animalId);
  static float FightBackAndRunLength(int animalId);
  static float HurtRunLength(int animalId);
  static float EscapeArcAngle(int animalId);
  static float FightBackRate(int animalId);
  // Keyed by hunting ground, unlike its neighbours, which take an animal.
  static float HuntSuccessRate(int huntGroundId);
  static float AnimalFight(int attributeId, int uid, int level);
  // May be nullopt, when the script answers null or the slot's unset value is null, so test it
  // before use.
  static Text ArrowPos01(int animalId);
  static Text ArrowPos02(int animalId);
  static Text MeatModel(int animalId);
  static int QueryBlood(int id);

  // Money rates: log while their slot is empty.
  static float GunShotMoneyRate(int animalId);
  // Each rate has its own fallback, used only while the slot is unset.
  static float CollectBodyMoneyRate(int animalId);
  static float ShootingClickSpeedupCircleMoneyMul(int animalId);
  // The answer clamped to 1..20, logged unless it is 1..19.
  static int MeatCount(int animalId, int stars);

  // Keyed settings. GetFightVal and GetAddHitRateVal take the indexes 0 and 1 only.
  static float GetFightVal(int index = 0);
  // Any other index throws std::out_of_range.
  static float GetAddHitRateVal(int index = 0);
  // The key goes to the script unchecked, so a misspelt one is not noticed here.
  static float GetAnimalEscapeVal(const std::string& key = "Escape_Factor");
  static bool GetFightShowGuideProgress(const std::string& guideName);
  static float GetGlobVal(const std::string& key);
  static float GetStagnateVal(int curGround);
  static bool GetIsShowFightSliderUIVal();
  static int GetHuntGroundRank(int hgId);
  static int GetAreaIntData(const std::string& name, const std::string& category, const std::string& subtype);
  static float GetAreaFloatData(const std::string& name, const std::string& category, const std::string& subtype);
  // The reference can be empty or outlive its object, so check what it yields before using it.
  static GameObjectRef GetAreaGameObjectData(const std::string& name, const std::string& category,
                                             const std::string& subtype);

  // Guide.
  static bool GetGuidePause(int index);
  // The guide is named by a number here, whereas GetFightShowGuideProgress takes text.
  static bool GetGuideState(int guideName, int guideStep, int index);
  static bool GetGuideStatePause(int guideName, int guideStep, int index);
  static void SetGuideState(int guideName, int guideStep, int index);
  static void CancleGuideStatePaues(int guideName, int guideStep, int index);
  static void OnCollectedMeat();
  static void RestoreCollectMeatBlock();

  // Money report.
  static void AddAnimalProfit(int huntGroundId, int attributeId, int animalUid, int deathReason, float percent,
                              engine::Vector3 position, float uiDelay = 0, const std::string& profitType = "Money",
                              float mul = -1);

  // World labels.
  static std::shared_ptr<CircleParam> Circle(TransformRef follow, float time, Callback<std::string> onFinish,
                                             engine::Vector3 offset, Callback<> closeAction);
  // Gives no handle back, unlike Circle; choose Circle if the caller must finish or close the
  // label itself.
  static void CircleIcon(TransformRef follow, float time, Callback<std::string> onFinish,
                         Callback<std::string, float> onClickSpeedUp, engine::Vector3 offset, const std::string& type);
  static void ProgressBar(TransformRef follow, const std::string& emo, float time, Callback<> onFinish);
  static void Emotion(TransformRef follow, const std::string& type, float time, Callback<> onFinish,
                      bool showBg = true);
  // The animal is not owned; the caller must keep it alive for the call.
  static void LockAnimalUI(TransformRef follow, HuntSim::AnimalActor* animal);
  static void ShowCustomStrUi(const std::string& str, engine::Color textCol, engine::Color outlineCol,
                              TransformRef target, engine::Vector3 deviation = engine::Vector3::zero());
  // Never returns null, even with no slot set, and the same holds for Circle, ShowAimUI and
  // ShowNewFpsAnimalUi.
  static std::shared_ptr<FightSliderParam> ShowFightSlider(TransformRef follow, float time, engine::Vector3 offset,
                                                           const std::string& type, float selfFightVal,
                                                           float targetFightVal, Callback<> onClose,
                                                           Callback<bool, float, float, float> onShowOrHide);
  static std::shared_ptr<AimParam> ShowAimUI(TransformRef follow, float time, engine::Vector3 offset,
                                             Callback<bool> onShowOrHide, int animalCardId, float animalWeightBase,
                                             int animalMapI);
  static std::shared_ptr<NewFpsAnimalParam> ShowNewFpsAnimalUi(TransformRef follow, engine::Vector3 offset);
  // The maximum comes before the current value, and both are ints.
  static void OperateBloodProgress(int operate, TransformRef target, int max, int cur);
  static void OnHgFightingNotEnoughTip(std::shared_ptr<HgFightNotEngouhParam> data);

  // Other.
  // A yaw drawn from the engine's seeded source in [-a/2, a/2], a = EscapeArcAngle.
  static engine::Quaternion GetRandomEscapeRot(int animalId);
  static void EnableLog();
};

}  // namespace HuntGame
