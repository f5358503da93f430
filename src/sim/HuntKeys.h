/*
 * Gives the C++ side one spelling of each key: fixed keys are views of string literals, and keys
 * with a variable part are put together on demand. The builders all go through detail::Build,
 * which empties the caller's string and appends the parts from left to right without separators.
 * The returned reference is that same string, so a built key lasts until the string is next
 * changed, and two keys needed at once take two strings. Nothing here checks that a key exists or
 * that a number is in range.
 */
#pragma once
// The blackboard keys of the hunts, exact as scripts and trees spell them (misspellings and case kept), and
// builders for the keys with braces, writing into a caller's string so steady ticks allocate nothing.
#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>

namespace HuntSim::HuntKeys {

namespace detail {
// Text goes in unchanged, so case and spelling of a type argument become part of the key.
inline void Append(std::string& out, std::string_view s) { out.append(s); }
// The longest 32-bit value, -2147483648, takes 11 characters, so the 16-byte buffer is large
// enough and the error code need not be read. A negative number keeps its sign: -1 after "Blood"
// gives "Blood-1".
inline void Append(std::string& out, int n) {
  char buf[16];
  auto r = std::to_chars(buf, buf + sizeof buf, n);
  out.append(buf, r.ptr);
}
// String literals and views pick the text overload of Append, and an int picks the number
// overload.
template <typename... Parts>
std::string& Build(std::string& out, const Parts&... parts) {
  // Runs before the parts are read, so no part may be a view into `out` itself. Clearing does not
  // shrink the string in common library implementations, which is what lets a reused one stop
  // allocating.
  out.clear();
  (Append(out, parts), ...);
  return out;
}
}  // namespace detail

// The hunts' key table.
inline constexpr std::string_view ActionTryShowDogAndSetPosToNear = "ActionTryShowDogAndSetPosToNear";
inline constexpr std::string_view AimAnim = "AimAnim";
inline constexpr std::string_view AimingAnimal = "AimingAnimal";
inline constexpr std::string_view AimingTargetUid = "AimingTargetUid";
inline constexpr std::string_view AimTime = "AimTime";
inline constexpr std::string_view AnestheticPfb = "AnestheticPfb";
// The 0 is a fixed part of this key; no builder makes the same key for other numbers.
inline constexpr std::string_view Animal0InitPosSeq = "Animal0InitPosSeq";
// The same text as ActorMoveStepCur builds for the actor type "Animal", so both reach one entry
// and must stay in step.
inline constexpr std::string_view AnimalMoveStepCur = "AnimalMoveStepCur";
inline constexpr std::string_view AnimalPriceRateByKill = "AnimalPriceRateByKill";
inline constexpr std::string_view AnimalPriceRateByPickUp = "AnimalPriceRateByPickUp";
inline constexpr std::string_view AnimalSeq = "AnimalSeq";
inline constexpr std::string_view AnimalWillVanish = "AnimalWillVanish";
inline constexpr std::string_view AttackedByCustomer = "AttackedByCustomer";
inline constexpr std::string_view AttackedByMachinegun = "AttackedByMachinegun";
inline constexpr std::string_view BeginEscape = "BeginEscape";
inline constexpr std::string_view BeginStep = "BeginStep";
inline constexpr std::string_view BirdAlarmState = "BirdAlarmState";
// Not the stem of BirdAlarmedBatch, whose keys carry "Alarmed" and a number.
inline constexpr std::string_view BirdBatch = "BirdBatch";
inline constexpr std::string_view BoatStage = "BoatStage";
inline constexpr std::string_view BodyBloodObj = "BodyBloodObj";
inline constexpr std::string_view BodyBloodPfb = "BodyBloodPfb";
inline constexpr std::string_view BodyPickUp = "BodyPickUp";
// Spelled with "Poses", while BossAimPos builds the single entries with "Pos", as in
// "BossAimPos0".
inline constexpr std::string_view BossAimPosesCount = "BossAimPosesCount";
inline constexpr std::string_view BossComeHasPlayCount = "BossComeHasPlayCount";
inline constexpr std::string_view BossComeWillPlayCount = "BossComeWillPlayCount";
inline constexpr std::string_view BossDamagedHp = "BossDamagedHp";
inline constexpr std::string_view BossDamagedHpRecord = "BossDamagedHpRecord";
inline constexpr std::string_view BossEgg = "BossEgg";
inline constexpr std::string_view BossEggExceptWaitAfterSec = "BossEggExceptWaitAfterSec";
inline constexpr std::string_view BossEggExceptWaitRate = "BossEggExceptWaitRate";
// BossLastReactionTypeDamage puts a type before "Damage", which makes a different key for each
// type; this one stands without a type.
inline constexpr std::string_view BossLastReactionDamage = "BossLastReactionDamage";
inline constexpr std::string_view BossLastReactionEndHp = "BossLastReactionEndHp";
inline constexpr std::string_view BossLastReactionTime = "BossLastReactionTime";
inline constexpr std::string_view BossMaxHp = "BossMaxHp";
inline constexpr std::string_view BossPreferMoveRad = "BossPreferMoveRad";
inline constexpr std::string_view BossPrepareState = "BossPrepareState";
inline constexpr std::string_view BossRawScale = "BossRawScale";
inline constexpr std::string_view BossReactionDamage = "BossReactionDamage";
// The typed builders do not extend this key: they end in "DamageInterval" or "TimeInterval", never
// in a bare "Interval" after the type.
inline constexpr std::string_view BossReactionInterval = "BossReactionInterval";
// Shares its stem with the BossSkill builders, but their keys end in a number, so none of them can
// produce this one.
inline constexpr std::string_view BossSkillCount = "BossSkillCount";
inline constexpr std::string_view BossTakeDamage = "BossTakeDamage";
inline constexpr std::string_view BossTakeMiss = "BossTakeMiss";
inline constexpr std::string_view CarrierChaseAnimalInitRnd = "CarrierChaseAnimalInitRnd";
inline constexpr std::string_view CarrierChaseAnimalInitStep = "CarrierChaseAnimalInitStep";
inline constexpr std::string_view CarrierSeq = "CarrierSeq";
inline constexpr std::string_view CarrierSitLimit = "CarrierSitLimit";
inline constexpr std::string_view CarrierSitPfb = "CarrierSitPfb";
inline constexpr std::string_view CarrierSitTrans = "CarrierSitTrans";
// The offset is spread over three keys, one per axis, so code that changes it has to handle all
// three.
inline constexpr std::string_view ChaseOffsetX = "ChaseOffsetX";
inline constexpr std::string_view ChaseOffsetY = "ChaseOffsetY";
inline constexpr std::string_view ChaseOffsetZ = "ChaseOffsetZ";
inline constexpr std::string_view CloseBloodProgress = "CloseBloodProgress";
inline constexpr std::string_view CurTimeline = "CurTimeline";
inline constexpr std::string_view CustomerSeq = "CustomerSeq";
// HuntTypeCurStep builds this same text when given "CustomerSpreadOut". The TargetStep key below
// has no builder.
inline constexpr std::string_view CustomerSpreadOutCurStep = "CustomerSpreadOutCurStep";
inline constexpr std::string_view CustomerSpreadOutTargetStep = "CustomerSpreadOutTargetStep";
inline constexpr std::string_view EggPfb = "EggPfb";
inline constexpr std::string_view EscapeTime = "EscapeTime";
inline constexpr std::string_view FerocityLevel = "FerocityLevel";
inline constexpr std::string_view FishAttributeId = "FishAttributeId";
inline constexpr std::string_view FishHeapCount = "FishHeapCount";
// A and B are fixed letters of two separate keys, not an index.
inline constexpr std::string_view FishingDurationA = "FishingDurationA";
inline constexpr std::string_view FishingDurationB = "FishingDurationB";
inline constexpr std::string_view FishingRodObj = "FishingRodObj";
inline constexpr std::string_view Footprints = "Footprints";
inline constexpr std::string_view GetOffCarrier = "GetOffCarrier";
// HuntGroundRegistry::ChangeGoldAllAliveAnimals writes this tag as a float, 2 when gold is on and
// 1 when it is off. It spells the key as its own literal, so a change here has to be made there
// too.
inline constexpr std::string_view GoldAnimalMoneyMul = "GoldAnimalMoneyMul";
inline constexpr std::string_view HaveGenerateBloodProgress = "HaveGenerateBloodProgress";
inline constexpr std::string_view HaveTakeCarrier = "HaveTakeCarrier";
inline constexpr std::string_view HaveWentCenter = "HaveWentCenter";
inline constexpr std::string_view HitRate = "HitRate";
inline constexpr std::string_view InitBloodProgress = "InitBloodProgress";
inline constexpr std::string_view InitFootprint = "InitFootprint";
inline constexpr std::string_view IsBoss = "IsBoss";
// Starts with a small letter and is a separate key from LastCheckAttackTime below; changing the
// case would name another entry.
inline constexpr std::string_view lastCheckAttack = "lastCheckAttack";
inline constexpr std::string_view LastCheckAttackTime = "LastCheckAttackTime";
inline constexpr std::string_view LastShotMe = "LastShotMe";
inline constexpr std::string_view MachinegunAttackPreferAnimalUid = "MachinegunAttackPreferAnimalUid";
inline constexpr std::string_view MassacreFinish = "MassacreFinish";
inline constexpr std::string_view MassacreLastCheckEscapeTime = "MassacreLastCheckEscapeTime";
inline constexpr std::string_view NextGenerateBloodSeq = "NextGenerateBloodSeq";
inline constexpr std::string_view NextPickUpBody = "NextPickUpBody";
inline constexpr std::string_view NotFreeReason = "NotFreeReason";
// Contains the text of PrepareMoveFinish but is a key of its own, so keys must be compared whole
// and not by a part.
inline constexpr std::string_view OnAnimalPrepareMoveFinish = "OnAnimalPrepareMoveFinish";
inline constexpr std::string_view OnBulletChange = "OnBulletChange";
// The three scale keys carry no number, unlike the keys from PickUpBodyObj and
// PickUpBodyAttirbuteId, which are made per number.
inline constexpr std::string_view PickUpBodyScaleX = "PickUpBodyScaleX";
inline constexpr std::string_view PickUpBodyScaleY = "PickUpBodyScaleY";
inline constexpr std::string_view PickUpBodyScaleZ = "PickUpBodyScaleZ";
inline constexpr std::string_view PreferSector = "PreferSector";
inline constexpr std::string_view PrepareMoveFinish = "PrepareMoveFinish";
// PreparePos and PreparePosV3 are two entries; writing one does not update the other.
inline constexpr std::string_view PreparePos = "PreparePos";
inline constexpr std::string_view PreparePosV3 = "PreparePosV3";
inline constexpr std::string_view PrepareWaitTime = "PrepareWaitTime";
inline constexpr std::string_view RefreshBloodProgress = "RefreshBloodProgress";
inline constexpr std::string_view RunBegin = "RunBegin";
inline constexpr std::string_view ShotAnim = "ShotAnim";
inline constexpr std::string_view ShotCircleTime = "ShotCircleTime";
inline constexpr std::string_view ShotTime = "ShotTime";
inline constexpr std::string_view ShowUseItemBubble = "ShowUseItemBubble";
inline constexpr std::string_view StalkingTraceFinish = "StalkingTraceFinish";
inline constexpr std::string_view TakingCarrierUid = "TakingCarrierUid";
inline constexpr std::string_view TelescopeObj = "TelescopeObj";
// Spelled "Footpring" here, while the TraceFootprintFwd and TraceFootprintPos builders use
// "Footprint". The two spellings must not be brought into line on this side alone.
inline constexpr std::string_view TraceFootpringNextGenerate = "TraceFootpringNextGenerate";
inline constexpr std::string_view TraceInRandomPos = "TraceInRandomPos";
inline constexpr std::string_view TraceOnInit = "TraceOnInit";
// TraceUnderFoot appends a number to the same stem, so its keys cannot collide with this one.
inline constexpr std::string_view TraceUnderFootNextGenerate = "TraceUnderFootNextGenerate";
inline constexpr std::string_view UseMachinegun = "UseMachinegun";
inline constexpr std::string_view WakeUp = "WakeUp";
// Not the same entry as ItemAmount with the type "Bullet", which gives "ItemBulletAmount".
inline constexpr std::string_view WeaponBulletAmount = "WeaponBulletAmount";
inline constexpr std::string_view WeaponBulletUsed = "WeaponBulletUsed";
inline constexpr std::string_view WeaponId = "WeaponId";
inline constexpr std::string_view WillAttackCustomerUid = "WillAttackCustomerUid";
inline constexpr std::string_view WillPickUpBody = "WillPickUpBody";
// This is also the beginning of WillTakeCarrierSitPrefer, so a search by prefix would find both.
inline constexpr std::string_view WillTakeCarrier = "WillTakeCarrier";
inline constexpr std::string_view WillTakeCarrierSitPrefer = "WillTakeCarrierSitPrefer";
inline constexpr std::string_view WillVanishAtTime = "WillVanishAtTime";

// Builders for the keys with braces; each replaces the content of `out` and returns it.
inline std::string& BirdAlarmedBatch(std::string& out, int n) { return detail::Build(out, "BirdAlarmedBatch", n); }
// The type goes in the middle: "Fly" gives "BirdFlyTimelineCount".
inline std::string& BirdTimelineCount(std::string& out, std::string_view type) {
  return detail::Build(out, "Bird", type, "TimelineCount");
}
// Type first, number last: "Fly" and 3 give "BirdFlyTimeline3". The number is used as passed, with
// no shift between counting from 0 and from 1.
inline std::string& BirdTimeline(std::string& out, std::string_view type, int i) {
  return detail::Build(out, "Bird", type, "Timeline", i);
}
inline std::string& Blood(std::string& out, int n) { return detail::Build(out, "Blood", n); }
inline std::string& BossAimPos(std::string& out, int i) { return detail::Build(out, "BossAimPos", i); }
// Typed forms of BossLastReactionDamage / BossLastReactionTime (the single-kind keys above).
inline std::string& BossLastReactionTypeDamage(std::string& out, std::string_view type) {
  return detail::Build(out, "BossLastReaction", type, "Damage");
}
// An empty type gives "BossLastReactionTime", the same text as the constant without a type.
inline std::string& BossLastReactionTypeTime(std::string& out, std::string_view type) {
  return detail::Build(out, "BossLastReaction", type, "Time");
}
// For a type "Fire" the key is "BossReactionFireDamageInterval". The word Damage belongs to the
// ending and is not a type.
inline std::string& BossReactionDamageInterval(std::string& out, std::string_view type) {
  return detail::Build(out, "BossReaction", type, "DamageInterval");
}
inline std::string& BossReactionTimeInterval(std::string& out, std::string_view type) {
  return detail::Build(out, "BossReaction", type, "TimeInterval");
}
// The six BossSkill builders from here on differ in the word before the number, so one k addresses
// a set such as "BossSkillCenter2" and "BossSkillName2".
inline std::string& BossSkillCenter(std::string& out, int k) { return detail::Build(out, "BossSkillCenter", k); }
inline std::string& BossSkillDegree(std::string& out, int k) { return detail::Build(out, "BossSkillDegree", k); }
inline std::string& BossSkillDirection(std::string& out, int k) { return detail::Build(out, "BossSkillDirection", k); }
inline std::string& BossSkillName(std::string& out, int k) { return detail::Build(out, "BossSkillName", k); }
inline std::string& BossSkillPfb(std::string& out, int k) { return detail::Build(out, "BossSkillPfb", k); }
inline std::string& BossSkillRange(std::string& out, int k) { return detail::Build(out, "BossSkillRange", k); }
// In the four BossWarnCircle builders the number stands before the ending: 2 gives
// "BossWarnCircle2Obj". The letters after it keep circle 1 and circle 12 apart.
inline std::string& BossWarnCircleObj(std::string& out, int i) { return detail::Build(out, "BossWarnCircle", i, "Obj"); }
inline std::string& BossWarnCirclePfbName(std::string& out, int i) {
  return detail::Build(out, "BossWarnCircle", i, "PfbName");
}
inline std::string& BossWarnCircleScale(std::string& out, int i) {
  return detail::Build(out, "BossWarnCircle", i, "Scale");
}
inline std::string& BossWarnCircleShowBeginAt(std::string& out, int i) {
  return detail::Build(out, "BossWarnCircle", i, "ShowBeginAt");
}
// "Bait" gives "CustomerBaitFormation". Text from EHuntTypeName fits here, but a value without a
// name would put its number into the key.
inline std::string& CustomerFormation(std::string& out, std::string_view huntType) {
  return detail::Build(out, "Customer", huntType, "Formation");
}
inline std::string& FishBodyObj(std::string& out, int i) { return detail::Build(out, "FishBodyObj", i); }
// Meant to be paired with the ItemType constants at the end: ItemTypeBullet gives
// "ItemBulletAmount" here and "ItemBulletUsed" from ItemUsed. Using one string for both overwrites
// the first key.
inline std::string& ItemAmount(std::string& out, std::string_view type) {
  return detail::Build(out, "Item", type, "Amount");
}
inline std::string& ItemUsed(std::string& out, std::string_view type) { return detail::Build(out, "Item", type, "Used"); }
// "Attirbute" is part of the key text; 4 gives "PickUpBodyAttirbuteId4".
inline std::string& PickUpBodyAttirbuteId(std::string& out, int n) {
  return detail::Build(out, "PickUpBodyAttirbuteId", n);
}
inline std::string& PickUpBodyObj(std::string& out, int n) { return detail::Build(out, "PickUpBodyObj", n); }
// The type comes last here, unlike in the Bird timeline keys, where it stands in the middle.
inline std::string& PlayTimelineRate(std::string& out, std::string_view type) {
  return detail::Build(out, "PlayTimelineRate", type);
}
inline std::string& PreparedToBatch(std::string& out, int n) { return detail::Build(out, "PreparedToBatch", n); }
inline std::string& TraceFootprintFwd(std::string& out, int n) { return detail::Build(out, "TraceFootprintFwd", n); }
inline std::string& TraceFootprintPos(std::string& out, int n) { return detail::Build(out, "TraceFootprintPos", n); }
inline std::string& TraceUnderFoot(std::string& out, int n) { return detail::Build(out, "TraceUnderFoot", n); }
// The argument opens the key, so "Customer" gives "CustomerMoveStepCur". The ending is "StepCur"
// here but "CurStep" in HuntTypeCurStep, and the two are not interchangeable.
inline std::string& ActorMoveStepCur(std::string& out, std::string_view actorType) {
  return detail::Build(out, actorType, "MoveStepCur");
}
inline std::string& HuntTypeCurStep(std::string& out, std::string_view huntType) {
  return detail::Build(out, huntType, "CurStep");
}
// A {StateName} key is the state name itself, so it needs no builder.

// Item types of the Item{type}Amount / Item{type}Used keys.
inline constexpr std::string_view ItemTypeBullet = "Bullet";
inline constexpr std::string_view ItemTypeBandage = "Bandage";
inline constexpr std::string_view ItemTypeAnesthetic = "Anesthetic";
// The same text as EHuntTypeName gives for EHuntType::Trap, but here it is just the middle part of
// an item key, as in "ItemTrapUsed".
inline constexpr std::string_view ItemTypeTrap = "Trap";

// Further keys the classic animals read.

// Further keys the hunters read.

}  // namespace HuntSim::HuntKeys
