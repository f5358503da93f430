// Every row of the slot table: its unset value, and a script function assigned to it called from C++.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>

#include "BridgeFixture.h"

namespace bridgetest {
namespace {

using namespace HuntGame;

// A sample C++ argument of each type the slots take.
template <class T>
T SampleArg() {
  // The order of the branches matters: the two reference types are caught before the element_type
  // test, so they are passed empty, while other smart pointers get a default-constructed object
  // that a script can receive. Types not named here fall through to T{} and must be
  // default-constructible.
  if constexpr (std::is_same_v<T, int>)
    return 3;
  else if constexpr (std::is_same_v<T, float>)
    return 1.5f;
  else if constexpr (std::is_same_v<T, std::string>)
    return "s";
  else if constexpr (std::is_same_v<T, engine::Vector3>)
    return engine::Vector3(1, 2, 3);
  else if constexpr (std::is_pointer_v<T>)
    return nullptr;
  else if constexpr (std::is_same_v<T, TransformRef> || std::is_same_v<T, GameObjectRef>)
    return {};
  else if constexpr (requires { typename T::element_type; })
    return std::make_shared<typename T::element_type>();
  else
    return T{};
}

// What a script answers for each result type, and the C++ value it must arrive as.
template <class R>
struct SampleResult;
// The primary template has no definition, so a slot with a new result type does not compile until
// a specialization is added. This one has no Check because CheckAssigned never looks at a void
// result.
template <>
struct SampleResult<void> {
  static constexpr const char* js = "undefined";
};
template <>
struct SampleResult<bool> {
  static constexpr const char* js = "true";
  static void Check(bool r) { EXPECT_TRUE(r); }
};
// 7, like 2.5 and 'txt' below, is none of the unset answers written out in kWritten, so a default
// cannot pass for the script's answer there.
template <>
struct SampleResult<int> {
  static constexpr const char* js = "7";
  static void Check(int r) { EXPECT_EQ(r, 7); }
};
// 2.5 is exact in binary, so it survives the trip from a script double to a float and can be
// compared with ==.
template <>
struct SampleResult<float> {
  static constexpr const char* js = "2.5";
  static void Check(float r) { EXPECT_EQ(r, 2.5f); }
};
template <>
struct SampleResult<Text> {
  static constexpr const char* js = "'txt'";
  static void Check(const Text& r) { EXPECT_EQ(r, "txt"); }
};
template <>
struct SampleResult<GameObjectRef> {
  static constexpr const char* js = "E.GameObject.Create('made')";
  // The assertion leaves this function when the reference is empty, before the name is read
  // through it.
  static void Check(const GameObjectRef& r) {
    ASSERT_TRUE(r);
    EXPECT_EQ(r->name, "made");
  }
};
// A plain script object with x, y and z must be accepted as a vector.
template <>
struct SampleResult<engine::Vector3> {
  static constexpr const char* js = "({x: 1, y: 2, z: 3})";
  static void Check(const engine::Vector3& r) { EXPECT_TRUE(r == engine::Vector3(1, 2, 3)); }
};

// Calls an unset slot and checks both its answer and its logging. The caller must clear the log
// first, because the last check counts all error entries and not just this slot's. Argument types
// are stripped of const and references since SampleArg returns by value.
template <class R, class... A>
void CheckUnset(BridgeSlot<R(A...)>& slot, BridgeFixture&, testsupport::LogCapture& log) {
  // Two calls are needed to show that the message is logged once and not per call.
  for (int call = 0; call < 2; ++call) {
    if constexpr (std::is_void_v<R>) {
      slot(SampleArg<std::remove_cvref_t<A>>()...);
    } else {
      const R r = slot(SampleArg<std::remove_cvref_t<A>>()...);
      EXPECT_TRUE(r == slot.UnsetValue());
    }
  }
  // Required and ScriptsOnly slots report that they are unset; Default and Skipped ones must stay
  // silent.
  const bool logs = slot.Kind() == SlotKind::Required || slot.Kind() == SlotKind::ScriptsOnly;
  const std::string line = "TSBridge." + std::string(slot.Name()) + " is not set, using the default";
  EXPECT_EQ(log.Count(engine::ELogLevel::Error, line), logs ? 1u : 0u);
  // The total is checked as well, so an error with different wording cannot slip by.
  EXPECT_EQ(log.Entries(engine::ELogLevel::Error).size(), logs ? 1u : 0u);
}

// Assigns a generated script function to the slot and calls it from C++. For a float result and
// two arguments, the function returns 2.5 and the recorded calls read "2".
template <class R, class... A>
void CheckAssigned(BridgeSlot<R(A...)>& slot, BridgeFixture& f, testsupport::LogCapture& log) {
  const std::string name = slot.Name();
  // A function expression is used because an arrow function has no arguments object of its own to
  // count.
  f.env().Eval("globalThis.calls = []; B." + name + " = function () { calls.push(arguments.length); return " +
               SampleResult<R>::js + "; };");
  // Stops here if the assignment did not arrive; the call below would otherwise only exercise the
  // default.
  ASSERT_TRUE(slot.IsSet());
  EXPECT_EQ(slot.Get().Label(), "TSBridge." + name);
  if constexpr (std::is_void_v<R>)
    slot(SampleArg<std::remove_cvref_t<A>>()...);
  else
    SampleResult<R>::Check(slot(SampleArg<std::remove_cvref_t<A>>()...));
  // The list has one entry per call, so this checks the number of calls together with the argument
  // count: two calls with two arguments would read "2,2".
  EXPECT_EQ(f.Run("calls.join(',')"), std::to_string(sizeof...(A)));
  // Reading the slot twice from a script must give the identical function object, not a new
  // wrapper each time.
  EXPECT_EQ(f.Run("B." + name + " === B." + name), "true");
  log.ExpectNoErrors();
}

// The unset answer of a slot, compared with its written-out form: false/true, a decimal number, null or 'text'.
template <class R, class... A>
void CheckUnsetLiteral(BridgeSlot<R(A...)>& slot, std::string_view expected) {
  // Rows() instantiates this function for every slot, so slots without a result or without a
  // written-out form must still compile. They fail only if the check is actually run on them.
  if constexpr (std::is_void_v<R>) {
    ADD_FAILURE() << "a slot without a result has no unset value";
  } else {
    // Floats are compared after parsing the text with strtof, because std::to_string would turn
    // 0.3 into "0.300000". Text is put in quotes, so a null text and the text "null" stay
    // distinct.
    const R r = slot(SampleArg<std::remove_cvref_t<A>>()...);
    if constexpr (std::is_same_v<R, bool>)
      EXPECT_EQ(r ? "true" : "false", expected);
    else if constexpr (std::is_same_v<R, int>)
      EXPECT_EQ(std::to_string(r), expected);
    else if constexpr (std::is_same_v<R, float>)
      EXPECT_EQ(r, std::strtof(std::string(expected).c_str(), nullptr)) << expected;
    else if constexpr (std::is_same_v<R, Text>)
      EXPECT_EQ(r ? "'" + *r + "'" : std::string("null"), expected);
    else
      ADD_FAILURE() << "no written-out form for this result type";
  }
}

// The slots all have their own signatures and types; wrapping the checks in std::function lets one
// loop run over them.
struct Row {
  const char* name;
  SlotKind kind;
  std::function<void(BridgeFixture&, testsupport::LogCapture&)> unset;
  std::function<void(BridgeFixture&, testsupport::LogCapture&)> assigned;
  std::function<void(std::string_view)> unsetLiteral;
};

// Expands the slot list into one row per slot, in the order of the list. The lambdas name the
// static slots directly, so the rows hold no state and can be built once and shared by all tests.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
#define TSBRIDGE_SLOT(name, result, args, kind, unset)                                             \
  {#name, SlotKind::kind,                                                                          \
   [](BridgeFixture& f, testsupport::LogCapture& l) { CheckUnset(TSBridge::name, f, l); },         \
   [](BridgeFixture& f, testsupport::LogCapture& l) { CheckAssigned(TSBridge::name, f, l); },      \
   [](std::string_view literal) { CheckUnsetLiteral(TSBridge::name, literal); }},
#include "bridge/TSBridgeSlots.inc"
#undef TSBRIDGE_SLOT
  };
  return rows;
}


