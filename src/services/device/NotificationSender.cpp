/*
 * Schedules local notifications through AndroidNotificationSender and asks an Android class about
 * the notification permission. Both scheduling methods pass on a delay counted from now, in days,
 * hours, minutes and seconds, not a clock time. The methods are static and share no state, and the
 * permission calls turn exceptions into log lines.
 */
#include "services/device/NotificationSender.h"

#include <exception>

#include "platform/engine/AndroidBridge.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "services/device/AndroidNotificationSender.h"

namespace HuntGame {
namespace {
constexpr const char* kPermissionClass = "com.PermissionPageManagement";
}

void NotificationSender::Push(int day, int hour, int minute, int second, const std::string& content,
                              const std::string& title, bool repeat) {
  // The title goes first here, while Push takes the content first. A repeat comes back every day.
  AndroidNotificationSender::SendNotification(title, content, day, hour, minute, second, std::nullopt, std::nullopt,
                                              repeat ? std::optional<TimeSpan>(TimeSpan(1, 0, 0, 0)) : std::nullopt);
}

void NotificationSender::PushHour12(const std::string& content, const std::string& title) {
  const DateTime now = DateTime::Now();
  TimeSpan span;
  // At 15:30:00 this gives noon tomorrow less now, 20:30:00; at exactly 12:00:00 it gives a whole
  // day. Before noon the parts are counted up to 11:59:60, so 09:15:20 gives 2 h 44 min 40 s.
  if (now.Hour() >= 12)
    span = (now.Date() + TimeSpan(1, 0, 0, 0) + TimeSpan(12, 0, 0)) - now;
  else
    span = TimeSpan(11 - now.Hour(), 59 - now.Minute(), 60 - now.Second());
  AndroidNotificationSender::SendNotification(title, content, span.Days(), span.Hours(), span.Minutes(),
                                              span.Seconds(), std::nullopt, std::nullopt, std::nullopt);
}

DateTime NotificationSender::GetNotificationTime(int day, int hour, int minute, int second) {
  return DateTime::Now() + TimeSpan(day, hour, minute, second);
}

bool NotificationSender::GetPermissionStatus() {
  try {
    const engine::AndroidValue answer = engine::AndroidBridge::CallStatic(kPermissionClass, "GetPermissionStatus");
    if (const bool* allowed = std::get_if<bool>(&answer)) return *allowed;
    engine::Debug::LogError("GetPermissionStatus answered no bool");
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("GetPermissionStatus failed: ") + e.what());
  }
  // Callers can't tell a refusal from a failed call except by the log.
  return false;
}

void NotificationSender::OpenSetting() {
  if (engine::Application::platform() != engine::RuntimePlatform::Android) return;
  try {
    engine::AndroidBridge::CallStatic(kPermissionClass, "goToSetting", {engine::AndroidBridge::CurrentActivity()});
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("goToSetting failed: ") + e.what());
  }
}

}  // namespace HuntGame
