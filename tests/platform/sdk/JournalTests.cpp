#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "platform/sdk/CallJournal.h"
#include "platform/sdk/NumberText.h"
#include "platform/sdk/Sdks.h"
#include "support/LogCapture.h"

namespace {

using engine::ELogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The float and double forms differ: 0.1f prints as 0.1, the shortest text that reads back as that
// float, but the same value widened to double needs 0.10000000149011612. Whole numbers lose their
// decimal point, so -7.0 becomes -7.
TEST(NumberText, ShortestRoundTripAndSpecialValues) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    std::string text;
    std::string expected;
  } cases[] = {
      {sdk::NumberText(0.0f), "0"},
      {sdk::NumberText(2.5f), "2.5"},
      {sdk::NumberText(0.1f), "0.1"},
      {sdk::NumberText(static_cast<double>(0.1f)), "0.10000000149011612"},
      {sdk::NumberText(1.99), "1.99"},
      {sdk::NumberText(-7.0), "-7"},
      {sdk::NumberText(std::numeric_limits<float>::quiet_NaN()), "NaN"},
      {sdk::NumberText(kInf), "Infinity"},
      {sdk::NumberText(-static_cast<double>(kInf)), "-Infinity"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

// Numbers carry their type in front, so i32:3 and i64:3 would be different lines. Quotes and
// backslashes inside a text are escaped, a missing optional is written as null, and Raw inserts
// its argument without quotes.
TEST(CallLine, QuotesTextsAndTypesNumbers) {
  const std::string line = sdk::CallLine("Sdk", "Method")
                               .Text("say \"hi\" \\ bye")
                               .I32(3)
                               .I64(-5)
                               .F32(0.1f)
                               .F64(0.1f)
                               .Bool(true)
                               .OptionalText(std::nullopt)
                               .Raw(sdk::ParameterListText().Entry("a", "\"b\"").Entry("n", sdk::TypedI32(1)).str())
                               .Raw(sdk::RecordText().Field("x", sdk::TypedF64(2)).str())
                               .str();
  // The two raw literals are adjacent and join into one string, so there is no break in the
  // expected line.
  EXPECT_EQ(line,
            R"(Sdk.Method("say \"hi\" \\ bye", i32:3, i64:-5, f32:0.1, f64:0.10000000149011612, true, null, )"
            R"(["a"="b", "n"=i32:1], {x=f64:2}))");
  EXPECT_EQ(sdk::CallLine("Sdk", "NoArgs").str(), "Sdk.NoArgs()");
}

TEST(CallJournal, CapacityKeepsTheNewestLines) {
  // With a capacity of 3, the five appends push out L1 and L2 and keep the rest in order.
  sdk::CallJournal journal({3, false});
  for (int i = 1; i <= 5; ++i) journal.Append("L" + std::to_string(i));
  EXPECT_THAT(journal.Lines(), ElementsAre("L3", "L4", "L5"));
  journal.Clear();
  EXPECT_THAT(journal.Lines(), IsEmpty());
}

TEST(CallJournal, HostSetLogsEachLineWithTheSdkKeyHidden) {
  testsupport::LogCapture log;
  sdk::StandIns host = sdk::StandIns::MakeHost();
  host.maxSdk->SetSdkKey("secret-key");
  host.singular->Event("e");
  // The journal keeps the key in full, while the logged copy below shows *** in its place. Code
  // that prints journal lines by another way would print the key.
  EXPECT_THAT(host.journal->Lines(), ElementsAre(R"(MaxSdk.SetSdkKey("secret-key"))", R"(Singular.Event("e"))"));
  std::vector<std::string> infos;
  for (const auto& e : log.Entries(ELogLevel::Info)) infos.push_back(e.text);
  EXPECT_THAT(infos, ElementsAre(R"([SDK] MaxSdk.SetSdkKey("***"))", R"([SDK] Singular.Event("e"))"));
}

TEST(CallJournal, TestSetKeepsEveryLineAndLogsNothing) {
  testsupport::LogCapture log;
  sdk::StandIns set = sdk::StandIns::Make();
  // Far more calls than a small capacity would hold, so a limit slipping into the default set
  // would show in the count.
  for (int i = 0; i < 5000; ++i) set.singular->Event("e");
  EXPECT_EQ(set.journal->Lines().size(), 5000u);
  EXPECT_THAT(log.Entries(), IsEmpty());
}

TEST(StandInLines, EachSdkWritesItsCallsInJournalForm) {
  sdk::StandIns s = sdk::StandIns::Make();
  // The type held by the parameter picks the tag: int64_t{5} gives i64:5 and 0.5 gives f64:0.5. In
  // the Facebook call below, 7 gives i32:7 and 0.25f gives f32:0.25.
  const sdk::FirebaseParameter params[] = {{"t", std::string("v")}, {"i", std::int64_t{5}}, {"d", 0.5}};
  s.firebase->LogEvent("ev", params);
  s.firebase->SetUserProperty("fbcamp", "c1");
  s.crashlytics->SetCustomKey("k", "v");
  s.crashlytics->LogException("boom");
  s.gameAnalytics->NewProgressionEvent(sdk::GAProgressionStatus::Fail, "a", std::string("b"), std::nullopt, 4);
  s.gameAnalytics->SetCustomDimension03("d3");
  s.facebook->LogAppEvent("fb", 2.5f, {{"s", std::string("x")}, {"n", 7}, {"f", 0.25f}});
  s.singular->InAppPurchase("p", {"p", "T", "R", 0.99, "EUR"}, sdk::SingularAttributes{{"k", "v"}}, true);
  s.maxSdk->ShowRewardedAd("unit", std::nullopt, std::string("data"));
  s.performanceTuner->Start();
  // Absent optionals are treated in two ways. The missing third step of NewProgressionEvent drops
  // out of the line entirely, whereas the missing second argument of ShowRewardedAd is written as
  // null.
  EXPECT_THAT(s.journal->Lines(),
              ElementsAre(R"(Firebase.LogEvent("ev", ["t"="v", "i"=i64:5, "d"=f64:0.5]))",
                          R"(Firebase.SetUserProperty("fbcamp", "c1"))", R"(Crashlytics.SetCustomKey("k", "v"))",
                          R"(Crashlytics.LogException("boom"))",
                          R"(GameAnalytics.NewProgressionEvent(Fail, "a", "b", i32:4))",
                          R"(GameAnalytics.SetCustomDimension03("d3"))",
                          R"(Facebook.LogAppEvent("fb", f32:2.5, ["s"="x", "n"=i32:7, "f"=f32:0.25]))",
                          R"(Singular.InAppPurchase("p", {definitionId="p", transactionId="T", receipt="R", )"
                          R"(price=f64:0.99, isoCurrencyCode="EUR"}, ["k"="v"], true))",
                          R"(MaxSdk.ShowRewardedAd("unit", null, "data"))", "PerformanceTuner.Start()"));
  EXPECT_EQ(s.firebase->UserProperty("fbcamp"), "c1");
  // A user property that was never set reads as nullopt, but an unset custom dimension reads as an
  // empty string.
  EXPECT_EQ(s.firebase->UserProperty("other"), std::nullopt);
  EXPECT_EQ(s.crashlytics->CustomKey("k"), "v");
  EXPECT_EQ(s.gameAnalytics->CustomDimension(3), "d3");
  EXPECT_EQ(s.gameAnalytics->CustomDimension(1), "");
}

TEST(StandInLines, ReadinessQueriesWriteNoLine) {
  sdk::StandIns s = sdk::StandIns::Make();
  // Rewarded and interstitial readiness are separate, so "r" being ready as a rewarded ad says
  // nothing about an interstitial of the same name. The setter leaves no line either.
  s.maxSdk->SetRewardedAdReady("r", true);
  EXPECT_TRUE(s.maxSdk->IsRewardedAdReady("r"));
  EXPECT_FALSE(s.maxSdk->IsInterstitialReady("r"));
  s.maxSdk->SetRewardedAdReady("r", false);
  EXPECT_FALSE(s.maxSdk->IsRewardedAdReady("r"));
  EXPECT_FALSE(s.facebook->IsInitialized());
  EXPECT_THAT(s.journal->Lines(), IsEmpty());
}

}  // namespace
