/*
 * Describes ad loading, readiness checks and showing as calls, with outcomes delivered through
 * events instead of return values. A user subscribes through the references returned by IMaxSdk,
 * starts the SDK, loads an ad unit, and checks readiness before showing it.
 */
#pragma once
// The AppLovin MAX SDK, as the ad source calls it. Its events may be raised on any thread.
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdk/Event.h"

namespace sdk {

struct SdkConfiguration {
  // Defaults to true, so whoever reports a failed start must set it to false explicitly.
  bool isSuccessfullyInitialized = true;
  std::string countryCode;
};

struct AdInfo {
  std::string adUnitIdentifier;
  std::string adFormat;
  std::string networkName;
  std::string networkPlacement;
  std::string placement;
  std::string creativeIdentifier;
  // Zero is also the default, so an unfilled revenue looks the same as a real zero.
  double revenue = 0;
};

struct ErrorInfo {
  int code = 0;
  std::string message;
};

struct Reward {
  std::string label;
  int amount = 0;
};

struct MaxInterstitialEvents {
  Event<std::string, AdInfo> OnAdLoadedEvent;
  // A load failure carries no AdInfo, while a display failure carries both the error and the ad.
  Event<std::string, ErrorInfo> OnAdLoadFailedEvent;
  Event<std::string, ErrorInfo, AdInfo> OnAdDisplayFailedEvent;
  Event<std::string, AdInfo> OnAdHiddenEvent;
};

struct MaxRewardedEvents {
  Event<std::string, AdInfo> OnAdLoadedEvent;
  Event<std::string, ErrorInfo> OnAdLoadFailedEvent;
  Event<std::string, ErrorInfo, AdInfo> OnAdDisplayFailedEvent;
  Event<std::string, AdInfo> OnAdDisplayedEvent;
  Event<std::string, AdInfo> OnAdClickedEvent;
  Event<std::string, AdInfo> OnAdHiddenEvent;
  // The reward has its own event, separate from OnAdHiddenEvent, so a handler for hiding alone
  // does not learn the amount.
  Event<std::string, Reward, AdInfo> OnAdReceivedRewardEvent;
};

class IMaxSdk {
 public:
  virtual ~IMaxSdk() = default;
  virtual void SetSdkKey(std::string_view key) = 0;
  virtual void InitializeSdk() = 0;
  virtual void LoadInterstitial(std::string_view adUnitId) = 0;
  virtual bool IsInterstitialReady(std::string_view adUnitId) const = 0;
  virtual void ShowInterstitial(std::string_view adUnitId, const std::optional<std::string>& placement,
                                const std::optional<std::string>& customData) = 0;
  virtual void LoadRewardedAd(std::string_view adUnitId) = 0;
  virtual bool IsRewardedAdReady(std::string_view adUnitId) const = 0;
  virtual void ShowRewardedAd(std::string_view adUnitId, const std::optional<std::string>& placement,
                              const std::optional<std::string>& customData) = 0;

  // Returned by reference, so handlers must be added to this object and not to a copy of it.
  virtual Event<SdkConfiguration>& OnSdkInitializedEvent() = 0;
  virtual MaxInterstitialEvents& Interstitial() = 0;
  virtual MaxRewardedEvents& Rewarded() = 0;
};

}  // namespace sdk
