/*
 * Calls the analytics operations from script and checks the SDK lines, then checks the number
 * conversion by itself. Script numbers are doubles and each operation gives them its own form: 3.7
 * reaches Facebook as the integer 3, while LogEvent keeps 0.5.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/script/EngineBindings.h"
#include "platform/script/ScriptFixture.h"
#include "services/analytics/Bindings.h"
#include "support/SdkStandInScope.h"

namespace {

using ::testing::Contains;

struct AnalyticsScripts : scripttest::ScriptFixture {
  AnalyticsScripts() {
    script::RegisterEngineBindings(table);
    HuntGame::RegisterAnalyticsBindings(table);
    // Facebook gets events only once it is initialised, so the fb_level line needs this.
    sdks.facebook().SetInitialized(true);
  }
  testsupport::SdkStandInScope sdks;
};

TEST_F(AnalyticsScripts, NumbersArriveInTheFormOfEachOperation) {
  ASSERT_TRUE(env().Eval(R"(
    const A = host.HuntGame.AnalyticsHub;
    A.FBLogEvent("Lv", "Up", 3.7);
    A.LogEvent("Ev", "k", 0.5);
    A.LogEvent("Ev", "k", "text");
    A.Earn("coin", -2.9, "quest");
  )")) << env().LastError();
  const auto lines = sdks.Lines();
  EXPECT_THAT(lines, Contains(R"(Facebook.LogAppEvent("Lv_Up", null, ["fb_level"=i32:3]))"));
  EXPECT_THAT(lines, Contains(R"(GameAnalytics.NewDesignEvent("Ev:k:0.5"))"));
  EXPECT_THAT(lines, Contains(R"(GameAnalytics.NewDesignEvent("Ev:k:text"))"));
  EXPECT_EQ(env().EvalAs<std::string>("new host.HuntGame.AdjustIds() !== null ? host.HuntGame.AdjustIds.GetAdjustId('') : ''"),
            "Unknown");
}

TEST(ScriptNumbers, Int32FormTruncatesSaturatesAndTakesNaNAsZero) {
  const double inf = std::numeric_limits<double>::infinity();
  // The fraction is cut toward zero, so -3.7 gives -3. Values beyond the int32 range, infinities
  // included, stop at the nearest limit.
  const std::vector<std::pair<double, std::int32_t>> rows = {
      {3.7, 3}, {-3.7, -3}, {std::nan(""), 0}, {1e12, 2147483647}, {-1e12, -2147483647 - 1}, {inf, 2147483647},
      {-inf, -2147483647 - 1}, {2147483647.5, 2147483647}};
  for (const auto& [in, out] : rows) EXPECT_EQ(HuntGame::ScriptNumberToInt32(in), out) << in;
}

}  // namespace
