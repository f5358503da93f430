/*
 * Checks the static tuning values, the pooled gun shot event, the animator's shot relay and the
 * animal death callback. The tuning values and the death callback are static, so a value set in
 * one place is read everywhere until it is replaced or reset. The relay and the pool are tested by
 * identity: which callback is removed, and which instance comes back.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "platform/framework/ReferencePool.h"
#include "sim/GunShotEventArgs.h"
#include "sim/HumanAnimatorEvent.h"
#include "sim/HuntTuning.h"
#include "support/SimFixture.h"

namespace {

using HuntSim::HuntTuning;

struct TuningTest : testsupport::SimTest {};

TEST_F(TuningTest, ReadersServeEveryGroundAndCheckShitTimeFallsBackToThree) {
  EXPECT_FLOAT_EQ(HuntTuning::CheckShitTime(1), 3.0f);
  // Once a delegate is set it supplies the value for ground 1 and ground 4 alike; 3 is the answer
  // while none is set.
  HuntTuning::_CheckShitTime = script::Delegate<float()>([] { return 7.5f; });
  EXPECT_FLOAT_EQ(HuntTuning::CheckShitTime(1), 7.5f);
  EXPECT_FLOAT_EQ(HuntTuning::CheckShitTime(4), 7.5f);
  HuntTuning::SetHuntGroundSpeedMul(2.0f);
  EXPECT_FLOAT_EQ(HuntTuning::GetHuntGroundSpeedMul(0), 2.0f);
  EXPECT_FLOAT_EQ(HuntTuning::GetHuntGroundSpeedMul(6), 2.0f);
  HuntTuning::SetExtraHitRate(0.25f);
  EXPECT_FLOAT_EQ(HuntTuning::ExtraHitRate(2), 0.25f);
  EXPECT_FLOAT_EQ(HuntTuning::GetWeaponHitRate(), 0.5f);
  EXPECT_FLOAT_EQ(HuntTuning::MassacreShotRange, 30.0f);
  HuntTuning::ResetStatics();
  EXPECT_FLOAT_EQ(HuntTuning::HuntGroundSpeedMul, 1.0f);
  EXPECT_FALSE(HuntTuning::_CheckShitTime.IsSet());
}

TEST_F(TuningTest, AReleasedGunShotReadsMinusOneUntilCreatedAgain) {
  auto* shot = HuntSim::GunShotEventArgs::Create(3, nullptr, 12);
  EXPECT_EQ(shot->HuntGroundId, 3);
  EXPECT_EQ(shot->AnimalUid, 12);
  EXPECT_EQ(shot->Id(), HuntSim::GunShotEventArgs::EventId);
  framework::ReferencePool::Release(shot);
  // Reading after the release works because the pool keeps the object; the cleared fields show -1,
  // not 0.
  EXPECT_EQ(shot->HuntGroundId, -1);
  EXPECT_EQ(shot->AnimalUid, -1);
  auto* again = HuntSim::GunShotEventArgs::Create(5, nullptr, 1);
  EXPECT_EQ(again, shot) << "the pool hands the instance out again";
  EXPECT_EQ(again->HuntGroundId, 5);
  framework::ReferencePool::Release(again);
}

TEST_F(TuningTest, HumanAnimatorEventRelaysShotByIdentity) {
  auto* go = engine::GameObject::Create("hunter");
  auto* animator = go->AddComponent<engine::Animator>();
  auto* relay = go->AddComponent<HuntSim::HumanAnimatorEvent>();
  relay->Shot();  // nobody listens

  int a = 0;
  int b = 0;
  HuntSim::HumanAnimatorEvent::Callback ca([&] { ++a; });
  HuntSim::HumanAnimatorEvent::Callback cb([&] { ++b; });
  relay->AddShotEvent(ca);
  relay->AddShotEvent(ca);
  relay->AddShotEvent(cb);
  relay->RemoveShotEvent(ca);
  // A newly made callback has an identity of its own, so removing it takes nothing away.
  relay->RemoveShotEvent(HuntSim::HumanAnimatorEvent::Callback([] {}));
  // The list is now ca, cb: one of the two ca entries was removed, so each counter rises by one.
  // The relay receives the animator event by its name, and Reload does not reach it.
  animator->RaiseEvent("Shot");
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  animator->RaiseEvent("Reload");
  EXPECT_EQ(a, 1);
  relay->RemoveAllShotEvent();
  relay->Shot();
  EXPECT_EQ(a + b, 2);

  // The last occurrence goes: of a, b, a, removing a leaves a before b.
  std::string order;
  HuntSim::HumanAnimatorEvent::Callback ta([&] { order += "a"; });
  HuntSim::HumanAnimatorEvent::Callback tb([&] { order += "b"; });
  relay->AddShotEvent(ta);
  relay->AddShotEvent(tb);
  relay->AddShotEvent(ta);
  relay->RemoveShotEvent(ta);
  relay->Shot();
  // Removing the first occurrence instead would give "ba".
  EXPECT_EQ(order, "ab");
}

TEST_F(TuningTest, AnimalDeathEventsIsOneScriptCallback) {
  std::pair<int, int> got;
  HuntSim::AnimalDeathEvents::OnAnimalDead = script::Delegate<void(int, int)>([&](int hg, int id) { got = {hg, id}; });
  HuntSim::AnimalDeathEvents::OnAnimalDead(2, 1001);
  EXPECT_EQ(got, std::make_pair(2, 1001));
}

}  // namespace
