/*
 * Checks which SDK calls AnalyticsHub makes for each of its operations, down to the argument types
 * in the journal. The main test is a table of Case rows; Run sets the readiness of Firebase and
 * Facebook, makes the row's call and compares the journal and the log with the exact lists
 * expected. Readiness is shared state, a static flag for Firebase and a setting of the SDK for
 * Facebook, so it is set before the call. The smaller tests cover the action form, repeated
 * dimensions and the Firebase name constants.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "services/analytics/AnalyticsHub.h"
#include "services/analytics/StaticProp.h"
#include "support/LogCapture.h"
#include "support/SdkStandInScope.h"

namespace {

using engine::ELogLevel;
using HuntGame::AnalyticsHub;
using HuntGame::StaticProp;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

struct Logged {
  ELogLevel level;
  std::string text;
  friend bool operator==(const Logged&, const Logged&) = default;
  // Found by gtest when a comparison fails, so the message shows the level's name and the text
  // instead of raw bytes.
  friend void PrintTo(const Logged& l, std::ostream* os) { *os << engine::Log::LevelName(l.level) << " " << l.text; }
};

// One call with the exact SDK lines and log entries it must produce, in order. By default nothing
// is logged and both Firebase and Facebook are ready; a row spells these fields out to change
// them.
struct Case {
  std::string label;
  std::function<void()> call;
  std::vector<std::string> lines;
  std::vector<Logged> logs = {};
  bool faInit = true;
  bool facebookReady = true;
};

struct AnalyticsHubTest : ::testing::Test {
  // FAInit is a static that outlives the test; it is put back to false so that a later test does
  // not start with Firebase ready.
  ~AnalyticsHubTest() override { StaticProp::FAInit = false; }

  void Run(const Case& c) {
    // Both flags are set for every row, so one row's readiness does not leak into the next. The
    // journal is cleared and the log capture opened afterwards, so that the call's own output is
    // what gets compared.
    StaticProp::FAInit = c.faInit;
    sdks.facebook().SetInitialized(c.facebookReady);
    sdks.journal().Clear();
    testsupport::LogCapture log;
    c.call();
    EXPECT_THAT(sdks.Lines(), ElementsAreArray(c.lines)) << c.label;
    std::vector<Logged> logs;
    for (const auto& e : log.Entries()) logs.push_back({e.level, e.text});
    EXPECT_THAT(logs, ElementsAreArray(c.logs)) << c.label;
  }

  testsupport::SdkStandInScope sdks;
};

const sdk::StoreProduct kProduct{"gem1", "T1", "R1", 1.99, "USD"};

// A text event becomes name with key=value for Firebase, name:key:value for GameAnalytics and
// name_key with value=value for Facebook. While Firebase or Facebook is not ready its line is
// missing, but GameAnalytics still gets the event. Colons and quotes in the parts are passed on
// unchanged, and the fourth argument of LogEvent leaves no trace in the lines.
TEST_F(AnalyticsHubTest, EventShapes) {
  const Case cases[] = {
      {"LogEvent text",
       [] { AnalyticsHub::LogEvent("Ads", "Interstitial", "Show"); },
       {R"(Firebase.LogEvent("Ads", ["Interstitial"="Show"]))", R"(GameAnalytics.NewDesignEvent("Ads:Interstitial:Show"))",
        R"(Facebook.LogAppEvent("Ads_Interstitial", null, ["Show"="Show"]))"}},
      {"LogEvent before Firebase is ready",
       [] { AnalyticsHub::LogEvent("EnterGame", "Load", "EnterGame"); },
       {R"(GameAnalytics.NewDesignEvent("EnterGame:Load:EnterGame"))",
        R"(Facebook.LogAppEvent("EnterGame_Load", null, ["EnterGame"="EnterGame"]))"},
       {},
       false},
      {"LogEvent before either is ready",
       [] { AnalyticsHub::LogEvent("EnterGame", "Load", "EnterGame"); },
       {R"(GameAnalytics.NewDesignEvent("EnterGame:Load:EnterGame"))"},
       {},
       false,
       false},
      {"LogEvent float",
       [] {
         // The float is widened to double for Firebase, so 0.1f arrives as 0.10000000149011612.
         // GameAnalytics gets the short text 0.1, and Facebook gets that text as the key with the
         // float as the value. 0.0f gives the text 0, without a fraction.
         AnalyticsHub::LogEvent("campaign_group_name", "c1", 0.0f);
         AnalyticsHub::LogEvent("x", "k", 0.1f);
       },
       {R"(Firebase.LogEvent("campaign_group_name", ["c1"=f64:0]))",
        R"(GameAnalytics.NewDesignEvent("campaign_group_name:c1:0"))",
        R"(Facebook.LogAppEvent("campaign_group_name_c1", null, ["0"=f32:0]))",
        R"(Firebase.LogEvent("x", ["k"=f64:0.10000000149011612]))", R"(GameAnalytics.NewDesignEvent("x:k:0.1"))",
        R"(Facebook.LogAppEvent("x_k", null, ["0.1"=f32:0.1]))"}},
      {"Firebase-only forms before Firebase is ready",
       [] {
         // LogEvent still reaches GameAnalytics and Facebook here. The calls after it go to
         // Firebase alone, so before it is ready they send nothing and log nothing.
         AnalyticsHub::LogEvent("x", "k", 0.5f);
         AnalyticsHub::FALogEvent("e", "t", "v");
         AnalyticsHub::FALogEvent("e", "i", 4);
         AnalyticsHub::FALogEvent("e", "f", 0.5f);
         const sdk::FirebaseParameter params[] = {{"a", std::int64_t{1}}};
         AnalyticsHub::FALogEvent("e", params);
         AnalyticsHub::PostScore(7, 2);
         AnalyticsHub::Share("image", "i9");
       },
       {R"(GameAnalytics.NewDesignEvent("x:k:0.5"))", R"(Facebook.LogAppEvent("x_k", null, ["0.5"=f32:0.5]))"},
       {},
       false},
      {"LogEvent with a test value and parts holding colons",
       [] { AnalyticsHub::LogEvent("a:b", "k", "v\"q", "unused"); },
       {R"(Firebase.LogEvent("a:b", ["k"="v\"q"]))", R"(GameAnalytics.NewDesignEvent("a:b:k:v\"q"))",
        R"(Facebook.LogAppEvent("a:b_k", null, ["v\"q"="v\"q"]))"}},
      {"FBLogEvent forms",
       [] {
         // A bare name still carries one parameter with an empty key and value. The int form joins
         // name and key with an underscore and files the number under fb_level; the float form
         // uses the number's text as its key. A list keeps the order given, b before a.
         AnalyticsHub::FBLogEvent("Open");
         AnalyticsHub::FBLogEvent("Lv", "Up", 3);
         AnalyticsHub::FBLogEvent("F", "k", 2.5f);
         AnalyticsHub::FBLogEvent("D", {{"b", 1}, {"a", std::string("x")}});
       },
       {R"(Facebook.LogAppEvent("Open", null, [""=""]))", R"(Facebook.LogAppEvent("Lv_Up", null, ["fb_level"=i32:3]))",
        R"(Facebook.LogAppEvent("F_k", null, ["2.5"=f32:2.5]))",
        R"(Facebook.LogAppEvent("D", null, ["b"=i32:1, "a"="x"]))"}},
      {"FBLogEvent while Facebook is not initialised",
       [] {
         AnalyticsHub::FBLogEvent("Open");
         AnalyticsHub::FBLogEvent("Lv", "Up", 3);
       },
       {},
       {},
       true,
       false},
      {"FALogEvent forms",
       [] {
         // Numbers are widened on the way to Firebase: the int 4 becomes an i64 and 0.5f an f64.
         AnalyticsHub::FALogEvent("e", "t", "v");
         AnalyticsHub::FALogEvent("e", "i", 4);
         AnalyticsHub::FALogEvent("e", "f", 0.5f);
         const sdk::FirebaseParameter params[] = {{"a", std::int64_t{1}}, {"b", std::string("c")}};
         AnalyticsHub::FALogEvent("e", params);
       },
       {R"(Firebase.LogEvent("e", ["t"="v"]))", R"(Firebase.LogEvent("e", ["i"=i64:4]))",
        R"(Firebase.LogEvent("e", ["f"=f64:0.5]))", R"(Firebase.LogEvent("e", ["a"=i64:1, "b"="c"]))"}},
      {"LogScreen with neither ready",
       [] { AnalyticsHub::LogScreen("Shop"); },
       {R"(GameAnalytics.NewDesignEvent("Scene : Shop"))", R"(Facebook.LogAppEvent("Shop", null, []))"},
       {{ELogLevel::Warning, "未初始化 GameDataManager, LogScreen:Shop"}},
       false,
       false},
      {"LogPanel when ready",
       [] { AnalyticsHub::LogPanel("Bag"); },
       {R"(GameAnalytics.NewDesignEvent("Scene : Bag"))", R"(Facebook.LogAppEvent("Bag", null, []))"}},
      {"ClickButton",
       [] { AnalyticsHub::ClickButton("Buy", "Shop"); },
       {R"(Firebase.LogEvent("Shop", ["Buy"="Click"]))", R"(GameAnalytics.NewDesignEvent("Shop:Buy:Click"))",
        R"(Facebook.LogAppEvent("Shop_Buy", null, ["Click"="Click"]))"}},
      {"PostScore",
       [] {
         // A score alone goes to the three services as a float event, hence f64:7 and f32:7. With
         // a level it goes to Firebase only, as two i64 values in one event.
         AnalyticsHub::PostScore(7);
         AnalyticsHub::PostScore(7, 2);
       },
       {R"(Firebase.LogEvent("post_score", ["score"=f64:7]))", R"(GameAnalytics.NewDesignEvent("post_score:score:7"))",
        R"(Facebook.LogAppEvent("post_score_score", null, ["7"=f32:7]))",
        R"(Firebase.LogEvent("post_score", ["score"=i64:7, "level"=i64:2]))"}},
      {"UnlockAchievement and Share",
       [] {
         AnalyticsHub::UnlockAchievement("a1");
         AnalyticsHub::Share("image", "i9");
       },
       {R"(Firebase.LogEvent("unlock_achievement", ["achievement_id"="a1"]))",
        R"(GameAnalytics.NewDesignEvent("unlock_achievement:achievement_id:a1"))",
        R"(Facebook.LogAppEvent("unlock_achievement_achievement_id", null, ["a1"="a1"]))",
        R"(Firebase.LogEvent("share", ["content_type"="image", "item_id"="i9"]))"}},
      {"Earn",
       [] {
         // For Firebase an int amount becomes an i64 and a double stays an f64; GameAnalytics
         // takes both as f32. Facebook gets no line for either.
         AnalyticsHub::Earn("coin", 5, "quest");
         AnalyticsHub::Earn("coin", 2.5, "ad");
       },
       {R"(Firebase.LogEvent("earn_virtual_currency", ["virtual_currency_name"="coin", "value"=i64:5, "Reason"="quest"]))",
        R"(GameAnalytics.NewResourceEvent(Source, "coin", f32:5, "quest", ""))",
        R"(Firebase.LogEvent("earn_virtual_currency", ["virtual_currency_name"="coin", "value"=f64:2.5, "Reason"="ad"]))",
        R"(GameAnalytics.NewResourceEvent(Source, "coin", f32:2.5, "ad", ""))"}},
      {"Spend",
       [] {
         // Uses Sink where Earn uses Source. The third argument is the item bought, so Firebase
         // gets it as item_name at the front and there is no Reason.
         AnalyticsHub::Spend("gem", 3, "axe");
         AnalyticsHub::Spend("gem", 0.5, "saw");
       },
       {R"(Firebase.LogEvent("spend_virtual_currency", ["item_name"="axe", "virtual_currency_name"="gem", "value"=i64:3]))",
        R"(GameAnalytics.NewResourceEvent(Sink, "gem", f32:3, "axe", ""))",
        R"(Firebase.LogEvent("spend_virtual_currency", ["item_name"="saw", "virtual_currency_name"="gem", "value"=f64:0.5]))",
        R"(GameAnalytics.NewResourceEvent(Sink, "gem", f32:0.5, "saw", ""))"}},
      {"Earn and Spend before Firebase is ready",
       [] {
         AnalyticsHub::Earn("coin", 5, "quest");
         AnalyticsHub::Spend("gem", 3, "axe");
       },
       {R"(GameAnalytics.NewResourceEvent(Source, "coin", f32:5, "quest", ""))",
        R"(GameAnalytics.NewResourceEvent(Sink, "gem", f32:3, "axe", ""))"},
       {},
       false},
      {"Progression",
       [] {
         // One, two or three parts name the stage, and absent parts are left out of the call
         // instead of being sent empty. A score that is not given goes out as 0.
         AnalyticsHub::ProgressionEventStart("World1");
         AnalyticsHub::ProgressionEventStart("W1", "L1", 5);
         AnalyticsHub::ProgressionEventComplete("W1", "L2", "Boss", 120);
         AnalyticsHub::ProgressionEventComplete("W2");
       },
       {R"(GameAnalytics.NewProgressionEvent(Start, "World1", i32:0))",
        R"(GameAnalytics.NewProgressionEvent(Start, "W1", "L1", i32:5))",
        R"(GameAnalytics.NewProgressionEvent(Complete, "W1", "L2", "Boss", i32:120))",
        R"(GameAnalytics.NewProgressionEvent(Complete, "W2", i32:0))"}},
      {"SetCustomDimension",
       [] {
         // Indexes 1 to 3 map to the three dimension calls. 4 and 0 lie just outside on either
         // side: nothing is sent, and an error with the index is logged.
         AnalyticsHub::SetCustomDimension(1, "UserB");
         AnalyticsHub::SetCustomDimension(2, "two");
         AnalyticsHub::SetCustomDimension(3, "three");
         AnalyticsHub::SetCustomDimension(4, "x");
         AnalyticsHub::SetCustomDimension(0, "x");
       },
       {R"(GameAnalytics.SetCustomDimension01("UserB"))", R"(GameAnalytics.SetCustomDimension02("two"))",
        R"(GameAnalytics.SetCustomDimension03("three"))"},
       {{ELogLevel::Error, " GameAnalytics.SetCustomDimension index 4"},
        {ELogLevel::Error, " GameAnalytics.SetCustomDimension index 0"}}},
      {"BusinessEvent",
       [] {
         AnalyticsHub::BusinessEvent("USD", 199, "gems", "gem1", "shop", "R1");
         AnalyticsHub::BusinessEvent("EUR", 5, "t", "i", "c", "r", "sig");
       },
       {R"(GameAnalytics.NewBusinessEventGooglePlay("USD", i32:199, "gems", "gem1", "shop", "R1", ""))",
        R"(GameAnalytics.NewBusinessEventGooglePlay("EUR", i32:5, "t", "i", "c", "r", "sig"))"}},
      {"Singular",
       [] {
         AnalyticsHub::SingularLogEvent("totaladcount5");
         AnalyticsHub::SingularLogEventIap("gem1", kProduct, false);
       },
       {R"(Singular.Event("totaladcount5"))",
        R"(Singular.InAppPurchase("gem1", {definitionId="gem1", transactionId="T1", receipt="R1", price=f64:1.99, isoCurrencyCode="USD"}, null, false))"}},
      {"Ad revenue as the ad source sends it",
       [] { sdk::Sdks::Singular().AdRevenue({"AppLovin", "USD", 0.0125}); },
       {R"(Singular.AdRevenue({adPlatform="AppLovin", currency="USD", revenue=f64:0.0125}))"}},
      {"No-ops",
       [] {
         // Firebase and Facebook are ready for this row, so the empty list means that these calls
         // send nothing at all; they log nothing either.
         AnalyticsHub::GALogEvent("c", "a", "l", 5);
         AnalyticsHub::TestEvent("n", "k", "v", "t");
         AnalyticsHub::LogScene();
         AnalyticsHub::ClickButton("b");
         AnalyticsHub::SELogEvent("n", "k", "v");
       },
       {}},
  };
  for (const Case& c : cases) Run(c);
}

TEST_F(AnalyticsHubTest, ActionFormRunsTheActionOnceAndSendsNothing) {
  // Firebase counts as ready, so the empty journal cannot be put down to a closed gate. The empty
  // function below has to be skipped, since calling it would throw std::bad_function_call.
  StaticProp::FAInit = true;
  int runs = 0;
  AnalyticsHub::LogEvent([&] { ++runs; });
  AnalyticsHub::LogEvent(std::function<void()>());
  EXPECT_EQ(runs, 1);
  EXPECT_THAT(sdks.Lines(), IsEmpty());
}

TEST_F(AnalyticsHubTest, CustomDimensionLaterCallWins) {
  AnalyticsHub::SetCustomDimension(1, "UserA");
  AnalyticsHub::SetCustomDimension(1, "fbaeo");
  // Read from the SDK's state and not from the journal, so the second call must have replaced the
  // first value.
  EXPECT_EQ(sdks.gameAnalytics().CustomDimension(1), "fbaeo");
}

TEST(FirebaseNames, SpecialTextsAndSnakeCase) {
  // This text cannot be derived from the constant's name, which would give ad_network_click_id.
  // The last three follow the rule: the name without its prefix, in snake case.
  EXPECT_EQ(AnalyticsHub::ParameterAdNetworkClickID, "aclid");
  EXPECT_EQ(AnalyticsHub::ParameterCP1, "cp1");
  EXPECT_EQ(AnalyticsHub::EventViewSearchResults, "view_search_results");
  EXPECT_EQ(AnalyticsHub::ParameterNumberOfPassengers, "number_of_passengers");
  EXPECT_EQ(AnalyticsHub::UserPropertySignUpMethod, "sign_up_method");
}

}  // namespace
