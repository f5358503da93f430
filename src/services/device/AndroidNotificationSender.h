#pragma once
// Owns the app's one notification channel and schedules notifications on it. Main thread.
#include <optional>
#include <string>

#include "services/device/NotificationInfo.h"

namespace HuntGame {

class AndroidNotificationSender {
 public:
  static inline const std::string CHANNEL_ID = "hunting_notify_channel";
  static inline bool _isInitialized = false;
  static inline int _notificationId = 1;

  // Sets up the channel once per run, which cancels every notification scheduled before.
  static void Init();
  static void ResetNotificationChannel();
  static void ReSendNotification();
  static void ClearAllNotifications();

  static void SendNotification(const std::string& title, const std::string& text, int day, int hour, int minute,
                               int second, const std::optional<std::string>& smallIconId,
                               const std::optional<std::string>& largeIconId,
                               const std::optional<TimeSpan>& repeatInterval);
  static void SendNotification(const std::string& title, const std::string& text, DateTime time,
                               const std::optional<std::string>& smallIconId,
                               const std::optional<std::string>& largeIconId,
                               const std::optional<TimeSpan>& repeatInterval);
  // Does not set up the channel.
  static void SendNotification(const NotificationInfo& info);

  static void ResetStatics();
};

}  // namespace HuntGame