// Every slot in declaration order, written out by hand from the bridge's documented slot tables (not generated
// from TSBridgeSlots.inc, so a wrong row there shows here): its kind, its unset answer where one is fixed, and
// the static function that answers the same default.
struct Written {
  const char* name;
  SlotKind kind;
  // Null where no answer is fixed; the slot is then compared only by name and kind.
  const char* unset;
  // A call written as a script would make it after "B.", arguments included. It is set exactly
  // where unset is set.
  const char* reader;
};
// One-letter names for the kinds keep each row of the table on one line.
constexpr SlotKind D = SlotKind::Default, S = SlotKind::Skipped, R = SlotKind::Required, X = SlotKind::ScriptsOnly;
// Rows are matched to the slot list by position, so a new slot has to be entered here at the same
// place as in the list, and the count in HasEveryRow has to follow.
constexpr Written kWritten[] = {
    // Animal tuning.
    {"GetIsEatMeat", D, "false", "IsEatMeat(5)"},
    {"GetCheckCustomerRange", D, "8", "CheckCustomerRange(1, 5)"},
    {"GetCheckGunShotRange", D, "12", "CheckGunShotRange(1, 5)"},
    {"GetLookForFoodSpeed", D, "5", "LookForFoodSpeed(5)"},
    {"GetMoveToTrapSpeed", D, "5", "MoveToTrapSpeed(5)"},
    {"GetEscapeCustomerSpeed", D, "6", "EscapeCustomerSpeed(5)"},
    {"GetEscapeGunShotSpeed", D, "8", "EscapeGunShotSpeed(5)"},
    {"GetHurtSpeed", D, "3", "HurtSpeed(5)"},
    {"GetFightBackAndRunSpeed", D, "8", "FightBackAndRunSpeed(5)"},
    {"GetEscapeCustomerLength", D, "10", "EscapeCustomerLength(5)"},
    {"GetEscapeGunShotLength", D, "12", "EscapeGunShotLength(5)"},
    {"GetFightBackAndRunLength", D, "10", "FightBackAndRunLength(5)"},
    {"GetHurtRunLength", D, "15", "HurtRunLength(5)"},
    {"GetEscapeArcAngle", D, "30", "EscapeArcAngle(5)"},
    {"GetCheckAlertRange", D, "10", "CheckAlertRange(1, 5)"},
    {"GetFightBackRate", D, "0.3", "FightBackRate(5)"},
    {"GetArrowPos01", D, "null", "ArrowPos01(5)"},
    {"GetArrowPos02", D, "null", "ArrowPos02(5)"},
    {"GetMeatModel", R, "null", "MeatModel(5)"},  // null through MeatModel; the meat display needs it set
    {"GetMeatCount", D, "1", "MeatCount(5, 2)"},
    // Money and success.
    {"GetGunShotMoneyRate", D, "0.2", "GunShotMoneyRate(5)"},
    {"GetCollectBodyMoneyRate", D, "0.8", "CollectBodyMoneyRate(5)"},
    {"GetShootingClickSpeedupCircleMoneyMul", D, "1", "ShootingClickSpeedupCircleMoneyMul(5)"},
    {"GetHuntSuccessRate", D, "0.4", "HuntSuccessRate(1)"},
    {"AddAnimalProfitAction", S, nullptr, nullptr},
    {"GetAnimalFight", D, "1", "AnimalFight(1, 2, 3)"},
    {"GetAddHitRate", R, nullptr, nullptr},
    {"GetEscapeVal", R, nullptr, nullptr},
    {"GetFightShowGuide", R, nullptr, nullptr},
    // Object pools.
    {"GetBloodObj", R, nullptr, nullptr},
    {"RecycleBloodObj", R, nullptr, nullptr},
    {"GetBossSkillParticleObj", X, nullptr, nullptr},
    {"RecycleBossSkillParticleObj", X, nullptr, nullptr},
    {"GetBossEggObj", R, nullptr, nullptr},
    {"RecycleBossEggObj", R, nullptr, nullptr},
    {"GetBossBirthParObj", R, nullptr, nullptr},
    {"RecycleBossBirthParObj", R, nullptr, nullptr},
    {"GetBossMoneyObj", R, nullptr, nullptr},
    {"RecycleBossMoneyObj", R, nullptr, nullptr},
    {"GetBossWarnCircleObj", R, nullptr, nullptr},
    {"RecycleBossWarnCircleObj", R, nullptr, nullptr},
    // Animal and hunting-ground events.
    {"HgFightingNotEnoughTip", S, nullptr, nullptr},
    {"GetAnimal", R, nullptr, nullptr},
    {"RecycleAnimal", X, nullptr, nullptr},
    {"GetAnimalRawScale", R, nullptr, nullptr},
    {"GetFeedAnimalEatPointUnlockedCount", R, nullptr, nullptr},
    {"TryGenerateHgRaityLoot", R, nullptr, nullptr},
    {"AnimalHurtOrKilledAudio", R, nullptr, nullptr},
    {"CustomerFireAudio", R, nullptr, nullptr},
    // Guide.
    {"GetClickedMeatCount", R, nullptr, nullptr},
    {"SetClickedMeatCount", R, nullptr, nullptr},
    {"GuidePauseAction", R, nullptr, nullptr},
    {"GuideStateAction", S, nullptr, nullptr},
    {"GetGuideStateFunc", R, nullptr, nullptr},
    {"GetGuideStatePauseFunc", R, nullptr, nullptr},
    {"CancleGuideStatePauesAction", S, nullptr, nullptr},
    {"collectMeatCallback", S, nullptr, nullptr},
    {"RestoreCollectMeatBlockCallback", S, nullptr, nullptr},
    {"Play3dAudioFollowGunShot", R, nullptr, nullptr},
    {"Play3dAudioGuideByGroup", R, nullptr, nullptr},
    // Hunter tuning: the hunter actor needs them all, except the two only scripts read.
    {"HunterMoveAnimationSpeed", R, nullptr, nullptr},
    {"HunterSpeed", R, nullptr, nullptr},
    {"ShopAeraSpeed", X, nullptr, nullptr},
    {"HunterGunSpeed", R, nullptr, nullptr},
    {"EscapeSpeed", R, nullptr, nullptr},
    {"HuntRange", R, nullptr, nullptr},
    {"ChaseAnimalSpeed", R, nullptr, nullptr},
    {"AimTime", R, nullptr, nullptr},
    {"WatchtowerAimTime", R, nullptr, nullptr},
    {"TentAimTime", R, nullptr, nullptr},
    {"HorseAimTime", R, nullptr, nullptr},
    {"CarAimTime", R, nullptr, nullptr},
    {"PlaneAimTime", R, nullptr, nullptr},
    {"PickAnimalSpeed", R, nullptr, nullptr},
    {"PickTime", R, nullptr, nullptr},
    {"BandageTime", R, nullptr, nullptr},
    {"DizzTime", R, nullptr, nullptr},
    {"AimAnimation", R, nullptr, nullptr},
    {"ShotAnimation", R, nullptr, nullptr},
    {"ReloadingAnimation", R, nullptr, nullptr},
    {"ShotEffect", X, nullptr, nullptr},
    {"HunterSuccessRate", R, nullptr, nullptr},
    {"ChaseRange", R, nullptr, nullptr},
    {"HunterSpeedInHorse", R, nullptr, nullptr},
    {"HunterSpeedInCar", R, nullptr, nullptr},
    {"HunterSpeedInPlane", R, nullptr, nullptr},
    {"HuntRangeInHorse", R, nullptr, nullptr},
    {"HuntRangeInCar", R, nullptr, nullptr},
    {"HuntRangeInPlane", R, nullptr, nullptr},
    {"HuntRangeInWatchtower", R, nullptr, nullptr},
    {"HuntRangeInTent", R, nullptr, nullptr},
    {"HuntCurrentTotalMinute", R, nullptr, nullptr},
    // Hunting grounds, areas, world labels and global values.
    {"GenerateTrap", R, nullptr, nullptr},
    {"RecycleTrap", R, nullptr, nullptr},
    {"CheckNeedBuyItemBubble", X, nullptr, nullptr},
    {"OnAnimalClashHgDoor", R, nullptr, nullptr},
    {"HuntGroundRank", R, nullptr, nullptr},
    {"CircleAction", S, nullptr, nullptr},
    {"CircleIconAction", S, nullptr, nullptr},
    {"ProgressBarAction", S, nullptr, nullptr},
    {"EmotionAction", S, nullptr, nullptr},
    {"LockAnimalAction", S, nullptr, nullptr},
    {"CustomStrUiAction", S, nullptr, nullptr},
    {"AreaIntFunc", R, nullptr, nullptr},
    {"AreaFloatFunc", R, nullptr, nullptr},
    {"AreaGameObjectFunc", R, nullptr, nullptr},
    {"TsScriptAction", S, nullptr, nullptr},
    {"AddCoinWorld", X, nullptr, nullptr},
    {"TagAnimalKilled", R, nullptr, nullptr},
    {"NotifyAnimalDisappeared", S, nullptr, nullptr},
    {"ShowSmoke", S, nullptr, nullptr},
    {"QueryBloodFunc", D, "0", "QueryBlood(5)"},
    {"BloodProgressAction", S, nullptr, nullptr},
    {"FightSliderAction", S, nullptr, nullptr},
    {"GlobValFunc", R, nullptr, nullptr},
    {"StagnateValFunc", R, nullptr, nullptr},
    {"IsShowFightSliderUIAction", R, nullptr, nullptr},
    {"AimUIAction", S, nullptr, nullptr},
    {"NewFpsAnimalUiAction", S, nullptr, nullptr},
    {"IsHg3Unlocked", R, nullptr, nullptr},
};

