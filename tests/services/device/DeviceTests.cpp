#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

#include "platform/engine/AndroidBridge.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "services/device/AIHelpUtil.h"
#include "services/device/AndroidNotificationSender.h"
#include "services/device/GoogleInAppReview.h"
#include "services/device/IosInAppReview.h"
#include "services/device/NotificationSender.h"
#include "services/queue/MessageManager.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"
#include "support/PinnedTimeZone.h"
#include "support/SdkStandInScope.h"
#include "util/DateTime.h"
#include "util/ServiceSettings.h"

namespace {

using engine::ELogLevel;
using HuntGame::AndroidNotificationSender;
using HuntGame::DateTime;
using HuntGame::EDateTimeKind;
using HuntGame::NotificationSender;
using HuntGame::TimeSpan;
using ::testing::ElementsAre;

// Local time of Shanghai (UTC+8, no daylight saving), on a clock the test sets.
struct DeviceFixture : ::testing::Test {
  // Declared first, so the zone is pinned before the other members are built and released after
  // they are gone.
  testsupport::PinnedTimeZone zone{"Asia/Shanghai"};
  DeviceFixture() {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    engine::AndroidBridge::Reset();
    AndroidNotificationSender::ResetStatics();
  }
  ~DeviceFixture() override {
    sdks.review().JoinWorkers();
    DateTime::SetUtcNowSource({});
    AndroidNotificationSender::ResetStatics();
    engine::AndroidBridge::Reset();
  }
  // Sets the clock to this local time.
  void SetLocalNow(int y, int mo, int d, int h, int mi, int s) {
    // Shanghai is eight hours ahead, so local 10:00 becomes 02:00 UTC. The value is captured by
    // copy because the clock is used after this call returns, and it stands still until set again.
    const std::int64_t utc = DateTime(y, mo, d, h, mi, s).Ticks() - 8 * TimeSpan::TicksPerHour;
    DateTime::SetUtcNowSource([utc] { return utc; });
  }
  std::vector<std::string> Infos() const {
    std::vector<std::string> out;
    for (const auto& e : log.Entries(ELogLevel::Info)) out.push_back(e.text);
    return out;
  }

