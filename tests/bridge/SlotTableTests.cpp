// Every row of the slot table: its unset value, and a script function assigned to it called from C++.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>

#include "BridgeFixture.h"

namespace bridgetest {
namespace {

using namespace HuntGame;

// A sample C++ argument of each type the slots take.
template <class T>
T SampleArg() {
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
template <>
struct SampleResult<void> {
  static constexpr const char* js = "undefined";
};
template <>
struct SampleResult<bool> {
  static constexpr const char* js = "true";
  static void Check(bool r) { EXPECT_TRUE(r); }
};
template <>
struct SampleResult<int> {
  static constexpr const char* js = "7";
  static void Check(int r) { EXPECT_EQ(r, 7); }
};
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
  static void Check(const GameObjectRef& r) {
    ASSERT_TRUE(r);
    EXPECT_EQ(r->name, "made");
  }
};
template <>
struct SampleResult<engine::Vector3> {
  static constexpr const char* js = "({x: 1, y: 2, z: 3})";
  static void Check(const engine::Vector3& r) { EXPECT_TRUE(r == engine::Vector3(1, 2, 3)); }
};

template <class R, class... A>
void CheckUnset(BridgeSlot<R(A...)>& slot, BridgeFixture&, testsupport::LogCapture& log) {
  for (int call = 0; call < 2; ++call) {
    if constexpr (std::is_void_v<R>) {
      slot(SampleArg<std::remove_cvref_t<A>>()...);
    } else {
      const R r = slot(SampleArg<std::remove_cvref_t<A>>()...);
      EXPECT_TRUE(r == slot.UnsetValue());
    }
  }
  const bool logs = slot.Kind() == SlotKind::Required || slot.Kind() == SlotKind::ScriptsOnly;
  const std::string line = "TSBridge." + std::string(slot.Name()) + " is not set, using the default";
  EXPECT_EQ(log.Count(engine::ELogLevel::Error, line), logs ? 1u : 0u);
  EXPECT_EQ(log.Entries(engine::ELogLevel::Error).size(), logs ? 1u : 0u);
}

template <class R, class... A>
void CheckAssigned(BridgeSlot<R(A...)>& slot, BridgeFixture& f, testsupport::LogCapture& log) {
  const std::string name = slot.Name();
  f.env().Eval("globalThis.calls = []; B." + name + " = function () { calls.push(arguments.length); return " +
               SampleResult<R>::js + "; };");
  ASSERT_TRUE(slot.IsSet());
  EXPECT_EQ(slot.Get().Label(), "TSBridge." + name);
  if constexpr (std::is_void_v<R>)
    slot(SampleArg<std::remove_cvref_t<A>>()...);
  else
    SampleResult<R>::Check(slot(SampleArg<std::remove_cvref_t<A>>()...));
  EXPECT_EQ(f.Run("calls.join(',')"), std::to_string(sizeof...(A)));
  EXPECT_EQ(f.Run("B." + name + " === B." + name), "true");
  log.ExpectNoErrors();
}

struct Row {
  const char* name;
  std::function<void(BridgeFixture&, testsupport::LogCapture&)> unset;
  std::function<void(BridgeFixture&, testsupport::LogCapture&)> assigned;
};

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
#define TSBRIDGE_SLOT(name, result, args, kind, unset)                                            \
  {#name, [](BridgeFixture& f, testsupport::LogCapture& l) { CheckUnset(TSBridge::name, f, l); }, \
   [](BridgeFixture& f, testsupport::LogCapture& l) { CheckAssigned(TSBridge::name, f, l); }},
#include "bridge/TSBridgeSlots.inc"
#undef TSBRIDGE_SLOT
  };
  return rows;
}

class SlotTableTest : public BridgeFixture {};

TEST_F(SlotTableTest, HasEveryRow) { EXPECT_EQ(Rows().size(), 120u); }

TEST_F(SlotTableTest, EveryUnsetSlotAnswersItsValueAndRequiredOnesLogOnce) {
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.name);
    log.Clear();
    row.unset(*this, log);
  }
}

TEST_F(SlotTableTest, EverySlotAssignedFromAScriptIsCalledFromCpp) {
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.name);
    log.Clear();
    row.assigned(*this, log);
  }
}

TEST_F(SlotTableTest, ARequiredSlotLogsAgainAfterItWasAssignedAndCleared) {
  TSBridge::GetAddHitRate(std::string("k"));
  TSBridge::GetAddHitRate(std::string("k"));
  env().Eval("B.GetAddHitRate = () => 1; B.GetAddHitRate = null;");
  EXPECT_EQ(TSBridge::GetAddHitRate(std::string("k")), 0.0f);
  EXPECT_EQ(log.Count(engine::ELogLevel::Error, "TSBridge.GetAddHitRate is not set, using the default"), 2u);
}

}  // namespace
}  // namespace bridgetest
