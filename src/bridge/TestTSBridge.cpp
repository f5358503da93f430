/*
 * Stands in for the script bundle by filling TSBridge slots from the fields of a component. Start
 * wraps each field in a delegate that finds the component again at every call, and the last Start
 * to run wins, since it overwrites the slots. Circles are answered by a timer that finishes them
 * after their own time, with nothing drawn. Slots that Start does not assign keep whatever they
 * held.
 */
#include "bridge/TestTSBridge.h"

#include "bridge/TSBridge.h"
#include "platform/engine/Ref.h"
#include "platform/framework/Timer.h"

namespace HuntGame {
namespace {

// Fills a slot with a function answering value(component). The slots outlive the component: once it is
// destroyed they answer the slot's unset value.
template <class R, class... A, class Get>
void Fill(BridgeSlot<R(A...)>& slot, engine::Ref<TestTSBridge> self, Get value) {
  // The slot is captured by reference, which holds because TSBridge's slots are static and are
  // never moved. The component is captured as a Ref and looked up at each call. The arguments are
  // ignored, so every animal and ground gets the same answer.
  slot = script::Delegate<R(A...)>(
      [&slot, self, value](A...) -> R {
        const TestTSBridge* c = self.Get();
        return c == nullptr ? slot.UnsetValue() : R(value(*c));
      },
      std::string("TestTSBridge.") + slot.Name());
}

// Captures the member pointer, not the value, so a field changed while the game runs shows in the
// next answer.
template <class R, class... A>
void Field(BridgeSlot<R(A...)>& slot, engine::Ref<TestTSBridge> self, float TestTSBridge::*field) {
  Fill(slot, self, [field](const TestTSBridge& c) { return c.*field; });
}

// Goes through Fill as well, so even a constant gives way to the slot's unset value once the
// component is destroyed.
template <class R, class... A>
void Constant(BridgeSlot<R(A...)>& slot, engine::Ref<TestTSBridge> self, R value) {
  Fill(slot, self, [value](const TestTSBridge&) { return value; });
}

}  // namespace

// Assigning a slot also lets it log again, so a slot that has already complained may do so once
// more if it is later cleared.
void TestTSBridge::Start() {
  // Copied into every delegate below; a raw this would dangle there after the component is
  // destroyed.
  const engine::Ref<TestTSBridge> self(this);
  using T = TestTSBridge;
  using B = TSBridge;

  Field(B::ChaseRange, self, &T::ChaseRange);
  Field(B::HunterSpeedInHorse, self, &T::HunterSpeedInHorse);
  Field(B::HunterSpeedInCar, self, &T::HunterSpeedInCar);
  Field(B::HunterSpeedInPlane, self, &T::HunterSpeedInPlane);
  Field(B::HuntRangeInHorse, self, &T::HuntRangeInHorse);
  Field(B::HuntRangeInCar, self, &T::HuntRangeInCar);
  Field(B::HuntRangeInPlane, self, &T::HuntRangeInPlane);
  Field(B::HuntRangeInWatchtower, self, &T::HuntRangeInWatchtower);
  Field(B::HuntRangeInTent, self, &T::HuntRangeInTent);

  // These slots take ids, yet one field serves them all: a CheckCustomerRange of 5 answers 5 for
  // any ground and animal.
  Field(B::GetCheckCustomerRange, self, &T::CheckCustomerRange);
  Field(B::GetCheckGunShotRange, self, &T::CheckGunShotRange);
  Field(B::GetCheckAlertRange, self, &T::CheckAlertRange);
  Field(B::GetHuntSuccessRate, self, &T::HuntSuccessRate);
  Field(B::GetFightBackRate, self, &T::FightBackRate);
  Field(B::GetMoveToTrapSpeed, self, &T::MoveToTrapSpeed);
  Field(B::GetLookForFoodSpeed, self, &T::LookForFoodSpeed);
  Field(B::GetEscapeGunShotSpeed, self, &T::EscapeGunShotSpeed);
  Field(B::GetEscapeCustomerSpeed, self, &T::EscapeCustomerSpeed);
  Field(B::GetHurtSpeed, self, &T::HurtSpeed);
  Field(B::GetFightBackAndRunSpeed, self, &T::FightBackAndRunSpeed);
  Field(B::GetEscapeCustomerLength, self, &T::EscapeCustomerLength);
  Field(B::GetEscapeGunShotLength, self, &T::EscapeGunShotLength);
  Field(B::GetFightBackAndRunLength, self, &T::FightBackAndRunLength);
  Field(B::GetHurtRunLength, self, &T::HurtRunLength);
  Field(B::GetEscapeArcAngle, self, &T::EscapeArcAngle);

  Constant(B::DizzTime, self, 1.0f);

  Field(B::HunterSpeed, self, &T::HunterSpeed);
  Field(B::HunterGunSpeed, self, &T::HunterGunSpeed);
  Constant(B::HunterMoveAnimationSpeed, self, 1.0f);
  Field(B::EscapeSpeed, self, &T::EscapeSpeed);
  Field(B::HuntRange, self, &T::HuntRange);
  Field(B::ChaseAnimalSpeed, self, &T::ChaseAnimalSpeed);
  Field(B::AimTime, self, &T::AimTime);
  Field(B::PickAnimalSpeed, self, &T::PickAnimalSpeed);
  Field(B::PickTime, self, &T::PickTime);
  Field(B::BandageTime, self, &T::BandageTime);

  // Field accepts only float members, so the texts are read by lambdas that wrap them in Text.
  Fill(B::AimAnimation, self, [](const T& c) { return Text(c.AimAnimation); });
  Fill(B::ShotAnimation, self, [](const T& c) { return Text(c.ShotAnimation); });
  Constant(B::ShotEffect, self, Text(std::string()));

  // A static function with no Ref to the component, so circles still finish after the component is
  // destroyed, until the slot is reassigned.
  B::CircleAction = script::Delegate<void(std::shared_ptr<CircleParam>)>(&TestTSBridge::ShowCircle,
                                                                          "TestTSBridge.CircleAction");
  B::CircleIconAction = script::Delegate<void(std::shared_ptr<CircleParam>)>(&TestTSBridge::ShowCircle,
                                                                              "TestTSBridge.CircleIconAction");
}

// Both kinds of circle end here. Only Finish is called; the speed-up and close callbacks are never
// used.
void TestTSBridge::ShowCircle(std::shared_ptr<CircleParam> param) {
  if (!param) return;
  // Read before the call below, because the lambda moves param away and the order in which
  // arguments are evaluated is not fixed.
  const float time = param->Time;
  // The timer's lambda owns a share of the record, which keeps it alive until it fires even if the
  // caller drops its own pointer.
  framework::Timer::Once(time, [param = std::move(param)] { param->Finish(); });
}

// Registers the fields under text names, which the compiler does not compare with the members
// beside them. Listing a new field here does not make it answer a slot; that needs a line in
// Start.
void TestTSBridge::RegisterType() {
  using T = TestTSBridge;
  engine::ComponentTypes::Register<T>("HuntGame.TestTSBridge")
      .Field("HunterSpeed", &T::HunterSpeed)
      .Field("HunterGunSpeed", &T::HunterGunSpeed)
      .Field("EscapeSpeed", &T::EscapeSpeed)
      .Field("HuntRange", &T::HuntRange)
      .Field("ChaseAnimalSpeed", &T::ChaseAnimalSpeed)
      .Field("AimTime", &T::AimTime)
      .Field("PickAnimalSpeed", &T::PickAnimalSpeed)
      .Field("PickTime", &T::PickTime)
      .Field("BandageTime", &T::BandageTime)
      .Field("ChaseRange", &T::ChaseRange)
      .Field("HunterSpeedInHorse", &T::HunterSpeedInHorse)
      .Field("HunterSpeedInCar", &T::HunterSpeedInCar)
      .Field("HunterSpeedInPlane", &T::HunterSpeedInPlane)
      .Field("HuntRangeInHorse", &T::HuntRangeInHorse)
      .Field("HuntRangeInCar", &T::HuntRangeInCar)
      .Field("HuntRangeInPlane", &T::HuntRangeInPlane)
      .Field("HuntRangeInWatchtower", &T::HuntRangeInWatchtower)
      .Field("HuntRangeInTent", &T::HuntRangeInTent)
      .Field("AimAnimation", &T::AimAnimation)
      .Field("ShotAnimation", &T::ShotAnimation)
      .Field("GunEffect", &T::GunEffect)
      .Field("CheckCustomerRange", &T::CheckCustomerRange)
      .Field("CheckGunShotRange", &T::CheckGunShotRange)
      .Field("CheckAlertRange", &T::CheckAlertRange)
      .Field("HuntSuccessRate", &T::HuntSuccessRate)
      .Field("FightBackRate", &T::FightBackRate)
      .Field("LookForFoodSpeed", &T::LookForFoodSpeed)
      .Field("MoveToTrapSpeed", &T::MoveToTrapSpeed)
      .Field("EscapeCustomerSpeed", &T::EscapeCustomerSpeed)
      .Field("EscapeGunShotSpeed", &T::EscapeGunShotSpeed)
      .Field("HurtSpeed", &T::HurtSpeed)
      .Field("FightBackAndRunSpeed", &T::FightBackAndRunSpeed)
      .Field("EscapeCustomerLength", &T::EscapeCustomerLength)
      .Field("EscapeGunShotLength", &T::EscapeGunShotLength)
      .Field("FightBackAndRunLength", &T::FightBackAndRunLength)
      .Field("HurtRunLength", &T::HurtRunLength)
      .Field("EscapeArcAngle", &T::EscapeArcAngle);
}

}  // namespace HuntGame
