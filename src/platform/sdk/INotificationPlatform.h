#pragma once
// The Android notification platform, as the notification sender uses it. Main thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;  // Android's values; 4 is high
  bool canBypassDnd = false;
  bool canShowBadge = true;
  bool enableLights = false;
  bool enableVibration = true;
  std::vector<std::int64_t> vibrationPattern;
  int lockScreenVisibility = 0;  // Android's values; 1 is public
};

struct PlatformNotification {
  std::string title;
  std::string text;
  std::optional<std::string> smallIcon;
  std::optional<std::string> largeIcon;
  std::int64_t fireTimeTicks = 0;  // local date-time ticks
  int number = 0;
  std::optional<std::int64_t> repeatIntervalTicks;
};

class INotificationPlatform {
 public:
  virtual ~INotificationPlatform() = default;
  // Scheduled and shown ones alike.
  virtual void CancelAllNotifications() = 0;
  virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
  // Answers the platform's id of the notification.
  virtual int SendNotification(const PlatformNotification& notification, const std::string& channelId) = 0;
};

}  // namespace sdk