  testsupport::FrameStepper stepper;
  testsupport::SdkStandInScope sdks;
  testsupport::LogCapture log;
};

TEST_F(DeviceFixture, FirstPushResetsTheChannelAndEarlierRuns) {
  SetLocalNow(2024, 3, 5, 10, 0, 0);
  sdk::PlatformNotification earlier;
  earlier.title = "from an earlier run";
  // This entry must be gone after the first Push, which is why two scheduled notifications are
  // expected and not three.
  sdks.notifications().AddScheduled(earlier, "hunting_notify_channel");
  // The first two numbers are days and hours from now: 0, 1 fires at 11:00 today, and 1, 0 in the
  // next call at 10:00 tomorrow.
  NotificationSender::Push(0, 1, 0, 0, "come back", "Hunt", false);
  NotificationSender::Push(1, 0, 0, 0, "daily", "Hunt", true);
  const auto scheduled = sdks.notifications().Scheduled();
  ASSERT_EQ(scheduled.size(), 2u);
  EXPECT_EQ(scheduled[0].notification.text, "come back");
  EXPECT_EQ(scheduled[0].notification.fireTimeTicks, DateTime(2024, 3, 5, 11, 0, 0).Ticks());
  EXPECT_EQ(scheduled[0].notification.repeatIntervalTicks, std::nullopt);
  EXPECT_EQ(scheduled[1].notification.repeatIntervalTicks, TimeSpan::TicksPerDay);
  EXPECT_EQ(scheduled[1].channelId, "hunting_notify_channel");
  // A push without repeat logs nothing after "repeat:", and one with it logs the one-day span as
  // 1.00:00:00.
  EXPECT_THAT(Infos(), ElementsAre("RegisterNotification:03/05/2024 11:00:00Msg:come backrepeat:",
                                   "RegisterNotification:03/06/2024 10:00:00Msg:dailyrepeat:1.00:00:00"));

  const auto channels = sdks.notifications().Channels();
  ASSERT_EQ(channels.size(), 1u);
  const sdk::NotificationChannel& c = channels[0];
  EXPECT_EQ(c.id, "hunting_notify_channel");
  EXPECT_EQ(c.name, "Hunting Channel");
  EXPECT_EQ(c.description, "Generic notifications");
  EXPECT_EQ(c.importance, 4);
  EXPECT_FALSE(c.canBypassDnd);
  EXPECT_TRUE(c.canShowBadge);
  EXPECT_TRUE(c.enableLights);
  EXPECT_FALSE(c.enableVibration);
  EXPECT_TRUE(c.vibrationPattern.empty());
  EXPECT_EQ(c.lockScreenVisibility, 1);
}

TEST_F(DeviceFixture, ClearRestartsTheNumbers) {
  SetLocalNow(2024, 3, 5, 10, 0, 0);
  NotificationSender::Push(0, 0, 1, 0, "a", "t", false);
  AndroidNotificationSender::ClearAllNotifications();
  // Without a restart, x would carry on from the count that "a" began and the list would not start
  // at 1.
  for (const char* text : {"x", "y", "z"}) NotificationSender::Push(0, 0, 1, 0, text, "t", false);
  std::vector<int> numbers;
  for (const auto& s : sdks.notifications().Scheduled()) numbers.push_back(s.notification.number);
  EXPECT_THAT(numbers, ElementsAre(1, 2, 3));
}

TEST_F(DeviceFixture, NextNoon) {
  struct Row {
    int h, mi, s;
    DateTime fire;
  };
  // Noon itself counts as past: 11:59:59 fires one second later, but 12:00:00 waits a full day.
  const std::vector<Row> rows = {
      {11, 59, 59, DateTime(2024, 3, 5, 12, 0, 0)},
      {12, 0, 0, DateTime(2024, 3, 6, 12, 0, 0)},
      {23, 30, 0, DateTime(2024, 3, 6, 12, 0, 0)},
      {0, 0, 0, DateTime(2024, 3, 5, 12, 0, 0)},
  };
  for (const Row& row : rows) {
    // Clears the previous row's entry, so index 0 below belongs to this row.
    AndroidNotificationSender::ClearAllNotifications();
    SetLocalNow(2024, 3, 5, row.h, row.mi, row.s);
    NotificationSender::PushHour12("noon", "t");
    ASSERT_EQ(sdks.notifications().Scheduled().size(), 1u);
    // Compared as text so that a failure shows dates and not tick counts.
    EXPECT_EQ(DateTime(sdks.notifications().Scheduled()[0].notification.fireTimeTicks).ToString(), row.fire.ToString())
        << row.h << ":" << row.mi << ":" << row.s;
  }
}

TEST_F(DeviceFixture, PermissionStatusAndSettings) {
  const char* cls = "com.PermissionPageManagement";
  EXPECT_FALSE(NotificationSender::GetPermissionStatus());  // no answer is no bool
  engine::AndroidBridge::SetAnswer(cls, "GetPermissionStatus", true);
  EXPECT_TRUE(NotificationSender::GetPermissionStatus());
  // An integer 1 is not taken for true; the answer has to be a bool.
  engine::AndroidBridge::SetAnswer(cls, "GetPermissionStatus", std::int32_t{1});
  EXPECT_FALSE(NotificationSender::GetPermissionStatus());
  engine::AndroidBridge::SetFailure(cls, "GetPermissionStatus", "no such class");
  EXPECT_FALSE(NotificationSender::GetPermissionStatus());
  // The three are the missing answer, the integer and the failed call; the true answer logs no
  // error.
  EXPECT_EQ(log.Entries(ELogLevel::Error).size(), 3u);

  // Drops the calls recorded by the permission queries, so the empty list below speaks for
  // OpenSetting alone.
  engine::AndroidBridge::Reset();
  engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
  NotificationSender::OpenSetting();
  EXPECT_TRUE(engine::AndroidBridge::Calls().empty());
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  NotificationSender::OpenSetting();
  EXPECT_THAT(engine::AndroidBridge::CallTexts(), ElementsAre("com.PermissionPageManagement.goToSetting(currentActivity)"));
}

TEST_F(DeviceFixture, ReviewOutcomes) {
  struct Row {
    sdk::ReviewErrorCode request, launch;
    ELogLevel level;
    std::string last;
  };
  // The rows stop at different stages: a failed request ends the flow with an info line, a failed
  // launch logs its code as an error, and success reaches the End line.
  const std::vector<Row> rows = {
      {sdk::ReviewErrorCode::PlayStoreNotFound, sdk::ReviewErrorCode::NoError, ELogLevel::Info,
       "requestFlowOperation Error:PlayStoreNotFound"},
      {sdk::ReviewErrorCode::NoError, sdk::ReviewErrorCode::InvalidRequest, ELogLevel::Error, "InvalidRequest"},
      {sdk::ReviewErrorCode::NoError, sdk::ReviewErrorCode::NoError, ELogLevel::Info, "OpenAndroidReview End!"},
  };
  auto* review = engine::GameObject::Create("Services")->AddComponent<HuntGame::GoogleInAppReview>();
  EXPECT_EQ(HuntGame::GoogleInAppReview::Instance.Get(), review);
  for (const Row& row : rows) {
    log.Clear();
    sdks.journal().Clear();
    review->OpenReview();
    EXPECT_TRUE(log.Contains(ELogLevel::Info, "OpenAndroidReview Start!"));
    stepper.Step();
    // The assert shows that a request is waiting after one frame; without one, the later steps
    // would test nothing.
    ASSERT_TRUE(sdks.review().CompleteRequest(row.request));
    stepper.StepFrames(2);
    // CompleteLaunch answers false when no launch is waiting, so the first row proves that a
    // failed request never leads to a launch.
    const bool launched = sdks.review().CompleteLaunch(row.launch);
    EXPECT_EQ(launched, row.request == sdk::ReviewErrorCode::NoError);
    stepper.StepFrames(2);
    EXPECT_EQ(log.Entries().back().text, row.last);
    EXPECT_EQ(log.Entries().back().level, row.level);
  }
}

TEST_F(DeviceFixture, IosReviewIsOneObjectThatOnlyLogs) {
  // The test adds no such component itself: the first call supplies it, and the second must give
  // back the same pointer.
  HuntGame::IosInAppReview* first = HuntGame::IosInAppReview::Instance();
  EXPECT_EQ(HuntGame::IosInAppReview::Instance(), first);
  EXPECT_EQ(first->gameObject()->name, "IosInAppReview");
  first->GoToComment();
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "不会执行 IosInAppReview.OpenReview(), 未知平台=Android"));
}

