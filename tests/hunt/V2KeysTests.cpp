/*
 * Pins down the texts of the tag keys and the rules of the tag store they are used with. Fixed and
 * built keys are compared with literal text, because the text is part of what identifies a tag. A
 * builder writes into a string the caller owns and returns the text it built, so that string has
 * to stay alive and unchanged while the result is used.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "sim/BehaviorInfo.h"
#include "sim/HuntKeys.h"
#include "support/AllocationCounter.h"

namespace {

namespace K = HuntSim::HuntKeys;

// Odd spellings such as TraceFootpringNextGenerate belong to the key: tidying one would name
// another tag.
TEST(V2Keys, TextsAreExact) {
  struct Row {
    std::string_view key;
    std::string_view text;
  };
  const Row rows[] = {
      {K::TraceFootpringNextGenerate, "TraceFootpringNextGenerate"},
      {K::lastCheckAttack, "lastCheckAttack"},
      {K::LastCheckAttackTime, "LastCheckAttackTime"},
      {K::AimingAnimal, "AimingAnimal"},
      {K::AnimalPriceRateByKill, "AnimalPriceRateByKill"},
      {K::AnimalPriceRateByPickUp, "AnimalPriceRateByPickUp"},
      {K::AnimalWillVanish, "AnimalWillVanish"},
      {K::GoldAnimalMoneyMul, "GoldAnimalMoneyMul"},
      {K::NextPickUpBody, "NextPickUpBody"},
      {K::PickUpBodyScaleX, "PickUpBodyScaleX"},
      {K::PickUpBodyScaleZ, "PickUpBodyScaleZ"},
      {K::WeaponBulletAmount, "WeaponBulletAmount"},
      {K::WillPickUpBody, "WillPickUpBody"},
      {K::BossLastReactionDamage, "BossLastReactionDamage"},
  };
  for (const Row& r : rows) EXPECT_EQ(r.key, r.text);
  EXPECT_NE(K::lastCheckAttack, "LastCheckAttack");
  EXPECT_NE(K::lastCheckAttack, K::LastCheckAttackTime);
  // Case is part of the key: the two checks keep two clocks.
  HuntSim::BehaviorInfo info;
  info.SetTag<float>(K::lastCheckAttack, 4.f);
  EXPECT_EQ(info.GetTag<float>(K::LastCheckAttackTime, 0.f), 0.f);
  EXPECT_EQ(info.GetTag<float>(K::lastCheckAttack, 0.f), 4.f);
}

TEST(V2Keys, BuildersConcatenateInDecimal) {
  std::string s;
  struct Row {
    std::string_view got;
    std::string_view want;
  };
  // Each row builds into its own string so all results stay alive.
  std::string b[20];
  // The table also covers a number inside the text, as in BossWarnCircle4ShowBeginAt, and a
  // negative one, -1 giving PreparedToBatch-1.
  const Row rows[] = {
      {K::ItemUsed(b[0], K::ItemTypeBullet), "ItemBulletUsed"},
      {K::ItemAmount(b[1], "Trap"), "ItemTrapAmount"},
      {K::PickUpBodyObj(b[2], 0), "PickUpBodyObj0"},
      {K::PickUpBodyAttirbuteId(b[3], 2), "PickUpBodyAttirbuteId2"},
      {K::BirdAlarmedBatch(b[4], 12), "BirdAlarmedBatch12"},
      {K::CustomerFormation(b[5], "Massacre"), "CustomerMassacreFormation"},
      {K::TraceFootprintPos(b[6], 3), "TraceFootprintPos3"},
      {K::BirdTimeline(b[7], "Fly", 1), "BirdFlyTimeline1"},
      {K::BirdTimelineCount(b[8], "Fly"), "BirdFlyTimelineCount"},
      {K::BossWarnCircleShowBeginAt(b[9], 4), "BossWarnCircle4ShowBeginAt"},
      {K::BossLastReactionTypeDamage(b[10], "Hurt"), "BossLastReactionHurtDamage"},
      {K::BossReactionTimeInterval(b[11], "NormalAttack"), "BossReactionNormalAttackTimeInterval"},
      {K::ActorMoveStepCur(b[12], "Animal"), "AnimalMoveStepCur"},
      {K::HuntTypeCurStep(b[13], "Massacre"), "MassacreCurStep"},
      {K::PlayTimelineRate(b[14], "Idle"), "PlayTimelineRateIdle"},
      {K::PreparedToBatch(b[15], -1), "PreparedToBatch-1"},
      {K::BossAimPos(b[16], 10), "BossAimPos10"},
  };
  for (const Row& r : rows) EXPECT_EQ(r.got, r.want);

  // A builder replaces what the string held.
  s = "left over text";
  EXPECT_EQ(K::Blood(s, 7), "Blood7");
}

TEST(V2Keys, RebuildingAKeptStringAllocatesNothing) {
  std::string key;
  // Done before the counter starts, so that this allocation is not counted.
  // CustomerBirdHuntingFormation is 28 characters, too long for the buffer inside common string
  // types, so without the reserve building it would allocate.
  key.reserve(64);
  testsupport::AllocationCounter counter;
  for (int n = 0; n < 100; ++n) K::PickUpBodyObj(key, n);
  K::CustomerFormation(key, "BirdHunting");
  EXPECT_EQ(counter.Count(), 0);
}

TEST(V2Keys, FirstReaderFixesTheDefault) {
  HuntSim::BehaviorInfo info;
  // A read stores its default when the tag is not there: this one leaves -1 behind, and the next
  // read gets -1 although it offers 0.
  EXPECT_EQ(info.GetTag<int>(K::AimingAnimal, -1), -1);
  EXPECT_EQ(info.GetTag<int>(K::AimingAnimal, 0), -1);
  // Item amounts the scripts never set count as never brought.
  std::string amount, used;
  K::ItemAmount(amount, K::ItemTypeBullet);
  K::ItemUsed(used, K::ItemTypeBullet);
  // Compares 0 used with -1 brought: 0 < -1 is false, so no bullet counts as left.
  EXPECT_FALSE(info.GetTag<int>(used, 0) < info.GetTag<int>(amount, -1));
  // The same text under two value types names two tags.
  info.SetTag<float>(K::AimingAnimal, 2.5f);
  // The float 2.5 went to a tag of its own, so the int stored by the first read is still -1.
  EXPECT_EQ(info.GetTag<int>(K::AimingAnimal, 0), -1);
}

}  // namespace
