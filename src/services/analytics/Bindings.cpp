/*
 * Gives scripts a way into AnalyticsHub and AdjustIds. The entries are small lambdas that take the
 * script's arguments, narrow numbers to the width the hub expects and forward the call, so no
 * analytics logic lives here. Several entries share a name and differ in the number or types of
 * their parameters. Numbers for FALogEvent, FBLogEvent, Earn and Spend go through
 * ScriptNumberToInt32, while the progression entries take an int directly.
 */
#include "services/analytics/Bindings.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/script/Binder.h"
#include "services/analytics/AdjustIds.h"
#include "services/analytics/AnalyticsHub.h"

namespace HuntGame {

// Casting a double to a 32-bit integer is undefined in C++ when the truncated value does not fit,
// so such values are settled before the cast.
std::int32_t ScriptNumberToInt32(double value) {
  // NaN compares false with everything, so it would pass both range checks below and reach the
  // cast.
  if (std::isnan(value)) return 0;
  // -3000000000 and negative infinity both give -2147483648; the limit is exact as a double, so
  // the comparison does not round.
  if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  // Only values strictly between the two limits get here: 2.9 becomes 2 and -2.9 becomes -2.
  return static_cast<std::int32_t>(std::trunc(value));
}

void RegisterAnalyticsBindings(script::BindingTable& table) {
  using S = const std::string&;
  using H = AnalyticsHub;
  // A number sent to LogEvent becomes a float, one sent to FALogEvent or FBLogEvent a whole
  // number, so 1.5 arrives as 1.5 in the first and as 1 in the others.
  script::Class<AnalyticsHub>(table, "HuntGame.AnalyticsHub", script::ByRef)
      .Function("LogEvent", [](S name, S key, S value) { H::LogEvent(name, key, value); })
      .Function("LogEvent", [](S name, S key, double value) { H::LogEvent(name, key, static_cast<float>(value)); })
      .Function("LogEvent", [](S name, S key, S value, S testValue) { H::LogEvent(name, key, value, testValue); })
      .Function("FALogEvent", [](S name, S key, S value) { H::FALogEvent(name, key, value); })
      .Function("FALogEvent",
                [](S name, S key, double value) { H::FALogEvent(name, key, ScriptNumberToInt32(value)); })
      .Function("FBLogEvent", [](S name) { H::FBLogEvent(name); })
      .Function("FBLogEvent", [](S name, S key) { H::FBLogEvent(name, key); })
      .Function("FBLogEvent", [](S name, S key, S value) { H::FBLogEvent(name, key, value); })
      .Function("FBLogEvent",
                [](S name, S key, double value) { H::FBLogEvent(name, key, ScriptNumberToInt32(value)); })
      .Function("LogScreen", [](S name) { H::LogScreen(name); })
      .Function("LogPanel", [](S name) { H::LogPanel(name); })
      .Function("ClickButton", [](S button, S where) { H::ClickButton(button, where); })
      .Function("ClickButton", [](S button) { H::ClickButton(button); })
      .Function("PostScore", [](double score) { H::PostScore(static_cast<std::int64_t>(score)); })
      .Function("PostScore", [](double score, double level) {
        H::PostScore(static_cast<std::int64_t>(score), static_cast<std::int64_t>(level));
      })
      .Function("UnlockAchievement", [](S id) { H::UnlockAchievement(id); })
      .Function("Share", [](S type, S item) { H::Share(type, item); })
      .Function("Earn", [](S name, double count, S reason) { H::Earn(name, ScriptNumberToInt32(count), reason); })
      .Function("Spend", [](S name, double count, S item) { H::Spend(name, ScriptNumberToInt32(count), item); })
      .Function("ProgressionEventStart", [](S n1, int score) { H::ProgressionEventStart(n1, score); },
                script::Defaults(0))
      .Function("ProgressionEventStart", [](S n1, S n2, int score) { H::ProgressionEventStart(n1, n2, score); },
                script::Defaults(0))
      .Function("ProgressionEventStart",
                [](S n1, S n2, S n3, int score) { H::ProgressionEventStart(n1, n2, n3, score); }, script::Defaults(0))
      .Function("ProgressionEventComplete", [](S n1, int score) { H::ProgressionEventComplete(n1, score); },
                script::Defaults(0))
      .Function("ProgressionEventComplete",
                [](S n1, S n2, int score) { H::ProgressionEventComplete(n1, n2, score); }, script::Defaults(0))
      .Function("ProgressionEventComplete",
                [](S n1, S n2, S n3, int score) { H::ProgressionEventComplete(n1, n2, n3, score); },
                script::Defaults(0))
      .Function("BusinessEvent",
                [](S currency, int amount, S itemType, S itemId, S cartType, S receipt, S signature) {
                  // Only signature has a default: a script that leaves it out passes an empty
                  // string, while the other six arguments are required.
                  H::BusinessEvent(currency, amount, itemType, itemId, cartType, receipt, signature);
                },
                script::Defaults(std::string()))
      .Function("SingularLogEvent", [](S name) { H::SingularLogEvent(name); })
      .Function("GALogEvent", [](S category, S action, S label, double value) {
        H::GALogEvent(category, action, label, static_cast<std::int64_t>(value));
      })
      .Function("TestEvent", [](S name, S key, S value, S testValue) { H::TestEvent(name, key, value, testValue); })
      .Function("LogScene", [] { H::LogScene(); });

  // Scripts may construct an AdjustIds, though the lookup is static and needs no instance.
  script::Class<AdjustIds>(table, "HuntGame.AdjustIds", script::ByRef)
      .Ctor<>()
      .Function("GetAdjustId", [](S envetid) { return AdjustIds::GetAdjustId(envetid); });
}

}  // namespace HuntGame
