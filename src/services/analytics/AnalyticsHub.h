/*
 * Declares the static calls through which game code reports what happened, together with the
 * Firebase names to use in them. Callers pick a method by the kind of event, and overloads then
 * differ by value type or by how many details are known. The general calls reach several SDKs,
 * while the prefixes FA, FB and Singular mark calls meant for one. Nothing is returned, so a
 * caller cannot learn whether an SDK was ready or took the event.
 */
#pragma once
// The one front through which the game reports analytics; it fixes the shape of every event sent to
// Firebase Analytics, GameAnalytics, Facebook and Singular. Stateless; main thread only: callers on an
// SDK thread post to the main thread first.
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "platform/sdk/FirebaseNames.h"
#include "platform/sdk/IFacebook.h"
#include "platform/sdk/IFirebase.h"
#include "platform/sdk/ISingular.h"

namespace HuntGame {

// Needs no instance, as its functions are static and its only data are compile-time constants. The
// type of the third argument selects the overload. In the FA and FB families a double or a 64-bit
// integer converts equally well to int32 and float, so such a call is ambiguous and the caller
// must cast.
class AnalyticsHub {
 public:
  // Firebase event name + {key: value}, design event "name:key:value", and FBLogEvent(name, key, value).
  static void LogEvent(std::string_view name, std::string_view key, std::string_view value);
  // As above with a double parameter; the float's shortest text in the design event and Facebook name.
  static void LogEvent(std::string_view name, std::string_view key, float value);
  // testValue is not sent.
  static void LogEvent(std::string_view name, std::string_view key, std::string_view value,
                       std::string_view testValue);
  // Runs the action when there is one; sends nothing.
  static void LogEvent(const std::function<void()>& action);

  // Firebase only.
  static void FALogEvent(std::string_view name, std::span<const sdk::FirebaseParameter> parameters);
  // Sends one text parameter. Nothing is sent while FAInit is false.
  static void FALogEvent(std::string_view name, std::string_view key, std::string_view value);
  // Arrives in Firebase as a 64-bit integer.
  static void FALogEvent(std::string_view name, std::string_view key, std::int32_t value);
  // Arrives in Firebase as a double.
  static void FALogEvent(std::string_view name, std::string_view key, float value);

  // Facebook only, and only while the SDK is initialised. Empty value: event name with {key: value};
  // otherwise event name_key with {value: value}.
  static void FBLogEvent(std::string_view name, std::string_view key = {}, std::string_view value = {});
  // Event name_key with {"fb_level": value}.
  static void FBLogEvent(std::string_view name, std::string_view key, std::int32_t value);
  // Event name_key with {the value's text: value}.
  static void FBLogEvent(std::string_view name, std::string_view key, float value);
  // The name is used as it stands, with no key joined to it, and the caller decides on all the
  // parameters. The initialised check still applies.
  static void FBLogEvent(std::string_view name, const sdk::FacebookParameters& parameters);

  // Design event "Scene : " + name and a Facebook event without parameters, sent without readiness
  // checks; Firebase gets nothing and only warns while not ready.
  static void LogScreen(std::string_view name);
  // Same as LogScreen, including the "Scene : " prefix.
  static void LogPanel(std::string_view name);

  // Mind the order: the button comes first here, yet the place becomes the event name. It is sent
  // as the text event (where, button, "Click") to Firebase, GameAnalytics and Facebook.
  static void ClickButton(std::string_view button, std::string_view where);
  // Goes through the float form of LogEvent, so it reaches GameAnalytics and Facebook as well as
  // Firebase.
  static void PostScore(std::int64_t score);
  // Firebase only, two integer parameters.
  static void PostScore(std::int64_t score, std::int64_t level);
  // Sent as a text event to all three SDKs, with the achievement id as its value.
  static void UnlockAchievement(std::string_view id);
  // Firebase only, with the content type and the item id as two text parameters.
  static void Share(std::string_view type, std::string_view item);

