/*
 * Registers the player-category component with the engine under a fixed name and pairs each listed
 * field name with its member, so the values can be set by name.
 */
#include "services/ads/AdsTypes.h"

#include "platform/engine/Component.h"
#include "services/ads/UserCategoryManager.h"

namespace HuntGame {

void RegisterAdsTypes() {
  using M = UserCategoryManager;
  // Only tuning values are listed; stored player state such as day1Date is read from the
  // preferences in Awake.
  engine::ComponentTypes::Register<M>("HuntGame.UserCategoryManager")
      .Field("firstCategoryTime", &M::firstCategoryTime)
      .Field("firstCategoryCheckInterval", &M::firstCategoryCheckInterval)
      .Field("sesionExpire", &M::sesionExpire)
      .Field("day1CategoryAdUserThreshold", &M::day1CategoryAdUserThreshold)
      .Field("day2CategoryAdUserThreshold", &M::day2CategoryAdUserThreshold)
      .Field("longTimeCategoryAdUserThreshold", &M::longTimeCategoryAdUserThreshold)
      .Field("showInterstitialInterval", &M::showInterstitialInterval)
      .Field("showInterstitialCountInterval", &M::showInterstitialCountInterval);
}

}  // namespace HuntGame
