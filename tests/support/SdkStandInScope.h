#pragma once
// Installs a fresh set of SDK stand-ins for one test (every journal line kept, nothing logged, nothing
// answered until the test says so) and puts the previous set back. Header-only, so that test_support
// needs no SDK library. Create and destroy it while no SDK thread runs.
#include <string>
#include <vector>

#include "platform/sdk/Sdks.h"

namespace testsupport {

class SdkStandInScope {
 public:
  SdkStandInScope() : m_StandIns(sdk::StandIns::Make()), m_Previous(sdk::Sdks::Install(m_StandIns.AsSet())) {}
  ~SdkStandInScope() {
    m_StandIns.firebase->JoinWorkers();
    m_StandIns.maxSdk->JoinWorkers();
    m_StandIns.review->JoinWorkers();
    m_StandIns.support->JoinWorkers();
    sdk::Sdks::Install(std::move(m_Previous));
  }
  SdkStandInScope(const SdkStandInScope&) = delete;
  SdkStandInScope& operator=(const SdkStandInScope&) = delete;

  sdk::FirebaseStandIn& firebase() const { return *m_StandIns.firebase; }
  sdk::CrashlyticsStandIn& crashlytics() const { return *m_StandIns.crashlytics; }
  sdk::GameAnalyticsStandIn& gameAnalytics() const { return *m_StandIns.gameAnalytics; }
  sdk::FacebookStandIn& facebook() const { return *m_StandIns.facebook; }
  sdk::SingularStandIn& singular() const { return *m_StandIns.singular; }
  sdk::PerformanceTunerStandIn& performanceTuner() const { return *m_StandIns.performanceTuner; }
  sdk::MaxSdkStandIn& maxSdk() const { return *m_StandIns.maxSdk; }
  sdk::ReviewStandIn& review() const { return *m_StandIns.review; }
  sdk::NotificationStandIn& notifications() const { return *m_StandIns.notifications; }
  sdk::SupportStandIn& support() const { return *m_StandIns.support; }
  sdk::KeyStoreStandIn& keyStore() const { return *m_StandIns.keyStore; }
  sdk::AssetDeliveryStandIn& assetDelivery() const { return *m_StandIns.assetDelivery; }
  sdk::CallJournal& journal() const { return *m_StandIns.journal; }

  std::vector<std::string> Lines() const { return m_StandIns.journal->Lines(); }

 private:
  sdk::StandIns m_StandIns;
  sdk::SdkSet m_Previous;
};

}  // namespace testsupport
