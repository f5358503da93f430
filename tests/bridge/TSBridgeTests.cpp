/*
 * Drives the static slots of TSBridge from both sides: a test fills a slot with a C++ lambda or an
 * evaluated script, calls the reader or action that goes through it, and compares the answer, the
 * log or what the script recorded. A reader whose slot is empty answers a fixed default, silently
 * for some and with an error entry for others, so many tests check value and log together.
 * Assigning a callable fills a slot and Set({}) empties it. The slots are static, so one
 * assignment is seen by C++ and script callers alike.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BridgeFixture.h"
#include "platform/engine/Random.h"

namespace bridgetest {
namespace {

using namespace HuntGame;
using ::testing::ElementsAre;
using ::testing::StartsWith;

class TSBridgeTest : public BridgeFixture {};

TEST_F(TSBridgeTest, WithNoSlotSetTheFunctionsAnswerTheirDefaultsSilently) {
  // Answers are compared as script text, so a float default shows its widened value: 0.3f turned
  // into a double prints as 0.30000001192092896. A reader with no model to give prints null, while
  // a call without a result prints undefined.
  struct Case {
    const char* code;
    const char* result;
  } cases[] = {
      {"B.CheckGunShotRange(1, 2)", "12"},
      {"B.CheckCustomerRange(1, 2)", "8"},
      {"B.CheckAlertRange(1, 2)", "10"},
      {"B.HurtRunLength(5)", "15"},
      {"B.FightBackRate(5)", "0.30000001192092896"},
      {"B.IsEatMeat(5)", "false"},
      {"B.QueryBlood(5)", "0"},
      {"B.ArrowPos01(5)", "null"},
      {"B.MeatModel(5)", "null"},
      {"B.HuntSuccessRate(5)", "0.4000000059604645"},
      {"B.AnimalFight(1, 2, 3)", "1"},
      {"B.EscapeArcAngle(5)", "30"},
      {"B.AddAnimalProfit(1, 2, 3, 0, 0.5, {x: 0, y: 0, z: 0})", "undefined"},
      {"B.Circle(null, 2, null, {x: 0, y: 0, z: 0}, null) instanceof HG.CircleParam", "true"},
      {"B.CircleIcon(null, 2, null, null, {x: 0, y: 0, z: 0}, 'icon')", "undefined"},
      {"B.ShowFightSlider(null, 1, {x: 0, y: 0, z: 0}, 't', 1, 2, null, null).IconType", "t"},
      {"B.ShowAimUI(null, 1, {x: 0, y: 0, z: 0}, null, 7, 1.5, 2).AnimalCardId", "7"},
      {"B.ShowNewFpsAnimalUi(null, {x: 1, y: 0, z: 0}).Offset.x", "1"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.code), c.result) << c.code;
  // Checked once after the loop, so an error logged by any row fails the test, even if the row's
  // answer was right.
  log.ExpectNoErrors();
}

TEST_F(TSBridgeTest, MeatCountClampsAndLogsAnswersOutsideOneToNineteen) {
  // The bounds for clamping and for logging differ at the top: 20 comes back unchanged but is
  // still logged, and 25 becomes 20. At the bottom, 0 and -3 both become 1 and are logged.
  struct Case {
    int answer;
    int result;
    bool logs;
  } cases[] = {{0, 1, true}, {1, 1, false}, {19, 19, false}, {20, 20, true}, {25, 20, true}, {-3, 1, true}};
  for (const Case& c : cases) {
    log.Clear();
    // The answer is captured by value, because the slot keeps the lambda after this iteration's
    // row is gone.
    TSBridge::GetMeatCount = [answer = c.answer](int, int) { return answer; };
    EXPECT_EQ(TSBridge::MeatCount(7, 3), c.result) << c.answer;
    // The message carries both arguments of the call, id 7 and star 3, and one bad answer must log
    // it exactly once.
    EXPECT_EQ(log.Count(engine::ELogLevel::Error, "获取肉数量错误, id=7, 星=3"), c.logs ? 1u : 0u) << c.answer;
  }
  log.Clear();
  // An empty slot takes another path than a bad answer: the result is 1 again, but with a message
  // of its own.
  TSBridge::GetMeatCount.Set({});
  EXPECT_EQ(TSBridge::MeatCount(7, 3), 1);
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "无法获取肉数量"));
}

TEST_F(TSBridgeTest, MoneyRatesLogOnEveryCallWhileUnset) {
  // The three readers share one signature, so plain function pointers let a single loop check each
  // fallback with its own message.
  struct Case {
    float (*fn)(int);
    float fallback;
    const char* message;
  } cases[] = {{&TSBridge::GunShotMoneyRate, 0.2f, "无法获取射击钱数倍率"},
               {&TSBridge::CollectBodyMoneyRate, 0.8f, "无法获取收尸钱数倍率"},
               {&TSBridge::ShootingClickSpeedupCircleMoneyMul, 1.0f, "无法获取点击加速射击钱数倍率"}};
  for (const Case& c : cases) {
    log.Clear();
    EXPECT_EQ(c.fn(1), c.fallback);
    // The second call is what separates logging on every call from logging once: the count below
    // must reach 2.
    EXPECT_EQ(c.fn(1), c.fallback);
    EXPECT_EQ(log.Count(engine::ELogLevel::Error, c.message), 2u) << c.message;
  }
  // With a slot filled the fallback no longer applies: id 5 gives 5 / 10 = 0.5.
  env().Eval("B.GetGunShotMoneyRate = (id) => id / 10;");
  EXPECT_FLOAT_EQ(TSBridge::GunShotMoneyRate(5), 0.5f);
}

TEST_F(TSBridgeTest, KeyedSettingsPassTheirKeysToTheSharedSlot) {
  // The first function answers the number of keys seen so far, so each answer also tells the
  // position of its call. Both functions push to one list, which keeps the order across the two
  // slots.
  env().Eval(
      "globalThis.keys = []; B.GetAddHitRate = (k) => { keys.push(k); return keys.length; };"
      "B.GetEscapeVal = (k) => { keys.push(k); return 0.5; };");
  // GetFightVal and GetAddHitRateVal go through the same slot and differ only in the key. Without
  // an argument they use index 0, whose key ends in 1, so four calls answer 1 to 4. The escape
  // call adds a fifth key but answers 0.5.
  EXPECT_EQ(Run("[B.GetFightVal(), B.GetFightVal(1), B.GetAddHitRateVal(), B.GetAddHitRateVal(1), "
                "B.GetAnimalEscapeVal()].join()"),
            "1,2,3,4,0.5");
  // This is the sixth key pushed, hence 6. Index 1 maps to Fight_Factor2 from C++ just as it does
  // from a script.
  EXPECT_EQ(TSBridge::GetFightVal(1), 6.0f);
  EXPECT_EQ(TSBridge::GetAnimalEscapeVal("Other"), 0.5f);
  EXPECT_EQ(Run("keys.join()"),
            "Fight_Factor1,Fight_Factor2,Additional_Hit_Rate1,Additional_Hit_Rate2,Escape_Factor,Fight_Factor2,Other");
}

TEST_F(TSBridgeTest, AnIndexOutOfRangeThrowsBeforeTheSlotIsTouched) {
  // The counter rises only if the slot runs, so it can show that the range check came first.
  env().Eval("globalThis.touched = 0; B.GetAddHitRate = () => ++touched;");
  // A C++ exception reaches the script side as text that names the function and the bad index. The
  // direct C++ call further down gets std::out_of_range instead.
  EXPECT_EQ(Run("B.GetFightVal(2)"),
            "c# exception:GetFightVal: index out of range: 2,stack:HuntGame.TSBridge.GetFightVal");
  EXPECT_EQ(Run("B.GetAddHitRateVal(-1)"),
            "c# exception:GetAddHitRateVal: index out of range: -1,stack:HuntGame.TSBridge.GetAddHitRateVal");
  EXPECT_EQ(Run("touched"), "0");
  EXPECT_THROW(TSBridge::GetFightVal(2), std::out_of_range);
  // Also while the slot is unset: the index is checked first.
  TSBridge::GetAddHitRate.Set({});
  EXPECT_EQ(Run("B.GetFightVal(2)"),
            "c# exception:GetFightVal: index out of range: 2,stack:HuntGame.TSBridge.GetFightVal");
  log.ExpectNoErrors();
}

TEST_F(TSBridgeTest, AScriptExceptionInASlotIsLoggedUnderItsLabelAndTheReaderAnswersItsDefault) {
  // A failing slot must not break its caller: the exception ends in the log and the reader answers
  // 12, the same value as for an empty slot.
  env().Eval("B.GetCheckGunShotRange = (hg, id) => { throw new Error('tuning broke'); };");
  EXPECT_EQ(TSBridge::CheckGunShotRange(1, 2), 12.0f);
  const auto errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  // Only the start is compared, up to the line break after the script's message; what follows it
  // is left open.
  EXPECT_THAT(errors[0], StartsWith("Script error in TSBridge.GetCheckGunShotRange: Error: tuning broke\n"));
  // A result of the wrong type is handled like a thrown error. It is logged as a TypeError under
  // the same label, and the default is returned.
  env().Eval("B.GetCheckGunShotRange = () => 'far';");
  EXPECT_EQ(TSBridge::CheckGunShotRange(1, 2), 12.0f);
  EXPECT_EQ(Errors().back(), "Script error in TSBridge.GetCheckGunShotRange: TypeError: expected a number, got string");
  // Earlier failures do not disable the slot: a good function works at once, giving 20 + 2 = 22
  // for id 2.
  env().Eval("B.GetCheckGunShotRange = (hg, id) => 20 + id;");
  EXPECT_EQ(TSBridge::CheckGunShotRange(1, 2), 22.0f);
  EXPECT_EQ(Run("B.CheckGunShotRange(1, 2)"), "22");
}

TEST_F(TSBridgeTest, RandomEscapeRotationIsAYawWithinTheArc) {
  // An arc of 0 leaves no room for a turn, so each draw must be the identity rotation.
  TSBridge::GetEscapeArcAngle = [](int) { return 0.0f; };
  for (int i = 0; i < 3; ++i) {
    const engine::Quaternion q = TSBridge::GetRandomEscapeRot(1);
    EXPECT_TRUE(q == engine::Quaternion::identity());
  }
  TSBridge::GetEscapeArcAngle = [](int) { return 90.0f; };
  // Seeding the engine's generator twice with the same value must give the same rotation to the
  // last bit, which holds only if the draw depends on that generator alone.
  engine::Random::InitState(11);
  const engine::Quaternion first = TSBridge::GetRandomEscapeRot(1);
  engine::Random::InitState(11);
  EXPECT_TRUE(engine::Quaternion::ExactlyEquals(TSBridge::GetRandomEscapeRot(1), first));
  float widest = 0;
  for (int i = 0; i < 200; ++i) {
    const engine::Vector3 e = TSBridge::GetRandomEscapeRot(1).eulerAngles();
    // Euler angles may be reported from 0 to 360, so a small left turn shows as a large number.
    // Folding brings 350 back to -10 before it is compared with the half arc.
    const float yaw = e.y > 180 ? e.y - 360 : e.y;
    widest = std::max(widest, std::fabs(yaw));
    // The arc is centred on straight ahead, so 90 degrees allow 45 to each side. The extra 0.001
    // absorbs rounding on the way through the quaternion.
    EXPECT_LE(std::fabs(yaw), 45.001f);
    EXPECT_NEAR(std::fmod(e.x + 360, 360), 0, 1e-3);
    EXPECT_NEAR(std::fmod(e.z + 360, 360), 0, 1e-3);
  }
  // Without a lower bound, a function that hardly turned at all would pass. The seed is fixed
  // above, so the 200 draws repeat from run to run.
  EXPECT_GT(widest, 40.0f);
}

TEST_F(TSBridgeTest, AddAnimalProfitFillsTheTrailingDefaults) {
  env().Eval(
      "globalThis.seen = []; B.AddAnimalProfitAction = (r) => seen.push([r.HuntGroundId, r.AttributeId, r.AnimalUid, "
      "r.DeathReason, r.ProfitPercent, r.Position.y, r.UiDelay, r.ProfitType, r.Mul].join());");
  // The three trailing arguments are left out here and arrive as delay 0, type Money and
  // multiplier -1. The C++ call below gives all three, so its values must pass through unchanged.
  env().Eval("B.AddAnimalProfit(1, 2, 3, 4, 0.5, {x: 0, y: 6, z: 0});");
  TSBridge::AddAnimalProfit(9, 8, 7, 0, 0.25f, engine::Vector3(0, 1, 0), 1.5f, "Gem", 2.0f);
  EXPECT_EQ(Run("seen.join(' | ')"), "1,2,3,4,0.5,6,0,Money,-1 | 9,8,7,0,0.25,1,1.5,Gem,2");
}

TEST_F(TSBridgeTest, CircleHandsTheScriptsTheSameRecordItReturns) {
  // The script keeps the record its action received as well as the one the call returned, so the
  // two can be compared by identity and not just by content.
  env().Eval(R"(
    globalThis.finished = [];
    B.CircleAction = (p) => { globalThis.seen = p; };
    globalThis.made = B.Circle(null, 2, (s) => finished.push('[' + s + ']'), {x: 0, y: 1, z: 0}, null);
  )");
  // Null arguments are settled in the record: the missing icon becomes an empty string, while the
  // missing speed-up callback stays null.
  EXPECT_EQ(Run("seen === made && made.IconType === '' && made.OnClickSpeedUp === null && made.Time === 2"), "true");
  // Finish without an argument hands the callback an empty string, which the brackets make
  // visible. Since both names refer to one record, both calls reach the same callback.
  env().Eval("seen.Finish(); made.Finish('x');");
  EXPECT_EQ(Run("finished.join()"), "[],[x]");
  // From C++ too: the caller and the scripts hold one object.
  auto param = TSBridge::Circle({}, 3, {}, engine::Vector3(), {});
  param->Time = 4;
  EXPECT_EQ(Run("seen.Time"), "4");
}

TEST_F(TSBridgeTest, WorldLabelRequestsReachTheScriptsAsRecords) {
  engine::GameObject* target = engine::GameObject::Create("deer");
  // Each action turns its record into one line of text, so a single comparison covers both the
  // fields and the order of the calls. The slider action returns null because its slot expects a
  // result.
  env().Eval(R"(
    globalThis.got = [];
    B.CustomStrUiAction = (p) => got.push([p.Str, p.TextCol.r, p.Target.name, p.Deviation.x].join());
    B.ProgressBarAction = (p) => got.push([p.Emo, p.Time].join());
    B.EmotionAction = (p) => got.push([p.Emo, p.showBg].join());
    B.CircleIconAction = (p) => got.push([p.IconType, p.closeAction].join());
    B.OperateBloodProgress = null;
    B.BloodProgressAction = (op, t, max, cur) => got.push([op, t.name, max, cur].join());
    B.HgFightingNotEnoughTip = (p) => got.push([p.hgSerial, p.reasion, p.animalId, p.target.name].join());
    B.FightSliderAction = (p, a, b) => { got.push([p.IconType, a, b].join()); return null; };
  )");
  const TransformRef t(target->transform());
  TSBridge::ShowCustomStrUi("miss", engine::Color(1, 0, 0), engine::Color(), t);
  TSBridge::ProgressBar(t, "happy", 2, {});
  TSBridge::Emotion(t, "sad", 1, {});
  TSBridge::CircleIcon(t, 1, {}, {}, engine::Vector3(), "speed");
  TSBridge::OperateBloodProgress(2, t, 10, 4);
  TSBridge::OnHgFightingNotEnoughTip(std::make_shared<HgFightNotEngouhParam>(3, "Miss", 7001, GameObjectRef(target)));
  TSBridge::ShowFightSlider(t, 1, engine::Vector3(), "slider", 1.5f, 2.5f, {}, {});
  // The icon's entry ends in a bare comma because join writes a null member as nothing. The
  // emotion's true was not passed by the caller; it is the record's own default.
  EXPECT_EQ(Run("got.join(' | ')"),
            "miss,1,deer,0 | happy,2 | sad,true | speed, | 2,deer,10,4 | 3,Miss,7001,deer | slider,1.5,2.5");
  log.ExpectNoErrors();
}

TEST_F(TSBridgeTest, AnUnboundActorClassCrossesAsNullWithALog) {
  env().Eval("globalThis.animals = []; B.LockAnimalAction = (t, a) => animals.push(a);");
  // Never dereferenced: the class is not bound, so only the pointer's presence matters.
  auto* fake = reinterpret_cast<HuntSim::AnimalActor*>(alignof(std::max_align_t));
  TSBridge::LockAnimalUI({}, fake);
  TSBridge::LockAnimalUI({}, nullptr);
  // String is applied first because join would write null as an empty string. Scripts see the same
  // null for an unbound object as for a null pointer.
  EXPECT_EQ(Run("animals.map(String).join()"), "null,null");
  // Just one entry for two calls: the null pointer passes without a message.
  EXPECT_EQ(log.Count(engine::ELogLevel::Error, "HuntSim.AnimalActor is not bound, passing null"), 1u);
}

TEST_F(TSBridgeTest, CountersAreReadAndWrittenFromTheScripts) {
  // This needs the counters at their starting values, since they are static members and not slots.
  EXPECT_EQ(Run("[B.guideMeatCount, B.blockAfterCollectedFirstMeat, B.clickedMeatCount].join()"), "-1,false,0");
  env().Eval("B.guideMeatCount = 3; B.blockAfterCollectedFirstMeat = true; B.clickedMeatCount++;");
  EXPECT_EQ(TSBridge::guideMeatCount, 3);
  EXPECT_TRUE(TSBridge::blockAfterCollectedFirstMeat);
  EXPECT_EQ(TSBridge::clickedMeatCount, 1);
}

TEST_F(TSBridgeTest, GuideAndCollectCallsReachTheirSlots) {
  // Adding an array to a string joins its items with commas, so the arguments 1, 2, 3 are recorded
  // as state1,2,3.
  env().Eval(R"(
    globalThis.calls = [];
    B.GuideStateAction = (a, b, c) => calls.push('state' + [a, b, c]);
    B.CancleGuideStatePauesAction = (a, b, c) => calls.push('cancel' + [a, b, c]);
    B.collectMeatCallback = () => calls.push('collected');
    B.GetGuideStateFunc = (a, b, c) => a + b + c > 5;
  )");
  TSBridge::SetGuideState(1, 2, 3);
  TSBridge::CancleGuideStatePaues(4, 5, 6);
  TSBridge::OnCollectedMeat();
  // This call must leave no entry of its own, as the list below ends with collected.
  TSBridge::RestoreCollectMeatBlock();
  // The script compares the sum with 5, so 1 + 2 + 3 = 6 is true and 1 + 1 + 1 = 3 is false.
  EXPECT_TRUE(TSBridge::GetGuideState(1, 2, 3));
  EXPECT_FALSE(TSBridge::GetGuideState(1, 1, 1));
  EXPECT_EQ(Run("calls.join()"), "state1,2,3,cancel4,5,6,collected");
}

TEST_F(TSBridgeTest, EnableLogSwitchesTheEngineLogBackOn) {
  // The log is switched off first, otherwise the check could pass without the call doing anything.
  engine::Debug::SetLogEnabled(false);
  env().Eval("B.EnableLog();");
  EXPECT_TRUE(engine::Debug::logEnabled());
}

TEST_F(TSBridgeTest, AfterTheEnvironmentIsDisposedSlotsReadUnset) {
  env().Eval("B.GetCheckGunShotRange = () => 99; B.GetMeatModel = () => 'meat';");
  // Shows the script function was in use before the disposal, so the default afterwards is a real
  // change.
  EXPECT_EQ(TSBridge::CheckGunShotRange(1, 2), 99.0f);
  env().Dispose();
  EXPECT_FALSE(TSBridge::GetCheckGunShotRange.IsSet());
  EXPECT_EQ(TSBridge::CheckGunShotRange(1, 2), 12.0f);
  EXPECT_EQ(TSBridge::MeatModel(1), std::nullopt);
  // Calling the slot itself logs that it is not set, while the reader on the line before stays
  // silent. That is why the message is counted once and not twice.
  EXPECT_EQ(TSBridge::GetMeatModel(1), std::nullopt);
  EXPECT_EQ(log.Count(engine::ELogLevel::Error, "TSBridge.GetMeatModel is not set, using the default"), 1u);
}

}  // namespace
}  // namespace bridgetest