TEST_F(DeviceFixture, SupportStartsInOrderAndWritesItsAnswer) {
  engine::GameObject::Create("MessageManager")->AddComponent<HuntGame::MessageManager>();
  auto* help = engine::GameObject::Create("Services")->AddComponent<HuntGame::AIHelpUtil>();
  const auto& settings = ServiceKit::ServiceSettings::Current();
  EXPECT_EQ(help->appKey, settings.aihelpAppKey);
  // No frame has been stepped yet, so all three SDK calls happen while the component is being
  // added, with logging switched on before Init.
  EXPECT_THAT(sdks.Lines(),
              ElementsAre("Support.EnableLogging(true)",
                          "Support.Init(\"" + settings.aihelpAppKey + "\", \"" + settings.aihelpDomain + "\", \"" +
                              settings.aihelpAndroidAppId + "\", \"en\")",
                          "Support.RegisterInitializationCallback()"));
  HuntGame::AIHelpUtil::showOperation();
  EXPECT_EQ(sdks.Lines().back(), R"(Support.Show("E001"))");

  testing::internal::CaptureStdout();
  // The answer comes on another thread, and its output is read only after the join and one Step.
  std::thread([&] { sdks.support().CompleteInit(true, "ok"); }).join();
  stepper.Step();
  // Neither write ends in a line break, so the two texts run together, and the bool prints with a
  // capital letter.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "AIHelp init isSuccess TrueAIHelp init message ok");
}

}  // namespace
