#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/script/EngineBindings.h"
#include "platform/script/ScriptFixture.h"
#include "services/device/AIHelpUtil.h"
#include "services/device/AndroidNotificationSender.h"
#include "services/device/Bindings.h"
#include "services/device/GoogleInAppReview.h"
#include "support/SdkStandInScope.h"

namespace {

struct DeviceScripts : scripttest::ScriptFixture {
  DeviceScripts() {
    script::RegisterEngineBindings(table);
    HuntGame::RegisterDeviceBindings(table);
    HuntGame::AndroidNotificationSender::ResetStatics();
  }
  // The sender's statics outlive a test, so they are reset on the way out as well as on the way
  // in.
  ~DeviceScripts() override { HuntGame::AndroidNotificationSender::ResetStatics(); }
  testsupport::SdkStandInScope sdks;
};

TEST_F(DeviceScripts, NotificationsReviewAndSupportAreReached) {
  // Added before the script runs, because the script calls OpenReview through
  // GoogleInAppReview.Instance.
  engine::GameObject::Create("Services")->AddComponent<HuntGame::GoogleInAppReview>();
  engine::GameObject::Create("Support")->AddComponent<HuntGame::AIHelpUtil>();
  auto out = env().EvalAs<std::string>(R"(
    const H = host.HuntGame;
    const info = new H.NotificationInfo();
    info.title = 't';
    info.smallIcon = 'icon';
    H.AndroidNotificationSender.Init();
    H.NotificationSender.Push(1, 0, 0, 0, 'come back', 'Hunt', false);
    H.GoogleInAppReview.Instance.OpenReview();
    [info.title, info.smallIcon, info.largeIcon === null, H.AndroidNotificationSender.CHANNEL_ID,
     H.IosInAppReview.Instance !== null, typeof H.AIHelpUtil.showOperation].join(','))");
  ASSERT_TRUE(out.has_value()) << env().LastError();
  // The third field shows that an icon never set reads as null in script, not undefined.
  EXPECT_EQ(*out, "t,icon,true,hunting_notify_channel,true,function");
  EXPECT_EQ(sdks.notifications().Scheduled().size(), 1u);
  stepper.Step();
  EXPECT_FALSE(sdks.Lines().empty());
}

}  // namespace