  // Reports currency gained, to Firebase and GameAnalytics. The name is the currency's, and the
  // reason says where the amount came from.
  static void Earn(std::string_view name, std::int32_t count, std::string_view reason);
  // For fractional amounts. A float argument also lands here, because promotion to double ranks
  // above conversion to an integer.
  static void Earn(std::string_view name, double count, std::string_view reason);
  // Reports currency used up. The count is passed on with its sign unchanged; the direction is
  // carried by the event name in Firebase and the flow type in GameAnalytics, so pass a positive
  // number.
  static void Spend(std::string_view name, std::int32_t count, std::string_view item);
  // Same targets as the integer form, with Firebase receiving the count as a double.
  static void Spend(std::string_view name, double count, std::string_view item);

  // GameAnalytics only.
  static void ProgressionEventStart(std::string_view name1, std::int32_t score = 0);
  // Adds a second level name below the first. Leaving out the score sends 0, not an absent score.
  static void ProgressionEventStart(std::string_view name1, std::string_view name2, std::int32_t score = 0);
  // Three levels are the deepest form offered. Use the same names in the matching Complete call so
  // that the two events can be paired.
  static void ProgressionEventStart(std::string_view name1, std::string_view name2, std::string_view name3,
                                    std::int32_t score = 0);
  // Takes the same shapes as Start. Nothing here remembers an earlier Start, so the order of the
  // two is up to the caller.
  static void ProgressionEventComplete(std::string_view name1, std::int32_t score = 0);
  static void ProgressionEventComplete(std::string_view name1, std::string_view name2, std::int32_t score = 0);
  static void ProgressionEventComplete(std::string_view name1, std::string_view name2, std::string_view name3,
                                       std::int32_t score = 0);
  // Reports a Google Play purchase to GameAnalytics only. Receipt and signature are forwarded
  // without being examined, and a signature left out goes as empty text.
  static void BusinessEvent(std::string_view currency, std::int32_t amount, std::string_view itemType,
                            std::string_view itemId, std::string_view cartType, std::string_view receipt,
                            std::string_view signature = {});
  // Index 1, 2 or 3; any other index logs an error and sets nothing.
  static void SetCustomDimension(int index, std::string_view customDimension);

  // Sends a bare event name to Singular, without parameters or a readiness check.
  static void SingularLogEvent(std::string_view name);
  // Passes the store's product object along with its id. The restored flag separates a purchase
  // brought back from a new one.
  static void SingularLogEventIap(std::string_view productId, const sdk::StoreProduct& product, bool isRestored);

  // Offered to the scripts; they send nothing.
  static void GALogEvent(std::string_view category, std::string_view action, std::string_view label,
                         std::int64_t value);
  static void TestEvent(std::string_view name, std::string_view key, std::string_view value,
                        std::string_view testValue);
  static void LogScene();
  // Unlike the overload that also takes a place, this one has an empty body, so a click that
  // should be recorded needs both arguments.
  static void ClickButton(std::string_view button);
  static void SELogEvent(std::string_view name, std::string_view key, std::string_view value);

