#pragma once
// Records the program's MAX calls; the test sets readiness per ad unit and raises the SDK's events.
// In host mode (AnswerFromWorker) the SDK answers by itself from worker threads: init raises
// initialised; a load raises loaded and makes the unit ready; a show makes it not ready, then raises
// displayed, one reward ("reward", 1, revenue 0.01; rewarded only) and hidden.
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdk/CallJournal.h"
#include "platform/sdk/IMaxSdk.h"

namespace sdk {

class MaxSdkStandIn final : public IMaxSdk {
 public:
  explicit MaxSdkStandIn(std::shared_ptr<CallJournal> journal) : m_Journal(std::move(journal)) {}
  ~MaxSdkStandIn() override;
  MaxSdkStandIn(const MaxSdkStandIn&) = delete;
  MaxSdkStandIn& operator=(const MaxSdkStandIn&) = delete;

  // The key reaches the journal's lines but never the log.
  void SetSdkKey(std::string_view key) override;
  void InitializeSdk() override;
  void LoadInterstitial(std::string_view adUnitId) override;
  bool IsInterstitialReady(std::string_view adUnitId) const override;
  void ShowInterstitial(std::string_view adUnitId, const std::optional<std::string>& placement,
                        const std::optional<std::string>& customData) override;
  void LoadRewardedAd(std::string_view adUnitId) override;
  bool IsRewardedAdReady(std::string_view adUnitId) const override;
  void ShowRewardedAd(std::string_view adUnitId, const std::optional<std::string>& placement,
                      const std::optional<std::string>& customData) override;

  Event<SdkConfiguration>& OnSdkInitializedEvent() override { return m_Initialized; }
  MaxInterstitialEvents& Interstitial() override { return m_Interstitial; }
  MaxRewardedEvents& Rewarded() override { return m_Rewarded; }

  // Test side.
  void SetInterstitialReady(std::string_view adUnitId, bool ready);
  void SetRewardedAdReady(std::string_view adUnitId, bool ready);
  void AnswerFromWorker(bool answer);
  // Waits for every answer started so far.
  void JoinWorkers();

 private:
  std::shared_ptr<CallJournal> m_Journal;
  bool Answering() const;
  void Answer(std::function<void()> work);

  mutable std::mutex m_Mutex;
  bool m_AnswerFromWorker = false;
  std::vector<std::thread> m_Workers;
  std::set<std::string, std::less<>> m_InterstitialReady;
  std::set<std::string, std::less<>> m_RewardedReady;
  Event<SdkConfiguration> m_Initialized;
  MaxInterstitialEvents m_Interstitial;
  MaxRewardedEvents m_Rewarded;
};

}  // namespace sdk
