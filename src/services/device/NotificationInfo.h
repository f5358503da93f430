#pragma once
// One local notification, as the scripts describe it.
#include <optional>
#include <string>

#include "util/DateTime.h"
#include "util/TimeSpan.h"

namespace HuntGame {

struct NotificationInfo {
  std::string title;
  std::string text;
  DateTime time;  // local
  std::optional<std::string> smallIcon;
  std::optional<std::string> largeIcon;
  std::optional<TimeSpan> repeatInterval;
};

}  // namespace HuntGame
