/*
 * Holds the fixed texts that name analytics events, their parameters and user properties, as
 * compile-time constants with no state or behaviour. An event constant fits the name argument of
 * IFirebase::LogEvent, a parameter constant names a FirebaseParameter in the list passed with it,
 * and a user-property constant fits SetUserProperty. The three groups share one type, so only the
 * prefix of the identifier tells them apart, and the compiler accepts a constant from the wrong
 * group.
 */
#pragma once
// The Firebase Analytics event, parameter and user-property names the game may use.
#include <string_view>

namespace sdk {

// Used without an instance: the members are static constexpr and so implicitly inline, which lets
// many source files include the header without duplicate definitions. The views point at string
// literals, which live as long as the program, so a copied view stays valid.
// FirebaseParameter::name is a std::string, and a string_view converts to that only explicitly, so
// a parameter name is written std::string(FirebaseNames::ParameterLevel).
struct FirebaseNames {
  // Events
  static constexpr std::string_view EventAddPaymentInfo = "add_payment_info";
  static constexpr std::string_view EventAddToCart = "add_to_cart";
  static constexpr std::string_view EventAddToWishlist = "add_to_wishlist";
  static constexpr std::string_view EventAppOpen = "app_open";
  static constexpr std::string_view EventBeginCheckout = "begin_checkout";
  static constexpr std::string_view EventCampaignDetails = "campaign_details";
  static constexpr std::string_view EventEarnVirtualCurrency = "earn_virtual_currency";
  static constexpr std::string_view EventGenerateLead = "generate_lead";
  static constexpr std::string_view EventJoinGroup = "join_group";
  // The level events are separate names, not one event with a state. Views compare by content, so
  // checking a received name against EventLevelEnd matches any "level_end" text, wherever it is
  // stored.
  static constexpr std::string_view EventLevelEnd = "level_end";
  static constexpr std::string_view EventLevelStart = "level_start";
  static constexpr std::string_view EventLevelUp = "level_up";
  static constexpr std::string_view EventLogin = "login";
  static constexpr std::string_view EventPostScore = "post_score";
  static constexpr std::string_view EventRemoveFromCart = "remove_from_cart";
  static constexpr std::string_view EventSearch = "search";
  static constexpr std::string_view EventSelectContent = "select_content";
  static constexpr std::string_view EventShare = "share";
  static constexpr std::string_view EventSignUp = "sign_up";
  static constexpr std::string_view EventSpendVirtualCurrency = "spend_virtual_currency";
  static constexpr std::string_view EventTutorialBegin = "tutorial_begin";
  static constexpr std::string_view EventTutorialComplete = "tutorial_complete";
  static constexpr std::string_view EventUnlockAchievement = "unlock_achievement";
  static constexpr std::string_view EventViewItem = "view_item";
  static constexpr std::string_view EventViewItemList = "view_item_list";
  static constexpr std::string_view EventViewSearchResults = "view_search_results";
  // Parameters
  static constexpr std::string_view ParameterAchievementId = "achievement_id";
  // The text can't be derived from the identifier here: a snake_case conversion would give
  // "ad_network_click_id", not "aclid". Use the constant instead of building the name.
  static constexpr std::string_view ParameterAdNetworkClickID = "aclid";
  static constexpr std::string_view ParameterAffiliation = "affiliation";
  static constexpr std::string_view ParameterCP1 = "cp1";
  static constexpr std::string_view ParameterCampaign = "campaign";
  static constexpr std::string_view ParameterCharacter = "character";
  static constexpr std::string_view ParameterContent = "content";
  static constexpr std::string_view ParameterContentType = "content_type";
  static constexpr std::string_view ParameterCoupon = "coupon";
  static constexpr std::string_view ParameterCreativeName = "creative_name";
  static constexpr std::string_view ParameterCreativeSlot = "creative_slot";
  static constexpr std::string_view ParameterCurrency = "currency";
  static constexpr std::string_view ParameterDestination = "destination";
  static constexpr std::string_view ParameterEndDate = "end_date";
  static constexpr std::string_view ParameterFlightNumber = "flight_number";
  static constexpr std::string_view ParameterGroupId = "group_id";
  static constexpr std::string_view ParameterIndex = "index";
  static constexpr std::string_view ParameterItemBrand = "item_brand";
  static constexpr std::string_view ParameterItemCategory = "item_category";
  static constexpr std::string_view ParameterItemId = "item_id";
  static constexpr std::string_view ParameterItemName = "item_name";
  static constexpr std::string_view ParameterItemVariant = "item_variant";
  // This key and "level_name" are independent parameters. The constants fix only the key: whether
  // the value travels as std::string, std::int64_t or double is decided where the
  // FirebaseParameter is built.
  static constexpr std::string_view ParameterLevel = "level";
  static constexpr std::string_view ParameterLevelName = "level_name";
  static constexpr std::string_view ParameterLocation = "location";
  static constexpr std::string_view ParameterMedium = "medium";
  static constexpr std::string_view ParameterNumberOfNights = "number_of_nights";
  static constexpr std::string_view ParameterNumberOfPassengers = "number_of_passengers";
  static constexpr std::string_view ParameterNumberOfRooms = "number_of_rooms";
  static constexpr std::string_view ParameterOrigin = "origin";
  static constexpr std::string_view ParameterPrice = "price";
  static constexpr std::string_view ParameterQuantity = "quantity";
  static constexpr std::string_view ParameterScore = "score";
  static constexpr std::string_view ParameterSearchTerm = "search_term";
  static constexpr std::string_view ParameterShipping = "shipping";
  static constexpr std::string_view ParameterSource = "source";
  static constexpr std::string_view ParameterStartDate = "start_date";
  static constexpr std::string_view ParameterSuccess = "success";
  static constexpr std::string_view ParameterTax = "tax";
  static constexpr std::string_view ParameterTerm = "term";
  static constexpr std::string_view ParameterTransactionId = "transaction_id";
  static constexpr std::string_view ParameterTravelClass = "travel_class";
  static constexpr std::string_view ParameterValue = "value";
  static constexpr std::string_view ParameterVirtualCurrencyName = "virtual_currency_name";
  // User properties
  static constexpr std::string_view UserPropertySignUpMethod = "sign_up_method";
};

}  // namespace sdk
