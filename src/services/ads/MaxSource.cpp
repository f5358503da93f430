/*
 * Drives interstitials and rewarded videos through the MAX SDK. Initialize joins the SDK's
 * initialized event and starts the SDK; that event then joins the ad events and requests the first
 * ad of each kind. A show keeps the caller's actions in fields, and later events take them out and
 * run them. Each ended ad requests the next one, and a failed load is retried after a growing
 * delay by a coroutine on MessageManager.
 */
#include "services/ads/MaxSource.h"

#include <cmath>

#include "platform/engine/Application.h"
#include "platform/sdk/Sdks.h"
#include "services/analytics/AnalyticsHub.h"
#include "services/queue/MessageManager.h"
#include "util/ServiceSettings.h"

namespace HuntGame {
namespace {

// Built on first use, so the constructor reads the ad unit ids from the settings current at that
// moment. It must be owned by a shared_ptr, because the handlers and retry routines depend on
// weak_from_this.
std::shared_ptr<MaxSource>& Shared() {
  static std::shared_ptr<MaxSource> shared = std::make_shared<MaxSource>();
  return shared;
}

bool IsMaxShortcutEditor() {
  const auto platform = engine::Application::platform();
  return platform == engine::RuntimePlatform::WindowsEditor || platform == engine::RuntimePlatform::OSXEditor;
}

// A free function with parameters taken by value, so the suspended routine owns all it needs and
// does not keep the source alive. If the source is gone when the wait ends, nothing is loaded.
engine::Routine WaitThenLoad(std::weak_ptr<MaxSource> source, float delay, bool rewarded) {
  co_await engine::WaitForSecondsRealtime{delay};
  if (auto self = source.lock()) rewarded ? self->LoadRewardedAd() : self->LoadInterstitial();
}

// Empties the field before running the action, so an action that starts another show can store a
// new one there without it being wiped afterwards.
void RunOnce(AdSource::Action& kept) {
  if (AdSource::Action action = std::exchange(kept, nullptr)) action();
}

}  // namespace

const std::shared_ptr<MaxSource>& MaxSource::instance() { return Shared(); }
void MaxSource::ResetStatics() { Shared() = std::make_shared<MaxSource>(); }

MaxSource::MaxSource()
    : interstitialAdUnitId(ServiceKit::ServiceSettings::Current().interstitialAdUnitId),
      rewardedAdUnitId(ServiceKit::ServiceSettings::Current().rewardedAdUnitId) {}

MaxSource::~MaxSource() { Unsubscribe(); }

template <class Event, class Body>
void MaxSource::Subscribe(Event& event, Body body) {
  // Runs on the SDK's thread: touches only what was captured here on the main thread.
  const int id = event.Subscribe([queues = m_Queues, self = weak_from_this(), body](auto... args) {
    if (!queues) return;
    // The arguments are copied into the posted work, since it runs after the event call has
    // returned. The weak pointer is locked only then, so a source destroyed in between is skipped.
    queues->Post([self, body, args...] {
      if (auto source = self.lock()) body(*source, args...);
    }, MessageManager::updateQueue);
  });
  // Holds a reference to an event inside the SDK object, so it may be called only while that
  // object lives; Unsubscribe checks this.
  m_Unsubscribe.push_back([&event, id] { event.Unsubscribe(id); });
}

void MaxSource::Unsubscribe() {
  // The list is emptied even when the SDK is gone; then the entries are dropped without touching
  // its events. Otherwise the locked pointer keeps the SDK alive through the loop.
  auto leaves = std::exchange(m_Unsubscribe, {});
  if (auto alive = m_Sdk.lock())
    for (auto& leave : leaves) leave();
}

void MaxSource::Initialize() {
  // Must come before m_Sdk is replaced below, because the old handlers belong to the SDK it still
  // points to.
  Unsubscribe();
  MessageManager* manager = MessageManager::instance();
  m_Manager = manager;
  // Set before the first Subscribe, which copies this handle into each handler.
  m_Queues = manager != nullptr ? manager->Queues() : nullptr;
  std::shared_ptr<sdk::IMaxSdk> handle = sdk::Sdks::MaxSdkHandle();
  m_Sdk = handle;
  sdk::IMaxSdk& max = *handle;
  // Joined before InitializeSdk, so the event cannot be raised with nobody listening.
  Subscribe(max.OnSdkInitializedEvent(), [](MaxSource& s, const sdk::SdkConfiguration&) { s.OnSdkInitialized(); });
  max.SetSdkKey(ServiceKit::ServiceSettings::Current().maxSdkKey);
  max.InitializeSdk();
}

void MaxSource::OnSdkInitialized() {
  std::shared_ptr<sdk::IMaxSdk> handle = m_Sdk.lock();
  if (!handle) return;
  sdk::IMaxSdk& max = *handle;
  // The handlers of each ad kind are joined before its first load, so the result of that load is
  // not missed.
  auto& inter = max.Interstitial();
  Subscribe(inter.OnAdLoadedEvent, [](MaxSource& s, const std::string&, const sdk::AdInfo&) { s.retryAttemptInter = 0; });
  Subscribe(inter.OnAdLoadFailedEvent,
            [](MaxSource& s, const std::string&, const sdk::ErrorInfo&) { s.OnInterstitialLoadFailed(); });
  Subscribe(inter.OnAdDisplayFailedEvent, [](MaxSource& s, const std::string&, const sdk::ErrorInfo&,
                                             const sdk::AdInfo&) { s.OnInterstitialEnded(); });
  Subscribe(inter.OnAdHiddenEvent, [](MaxSource& s, const std::string&, const sdk::AdInfo&) { s.OnInterstitialEnded(); });
  LoadInterstitial();

  auto& rewarded = max.Rewarded();
  Subscribe(rewarded.OnAdLoadedEvent, [](MaxSource& s, const std::string&, const sdk::AdInfo&) { s.retryAttemptRV = 0; });
  Subscribe(rewarded.OnAdLoadFailedEvent,
            [](MaxSource& s, const std::string&, const sdk::ErrorInfo&) { s.OnRewardedLoadFailed(); });
  Subscribe(rewarded.OnAdDisplayFailedEvent, [](MaxSource& s, const std::string&, const sdk::ErrorInfo&,
                                                const sdk::AdInfo&) { s.OnRewardedDisplayFailed(); });
  Subscribe(rewarded.OnAdDisplayedEvent, [](MaxSource&, const std::string&, const sdk::AdInfo&) {});
  Subscribe(rewarded.OnAdClickedEvent, [](MaxSource&, const std::string&, const sdk::AdInfo&) {});
  // Hiding leaves both kept actions in place, so a reward event that arrives after it still pays.
  Subscribe(rewarded.OnAdHiddenEvent, [](MaxSource& s, const std::string&, const sdk::AdInfo&) { s.LoadRewardedAd(); });
  Subscribe(rewarded.OnAdReceivedRewardEvent, [](MaxSource& s, const std::string&, const sdk::Reward&,
                                                 const sdk::AdInfo& info) { s.OnRewardReceived(info); });
  // Opens the two readiness checks, which answer false without asking the SDK until now.
  isInit = true;
  LoadRewardedAd();
  sdk::Sdks::Singular().InitializeSingularSDK();
}

// The delay doubles with each failure in a row: 2 seconds after the first, 4 after the second, 8
// after the third. A successful load sets the counter back to 0. Without a live MessageManager
// there is no retry.
void MaxSource::OnInterstitialLoadFailed() {
  ++retryAttemptInter;
  const double delay = std::pow(2.0, retryAttemptInter);
  if (MessageManager* manager = m_Manager.Get())
    manager->StartCoroutine(CheckIntersitialTimeout(static_cast<float>(delay)));
}

void MaxSource::OnRewardedLoadFailed() {
  ++retryAttemptRV;
  const double delay = std::pow(2.0, retryAttemptRV);
  if (MessageManager* manager = m_Manager.Get())
    manager->StartCoroutine(CheckRewardTimeout(static_cast<float>(delay)));
}

// Serves both hide and display failure. The next ad is requested before the caller's close action
// runs.
void MaxSource::OnInterstitialEnded() {
  LoadInterstitial();
  RunOnce(m_CloseAction);
}

void MaxSource::OnRewardedDisplayFailed() {
  LoadRewardedAd();
  // Dropped before the cancel action runs, so a show that failed cannot pay later.
  rewardedAction = nullptr;
  RunOnce(canceledAction);
}

// Taking the action out first makes a second reward event for the same show return early, with no
// payment and no second revenue report.
void MaxSource::OnRewardReceived(const sdk::AdInfo& info) {
  Action reward = std::exchange(rewardedAction, nullptr);
  if (!reward) return;
  // Cleared before the reward runs, because the reward may start a new show whose own cancel
  // action must survive.
  canceledAction = nullptr;
  reward();
  AnalyticsHub::LogEvent("Ads", "RewardedVideo", "CollectReward");
  sdk::Sdks::Singular().AdRevenue(sdk::SingularAdData{"AppLovin", "USD", info.revenue});
}

engine::Routine MaxSource::CheckIntersitialTimeout(float delay) { return WaitThenLoad(weak_from_this(), delay, false); }
engine::Routine MaxSource::CheckRewardTimeout(float delay) { return WaitThenLoad(weak_from_this(), delay, true); }

void MaxSource::LoadInterstitial() { sdk::Sdks::MaxSdk().LoadInterstitial(interstitialAdUnitId); }
void MaxSource::LoadRewardedAd() { sdk::Sdks::MaxSdk().LoadRewardedAd(rewardedAdUnitId); }

bool MaxSource::IsInterstitialReady() { return isInit && sdk::Sdks::MaxSdk().IsInterstitialReady(interstitialAdUnitId); }
bool MaxSource::IsRewardedVideoReady() { return isInit && sdk::Sdks::MaxSdk().IsRewardedAdReady(rewardedAdUnitId); }

// On false the action is not kept and will not run; on true it replaces any earlier one.
bool MaxSource::ShowInterstitial(Action onClose) {
  sdk::IMaxSdk& max = sdk::Sdks::MaxSdk();
  if (!max.IsInterstitialReady(interstitialAdUnitId)) return false;
  m_CloseAction = std::move(onClose);
  max.ShowInterstitial(interstitialAdUnitId, std::nullopt, std::nullopt);
  return true;
}

bool MaxSource::ShowRewardedVideo(Action onRewarded, Action onCanceled) {
  // In the Windows and macOS editors the reward is paid at once, without the SDK, and onCanceled
  // is dropped.
  if (IsMaxShortcutEditor()) {
    if (onRewarded) onRewarded();
    return true;
  }
  sdk::IMaxSdk& max = sdk::Sdks::MaxSdk();
  if (!max.IsRewardedAdReady(rewardedAdUnitId)) return false;
  // Kept before the call: the SDK may answer from its thread at once.
  rewardedAction = std::move(onRewarded);
  canceledAction = std::move(onCanceled);
  max.ShowRewardedAd(rewardedAdUnitId, std::nullopt, std::nullopt);
  return true;
}

}  // namespace HuntGame
