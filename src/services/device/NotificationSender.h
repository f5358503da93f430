#pragma once
// The scripts' forms of scheduling, and the notification permission. Main thread.
#include <string>

#include "util/DateTime.h"

namespace HuntGame {

class NotificationSender {
 public:
  static void Push(int day, int hour, int minute, int second, const std::string& content, const std::string& title,
                   bool repeat);
  // A one-off notification at the next noon.
  static void PushHour12(const std::string& content, const std::string& title);
  static DateTime GetNotificationTime(int day, int hour, int minute, int second);
  // False, logged, when the Android side fails or answers something else than a bool.
  static bool GetPermissionStatus();
  // Android only.
  static void OpenSetting();
};

}  // namespace HuntGame