// Gives failures a readable kind in place of a bare enum value. The switch has no default label,
// which lets compilers warn when a new kind is not handled.
const char* KindName(SlotKind kind) {
  switch (kind) {
    case SlotKind::Default: return "Default";
    case SlotKind::Skipped: return "Skipped";
    case SlotKind::Required: return "Required";
    case SlotKind::ScriptsOnly: return "ScriptsOnly";
  }
  return "?";
}

class SlotTableTest : public BridgeFixture {};

// A fixed number, so adding or dropping a slot has to be confirmed here.
TEST_F(SlotTableTest, HasEveryRow) { EXPECT_EQ(Rows().size(), 120u); }

TEST_F(SlotTableTest, EveryUnsetSlotAnswersItsValueAndRequiredOnesLogOnce) {
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.name);
    // CheckUnset counts every error in the log, so entries from the previous slot must go first.
    log.Clear();
    row.unset(*this, log);
  }
}

// Compares the slot list with kWritten index by index, then asks for each fixed answer twice: from
// the slot in C++ and from its reader function in a script.
TEST_F(SlotTableTest, EveryUnsetSlotAndItsReaderAnswerTheWrittenOutValue) {
  // Equal sizes must hold before the loop, since a single index is used for both lists.
  ASSERT_EQ(Rows().size(), std::size(kWritten));
  for (std::size_t i = 0; i < std::size(kWritten); ++i) {
    const Written& w = kWritten[i];
    const Row& row = Rows()[i];
    SCOPED_TRACE(w.name);
    // The string comparison looks at the characters, not the pointers. It stops at the first
    // mismatch because one missing row would shift every later pair.
    ASSERT_STREQ(row.name, w.name) << "declaration order";
    EXPECT_STREQ(KindName(row.kind), KindName(w.kind));
    // The kind has already been compared by now, so rows without a fixed answer are still partly
    // checked.
    if (w.unset == nullptr) continue;
    row.unsetLiteral(w.unset);
    const std::string literal = w.unset;
    // Only digits and dots count as a number; "false" and "null" go into the script as they are.
    const bool number = literal.find_first_not_of("0123456789.") == std::string::npos;
    // A float widened to a script double is not equal to the decimal literal: 0.3f arrives as
    // about 0.30000001. Math.fround rounds the literal the same way, giving "B.FightBackRate(5)
    // === Math.fround(0.3)", and it leaves whole numbers such as 8 unchanged. The strict
    // comparison also tells null from undefined.
    EXPECT_EQ(Run("B." + std::string(w.reader) + " === " + (number ? "Math.fround(" + literal + ")" : literal)),
              "true")
        << w.reader << " answered " << Run("B." + std::string(w.reader));
  }
}

// Slots stay assigned after their row; the fixture clears them all when the test ends.
TEST_F(SlotTableTest, EverySlotAssignedFromAScriptIsCalledFromCpp) {
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.name);
    log.Clear();
    row.assigned(*this, log);
  }
}

// The once-only message is tied to one unset period. The first two calls log one entry between
// them, assigning and clearing starts a new period, and the third call adds the second entry.
TEST_F(SlotTableTest, ARequiredSlotLogsAgainAfterItWasAssignedAndCleared) {
  TSBridge::GetAddHitRate(std::string("k"));
  TSBridge::GetAddHitRate(std::string("k"));
  // Assigning null from a script unsets the slot, so the next call answers 0 and not the 1 of the
  // function.
  env().Eval("B.GetAddHitRate = () => 1; B.GetAddHitRate = null;");
  EXPECT_EQ(TSBridge::GetAddHitRate(std::string("k")), 0.0f);
  EXPECT_EQ(log.Count(engine::ELogLevel::Error, "TSBridge.GetAddHitRate is not set, using the default"), 2u);
}

}  // namespace
}  // namespace bridgetest
