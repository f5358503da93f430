/*
 * Checks a component that, once started, fills the tuning slots of TSBridge with functions
 * answering from its own fields. The fixture creates it with a different number in each listed
 * field, and a table pairs bridge readers with the field each must return. Nothing is filled until
 * the first step runs the component's start, so tests step once before they expect its values. The
 * same component also finishes circles after their time, and its slots fall back to unset answers
 * when it is destroyed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BridgeFixture.h"
#include "bridge/TestTSBridge.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/FrameworkEntry.h"

namespace bridgetest {
namespace {

using namespace HuntGame;
using ::testing::ElementsAre;

class TestTSBridgeTest : public BridgeFixture {
 protected:
  // Points to a component that belongs to its game object, so the fixture does not delete it. It
  // dangles once a test destroys the component.
  TestTSBridge* filler = nullptr;

  void SetUp() override {
    engine::GameObject* go = engine::GameObject::Create("Filler");
    go->AddComponent<framework::BaseComponent>();  // the framework's update runs the timers
    filler = go->AddComponent<TestTSBridge>();
    // Consecutive numbers make each field unique, so a slot wired to the wrong field shows up as a
    // wrong value. HunterSpeed gets 100, HunterGunSpeed 101 and, as the 21st entry,
    // CheckAlertRange gets 120.
    float value = 100;
    for (float TestTSBridge::*field : Fields()) filler->*field = value++;
    filler->AimAnimation = "aim";
    filler->ShotAnimation = "shot";
    // Set to something other than empty on purpose, so that a test can tell that ShotEffect does
    // not answer with it.
    filler->GunEffect = "smoke";
  }
  // SetUp adds a framework component for each test, so the framework is shut down in between and
  // the next test starts it afresh.
  void TearDown() override { framework::FrameworkEntry::Shutdown(); }

  // Lists the float fields as member pointers so that SetUp can fill them in a loop. The order
  // only decides which number a field gets. A field used in Cases must be listed here too, or it
  // keeps a value that may equal another's.
  static std::vector<float TestTSBridge::*> Fields() {
    using T = TestTSBridge;
    return {&T::HunterSpeed,         &T::HunterGunSpeed,        &T::EscapeSpeed,          &T::HuntRange,
            &T::ChaseAnimalSpeed,    &T::AimTime,               &T::PickAnimalSpeed,      &T::PickTime,
            &T::BandageTime,         &T::ChaseRange,            &T::HunterSpeedInHorse,   &T::HunterSpeedInCar,
            &T::HunterSpeedInPlane,  &T::HuntRangeInHorse,      &T::HuntRangeInCar,       &T::HuntRangeInPlane,
            &T::HuntRangeInWatchtower, &T::HuntRangeInTent,     &T::CheckCustomerRange,   &T::CheckGunShotRange,
            &T::CheckAlertRange,     &T::HuntSuccessRate,       &T::FightBackRate,        &T::LookForFoodSpeed,
            &T::MoveToTrapSpeed,     &T::EscapeCustomerSpeed,   &T::EscapeGunShotSpeed,   &T::HurtSpeed,
            &T::FightBackAndRunSpeed, &T::EscapeCustomerLength, &T::EscapeGunShotLength,  &T::FightBackAndRunLength,
            &T::HurtRunLength,       &T::EscapeArcAngle};
  }

  // Wrapping the call in a function without parameters lets readers that take one argument and
  // readers that take two share a table.
  struct Case {
    const char* name;
    std::function<float()> call;
    float TestTSBridge::*field;  // nullptr: the answer is 1
  };
  // The lambdas capture nothing and run only when a test invokes them, so the table can be built
  // before or after the slots are filled. Every field in Fields has a row here; a new field needs
  // an entry in both.
  static std::vector<Case> Cases() {
    using B = TSBridge;
    using T = TestTSBridge;
    return {
        {"ChaseRange", [] { return B::ChaseRange(1, 2); }, &T::ChaseRange},
        {"HunterSpeedInHorse", [] { return B::HunterSpeedInHorse(1, 2); }, &T::HunterSpeedInHorse},
        {"HunterSpeedInCar", [] { return B::HunterSpeedInCar(1, 2); }, &T::HunterSpeedInCar},
        {"HunterSpeedInPlane", [] { return B::HunterSpeedInPlane(1, 2); }, &T::HunterSpeedInPlane},
        {"HuntRangeInHorse", [] { return B::HuntRangeInHorse(1, 2); }, &T::HuntRangeInHorse},
        {"HuntRangeInCar", [] { return B::HuntRangeInCar(1, 2); }, &T::HuntRangeInCar},
        {"HuntRangeInPlane", [] { return B::HuntRangeInPlane(1, 2); }, &T::HuntRangeInPlane},
        {"HuntRangeInWatchtower", [] { return B::HuntRangeInWatchtower(1, 2); }, &T::HuntRangeInWatchtower},
        {"HuntRangeInTent", [] { return B::HuntRangeInTent(1, 2); }, &T::HuntRangeInTent},
        {"CheckCustomerRange", [] { return B::CheckCustomerRange(3, 7); }, &T::CheckCustomerRange},
        {"CheckGunShotRange", [] { return B::CheckGunShotRange(3, 7); }, &T::CheckGunShotRange},
        {"CheckAlertRange", [] { return B::CheckAlertRange(3, 7); }, &T::CheckAlertRange},
        {"HuntSuccessRate", [] { return B::HuntSuccessRate(3); }, &T::HuntSuccessRate},
        {"FightBackRate", [] { return B::FightBackRate(7); }, &T::FightBackRate},
        {"MoveToTrapSpeed", [] { return B::MoveToTrapSpeed(7); }, &T::MoveToTrapSpeed},
        {"LookForFoodSpeed", [] { return B::LookForFoodSpeed(7); }, &T::LookForFoodSpeed},
        {"EscapeGunShotSpeed", [] { return B::EscapeGunShotSpeed(7); }, &T::EscapeGunShotSpeed},
        {"EscapeCustomerSpeed", [] { return B::EscapeCustomerSpeed(7); }, &T::EscapeCustomerSpeed},
        {"HurtSpeed", [] { return B::HurtSpeed(7); }, &T::HurtSpeed},
        {"FightBackAndRunSpeed", [] { return B::FightBackAndRunSpeed(7); }, &T::FightBackAndRunSpeed},
        {"EscapeCustomerLength", [] { return B::EscapeCustomerLength(7); }, &T::EscapeCustomerLength},
        {"EscapeGunShotLength", [] { return B::EscapeGunShotLength(7); }, &T::EscapeGunShotLength},
        {"FightBackAndRunLength", [] { return B::FightBackAndRunLength(7); }, &T::FightBackAndRunLength},
        {"HurtRunLength", [] { return B::HurtRunLength(7); }, &T::HurtRunLength},
        {"EscapeArcAngle", [] { return B::EscapeArcAngle(7); }, &T::EscapeArcAngle},
        {"DizzTime", [] { return B::DizzTime(1, 2); }, nullptr},
        {"HunterSpeed", [] { return B::HunterSpeed(1, 2); }, &T::HunterSpeed},
        {"HunterGunSpeed", [] { return B::HunterGunSpeed(1, 2); }, &T::HunterGunSpeed},
        {"HunterMoveAnimationSpeed", [] { return B::HunterMoveAnimationSpeed(1, 2); }, nullptr},
        {"EscapeSpeed", [] { return B::EscapeSpeed(1, 2); }, &T::EscapeSpeed},
        {"HuntRange", [] { return B::HuntRange(1, 2); }, &T::HuntRange},
        {"ChaseAnimalSpeed", [] { return B::ChaseAnimalSpeed(1, 2); }, &T::ChaseAnimalSpeed},
        {"AimTime", [] { return B::AimTime(1, 2); }, &T::AimTime},
        {"PickAnimalSpeed", [] { return B::PickAnimalSpeed(1, 2); }, &T::PickAnimalSpeed},
        {"PickTime", [] { return B::PickTime(1, 2); }, &T::PickTime},
        {"BandageTime", [] { return B::BandageTime(1, 2); }, &T::BandageTime},
    };
  }
};

TEST_F(TestTSBridgeTest, AtStartTheTuningSlotsAnswerTheFieldsWhateverTheArguments) {
  EXPECT_FLOAT_EQ(TSBridge::CheckAlertRange(3, 7), 10.0f) << "the default before start";
  // The component starts within this step, and that is when its functions replace the default
  // checked above.
  stepper.Step();
  // The arguments must not matter: CheckAlertRange(3, 7) answers the field's 120. Rows without a
  // field expect a constant 1.
  for (const Case& c : Cases()) EXPECT_FLOAT_EQ(c.call(), c.field ? filler->*c.field : 1.0f) << c.name;
  EXPECT_EQ(TSBridge::AimAnimation(4), Text("aim"));
  EXPECT_EQ(TSBridge::ShotAnimation(4), Text("shot"));
  EXPECT_EQ(TSBridge::ShotEffect(4), Text("")) << "GunEffect does not feed it";

  // Changing the field after the start shows that the slot reads the live component and not a copy
  // taken when it was filled.
  filler->CheckAlertRange = 3.5f;
  EXPECT_FLOAT_EQ(TSBridge::CheckAlertRange(0, 0), 3.5f) << "the field is read at each call";
  EXPECT_EQ(Run("B.CheckAlertRange(1, 2)"), "3.5");
  log.ExpectNoErrors();
}

TEST_F(TestTSBridgeTest, SlotsItDoesNotFillStayAsTheyWere) {
  // Filled before the component starts, so the last check can show that starting leaves this slot
  // alone.
  TSBridge::GetGunShotMoneyRate = [](int) { return 0.75f; };
  stepper.Step();
  EXPECT_FALSE(TSBridge::WatchtowerAimTime.IsSet());
  EXPECT_FALSE(TSBridge::ReloadingAnimation.IsSet());
  EXPECT_FALSE(TSBridge::HunterSuccessRate.IsSet());
  EXPECT_FALSE(TSBridge::ProgressBarAction.IsSet());
  EXPECT_FLOAT_EQ(TSBridge::GunShotMoneyRate(1), 0.75f);
}

// A frame of the stepper lasts an eighth of a second, so a time of 1 ends on the 8th frame and a
// time of 2 on the 16th. Each end is checked one frame early as well as on the frame itself.
TEST_F(TestTSBridgeTest, ACircleFinishesWithTheEmptyStringItsTimeLater) {
  // The start has to run first, because the component's handling of circles is installed there.
  stepper.Step();
  // Requested before the icon but with twice its time, so it must finish second. The brackets make
  // the empty string visible in the output.
  env().Eval("B.Circle(null, 2, (info) => console.log('circle [' + info + ']'), {x: 0, y: 0, z: 0}, null);");
  std::vector<std::string> icon;
  TSBridge::CircleIcon({}, 1, Callback<std::string>([&](std::string info) { icon.push_back("icon [" + info + "]"); }),
                       {}, {}, "speedup");
  stepper.StepFrames(7);
  EXPECT_TRUE(icon.empty());
  stepper.Step();
  EXPECT_THAT(icon, ElementsAre("icon []"));
  // Seven more frames bring the total to 15, one short of the 2 seconds.
  stepper.StepFrames(7);
  EXPECT_TRUE(console.empty());
  stepper.Step();
  EXPECT_THAT(console, ElementsAre("circle []"));
  // A few frames past the end show that the circle does not finish a second time.
  stepper.StepFrames(4);
  EXPECT_EQ(console.size(), 1u);
}

TEST_F(TestTSBridgeTest, OnceDestroyedItsSlotsAnswerTheirUnsetValues) {
  stepper.Step();
  // Takes effect at once and not at the end of a frame. From here on filler must not be used, and
  // the slots must no longer read its fields.
  engine::DestroyImmediate(filler);
  // Each reader returns to its own unset answer: 10 for this one, 0 for the hunter speed and no
  // value for the animation name.
  EXPECT_FLOAT_EQ(TSBridge::CheckAlertRange(3, 7), 10.0f);
  EXPECT_FLOAT_EQ(TSBridge::HunterSpeed(1, 2), 0.0f);
  EXPECT_EQ(TSBridge::AimAnimation(4), std::nullopt);
}

}  // namespace
}  // namespace bridgetest
