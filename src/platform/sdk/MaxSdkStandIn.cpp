/*
 * Plays the MAX SDK in process. Init, load and show calls are journaled first, then hand a piece
 * of work to Answer, which starts a thread for it in host mode and drops it otherwise. That work
 * raises the events, so in host mode handlers run on worker threads and not on the caller's.
 * m_Mutex guards the readiness sets, the worker list and the mode, and is not held while events
 * are raised or threads joined.
 */
#include "platform/sdk/MaxSdkStandIn.h"

namespace sdk {
namespace {

// Setting a ready unit ready again, or clearing one that is not in the set, changes nothing. The
// caller holds m_Mutex.
void SetReady(std::set<std::string, std::less<>>& set, std::string_view adUnitId, bool ready) {
  if (ready) set.emplace(adUnitId);
  else if (auto it = set.find(adUnitId); it != set.end()) set.erase(it);
}

AdInfo HostAdInfo(std::string_view adUnitId, std::string_view format) {
  AdInfo info;
  info.adUnitIdentifier = std::string(adUnitId);
  info.adFormat = std::string(format);
  info.networkName = "AppLovin";
  info.revenue = 0.01;
  return info;
}

}  // namespace

// The workers use this object, and destroying a std::thread that is still joinable ends the
// process, so they are joined before any member goes.
MaxSdkStandIn::~MaxSdkStandIn() { JoinWorkers(); }

void MaxSdkStandIn::Answer(std::function<void()> work) {
  std::lock_guard lock(m_Mutex);
  if (m_AnswerFromWorker) m_Workers.emplace_back(std::move(work));
}

bool MaxSdkStandIn::Answering() const {
  std::lock_guard lock(m_Mutex);
  return m_AnswerFromWorker;
}

void MaxSdkStandIn::AnswerFromWorker(bool answer) {
  std::lock_guard lock(m_Mutex);
  m_AnswerFromWorker = answer;
}

// Joins without the lock, since a worker may need m_Mutex to finish. A handler may also start
// another load or show during the join, so the list is taken again until it comes back empty.
void MaxSdkStandIn::JoinWorkers() {
  for (;;) {
    std::vector<std::thread> workers;
    {
      std::lock_guard lock(m_Mutex);
      workers.swap(m_Workers);
    }
    if (workers.empty()) return;
    for (std::thread& t : workers)
      if (t.joinable()) t.join();
  }
}

void MaxSdkStandIn::SetSdkKey(std::string_view key) {
  m_Journal->Append(CallLine("MaxSdk", "SetSdkKey").Text(key).str(),
                    CallLine("MaxSdk", "SetSdkKey").Text("***").str());
}

void MaxSdkStandIn::InitializeSdk() {
  m_Journal->Append(CallLine("MaxSdk", "InitializeSdk").str());
  Answer([this] { m_Initialized.Raise(SdkConfiguration{}); });
}

void MaxSdkStandIn::LoadInterstitial(std::string_view adUnitId) {
  m_Journal->Append(CallLine("MaxSdk", "LoadInterstitial").Text(adUnitId).str());
  // The unit is copied because the caller's string_view may be gone when the worker runs.
  Answer([this, unit = std::string(adUnitId)] {
    // Ready comes before the event, so a handler that asks IsInterstitialReady at once gets true.
    SetInterstitialReady(unit, true);
    m_Interstitial.OnAdLoadedEvent.Raise(unit, HostAdInfo(unit, "INTER"));
  });
}

bool MaxSdkStandIn::IsInterstitialReady(std::string_view adUnitId) const {
  std::lock_guard lock(m_Mutex);
  return m_InterstitialReady.contains(adUnitId);
}

void MaxSdkStandIn::ShowInterstitial(std::string_view adUnitId, const std::optional<std::string>& placement,
                                     const std::optional<std::string>& customData) {
  m_Journal->Append(
      CallLine("MaxSdk", "ShowInterstitial").Text(adUnitId).OptionalText(placement).OptionalText(customData).str());
  // Cleared on the calling thread, before the hidden event can be raised: a handler that loads the
  // next ad on hidden keeps its new readiness. Without host mode the readiness set by the test
  // stays as it is.
  if (Answering()) SetInterstitialReady(adUnitId, false);
  Answer([this, unit = std::string(adUnitId)] {
    m_Interstitial.OnAdHiddenEvent.Raise(unit, HostAdInfo(unit, "INTER"));
  });
}

void MaxSdkStandIn::LoadRewardedAd(std::string_view adUnitId) {
  m_Journal->Append(CallLine("MaxSdk", "LoadRewardedAd").Text(adUnitId).str());
  Answer([this, unit = std::string(adUnitId)] {
    SetRewardedAdReady(unit, true);
    m_Rewarded.OnAdLoadedEvent.Raise(unit, HostAdInfo(unit, "REWARDED"));
  });
}

bool MaxSdkStandIn::IsRewardedAdReady(std::string_view adUnitId) const {
  std::lock_guard lock(m_Mutex);
  return m_RewardedReady.contains(adUnitId);
}

void MaxSdkStandIn::ShowRewardedAd(std::string_view adUnitId, const std::optional<std::string>& placement,
                                   const std::optional<std::string>& customData) {
  m_Journal->Append(
      CallLine("MaxSdk", "ShowRewardedAd").Text(adUnitId).OptionalText(placement).OptionalText(customData).str());
  if (Answering()) SetRewardedAdReady(adUnitId, false);
  Answer([this, unit = std::string(adUnitId)] {
    const AdInfo info = HostAdInfo(unit, "REWARDED");
    m_Rewarded.OnAdDisplayedEvent.Raise(unit, info);
    // The reward is raised before hidden, so a handler that settles the outcome on hidden already
    // knows of it.
    m_Rewarded.OnAdReceivedRewardEvent.Raise(unit, Reward{"reward", 1}, info);
    m_Rewarded.OnAdHiddenEvent.Raise(unit, info);
  });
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
