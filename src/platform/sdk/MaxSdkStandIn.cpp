#include "platform/sdk/MaxSdkStandIn.h"

namespace sdk {
namespace {

void SetReady(std::set<std::string, std::less<>>& set, std::string_view adUnitId, bool ready) {
  if (ready) set.emplace(adUnitId);
  else if (auto it = set.find(adUnitId); it != set.end()) set.erase(it);
}

}  // namespace

void MaxSdkStandIn::SetSdkKey(std::string_view key) {
  m_Journal->Append(CallLine("MaxSdk", "SetSdkKey").Text(key).str(),
                    CallLine("MaxSdk", "SetSdkKey").Text("***").str());
}

void MaxSdkStandIn::InitializeSdk() { m_Journal->Append(CallLine("MaxSdk", "InitializeSdk").str()); }

void MaxSdkStandIn::LoadInterstitial(std::string_view adUnitId) {
  m_Journal->Append(CallLine("MaxSdk", "LoadInterstitial").Text(adUnitId).str());
}

bool MaxSdkStandIn::IsInterstitialReady(std::string_view adUnitId) const {
  std::lock_guard lock(m_Mutex);
  return m_InterstitialReady.contains(adUnitId);
}

void MaxSdkStandIn::ShowInterstitial(std::string_view adUnitId, const std::optional<std::string>& placement,
                                     const std::optional<std::string>& customData) {
  m_Journal->Append(
      CallLine("MaxSdk", "ShowInterstitial").Text(adUnitId).OptionalText(placement).OptionalText(customData).str());
}

void MaxSdkStandIn::LoadRewardedAd(std::string_view adUnitId) {
  m_Journal->Append(CallLine("MaxSdk", "LoadRewardedAd").Text(adUnitId).str());
}

bool MaxSdkStandIn::IsRewardedAdReady(std::string_view adUnitId) const {
  std::lock_guard lock(m_Mutex);
  return m_RewardedReady.contains(adUnitId);
}

void MaxSdkStandIn::ShowRewardedAd(std::string_view adUnitId, const std::optional<std::string>& placement,
                                   const std::optional<std::string>& customData) {
  m_Journal->Append(
      CallLine("MaxSdk", "ShowRewardedAd").Text(adUnitId).OptionalText(placement).OptionalText(customData).str());
}

void MaxSdkStandIn::SetInterstitialReady(std::string_view adUnitId, bool ready) {
  std::lock_guard lock(m_Mutex);
  SetReady(m_InterstitialReady, adUnitId, ready);
}

void MaxSdkStandIn::SetRewardedAdReady(std::string_view adUnitId, bool ready) {
  std::lock_guard lock(m_Mutex);
  SetReady(m_RewardedReady, adUnitId, ready);
}

}  // namespace sdk
