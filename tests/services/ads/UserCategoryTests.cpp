// The player category under a fake wall clock in Shanghai, where the local date differs from the UTC one
// in the small hours: the clock starts at 01:00 local on 2026-03-02, which is still 2026-03-01 in UTC.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "AdsFixture.h"
#include "save/LumPrefs.h"
#include "save/SaveCoreCache.h"
#include "services/ads/UserCategoryManager.h"
#include "support/FakeWallClock.h"
#include "support/PinnedTimeZone.h"

namespace {

using engine::ELogLevel;
using HuntGame::AdMediator;
using HuntGame::AdSource;
using HuntGame::DateTime;
using HuntGame::EDateTimeKind;
using HuntGame::LumPrefs;
using HuntGame::UserCategoryManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An interstitial source that is ready as told and counts its shows.
class InterstitialSource final : public AdSource {
 public:
  std::string name() const override { return "fake"; }
  void Initialize() override {}
  bool IsInterstitialReady() override { return ready; }
  // Counts calls, including those it answers with false, so a count of 0 proves that the source
  // was not asked to show at all. The close action is dropped without being run.
  bool ShowInterstitial(Action) override {
    ++shows;
    return ready;
  }
  bool IsRewardedVideoReady() override { return false; }
  bool ShowRewardedVideo(Action, Action) override { return false; }
  void OnPause() override {}
  void OnResume() override {}

  bool ready = true;
  int shows = 0;
};

const DateTime kFirstRunDay(2026, 3, 2);

// Gives each test its own preference store under a fake clock. UserCategoryManager takes its
// stored values at creation, so a test calls Store first, then Create, and lets frames run before
// it looks at deferred work such as the day-2 sorting. Members are built before the constructor's
// body, so zone and clock already hold when the store is set up.
struct Category : adstest::AdsFixture {
  Category() {
    store = std::make_shared<HuntGame::SaveCoreCache>();
    store->Init("SavefileName", std::nullopt);
    LumPrefs::saveCore = store;
  }
  ~Category() override { LumPrefs::saveCore.reset(); }

  UserCategoryManager* Create() {
    manager = engine::GameObject::Create("UserCategoryManager")->AddComponent<UserCategoryManager>();
    return manager;
  }
  // Whole seconds of frames; the wall clock follows.
  void RunSeconds(int seconds) { stepper.StepFrames(seconds, 1.0); }
  // A stay in the background: the engine does not step, the wall clock goes on.
  void Away(double seconds) {
    stepper.engine().SetPaused(true);
    clock.AdvanceSeconds(seconds);
    stepper.engine().SetPaused(false);
  }
  std::shared_ptr<InterstitialSource> UseInterstitialSource() {
    auto source = std::make_shared<InterstitialSource>();
    // The fake becomes the sole source and the mediator is marked initialised by hand, because
    // AdMediator::Initialize is not run here.
    AdMediator::supportedSources.clear();
    AdMediator::AddSource(source);
    AdMediator::interstitialSources = {"fake"};
    AdMediator::totalSources = {"fake"};
    AdMediator::initialized = true;
    return source;
  }
  // Writes what the next Create reads; categories 0 to 3 are Blank, Iap, Ad and NoAd.
  void Store(int category, int total, DateTime day1 = kFirstRunDay) {
    LumPrefs::SaveInt("UserCategory", category);
    LumPrefs::SaveInt("TotalRewardVideoWatched", total);
    LumPrefs::SaveDateTime("Day1Date", day1);
  }
  std::vector<std::string> SingularEvents() const { return LinesOf("Singular.Event"); }

