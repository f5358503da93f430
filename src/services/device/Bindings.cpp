/*
 * Exposes notifications, the two review components and the support helper to scripts. The plain
 * classes are bound by reference, while the engine components are bound as handles with Component
 * as their base. The lambdas forward to the C++ side and, where a function has several forms,
 * settle which one is called.
 */
#include "services/device/Bindings.h"

#include <memory>
#include <optional>
#include <string>

#include "platform/script/Binder.h"
#include "services/device/AIHelpUtil.h"
#include "services/device/AndroidNotificationSender.h"
#include "services/device/GoogleInAppReview.h"
#include "services/device/IosInAppReview.h"
#include "services/device/NotificationInfo.h"
#include "services/device/NotificationSender.h"

namespace HuntGame {

// The date-time and time-span fields of NotificationInfo wait for those types' bindings; scripts
// schedule by delay through the senders' other forms.
void RegisterDeviceBindings(script::BindingTable& table) {
  using S = const std::string&;
  using OptionalText = std::optional<std::string>;
  // The icons are optional: left unset, they go to the platform as absent.
  script::Class<NotificationInfo>(table, "HuntGame.NotificationInfo", script::ByRef)
      .Ctor<>()
      .Field("title", &NotificationInfo::title)
      .Field("text", &NotificationInfo::text)
      .Field("smallIcon", &NotificationInfo::smallIcon)
      .Field("largeIcon", &NotificationInfo::largeIcon);

  // _isInitialized, _notificationId and ResetStatics are not bound here, so these entries change
  // that state only through the functions listed.
  script::Class<AndroidNotificationSender>(table, "HuntGame.AndroidNotificationSender", script::ByRef)
      .StaticProperty("CHANNEL_ID", [] { return AndroidNotificationSender::CHANNEL_ID; })
      .Function("Init", [] { AndroidNotificationSender::Init(); })
      .Function("ResetNotificationChannel", [] { AndroidNotificationSender::ResetNotificationChannel(); })
      .Function("ReSendNotification", [] { AndroidNotificationSender::ReSendNotification(); })
      .Function("ClearAllNotifications", [] { AndroidNotificationSender::ClearAllNotifications(); })
      .Function("SendNotification",
                [](std::shared_ptr<NotificationInfo> info) {
                  // A null info is ignored. This form does not run Init, so the script has to call
                  // Init beforehand to have the channel registered.
                  if (info) AndroidNotificationSender::SendNotification(*info);
                })
      .Function(
          "SendNotification",
          [](S title, S text, int day, int hour, int minute, int second, OptionalText smallIconId,
             OptionalText largeIconId) {
            // This form runs Init itself. It offers scripts no repeat argument, so the
            // notification is sent without a repeat interval.
            AndroidNotificationSender::SendNotification(title, text, day, hour, minute, second, smallIconId,
                                                        largeIconId, std::nullopt);
          },
          script::Defaults(OptionalText(), OptionalText()));

  script::Class<NotificationSender>(table, "HuntGame.NotificationSender", script::ByRef)
      .Function("Push",
                [](int day, int hour, int minute, int second, S content, S title, bool repeat) {
                  // Content comes before title here, the reverse of SendNotification; swapped
                  // arguments raise no error, as both are text.
                  NotificationSender::Push(day, hour, minute, second, content, title, repeat);
                })
      .Function("PushHour12", [](S content, S title) { NotificationSender::PushHour12(content, title); })
      .Function("GetPermissionStatus", [] { return NotificationSender::GetPermissionStatus(); })
      .Function("OpenSetting", [] { NotificationSender::OpenSetting(); });

  // Instance can be assigned from scripts as well as read, matching the public handle on the C++
  // side.
  script::Class<GoogleInAppReview>(table, "HuntGame.GoogleInAppReview", script::Handle)
      .Base<engine::Component>()
      .StaticProperty(
          "Instance", [] { return GoogleInAppReview::Instance; },
          [](engine::Ref<GoogleInAppReview> value) { GoogleInAppReview::Instance = value; })
      .Method("OpenReview", &GoogleInAppReview::OpenReview);

  // Reading Instance has an effect: it creates the persistent object when there is none yet. There
  // is no setter.
  script::Class<IosInAppReview>(table, "HuntGame.IosInAppReview", script::Handle)
      .Base<engine::Component>()
      .StaticProperty("Instance", [] { return engine::Ref<IosInAppReview>(IosInAppReview::Instance()); })
      .Method("GoToComment", &IosInAppReview::GoToComment);

  // Changing these fields after Awake does not repeat the SDK's start, which was given the values
  // they held then.
  script::Class<AIHelpUtil>(table, "HuntGame.AIHelpUtil", script::Handle)
      .Base<engine::Component>()
      .Field("appKey", &AIHelpUtil::appKey)
      .Field("domain", &AIHelpUtil::domain)
      .Field("androidAppId", &AIHelpUtil::androidAppId)
      .Field("iosAppId", &AIHelpUtil::iosAppId)
      .Function("showOperation", [] { AIHelpUtil::showOperation(); });
}

}  // namespace HuntGame