  // Firebase Analytics names.
  static constexpr std::string_view EventAddPaymentInfo = sdk::FirebaseNames::EventAddPaymentInfo;
  // Each constant is an alias of the one in sdk::FirebaseNames, so the text is defined in a single
  // place. Being constexpr static members they are implicitly inline and need no definition in a
  // source file.
  static constexpr std::string_view EventAddToCart = sdk::FirebaseNames::EventAddToCart;
  static constexpr std::string_view EventAddToWishlist = sdk::FirebaseNames::EventAddToWishlist;
  static constexpr std::string_view EventAppOpen = sdk::FirebaseNames::EventAppOpen;
  static constexpr std::string_view EventBeginCheckout = sdk::FirebaseNames::EventBeginCheckout;
  static constexpr std::string_view EventCampaignDetails = sdk::FirebaseNames::EventCampaignDetails;
  // Used by both Earn overloads, together with the currency name and value parameters and a
  // literal "Reason".
  static constexpr std::string_view EventEarnVirtualCurrency = sdk::FirebaseNames::EventEarnVirtualCurrency;
  static constexpr std::string_view EventGenerateLead = sdk::FirebaseNames::EventGenerateLead;
  static constexpr std::string_view EventJoinGroup = sdk::FirebaseNames::EventJoinGroup;
  static constexpr std::string_view EventLevelEnd = sdk::FirebaseNames::EventLevelEnd;
  static constexpr std::string_view EventLevelStart = sdk::FirebaseNames::EventLevelStart;
  static constexpr std::string_view EventLevelUp = sdk::FirebaseNames::EventLevelUp;
  static constexpr std::string_view EventLogin = sdk::FirebaseNames::EventLogin;
  // Shared by both PostScore overloads; the one without a level also uses it in the GameAnalytics
  // and Facebook names.
  static constexpr std::string_view EventPostScore = sdk::FirebaseNames::EventPostScore;
  static constexpr std::string_view EventRemoveFromCart = sdk::FirebaseNames::EventRemoveFromCart;
  static constexpr std::string_view EventSearch = sdk::FirebaseNames::EventSearch;
  static constexpr std::string_view EventSelectContent = sdk::FirebaseNames::EventSelectContent;
  // Sent by Share.
  static constexpr std::string_view EventShare = sdk::FirebaseNames::EventShare;
  static constexpr std::string_view EventSignUp = sdk::FirebaseNames::EventSignUp;
  // Sent by both Spend overloads.
  static constexpr std::string_view EventSpendVirtualCurrency = sdk::FirebaseNames::EventSpendVirtualCurrency;
  static constexpr std::string_view EventTutorialBegin = sdk::FirebaseNames::EventTutorialBegin;
  static constexpr std::string_view EventTutorialComplete = sdk::FirebaseNames::EventTutorialComplete;
  // Sent by UnlockAchievement, where it also becomes the first part of the design event.
  static constexpr std::string_view EventUnlockAchievement = sdk::FirebaseNames::EventUnlockAchievement;
  static constexpr std::string_view EventViewItem = sdk::FirebaseNames::EventViewItem;
  static constexpr std::string_view EventViewItemList = sdk::FirebaseNames::EventViewItemList;
  static constexpr std::string_view EventViewSearchResults = sdk::FirebaseNames::EventViewSearchResults;
  // Serves as the key in UnlockAchievement, so it appears in the joined Facebook event name too.
  static constexpr std::string_view ParameterAchievementId = sdk::FirebaseNames::ParameterAchievementId;
  static constexpr std::string_view ParameterAdNetworkClickID = sdk::FirebaseNames::ParameterAdNetworkClickID;
  static constexpr std::string_view ParameterAffiliation = sdk::FirebaseNames::ParameterAffiliation;
  static constexpr std::string_view ParameterCP1 = sdk::FirebaseNames::ParameterCP1;
  static constexpr std::string_view ParameterCampaign = sdk::FirebaseNames::ParameterCampaign;
  static constexpr std::string_view ParameterCharacter = sdk::FirebaseNames::ParameterCharacter;
  static constexpr std::string_view ParameterContent = sdk::FirebaseNames::ParameterContent;
  // Holds the type given to Share.
  static constexpr std::string_view ParameterContentType = sdk::FirebaseNames::ParameterContentType;
  static constexpr std::string_view ParameterCoupon = sdk::FirebaseNames::ParameterCoupon;
  static constexpr std::string_view ParameterCreativeName = sdk::FirebaseNames::ParameterCreativeName;
  static constexpr std::string_view ParameterCreativeSlot = sdk::FirebaseNames::ParameterCreativeSlot;
  static constexpr std::string_view ParameterCurrency = sdk::FirebaseNames::ParameterCurrency;
  static constexpr std::string_view ParameterDestination = sdk::FirebaseNames::ParameterDestination;
  static constexpr std::string_view ParameterEndDate = sdk::FirebaseNames::ParameterEndDate;
  static constexpr std::string_view ParameterFlightNumber = sdk::FirebaseNames::ParameterFlightNumber;
  static constexpr std::string_view ParameterGroupId = sdk::FirebaseNames::ParameterGroupId;
  static constexpr std::string_view ParameterIndex = sdk::FirebaseNames::ParameterIndex;
  static constexpr std::string_view ParameterItemBrand = sdk::FirebaseNames::ParameterItemBrand;
  static constexpr std::string_view ParameterItemCategory = sdk::FirebaseNames::ParameterItemCategory;
  // Holds the item given to Share; Spend uses the item name parameter instead.
  static constexpr std::string_view ParameterItemId = sdk::FirebaseNames::ParameterItemId;
  // Holds the item given to Spend.
  static constexpr std::string_view ParameterItemName = sdk::FirebaseNames::ParameterItemName;
  static constexpr std::string_view ParameterItemVariant = sdk::FirebaseNames::ParameterItemVariant;
  // Holds the level in the two-argument PostScore.
  static constexpr std::string_view ParameterLevel = sdk::FirebaseNames::ParameterLevel;
  static constexpr std::string_view ParameterLevelName = sdk::FirebaseNames::ParameterLevelName;
  static constexpr std::string_view ParameterLocation = sdk::FirebaseNames::ParameterLocation;
  static constexpr std::string_view ParameterMedium = sdk::FirebaseNames::ParameterMedium;
  static constexpr std::string_view ParameterNumberOfNights = sdk::FirebaseNames::ParameterNumberOfNights;
  static constexpr std::string_view ParameterNumberOfPassengers = sdk::FirebaseNames::ParameterNumberOfPassengers;
  static constexpr std::string_view ParameterNumberOfRooms = sdk::FirebaseNames::ParameterNumberOfRooms;
  static constexpr std::string_view ParameterOrigin = sdk::FirebaseNames::ParameterOrigin;
  static constexpr std::string_view ParameterPrice = sdk::FirebaseNames::ParameterPrice;
  static constexpr std::string_view ParameterQuantity = sdk::FirebaseNames::ParameterQuantity;
  // Key of the score in both PostScore overloads: a double in the first, an integer in the second.
  static constexpr std::string_view ParameterScore = sdk::FirebaseNames::ParameterScore;
  static constexpr std::string_view ParameterSearchTerm = sdk::FirebaseNames::ParameterSearchTerm;
  static constexpr std::string_view ParameterShipping = sdk::FirebaseNames::ParameterShipping;
  static constexpr std::string_view ParameterSource = sdk::FirebaseNames::ParameterSource;
  static constexpr std::string_view ParameterStartDate = sdk::FirebaseNames::ParameterStartDate;
  static constexpr std::string_view ParameterSuccess = sdk::FirebaseNames::ParameterSuccess;
  static constexpr std::string_view ParameterTax = sdk::FirebaseNames::ParameterTax;
  static constexpr std::string_view ParameterTerm = sdk::FirebaseNames::ParameterTerm;
  static constexpr std::string_view ParameterTransactionId = sdk::FirebaseNames::ParameterTransactionId;
  static constexpr std::string_view ParameterTravelClass = sdk::FirebaseNames::ParameterTravelClass;
  // Carries the amount in Earn and Spend, as an integer or a double depending on the overload.
  static constexpr std::string_view ParameterValue = sdk::FirebaseNames::ParameterValue;
  // Carries the name argument of Earn and Spend, which is the currency and not the item.
  static constexpr std::string_view ParameterVirtualCurrencyName = sdk::FirebaseNames::ParameterVirtualCurrencyName;
  // Names a user property, not an event or a parameter, so it does not belong in the LogEvent
  // calls.
  static constexpr std::string_view UserPropertySignUpMethod = sdk::FirebaseNames::UserPropertySignUpMethod;
};

}  // namespace HuntGame