  testsupport::PinnedTimeZone zone{"Asia/Shanghai"};
  testsupport::FakeWallClock clock{DateTime(2026, 3, 1, 17, 0, 0, EDateTimeKind::Utc)};
  std::shared_ptr<HuntGame::SaveCoreCache> store;
  // Hides AdsFixture::manager: in this fixture the plain name means the category manager, while
  // the MessageManager stays reachable through the base's name.
  UserCategoryManager* manager = nullptr;
};

TEST_F(Category, NamesOfTheCategories) {
  const std::vector<std::pair<int, std::string>> rows = {{0, "Blank"}, {1, "Iap"},     {2, "Ad"},
                                                         {3, "NoAd"},  {4, "Unknown"}, {-1, "Unknown"}};
  for (const auto& [value, name] : rows) EXPECT_EQ(UserCategoryManager::GetUserCategoryStr(value), name) << value;
}

TEST_F(Category, CreationKeepsTheLocalFirstRunDate) {
  Create();
  EXPECT_EQ(manager->day1Date->Value(), kFirstRunDay);
  EXPECT_EQ(LumPrefs::GetDateTime("Day1Date", DateTime()), kFirstRunDay);
  EXPECT_EQ(UserCategoryManager::instantiate.Get(), manager);
  EXPECT_EQ(manager->showInterstitialRemainCount, 3);
}

// Checks at 0, 30, 60 ... seconds: the one at 900 records 900 seconds, the one at 930 sorts.
TEST_F(Category, NewPlayerWithoutVideosBecomesNoAdAtTheCheckAfterNineHundredSeconds) {
  Create();
  double sortedAt = -1;
  for (int s = 0; s < 1000 && sortedAt < 0; ++s) {
    RunSeconds(1);
    // Sampled after one-second frames, so the time found can lie a little past the check; hence
    // the range from 930 to 933 instead of an exact value.
    if (manager->userCategory->Value() != UserCategoryManager::blankUser) sortedAt = engine::Time::unscaledTime();
  }
  EXPECT_GE(sortedAt, 930);
  EXPECT_LT(sortedAt, 933);
  RunSeconds(100);
  EXPECT_EQ(manager->userCategory->Value(), UserCategoryManager::noAdUser);
  EXPECT_THAT(Events(), ElementsAre("UserCategory:Day1:NoAd"));
  EXPECT_EQ(log.Count(ELogLevel::Info, "会话时长足够第一次分类"), 1u);
  std::vector<std::string> day1Lines;
  // The first 31 characters end after the minutes. 930 seconds after 01:00 is 01:15:30, and the
  // seconds are cut because they depend on the frame.
  for (const auto& e : log.Entries(ELogLevel::Warning))
    if (e.text.starts_with("Day1Category, ")) day1Lines.push_back(e.text.substr(0, 31));
  EXPECT_THAT(day1Lines, ElementsAre("Day1Category, 03/02/2026 01:15:"));  // local time, the default form
  EXPECT_TRUE(log.Contains(ELogLevel::Warning, "第一天分类:NoAd"));
}

// Each row leaves for a while on the first day after 100 seconds of play.
TEST_F(Category, ShortAbsencesKeepTheSessionAndLongOnesEndIt) {
  struct Row {
    double awayMinutes;
    int videos;
    bool expired;
    int category;
    std::vector<std::string> events;
  };
  // Twenty minutes count into the session, so the next check, 30 seconds on, finds it long enough.
  const std::vector<Row> rows = {
      {20, 0, false, UserCategoryManager::noAdUser, {"UserCategory:Day1:NoAd"}},
      {31, 0, true, UserCategoryManager::noAdUser, {"UserCategory:Day1:NoAd"}},
      {31, 1, true, UserCategoryManager::adUser, {"UserCategory:Day1:Ad"}},
  };
  // The rows share the store and the clock. The preferences are put back by hand, while the clock
  // runs on: 1335 + 1995 + 1995 seconds from 01:00 end near 02:29, still the first day, as the
  // Day1 events require.
  for (const Row& row : rows) {
    sdks.journal().Clear();
    log.Clear();
    Store(0, row.videos);
    LumPrefs::SaveFloat("SesionSustain", 0);
    LumPrefs::SaveDateTime("LastLeaveGame", DateTime());
    Create();
    RunSeconds(100);
    ASSERT_EQ(manager->userCategory->Value(), UserCategoryManager::blankUser);
    Away(row.awayMinutes * 60);
    RunSeconds(35);
    EXPECT_EQ(log.Count(ELogLevel::Info, "会话过期"), row.expired ? 1u : 0u) << row.awayMinutes;
    EXPECT_EQ(manager->userCategory->Value(), row.category) << row.awayMinutes;
    EXPECT_EQ(Events(), row.events) << row.awayMinutes;
    if (row.expired) {
      EXPECT_LT(manager->sesionSustain->Value(), 10.0f);
    } else {  // the absence counts into the session
      EXPECT_GE(manager->sesionSustain->Value(), 100.0f + 20 * 60);
    }
    engine::DestroyImmediate(manager->gameObject());
  }
}

TEST_F(Category, RewardedVideoTotals) {
  struct Row {
    const char* what;
    int category;
    int total;
    DateTime day1;
    std::vector<std::string> events;
    std::vector<std::string> singular;
    int categoryAfter;
  };
  const DateTime earlier(2026, 2, 20);
  // The total is the count before the call: 9 becomes 10, and the tenth video turns NoAd and Blank
  // players into Ad players while a payer stays a payer. The totaladcount events go out at 5, 10
  // and 15. The one for 14 needs today to be the first-run date, so the same count with an earlier
  // Day1Date sends nothing.
  const std::vector<Row> rows = {
      {"tenth of a NoAd player", 3, 9, earlier, {"UserCategory:LongTime:NoAdToAd"},
       {"Singular.Event(\"totaladcount10\")"}, 2},
      {"tenth of a Blank player", 0, 9, earlier, {"UserCategory:LongTime:BlankToAd"},
       {"Singular.Event(\"totaladcount10\")"}, 2},
      {"tenth of a payer", 1, 9, earlier, {}, {"Singular.Event(\"totaladcount10\")"}, 1},
      {"fifth", 2, 4, earlier, {}, {"Singular.Event(\"totaladcount5\")"}, 2},
      {"fifteenth", 2, 14, earlier, {}, {"Singular.Event(\"totaladcount15\")"}, 2},
      {"fourteenth on the first-run date", 2, 13, kFirstRunDay, {}, {"Singular.Event(\"day1ad14\")"}, 2},
      {"fourteenth later", 2, 13, earlier, {}, {}, 2},
      {"sixth", 0, 5, earlier, {}, {}, 0},
  };
  for (const Row& row : rows) {
    Store(row.category, row.total, row.day1);
    Create();
    // Cleared after Create, and no frame is stepped afterwards, so the lines checked below come
    // from AddAdCount itself.
    sdks.journal().Clear();
    log.Clear();
    manager->AddAdCount();
    EXPECT_EQ(Events(), row.events) << row.what;
    EXPECT_EQ(SingularEvents(), row.singular) << row.what;
    EXPECT_EQ(manager->userCategory->Value(), row.categoryAfter) << row.what;
    EXPECT_EQ(LumPrefs::GetInt("TotalRewardVideoWatched", 0), row.total + 1) << row.what;
    EXPECT_EQ(log.Count(ELogLevel::Error, "是个广告用户14"), row.total == 13 && row.day1 == kFirstRunDay ? 1u : 0u)
        << row.what;
    engine::DestroyImmediate(manager->gameObject());
  }
}

// A cold start on a later day counts as a return: the day-2 sorting runs once.
TEST_F(Category, ColdStartOnDayTwoSortsOnce) {
  struct Row {
    int category;
    int total;
    std::string value;
    int categoryAfter;
  };
  // Eight videos are enough on day 2: a NoAd player with 8 becomes an Ad player, one with 7 does
  // not. An Ad player stays one even with 0 videos, and a payer stays a payer with 30.
  const std::vector<Row> rows = {
      {3, 8, "NoAdToAd", 2}, {3, 7, "NoAdToNoAd", 3}, {0, 0, "BlankToNoAd", 3},
      {2, 0, "AdToAd", 2},   {1, 30, "IapToIap", 1},
  };
  for (const Row& row : rows) {
    sdks.journal().Clear();
    // A first run on 1 March makes 2 March, the clock's day, day 2. Day2Date is emptied next
    // because the row before has stored one.
    Store(row.category, row.total, DateTime(2026, 3, 1));
    LumPrefs::SaveDateTime("Day2Date", DateTime());
    Create();
    EXPECT_THAT(Events(), IsEmpty()) << "never inside the call that started it";
    RunSeconds(2);
    Away(60);
    RunSeconds(2);
    EXPECT_THAT(Events(), ElementsAre("UserCategory:Day2:" + row.value)) << row.value;
    EXPECT_EQ(manager->userCategory->Value(), row.categoryAfter) << row.value;
    EXPECT_EQ(LumPrefs::GetDateTime("Day2Date", DateTime()), kFirstRunDay) << row.value;
    engine::DestroyImmediate(manager->gameObject());
  }
}

TEST_F(Category, ClockSetBackForcesTheDayTwoSortingOnce) {
  Create();
  RunSeconds(2);
  // Two days back from 2 March is 28 February, before the stored first-run date. The sorting is
  // forced, and that date becomes day2Date.
  clock.AdvanceSeconds(-2 * 86400.0);
  Away(10);
  RunSeconds(2);
  EXPECT_TRUE(log.Contains(ELogLevel::Warning, "Time error, force Day2Category"));
  EXPECT_THAT(Events(), ElementsAre("UserCategory:Day2:BlankToNoAd"));
  EXPECT_EQ(manager->day2Date->Value(), DateTime(2026, 2, 28));
  log.Clear();
  Away(10);
  RunSeconds(2);
  // The warning comes again, once since the Clear, but no second sorting follows: the journal was
  // not cleared and still holds the one event.
  EXPECT_EQ(log.Count(ELogLevel::Warning, "Time error, force Day2Category"), 1u);
  EXPECT_TRUE(log.Contains(ELogLevel::Warning, "Today is not day2"));
  EXPECT_THAT(Events(), ElementsAre("UserCategory:Day2:BlankToNoAd"));
}

TEST_F(Category, PurchasesMakeAPayerWhomNothingSortsBack) {
  Create();
  manager->HaveBeenIap();
  manager->HaveBeenIap();
  EXPECT_THAT(Events(), ElementsAre("UserCategory:Iap:BlankToIap", "UserCategory:Iap:IapToIap"));
  EXPECT_TRUE(log.Contains(ELogLevel::Warning, "TurnToIap"));
  EXPECT_TRUE(log.Contains(ELogLevel::Warning, "IapKeep"));
  // Long enough to pass the 900-second sorting, and the 12 videos pass the tenth; neither may move
  // a payer or send an event.
  RunSeconds(1000);
  for (int i = 0; i < 12; ++i) manager->AddAdCount();
  EXPECT_EQ(manager->userCategory->Value(), UserCategoryManager::iapUser);
  EXPECT_THAT(Events(), ElementsAre("UserCategory:Iap:BlankToIap", "UserCategory:Iap:IapToIap"));
}

// Closes of full-screen panels: every third may show an interstitial, at most every 180 seconds, and
// only to NoAd players.
TEST_F(Category, InterstitialsOnPanelClose) {
  struct Row {
    int category;
    std::vector<int> shownAfterClose;  // the cumulative shows after each close
  };
  // Closes 1 to 6 at once, then 7 after 180 seconds.
  const std::vector<Row> rows = {
      {UserCategoryManager::noAdUser, {0, 0, 1, 1, 1, 1, 2}},
      {UserCategoryManager::adUser, {0, 0, 0, 0, 0, 0, 0}},
      {UserCategoryManager::iapUser, {0, 0, 0, 0, 0, 0, 0}},
      {UserCategoryManager::blankUser, {0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Row& row : rows) {
    auto source = UseInterstitialSource();
    Store(row.category, 0, DateTime(2026, 2, 20));
    Create();
    std::vector<int> shown;
    for (int close = 1; close <= 7; ++close) {
      if (close == 7) clock.AdvanceSeconds(180);
      manager->OnCloseFullScreenPanel();
      shown.push_back(source->shows);
    }
    EXPECT_EQ(shown, row.shownAfterClose) << row.category;
    EXPECT_EQ(log.Count(ELogLevel::Error, "弹出插屏"), static_cast<std::size_t>(source->shows)) << row.category;
    log.Clear();
    engine::DestroyImmediate(manager->gameObject());
  }
}

TEST_F(Category, AnInterstitialNotReadyLetsTheNextCloseTryAgain) {
  auto source = UseInterstitialSource();
  source->ready = false;
  Store(UserCategoryManager::noAdUser, 0, DateTime(2026, 2, 20));
  Create();
  // The third close finds the ad not ready. The count stays at 0 instead of returning to 3, so a
  // single further close is enough once the ad is ready; that show sets it back to 3.
  for (int i = 0; i < 3; ++i) manager->OnCloseFullScreenPanel();
  EXPECT_EQ(source->shows, 0);
  EXPECT_EQ(manager->showInterstitialRemainCount, 0);
  source->ready = true;
  manager->OnCloseFullScreenPanel();
  EXPECT_EQ(source->shows, 1);
  EXPECT_EQ(manager->showInterstitialRemainCount, 3);
}

TEST_F(Category, AStoredDateThatFailsToLoadDisablesTheComponent) {
  // Loading fails on this text and disables the component. The calls, frames and absence below
  // must then send nothing, and the stored text must stay as it was, not be replaced by a default
  // date.
  LumPrefs::SaveString("Day1Date", "not a date");
  Create();
  EXPECT_FALSE(manager->enabled());
  EXPECT_FALSE(manager->Loaded());
  EXPECT_FALSE(log.Entries(ELogLevel::Error).empty());
  manager->AddAdCount();
  manager->HaveBeenIap();
  manager->OnCloseFullScreenPanel();
  RunSeconds(1000);
  Away(3600);
  EXPECT_THAT(Events(), IsEmpty());
  EXPECT_EQ(LumPrefs::GetString("Day1Date", std::string()), std::optional<std::string>("not a date"));
}

// Day 1 on one run, a restart over the same SQLite file on day 2.
TEST_F(Category, RestartOverSqliteReadsWhatTheFirstRunStored) {
  // Replaces the fixture's store by the one LumPrefs::Init opens, so the values have to survive
  // Shutdown and a second Init.
  LumPrefs::saveCore.reset();
  LumPrefs::Init();
  Create();
  // One video makes the sorting at 930 seconds choose Ad, where a player without videos gets NoAd.
  manager->AddAdCount();
  RunSeconds(935);
  ASSERT_EQ(manager->userCategory->Value(), UserCategoryManager::adUser);
  // Pausing records the leave time, which is read back as lastLeaveGame after the restart. It
  // comes while the manager and the store are still alive, so that the date can be stored.
  stepper.engine().SetPaused(true);
  engine::DestroyImmediate(manager->gameObject());
  LumPrefs::Shutdown();
  LumPrefs::saveCore.reset();

  clock.AdvanceSeconds(86400);
  sdks.journal().Clear();
  LumPrefs::Init();
  // Unpaused before Create, so the day-2 sorting below comes from the new manager's cold start and
  // not from a return it witnessed.
  stepper.engine().SetPaused(false);
  Create();
  EXPECT_EQ(manager->totalRewardVideoWatched->Value(), 1);
  EXPECT_EQ(manager->day1Date->Value(), kFirstRunDay);
  EXPECT_EQ(manager->lastLeaveGame->Value().Date(), kFirstRunDay);
  RunSeconds(2);
  EXPECT_THAT(Events(), ElementsAre("UserCategory:Day2:AdToAd"));
  EXPECT_EQ(LumPrefs::GetDateTime("Day2Date", DateTime()), DateTime(2026, 3, 3));
  engine::DestroyImmediate(manager->gameObject());
  LumPrefs::Shutdown();
}

}  // namespace
