/*
 * Checks the behaviour record that tasks share: its typed tag store, the ammunition and item
 * checks built on those tags, and its finish callbacks, along with the printed names of the hunt
 * enums. Tags are kept per type and created on demand, so a read can change the record as well as
 * a write. Tests therefore look into the tag store directly, or read with an odd default, to tell
 * a stored value from a returned one.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "sim/BehaviorInfo.h"
#include "sim/HuntGroundTypes.h"
#include "sim/HuntTuning.h"
#include "support/SimFixture.h"

namespace {

using HuntSim::BehaviorInfo;
using HuntSim::BehaviorInfoHelper;
using HuntSim::CustomerBehaviorInfoHelper;
using ::testing::ElementsAre;

// GoogleTest builds a new fixture for each test, so every test starts with an untouched record.
struct BehaviorInfoTest : testsupport::SimTest {
  BehaviorInfo b;
};

TEST_F(BehaviorInfoTest, AFreshRecordIsFreeAndEmpty) {
  EXPECT_TRUE(b.isFree);
  EXPECT_EQ(b.tags, nullptr) << "the blackboard is made on first use";
  EXPECT_EQ(b.UID, 0);
  EXPECT_EQ(b.EHGType, HuntSim::EHGType::Customers);
  // Zero is not a named hunt type; EHuntTypeName prints it as the number "0".
  EXPECT_EQ(static_cast<int>(b.EHuntType), 0);
  EXPECT_FALSE(b.behaviorActing);
}

TEST_F(BehaviorInfoTest, TheFirstReadStoresItsDefaultAndLaterDefaultsAreIgnored) {
  // The read itself writes: 5 is stored under "Hits", so the later read with default 7 still gives
  // 5. Callers that disagree on a default get whichever was used first.
  EXPECT_EQ(b.GetTag<int>("Hits", 5), 5);
  EXPECT_EQ(b.tags->intTags->at("Hits"), 5);
  EXPECT_EQ(b.GetTag<int>("Hits", 7), 5);
  b.ChkTag<int>("Hits", 9);
  EXPECT_EQ(b.GetTag<int>("Hits", 7), 5) << "ChkTag leaves an existing value";
}

TEST_F(BehaviorInfoTest, TagsOfDifferentTypesAndOneNameAreDifferentTags) {
  // Each value type has its own table, so writing the int 3 leaves the float "Speed" unset and its
  // read falls back to 1.5. A reader must use the same type as the writer to find the value.
  b.SetTag<int>("Speed", 3);
  EXPECT_FLOAT_EQ(b.GetTag<float>("Speed", 1.5f), 1.5f);
  EXPECT_EQ(b.GetTag<int>("Speed", 0), 3);
  BehaviorInfoHelper::SetTagString(b, "Speed", "fast");
  auto* go = engine::GameObject::Create("target");
  BehaviorInfoHelper::SetTagGameObject(b, "Speed", go);
  EXPECT_EQ(BehaviorInfoHelper::GetTagString(b, "Speed", ""), "fast");
  EXPECT_EQ(BehaviorInfoHelper::GetTagGameObject(b, "Speed", nullptr), go);
  BehaviorInfoHelper::SetTagVector3(b, "Speed", engine::Vector3(1, 2, 3));
  BehaviorInfoHelper::SetTagBool(b, "Speed", true);
  EXPECT_EQ(b.GetTag<engine::Vector3>("Speed", {}), engine::Vector3(1, 2, 3));
  EXPECT_TRUE(b.GetTag<bool>("Speed", false));
  EXPECT_STREQ(HuntSim::TagBoard::SlotName<engine::Vector3>(), "vector3");
  EXPECT_STREQ(HuntSim::TagBoard::SlotName<HuntSim::TagAction>(), "action");
}

TEST_F(BehaviorInfoTest, ArraySettersPairKeysWithValuesAndStopBeforeTheFirstUnpairedKey) {
  BehaviorInfoHelper::SetTagArrInt(b, {"a", "b"}, {1, 2});
  EXPECT_EQ(b.GetTag<int>("b", 0), 2);
  // Three keys meet one value: x is written, then the call throws at y. The write is not undone,
  // so a caller that catches the exception keeps a partly filled record. Surplus values do no
  // harm: below, "two" has no key and is ignored.
  EXPECT_THROW(BehaviorInfoHelper::SetTagArrFloat(b, {"x", "y", "z"}, {0.5f}), std::out_of_range);
  EXPECT_FLOAT_EQ(b.GetTag<float>("x", 0), 0.5f);
  EXPECT_EQ(b.tags->floatTags->count("y"), 0u) << "nothing written past the paired prefix";
  BehaviorInfoHelper::SetTagArrString(b, {"s"}, {"one", "two"});
  EXPECT_EQ(b.GetTag("s", ""), "one");
}

TEST_F(BehaviorInfoTest, HaveWeaponBulletReadsAmountThenUsedAndFallsBackToUnlimitedBullets) {
  EXPECT_FALSE(CustomerBehaviorInfoHelper::HaveWeaponBullet(b));
  // The default 99 is a probe. Getting -1 and 0 back shows that HaveWeaponBullet stored its own
  // defaults for both tags.
  EXPECT_EQ(b.GetTag<int>("WeaponBulletAmount", 99), -1);
  EXPECT_EQ(b.GetTag<int>("WeaponBulletUsed", 99), 0);
  HuntSim::HuntTuning::SetUnlimitedBullet(true);
  EXPECT_TRUE(CustomerBehaviorInfoHelper::HaveWeaponBullet(b));
  // The setting is static and not part of the record, so it has to be off again before the counts
  // can decide. With 2 bullets and 1 used, one is left and the answer is true.
  HuntSim::HuntTuning::SetUnlimitedBullet(false);
  b.SetTag<int>("WeaponBulletAmount", 2);
  b.SetTag<int>("WeaponBulletUsed", 1);
  EXPECT_TRUE(CustomerBehaviorInfoHelper::HaveWeaponBullet(b));
}

TEST_F(BehaviorInfoTest, HaveItemIgnoresUnlimitedBulletsAndTheBulletItemBacksUpTheWeapon) {
  HuntSim::HuntTuning::SetUnlimitedBullet(true);
  // HaveItem builds its tag names around the item name, here ItemBulletAmount and ItemBulletUsed.
  // With 3 of 3 used nothing is left, even though unlimited bullets are on; with 2 of 3 used one
  // remains.
  b.SetTag<int>("ItemBulletAmount", 3);
  b.SetTag<int>("ItemBulletUsed", 3);
  EXPECT_FALSE(CustomerBehaviorInfoHelper::HaveItem(b, "Bullet"));
  b.SetTag<int>("ItemBulletUsed", 2);
  EXPECT_TRUE(CustomerBehaviorInfoHelper::HaveItem(b, "Bullet"));
  // Unlimited bullets would satisfy the weapon check alone. With the setting off and no weapon
  // tags set, the result depends on the bullet item.
  HuntSim::HuntTuning::SetUnlimitedBullet(false);
  EXPECT_TRUE(CustomerBehaviorInfoHelper::HaveWeaponBulletOrItemBullet(b));
  b.SetTag<int>("ItemBulletUsed", 3);
  EXPECT_FALSE(CustomerBehaviorInfoHelper::HaveWeaponBulletOrItemBullet(b));
}

TEST_F(BehaviorInfoTest, OnFinishTellsSubFinishThenTotalFinish) {
  std::vector<std::string> heard;
  b.TotalFinish = HuntSim::FinishCallback([&](std::string cr) { heard.push_back("total:" + cr); });
  // SubFinish is still unset here; it is skipped and TotalFinish is told all the same.
  b.OnFinish("Dead");
  EXPECT_THAT(heard, ElementsAre("total:Dead"));
  heard.clear();
  b.SubFinish = HuntSim::FinishCallback([&](std::string cr) { heard.push_back("sub:" + cr); });
  b.OnFinish("Vanish");
  EXPECT_THAT(heard, ElementsAre("sub:Vanish", "total:Vanish"));
}

TEST_F(BehaviorInfoTest, CallTagActionCallsASetActionAndLeavesAnEmptyEntryForAnUnsetOne) {
  // Calling an unset action does not throw, but like other tag reads it leaves an entry behind. An
  // entry's presence is therefore no proof of a callable action; IsSet has to be asked.
  BehaviorInfoHelper::CallTagAction(b, "Missing");
  ASSERT_TRUE(b.tags->actionTags.has_value());
  ASSERT_EQ(b.tags->actionTags->count("Missing"), 1u);
  EXPECT_FALSE(b.tags->actionTags->at("Missing").IsSet());
  int calls = 0;
  BehaviorInfoHelper::SetTagAction(b, "Poke", HuntSim::TagAction([&] { ++calls; }));
  BehaviorInfoHelper::CallTagAction(b, "Poke");
  EXPECT_EQ(calls, 1);
}

TEST(HuntGroundTypesTest, NamesPrintForNamedValuesAndNumbersOtherwise) {
  EXPECT_EQ(HuntSim::HgStateName(HuntSim::HgState::Acting), "Acting");
  // Values between the named ones are printed as plain numbers, so an unexpected value stays
  // readable in a log.
  EXPECT_EQ(HuntSim::HgStateName(static_cast<HuntSim::HgState>(2)), "2");
  EXPECT_EQ(HuntSim::EHGTypeName(HuntSim::EHGType::Traps), "Traps");
  EXPECT_EQ(HuntSim::EHuntTypeName(HuntSim::EHuntType::Vehicle), "Vehicle");
  EXPECT_EQ(static_cast<int>(HuntSim::EHuntType::Building), 1008);
  EXPECT_EQ(HuntSim::EHuntTypeName(static_cast<HuntSim::EHuntType>(0)), "0");
  EXPECT_EQ(HuntSim::EHuntTypeName(static_cast<HuntSim::EHuntType>(6)), "6");
}

}  // namespace
