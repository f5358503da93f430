/*
 * Exposes the mediator, the ad sources and the player-category component to scripts by filling a
 * binding table. A script callback arrives as an optional delegate, is turned by Action into the
 * std::function the ad code expects, and then goes to the mediator or straight to one source. The
 * AdSource operations are bound through one shared template, so scripts find the same calls on the
 * base type and on either concrete source.
 */
#include "services/ads/Bindings.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/script/Binder.h"
#include "services/ads/AdMediator.h"
#include "services/ads/DummySource.h"
#include "services/ads/MaxSource.h"
#include "services/ads/UserCategoryManager.h"

namespace HuntGame {
namespace {

using script::Delegate;
using OptionalAction = Delegate<void()>;  // a script null is an unset delegate

// An unset delegate must become an empty std::function: the sources test the callback before
// running it, and a lambda wrapped around an unset delegate would pass that test.
AdSource::Action Action(OptionalAction action) {
  if (!action.IsSet()) return {};
  return [action = std::move(action)] {
    // Looks again when the action runs, which may be long after the ad was asked for, and does
    // nothing if the delegate is unset by then.
    if (action.IsSet()) action();
  };
}

// Binds a static of the mediator through its address, which stays valid for the whole run. The
// getter returns a copy, so a changed list takes effect only when the whole list is assigned back.
template <class V>
void StaticVariable(script::Class<AdMediator>& c, const char* name, V* variable) {
  c.StaticProperty(name, [variable] { return *variable; }, [variable](V value) { *variable = std::move(value); });
}

// The interface's operations on either source.
template <class T>
void BindSourceOperations(script::Class<T>& c) {
  // The lambdas call through T, so on AdSource they dispatch virtually to the actual source.
  // ShowInterstitial has a default for onClose; ShowRewardedVideo has none, though either of its
  // callbacks may be null.
  c.Method("name", [](T& self) { return self.name(); })
      .Method("Initialize", [](T& self) { self.Initialize(); })
      .Method("IsInterstitialReady", [](T& self) { return self.IsInterstitialReady(); })
      .Method("ShowInterstitial", [](T& self, OptionalAction onClose) { return self.ShowInterstitial(Action(std::move(onClose))); },
              script::Defaults(OptionalAction()))
      .Method("IsRewardedVideoReady", [](T& self) { return self.IsRewardedVideoReady(); })
      .Method("ShowRewardedVideo",
              [](T& self, OptionalAction onRewarded, OptionalAction onCanceled) {
                return self.ShowRewardedVideo(Action(std::move(onRewarded)), Action(std::move(onCanceled)));
              })
      .Method("OnPause", [](T& self) { self.OnPause(); })
      .Method("OnResume", [](T& self) { self.OnResume(); });
}

void BindMediator(script::BindingTable& table) {
  script::Class<AdSource> source(table, "HuntGame.AdSource", script::ByRef);
  BindSourceOperations(source);

  script::Class<AdMediator> mediator(table, "HuntGame.AdMediator", script::ByRef);
  // A compile-time constant, so it gets a getter and no setter.
  mediator.StaticProperty("debugInEditor", [] { return AdMediator::debugInEditor; });
  // Assigning this from a script changes the flag alone; it does not run Initialize.
  StaticVariable(mediator, "initialized", &AdMediator::initialized);
  StaticVariable(mediator, "dummySources", &AdMediator::dummySources);
  StaticVariable(mediator, "interstitialSourcesPolling", &AdMediator::interstitialSourcesPolling);
  StaticVariable(mediator, "rewardedVideoSourcesPolling", &AdMediator::rewardedVideoSourcesPolling);
  StaticVariable(mediator, "interstitialSources", &AdMediator::interstitialSources);
  StaticVariable(mediator, "rewardedVideoSources", &AdMediator::rewardedVideoSources);
  StaticVariable(mediator, "totalSources", &AdMediator::totalSources);
  mediator.Function("Initialize", [] { AdMediator::Initialize(); })
      // Only the bound sources cross, so a script cannot make a source of its own.
      .Function("AddSource", [](std::shared_ptr<AdSource> source) { AdMediator::AddSource(std::move(source)); })
      .Function("IsInterstitialReady", [] { return AdMediator::IsInterstitialReady(); })
      .Function("IsRewardedVideoReady", [] { return AdMediator::IsRewardedVideoReady(); })
      .Function("ShowInterstitial",
                [](OptionalAction onClose) { return AdMediator::ShowInterstitial(Action(std::move(onClose))); },
                script::Defaults(OptionalAction()))
      .Function("ShowRewardedVideo",
                [](OptionalAction onRewarded, OptionalAction onCanceled) {
                  return AdMediator::ShowRewardedVideo(Action(std::move(onRewarded)), Action(std::move(onCanceled)));
                })
      .Function("OnPause", [] { AdMediator::OnPause(); })
      .Function("OnResume", [] { AdMediator::OnResume(); })
      .Function("IsEditor", [] { return AdMediator::IsEditor(); });

  script::Class<MaxSource> max(table, "HuntGame.MaxSource", script::ByRef);
  // The ad unit ids are read again at every load, readiness check and show, so a script's new id
  // applies from the next such call.
  max.Base<AdSource>()
      .StaticProperty("instance", [] { return MaxSource::instance(); })
      .Method("InitializeBannerAds", &MaxSource::InitializeBannerAds)
      .Method("LoadInterstitial", &MaxSource::LoadInterstitial)
      .Method("LoadRewardedAd", &MaxSource::LoadRewardedAd)
      .Field("interstitialAdUnitId", &MaxSource::interstitialAdUnitId)
      .Field("rewardedAdUnitId", &MaxSource::rewardedAdUnitId)
      .Field("retryAttemptRV", &MaxSource::retryAttemptRV)
      .Field("retryAttemptInter", &MaxSource::retryAttemptInter)
      .Field("isInit", &MaxSource::isInit);
  BindSourceOperations(max);

  script::Class<DummySource> dummy(table, "HuntGame.DummySource", script::ByRef);
  // The getter asks for the instance at each read, so after ResetStatics a script gets the new
  // object.
  dummy.Base<AdSource>().StaticProperty("instance", [] { return DummySource::instance(); });
  BindSourceOperations(dummy);
}

// The two properties at the end hand over the stored property objects, not plain numbers. They are
// empty before Awake and after a failed load. Scripts report purchases and watched videos through
// HaveBeenIap and AddAdCount, which also send the analytics events.
void BindCategory(script::BindingTable& table) {
  using M = UserCategoryManager;
  script::Class<M>(table, "HuntGame.UserCategoryManager", script::Handle)
      .Base<engine::Component>()
      .StaticProperty("blankUser", [] { return M::blankUser; })
      .StaticProperty("iapUser", [] { return M::iapUser; })
      .StaticProperty("adUser", [] { return M::adUser; })
      .StaticProperty("noAdUser", [] { return M::noAdUser; })
      .StaticProperty(
          "instantiate", [] { return M::instantiate; }, [](engine::Ref<M> value) { M::instantiate = value; })
      .Function("GetUserCategoryStr", [](int category) { return M::GetUserCategoryStr(category); })
      .Method("HaveBeenIap", &M::HaveBeenIap)
      .Method("AddAdCount", &M::AddAdCount)
      .Method("OnCloseFullScreenPanel", &M::OnCloseFullScreenPanel)
      .Property("userCategory", [](const M& self) { return self.userCategory; })
      .Property("totalRewardVideoWatched", [](const M& self) { return self.totalRewardVideoWatched; });
}

}  // namespace

void RegisterAdsBindings(script::BindingTable& table) {
  BindMediator(table);
  BindCategory(table);
}

}  // namespace HuntGame
