/*
 * Describes the bridge's C++ types to the script binder, so that scripts can construct the
 * parameter records, read and write their fields and call the bridge's static functions. The
 * records are registered first, then the bridge class with its delegate slots, its plain counters
 * and flags, and its functions. All of it goes into the one table the caller passes in. The quoted
 * strings are the names scripts see, so renaming a C++ member is harmless to scripts as long as
 * its string stays the same.
 */
#include "bridge/Bindings.h"

#include "bridge/TSBridge.h"
#include "platform/script/Binder.h"

namespace HuntGame {

namespace {

using engine::Color;
using engine::Vector3;
using script::ByRef;
using script::ByValue;
using script::Class;
using script::Defaults;

// ByRef is for records both sides share, such as AimParam, where a callback set by the script must
// be visible to the program. ByValue is for records that are copied when passed, such as
// AnimalProfitRecord. Changing a record's mode therefore changes whether later edits reach the
// other side.
void BindRecords(script::BindingTable& table) {
  // The two defaults belong to the last two constructor parameters, so a script may stop after the
  // fifth argument. Finish has two overloads, and each cast picks one, since the bare member name
  // would be ambiguous. The field closeAction and the method CloseAction differ only in case, so
  // neither string may be recased.
  Class<CircleParam>(table, "HuntGame.CircleParam", ByRef)
      .Ctor<TransformRef, float, Callback<std::string>, Callback<std::string, float>, Vector3, std::string, Callback<>>(
          Defaults(std::string(), Callback<>()))
      .Field("Follow", &CircleParam::Follow)
      .Field("Time", &CircleParam::Time)
      .Field("IconType", &CircleParam::IconType)
      .Field("Offset", &CircleParam::Offset)
      .Field("OnFinish", &CircleParam::OnFinish)
      .Field("OnClickSpeedUp", &CircleParam::OnClickSpeedUp)
      .Field("closeAction", &CircleParam::closeAction)
      .Method("Finish", static_cast<void (CircleParam::*)()>(&CircleParam::Finish))
      .Method("Finish", static_cast<void (CircleParam::*)(const std::string&)>(&CircleParam::Finish))
      .Method("ClickSpeedUp", &CircleParam::ClickSpeedUp)
      .Method("CloseAction", &CircleParam::CloseAction);

  // OnClose is not among the constructor's arguments and is exposed as a field, because the script
  // fills it in after it has drawn the card. CloseUI then runs whatever was stored there.
  Class<AimParam>(table, "HuntGame.AimParam", ByRef)
      .Ctor<TransformRef, float, Vector3, Callback<bool>, int, float, int>()
      .Field("Follow", &AimParam::Follow)
      .Field("Time", &AimParam::Time)
      .Field("Offset", &AimParam::Offset)
      .Field("OnShowOrHide", &AimParam::OnShowOrHide)
      .Field("OnClose", &AimParam::OnClose)
      .Field("AnimalCardId", &AimParam::AnimalCardId)
      .Field("AnimalWeightBase", &AimParam::AnimalWeightBase)
      .Field("AnimalMapI", &AimParam::AnimalMapI)
      .Method("OnShowOrHideUI", &AimParam::OnShowOrHideUI)
      .Method("CloseUI", &AimParam::CloseUI);

  // The constructor covers only the target and the offset; DoClose has to be assigned through its
  // field.
  Class<NewFpsAnimalParam>(table, "HuntGame.NewFpsAnimalParam", ByRef)
      .Ctor<TransformRef, Vector3>()
      .Field("Follow", &NewFpsAnimalParam::Follow)
      .Field("Offset", &NewFpsAnimalParam::Offset)
      .Field("DoClose", &NewFpsAnimalParam::DoClose)
      .Method("CloseUI", &NewFpsAnimalParam::CloseUI);

  // Only the last argument, a string, may be left out. No methods are bound here, so scripts reach
  // both callbacks through the fields.
  Class<FightSliderParam>(table, "HuntGame.FightSliderParam", ByRef)
      .Ctor<TransformRef, float, Vector3, Callback<>, Callback<bool, float, float, float>, std::string>(
          Defaults(std::string()))
      .Field("Follow", &FightSliderParam::Follow)
      .Field("Time", &FightSliderParam::Time)
      .Field("IconType", &FightSliderParam::IconType)
      .Field("Offset", &FightSliderParam::Offset)
      .Field("OnClose", &FightSliderParam::OnClose)
      .Field("OnShowOrHide", &FightSliderParam::OnShowOrHide);

  // There are no defaults, so scripts pass all four arguments. Two of them are plain ints, and
  // swapping those would go unnoticed by type checks.
  Class<HgFightNotEngouhParam>(table, "HuntGame.HgFightNotEngouhParam", ByRef)
      .Ctor<int, std::string, int, GameObjectRef>()
      .Field("hgSerial", &HgFightNotEngouhParam::hgSerial)
      .Field("reasion", &HgFightNotEngouhParam::reasion)
      .Field("animalId", &HgFightNotEngouhParam::animalId)
      .Field("target", &HgFightNotEngouhParam::target);

  // The two colours are neighbours of the same type, so their order in the constructor is all that
  // tells them apart.
  Class<StrColorParam>(table, "HuntGame.StrColorParam", ByValue)
      .Ctor<std::string, Color, Color, TransformRef, Vector3>()
      .Field("Str", &StrColorParam::Str)
      .Field("TextCol", &StrColorParam::TextCol)
      .Field("OutlineCol", &StrColorParam::OutlineCol)
      .Field("Target", &StrColorParam::Target)
      .Field("Deviation", &StrColorParam::Deviation);

  // The constructor takes the string before the float, while the fields below are listed the other
  // way round; field order has no bearing on the arguments.
  Class<ProgressBarParam>(table, "HuntGame.ProgressBarParam", ByValue)
      .Ctor<TransformRef, std::string, float, Callback<>>()
      .Field("Follow", &ProgressBarParam::Follow)
      .Field("Time", &ProgressBarParam::Time)
      .Field("Emo", &ProgressBarParam::Emo)
      .Field("onFinish", &ProgressBarParam::onFinish)
      .Method("Finish", &ProgressBarParam::Finish);

  // The final bool is true when a script leaves it out. The Emotion function of the bridge has the
  // same default further down, so keep the two in step.
  Class<EmotionParam>(table, "HuntGame.EmotionParam", ByValue)
      .Ctor<TransformRef, std::string, float, Callback<>, bool>(Defaults(true))
      .Field("Follow", &EmotionParam::Follow)
      .Field("Emo", &EmotionParam::Emo)
      .Field("Time", &EmotionParam::Time)
      .Field("showBg", &EmotionParam::showBg)
      .Field("onFinish", &EmotionParam::onFinish)
      .Method("Finish", &EmotionParam::Finish);

  // All nine arguments are required here. The shorter form with defaults for the trailing values
  // is offered by AddAnimalProfit on the bridge instead.
  Class<AnimalProfitRecord>(table, "HuntGame.AnimalProfitRecord", ByValue)
      .Ctor<int, int, int, int, float, Vector3, float, std::string, float>()
      .Field("HuntGroundId", &AnimalProfitRecord::HuntGroundId)
      .Field("AttributeId", &AnimalProfitRecord::AttributeId)
      .Field("AnimalUid", &AnimalProfitRecord::AnimalUid)
      .Field("DeathReason", &AnimalProfitRecord::DeathReason)
      .Field("ProfitPercent", &AnimalProfitRecord::ProfitPercent)
      .Field("Position", &AnimalProfitRecord::Position)
      .Field("UiDelay", &AnimalProfitRecord::UiDelay)
      .Field("ProfitType", &AnimalProfitRecord::ProfitType)
      .Field("Mul", &AnimalProfitRecord::Mul);
}

// The class object is kept in a local because the slots, the static fields and the functions are
// added to the same registration in separate steps.
void BindBridge(script::BindingTable& table) {
  Class<TSBridge> bridge(table, "HuntGame.TSBridge", ByRef);

// The slot list is included with this macro in force, so each entry becomes one script property
// named after the slot: reading it returns the current delegate, writing it replaces the delegate.
// Only the name is used here; the other four arguments are ignored, and decltype finds each slot's
// delegate type. A new entry in the list is exposed without any edit here. The macro ends in its
// own semicolon and is undefined right after the include, so the name is free for another
// definition.
#define TSBRIDGE_SLOT(name, result, args, kind, unset) \
  bridge.StaticProperty(                               \
      #name, [] { return TSBridge::name.Get(); },      \
      [](decltype(TSBridge::name)::Delegate fn) { TSBridge::name.Set(std::move(fn)); });
#include "bridge/TSBridgeSlots.inc"
#undef TSBRIDGE_SLOT

  // These are bound by the address of the static variable, unlike the slots above, which go
  // through Get and Set.
  bridge.StaticField("guideMeatCount", &TSBridge::guideMeatCount)
      .StaticField("blockAfterCollectedFirstMeat", &TSBridge::blockAfterCollectedFirstMeat)
      .StaticField("clickedMeatCount", &TSBridge::clickedMeatCount);

  // A function pointer does not carry C++ default arguments, so those that scripts may omit are
  // spelled out here and apply to the last parameters. For example, AddAnimalProfit without its
  // last three arguments gets 0, "Money" and -1, and with only the last one missing it gets -1. If
  // a default in the C++ declaration changes, this list has to change with it. Taking the address
  // this way also needs each name to have a single overload; a second one would call for a cast,
  // as with Finish on CircleParam.
  bridge.Function("IsEatMeat", &TSBridge::IsEatMeat)
      .Function("CheckCustomerRange", &TSBridge::CheckCustomerRange)
      .Function("CheckGunShotRange", &TSBridge::CheckGunShotRange)
      .Function("CheckAlertRange", &TSBridge::CheckAlertRange)
      .Function("LookForFoodSpeed", &TSBridge::LookForFoodSpeed)
      .Function("MoveToTrapSpeed", &TSBridge::MoveToTrapSpeed)
      .Function("EscapeCustomerSpeed", &TSBridge::EscapeCustomerSpeed)
      .Function("EscapeGunShotSpeed", &TSBridge::EscapeGunShotSpeed)
      .Function("HurtSpeed", &TSBridge::HurtSpeed)
      .Function("FightBackAndRunSpeed", &TSBridge::FightBackAndRunSpeed)
      .Function("EscapeCustomerLength", &TSBridge::EscapeCustomerLength)
      .Function("EscapeGunShotLength", &TSBridge::EscapeGunShotLength)
      .Function("FightBackAndRunLength", &TSBridge::FightBackAndRunLength)
      .Function("HurtRunLength", &TSBridge::HurtRunLength)
      .Function("EscapeArcAngle", &TSBridge::EscapeArcAngle)
      .Function("FightBackRate", &TSBridge::FightBackRate)
      .Function("HuntSuccessRate", &TSBridge::HuntSuccessRate)
      .Function("AnimalFight", &TSBridge::AnimalFight)
      .Function("ArrowPos01", &TSBridge::ArrowPos01)
      .Function("ArrowPos02", &TSBridge::ArrowPos02)
      .Function("MeatModel", &TSBridge::MeatModel)
      .Function("QueryBlood", &TSBridge::QueryBlood)
      .Function("GunShotMoneyRate", &TSBridge::GunShotMoneyRate)
      .Function("CollectBodyMoneyRate", &TSBridge::CollectBodyMoneyRate)
      .Function("ShootingClickSpeedupCircleMoneyMul", &TSBridge::ShootingClickSpeedupCircleMoneyMul)
      .Function("MeatCount", &TSBridge::MeatCount)
      .Function("GetFightVal", &TSBridge::GetFightVal, Defaults(0))
      .Function("GetAddHitRateVal", &TSBridge::GetAddHitRateVal, Defaults(0))
      .Function("GetAnimalEscapeVal", &TSBridge::GetAnimalEscapeVal, Defaults(std::string("Escape_Factor")))
      .Function("GetFightShowGuideProgress", &TSBridge::GetFightShowGuideProgress)
      .Function("GetGlobVal", &TSBridge::GetGlobVal)
      .Function("GetStagnateVal", &TSBridge::GetStagnateVal)
      .Function("GetIsShowFightSliderUIVal", &TSBridge::GetIsShowFightSliderUIVal)
      .Function("GetHuntGroundRank", &TSBridge::GetHuntGroundRank)
      .Function("GetAreaIntData", &TSBridge::GetAreaIntData)
      .Function("GetAreaFloatData", &TSBridge::GetAreaFloatData)
      .Function("GetAreaGameObjectData", &TSBridge::GetAreaGameObjectData)
      .Function("GetGuidePause", &TSBridge::GetGuidePause)
      .Function("GetGuideState", &TSBridge::GetGuideState)
      .Function("GetGuideStatePause", &TSBridge::GetGuideStatePause)
      .Function("SetGuideState", &TSBridge::SetGuideState)
      .Function("CancleGuideStatePaues", &TSBridge::CancleGuideStatePaues)
      .Function("OnCollectedMeat", &TSBridge::OnCollectedMeat)
      .Function("RestoreCollectMeatBlock", &TSBridge::RestoreCollectMeatBlock)
      .Function("AddAnimalProfit", &TSBridge::AddAnimalProfit, Defaults(0.0f, std::string("Money"), -1.0f))
      .Function("Circle", &TSBridge::Circle)
      .Function("CircleIcon", &TSBridge::CircleIcon)
      .Function("ProgressBar", &TSBridge::ProgressBar)
      .Function("Emotion", &TSBridge::Emotion, Defaults(true))
      .Function("LockAnimalUI", &TSBridge::LockAnimalUI)
      .Function("ShowCustomStrUi", &TSBridge::ShowCustomStrUi, Defaults(Vector3::zero()))
      .Function("ShowFightSlider", &TSBridge::ShowFightSlider)
      .Function("ShowAimUI", &TSBridge::ShowAimUI)
      .Function("ShowNewFpsAnimalUi", &TSBridge::ShowNewFpsAnimalUi)
      .Function("OperateBloodProgress", &TSBridge::OperateBloodProgress)
      .Function("OnHgFightingNotEnoughTip", &TSBridge::OnHgFightingNotEnoughTip)
      .Function("GetRandomEscapeRot", &TSBridge::GetRandomEscapeRot)
      .Function("EnableLog", &TSBridge::EnableLog);
}

}  // namespace

// The two helpers above are local to this source, so other code registers the bridge through this
// call. It adds to the given table and keeps nothing itself.
void RegisterBridgeBindings(script::BindingTable& table) {
  BindRecords(table);
  BindBridge(table);
}

}  // namespace HuntGame
