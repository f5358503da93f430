/*
 * Schedules local notifications on one channel and numbers them from 1. The delay form turns its
 * day, hour, minute and second into a time and calls the time form, which makes sure Init has run
 * and then passes a NotificationInfo to the form that talks to the platform.
 * ResetNotificationChannel is the shared restart: it sets the number back, cancels what is
 * scheduled and registers the channel again.
 */
#include "services/device/AndroidNotificationSender.h"

#include "platform/engine/Debug.h"
#include "platform/sdk/Sdks.h"
#include "services/device/NotificationSender.h"

namespace HuntGame {

void AndroidNotificationSender::Init() {
  if (_isInitialized) return;
  ResetNotificationChannel();
  _isInitialized = true;
}

void AndroidNotificationSender::ResetNotificationChannel() {
  _notificationId = 1;
  sdk::INotificationPlatform& platform = sdk::Sdks::Notifications();
  platform.CancelAllNotifications();
  sdk::NotificationChannel channel;
  channel.id = CHANNEL_ID;
  channel.name = "Hunting Channel";
  channel.description = "Generic notifications";
  channel.importance = 4;
  channel.canBypassDnd = false;
  channel.canShowBadge = true;
  channel.enableLights = true;
  channel.enableVibration = false;
  channel.vibrationPattern = {};
  channel.lockScreenVisibility = 1;
  platform.RegisterNotificationChannel(channel);
}

void AndroidNotificationSender::ReSendNotification() {
  // Nothing is sent again here: after Init this cancels and registers anew, before Init it does
  // nothing.
  if (_isInitialized) ResetNotificationChannel();
}

// Works before Init too, but leaves _isInitialized as it was, so a first Init afterwards still
// resets once more.
void AndroidNotificationSender::ClearAllNotifications() { ResetNotificationChannel(); }

void AndroidNotificationSender::SendNotification(const std::string& title, const std::string& text, int day,
                                                 int hour, int minute, int second,
                                                 const std::optional<std::string>& smallIconId,
                                                 const std::optional<std::string>& largeIconId,
                                                 const std::optional<TimeSpan>& repeatInterval) {
  SendNotification(title, text, NotificationSender::GetNotificationTime(day, hour, minute, second), smallIconId,
                   largeIconId, repeatInterval);
}

void AndroidNotificationSender::SendNotification(const std::string& title, const std::string& text, DateTime time,
                                                 const std::optional<std::string>& smallIconId,
                                                 const std::optional<std::string>& largeIconId,
                                                 const std::optional<TimeSpan>& repeatInterval) {
  // Must come before the send: the first Init cancels every scheduled notification and would take
  // a new one with it.
  Init();
  SendNotification(NotificationInfo{title, text, time, smallIconId, largeIconId, repeatInterval});
}

void AndroidNotificationSender::SendNotification(const NotificationInfo& info) {
  sdk::PlatformNotification notification;
  notification.title = info.title;
  notification.text = info.text;
  notification.smallIcon = info.smallIcon;
  notification.largeIcon = info.largeIcon;
  notification.fireTimeTicks = info.time.Ticks();
  // Two sends after a reset carry the numbers 1 and 2.
  notification.number = _notificationId;
  if (info.repeatInterval) notification.repeatIntervalTicks = info.repeatInterval->Ticks();
  ++_notificationId;
  sdk::Sdks::Notifications().SendNotification(notification, CHANNEL_ID);
  engine::Debug::Log("RegisterNotification:" + info.time.ToString() + "Msg:" + info.text + "repeat:" +
                     (info.repeatInterval ? info.repeatInterval->ToString() : std::string()));
}

void AndroidNotificationSender::ResetStatics() {
  // Touches only the two statics; what the platform has scheduled is left alone until the next
  // Init cancels it.
  _isInitialized = false;
  _notificationId = 1;
}

}  // namespace HuntGame
