#pragma once
// The AppLovin MAX source. The SDK raises its events on threads of its own; each handler only posts
// its body to MessageManager's update queue (through the handle taken by Initialize on the main thread),
// so every field here is main-thread state. With no MessageManager at Initialize the events are dropped.
//
// Unlike the first design, one accepted rewarded show pays at most one reward, a display failure runs
// the kept cancel action, and an interstitial's close action runs once, on hide or display failure.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/sdk/IMaxSdk.h"
#include "services/ads/AdSource.h"
#include "services/queue/ActionQueues.h"

namespace HuntGame {

class MessageManager;

class MaxSource final : public AdSource, public std::enable_shared_from_this<MaxSource> {
 public:
  static const std::shared_ptr<MaxSource>& instance();
  // A fresh instance; the old one leaves the SDK's events and its posted work finds nobody.
  static void ResetStatics();

  MaxSource();
  ~MaxSource() override;
  MaxSource(const MaxSource&) = delete;
  MaxSource& operator=(const MaxSource&) = delete;

  std::string name() const override { return "max"; }
  // A second call leaves the handlers of the first before subscribing again.
  void Initialize() override;
  void InitializeBannerAds() {}
  bool IsInterstitialReady() override;
  bool ShowInterstitial(Action onClose) override;
  bool IsRewardedVideoReady() override;
  bool ShowRewardedVideo(Action onRewarded, Action onCanceled) override;
  void OnPause() override {}
  void OnResume() override {}

  void LoadInterstitial();
  void LoadRewardedAd();
  // Wait `delay` seconds of real time, then load once.
  engine::Routine CheckIntersitialTimeout(float delay);
  engine::Routine CheckRewardTimeout(float delay);

  std::string interstitialAdUnitId;
  int retryAttemptRV = 0;
  int retryAttemptInter = 0;
  std::string rewardedAdUnitId;
  // The pending reward of the last accepted rewarded show: taken by the first reward event.
  Action rewardedAction;
  // Run once when that show fails to display.
  Action canceledAction;
  bool isInit = false;

 private:
  // Subscribes `body` to an SDK event so that raising it posts the body, with the event's arguments.
  template <class Event, class Body>
  void Subscribe(Event& event, Body body);
  void Unsubscribe();

  void OnSdkInitialized();
  void OnInterstitialLoadFailed();
  void OnRewardedLoadFailed();
  void OnInterstitialEnded();
  void OnRewardedDisplayFailed();
  void OnRewardReceived(const sdk::AdInfo& info);

  std::shared_ptr<ActionQueues> m_Queues;
  engine::Ref<MessageManager> m_Manager;
  Action m_CloseAction;
  std::weak_ptr<sdk::IMaxSdk> m_Sdk;  // the SDK the handlers joined
  std::vector<std::function<void()>> m_Unsubscribe;
};

}  // namespace HuntGame
