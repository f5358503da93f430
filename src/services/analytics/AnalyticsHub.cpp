/*
 * Turns each game event into the calls that the analytics SDKs expect. The general LogEvent calls
 * fan out to Firebase, GameAnalytics and Facebook, and several specific calls, such as button
 * clicks, are built on them; others go to a single SDK or a chosen pair. Firebase sends depend on
 * the shared flag StaticProp::FAInit, read afresh on each call, and most Facebook sends on the
 * SDK's own initialised state. GameAnalytics and Singular are called without a check here. An
 * event that meets a closed gate is dropped for that SDK, not queued.
 */
#include "services/analytics/AnalyticsHub.h"

#include <string>

#include "platform/engine/Debug.h"
#include "platform/sdk/NumberText.h"
#include "platform/sdk/Sdks.h"
#include "services/analytics/StaticProp.h"

namespace HuntGame {
namespace {

using sdk::FirebaseParameter;

// Reserves the exact length first, so the appends need no further allocation. The result owns its
// text and does not depend on the views passed in.
std::string Joined(std::string_view a, std::string_view separator, std::string_view b) {
  std::string out;
  out.reserve(a.size() + separator.size() + b.size());
  out.append(a).append(separator).append(b);
  return out;
}

// Builds the colon-separated identifier of a design event, for example "Shop:Buy:Click". The parts
// are not escaped, so a colon inside one of them reads as another separator.
std::string DesignId(std::string_view name, std::string_view key, std::string_view value) {
  return Joined(Joined(name, ":", key), ":", value);
}

// Lets callers write parameters as a braced list. The span only views that list, which lives until
// the call ends. Readiness is not tested here, so each caller checks FAInit first.
void SendFirebase(std::string_view name, std::initializer_list<FirebaseParameter> parameters) {
  sdk::Sdks::Firebase().LogEvent(name, std::span<const FirebaseParameter>(parameters.begin(), parameters.size()));
}

// The empty optional means that the event carries no value to sum. While the SDK is not
// initialised the event is lost, without a warning.
void SendFacebookIfReady(std::string_view name, const sdk::FacebookParameters& parameters) {
  sdk::IFacebook& facebook = sdk::Sdks::Facebook();
  if (facebook.IsInitialized()) facebook.LogAppEvent(name, std::nullopt, parameters);
}

// Shared end point of the progression calls. A missing second or third level is passed as an empty
// optional, which keeps it distinct from a level whose name is an empty string.
void Progression(sdk::GAProgressionStatus status, std::string_view name1, std::optional<std::string> name2,
                 std::optional<std::string> name3, std::int32_t score) {
  sdk::Sdks::GameAnalytics().NewProgressionEvent(status, name1, name2, name3, score);
}

}  // namespace

// The three sends are independent: a Firebase that is not ready does not hold back the other two.
// Each SDK gets its own shape of the same event, so changing one argument changes names in all
// three reports.
void AnalyticsHub::LogEvent(std::string_view name, std::string_view key, std::string_view value) {
  if (StaticProp::FAInit.load()) SendFirebase(name, {{std::string(key), std::string(value)}});
  sdk::Sdks::GameAnalytics().NewDesignEvent(DesignId(name, key, value));
  FBLogEvent(name, key, value);
}

// Firebase receives the number itself, while the design event needs it as text. With 1.5 the
// design event ends in ":1.5" and Facebook gets a parameter named "1.5" with the value 1.5.
void AnalyticsHub::LogEvent(std::string_view name, std::string_view key, float value) {
  if (StaticProp::FAInit.load()) SendFirebase(name, {{std::string(key), static_cast<double>(value)}});
  sdk::Sdks::GameAnalytics().NewDesignEvent(DesignId(name, key, sdk::NumberText(value)));
  FBLogEvent(name, key, value);
}

void AnalyticsHub::LogEvent(std::string_view name, std::string_view key, std::string_view value,
                            std::string_view /*testValue*/) {
  LogEvent(name, key, value);
}

// An empty function object is skipped, since calling one would throw std::bad_function_call. The
// action runs before this returns.
void AnalyticsHub::LogEvent(const std::function<void()>& action) {
  if (action) action();
}

// Passes the caller's parameters straight on, which makes it the way to send several at once. The
// span must stay valid for the length of the call.
void AnalyticsHub::FALogEvent(std::string_view name, std::span<const sdk::FirebaseParameter> parameters) {
  if (StaticProp::FAInit.load()) sdk::Sdks::Firebase().LogEvent(name, parameters);
}

void AnalyticsHub::FALogEvent(std::string_view name, std::string_view key, std::string_view value) {
  if (StaticProp::FAInit.load()) SendFirebase(name, {{std::string(key), std::string(value)}});
}

// Widens to 64 bits so that the parameter goes out as an integer, unlike the float overload, which
// sends a double.
void AnalyticsHub::FALogEvent(std::string_view name, std::string_view key, std::int32_t value) {
  if (StaticProp::FAInit.load()) SendFirebase(name, {{std::string(key), std::int64_t{value}}});
}

void AnalyticsHub::FALogEvent(std::string_view name, std::string_view key, float value) {
  if (StaticProp::FAInit.load()) SendFirebase(name, {{std::string(key), static_cast<double>(value)}});
}

void AnalyticsHub::FBLogEvent(std::string_view name, std::string_view key, std::string_view value) {
  if (value.empty()) {
    SendFacebookIfReady(name, {{std::string(key), std::string(value)}});
  } else {
    // The key moves into the event name and the value serves as both parameter name and parameter
    // value: ("Shop", "Buy", "Gem") becomes event "Shop_Buy" with {"Gem": "Gem"}.
    SendFacebookIfReady(Joined(name, "_", key), {{std::string(value), std::string(value)}});
  }
}

// All integers share one parameter name, so ("Stage", "Win", 7) sends "Stage_Win" with
// {"fb_level": 7}. The float overload puts the number in the parameter name instead.
void AnalyticsHub::FBLogEvent(std::string_view name, std::string_view key, std::int32_t value) {
  SendFacebookIfReady(Joined(name, "_", key), {{"fb_level", value}});
}

void AnalyticsHub::FBLogEvent(std::string_view name, std::string_view key, float value) {
  SendFacebookIfReady(Joined(name, "_", key), {{sdk::NumberText(value), value}});
}

void AnalyticsHub::FBLogEvent(std::string_view name, const sdk::FacebookParameters& parameters) {
  SendFacebookIfReady(name, parameters);
}

void AnalyticsHub::LogScreen(std::string_view name) {
  // Only warns and carries on; the two sends below happen whatever the flag says.
  if (!StaticProp::FAInit.load())
    engine::Debug::LogWarning("未初始化 GameDataManager, LogScreen:" + std::string(name));
  sdk::Sdks::GameAnalytics().NewDesignEvent(Joined("Scene : ", "", name));
  // Calls the SDK directly instead of through SendFacebookIfReady, so the initialised state is not
  // consulted.
  sdk::Sdks::Facebook().LogAppEvent(name, std::nullopt, {});
}

// Panels share the "Scene : " prefix with screens, so only their names tell them apart in the
// reports.
void AnalyticsHub::LogPanel(std::string_view name) { LogScreen(name); }

// The place becomes the event name and the button the key. ("Buy", "Shop") gives Firebase event
// "Shop" with {"Buy": "Click"}, design event "Shop:Buy:Click" and Facebook event "Shop_Buy".
void AnalyticsHub::ClickButton(std::string_view button, std::string_view where) { LogEvent(where, button, "Click"); }

// The cast selects the float overload of LogEvent, so the score reaches all three SDKs and
// Firebase records it as a double.
void AnalyticsHub::PostScore(std::int64_t score) {
  LogEvent(EventPostScore, ParameterScore, static_cast<float>(score));
}

// Keeps both numbers as 64-bit integers and, unlike the overload without a level, bypasses
// LogEvent.
void AnalyticsHub::PostScore(std::int64_t score, std::int64_t level) {
  if (StaticProp::FAInit.load())
    SendFirebase(EventPostScore, {{std::string(ParameterScore), score}, {std::string(ParameterLevel), level}});
}

void AnalyticsHub::UnlockAchievement(std::string_view id) {
  LogEvent(EventUnlockAchievement, ParameterAchievementId, id);
}

void AnalyticsHub::Share(std::string_view type, std::string_view item) {
  if (StaticProp::FAInit.load())
    SendFirebase(EventShare,
                 {{std::string(ParameterContentType), std::string(type)}, {std::string(ParameterItemId), std::string(item)}});
}

// Feeds two SDKs: Firebase when ready, then GameAnalytics in any case. Facebook is not told.
void AnalyticsHub::Earn(std::string_view name, std::int32_t count, std::string_view reason) {
  if (StaticProp::FAInit.load())
    SendFirebase(EventEarnVirtualCurrency, {{std::string(ParameterVirtualCurrencyName), std::string(name)},
                                            {std::string(ParameterValue), std::int64_t{count}},
                                            {"Reason", std::string(reason)}});
  // Source marks currency flowing to the player. The reason fills the item type and the item id is
  // left empty.
  sdk::Sdks::GameAnalytics().NewResourceEvent(sdk::GAResourceFlowType::Source, name, static_cast<float>(count), reason,
                                              "");
}

// Differs from the integer overload only in what Firebase stores, a double instead of an integer.
// GameAnalytics gets a float from both.
void AnalyticsHub::Earn(std::string_view name, double count, std::string_view reason) {
  if (StaticProp::FAInit.load())
    SendFirebase(EventEarnVirtualCurrency, {{std::string(ParameterVirtualCurrencyName), std::string(name)},
                                            {std::string(ParameterValue), count},
                                            {"Reason", std::string(reason)}});
  sdk::Sdks::GameAnalytics().NewResourceEvent(sdk::GAResourceFlowType::Source, name, static_cast<float>(count), reason,
                                              "");
}

// Mirror of Earn with the flow reversed to Sink. The item takes the place the reason has there,
// and in Firebase it goes under the standard item name parameter.
void AnalyticsHub::Spend(std::string_view name, std::int32_t count, std::string_view item) {
  if (StaticProp::FAInit.load())
    SendFirebase(EventSpendVirtualCurrency, {{std::string(ParameterItemName), std::string(item)},
                                             {std::string(ParameterVirtualCurrencyName), std::string(name)},
                                             {std::string(ParameterValue), std::int64_t{count}}});
  sdk::Sdks::GameAnalytics().NewResourceEvent(sdk::GAResourceFlowType::Sink, name, static_cast<float>(count), item, "");
}

void AnalyticsHub::Spend(std::string_view name, double count, std::string_view item) {
  if (StaticProp::FAInit.load())
    SendFirebase(EventSpendVirtualCurrency, {{std::string(ParameterItemName), std::string(item)},
                                             {std::string(ParameterVirtualCurrencyName), std::string(name)},
                                             {std::string(ParameterValue), count}});
  sdk::Sdks::GameAnalytics().NewResourceEvent(sdk::GAResourceFlowType::Sink, name, static_cast<float>(count), item, "");
}

void AnalyticsHub::ProgressionEventStart(std::string_view name1, std::int32_t score) {
  Progression(sdk::GAProgressionStatus::Start, name1, std::nullopt, std::nullopt, score);
}
// The level names are copied into strings because Progression takes optional owned text.
void AnalyticsHub::ProgressionEventStart(std::string_view name1, std::string_view name2, std::int32_t score) {
  Progression(sdk::GAProgressionStatus::Start, name1, std::string(name2), std::nullopt, score);
}
void AnalyticsHub::ProgressionEventStart(std::string_view name1, std::string_view name2, std::string_view name3,
                                         std::int32_t score) {
  Progression(sdk::GAProgressionStatus::Start, name1, std::string(name2), std::string(name3), score);
}
void AnalyticsHub::ProgressionEventComplete(std::string_view name1, std::int32_t score) {
  Progression(sdk::GAProgressionStatus::Complete, name1, std::nullopt, std::nullopt, score);
}
void AnalyticsHub::ProgressionEventComplete(std::string_view name1, std::string_view name2, std::int32_t score) {
  Progression(sdk::GAProgressionStatus::Complete, name1, std::string(name2), std::nullopt, score);
}
void AnalyticsHub::ProgressionEventComplete(std::string_view name1, std::string_view name2, std::string_view name3,
                                            std::int32_t score) {
  Progression(sdk::GAProgressionStatus::Complete, name1, std::string(name2), std::string(name3), score);
}

void AnalyticsHub::BusinessEvent(std::string_view currency, std::int32_t amount, std::string_view itemType,
                                 std::string_view itemId, std::string_view cartType, std::string_view receipt,
                                 std::string_view signature) {
  // Forwards the amount exactly as given, without scaling, so the caller must already use the unit
  // that GameAnalytics expects.
  sdk::Sdks::GameAnalytics().NewBusinessEventGooglePlay(currency, amount, itemType, itemId, cartType, receipt,
                                                        signature);
}

void AnalyticsHub::SetCustomDimension(int index, std::string_view customDimension) {
  sdk::IGameAnalytics& ga = sdk::Sdks::GameAnalytics();
  // Each dimension has its own SDK method, so the index has to be mapped by hand. Another index,
  // such as 0 or 4, reaches the error log and leaves the dimensions as they were.
  switch (index) {
    case 1: ga.SetCustomDimension01(customDimension); return;
    case 2: ga.SetCustomDimension02(customDimension); return;
    case 3: ga.SetCustomDimension03(customDimension); return;
    default: engine::Debug::LogError(" GameAnalytics.SetCustomDimension index " + std::to_string(index));
  }
}

void AnalyticsHub::SingularLogEvent(std::string_view name) { sdk::Sdks::Singular().Event(name); }

void AnalyticsHub::SingularLogEventIap(std::string_view productId, const sdk::StoreProduct& product, bool isRestored) {
  // The empty optional stands for purchase attributes, of which none are sent. The restored flag
  // is passed on as given.
  sdk::Sdks::Singular().InAppPurchase(productId, product, std::nullopt, isRestored);
}

// These bodies are empty and their parameters unnamed: a call compiles and links but has no effect
// on any SDK.
void AnalyticsHub::GALogEvent(std::string_view, std::string_view, std::string_view, std::int64_t) {}
void AnalyticsHub::TestEvent(std::string_view, std::string_view, std::string_view, std::string_view) {}
void AnalyticsHub::LogScene() {}
void AnalyticsHub::ClickButton(std::string_view) {}
void AnalyticsHub::SELogEvent(std::string_view, std::string_view, std::string_view) {}

}  // namespace HuntGame
