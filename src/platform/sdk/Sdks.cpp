/*
 * Holds the one SDK set of the process and gives the program access to it. Each accessor goes
 * through Current, which builds the host's set when none is installed; Install swaps in another
 * set or, with an empty one, clears it so that the next access builds the host's set anew.
 * StandIns makes the objects and AsSet passes them on as interfaces, sharing ownership.
 */
#include "platform/sdk/Sdks.h"

#include <mutex>

#include "platform/engine/Debug.h"

namespace sdk {
namespace {

constexpr std::size_t kHostJournalLines = 4096;

std::mutex g_Mutex;
SdkSet g_Current;

// The lock is held while the host's set is built, so two threads arriving first get the same set.
// For that reason nothing called by MakeHost may use the Sdks accessors: they would wait for the
// same mutex. The reference returned is used after the lock is released.
SdkSet& Current() {
  std::lock_guard lock(g_Mutex);
  if (!g_Current.IsComplete()) g_Current = StandIns::MakeHost().AsSet();
  return g_Current;
}

}  // namespace

bool SdkSet::IsComplete() const {
  return journal && firebase && crashlytics && gameAnalytics && facebook && singular && performanceTuner && maxSdk &&
         review && notifications && support && keyStore && assetDelivery;
}

StandIns StandIns::Make(CallJournal::Options journalOptions) {
  StandIns s;
  s.journal = std::make_shared<CallJournal>(journalOptions);
  s.firebase = std::make_shared<FirebaseStandIn>(s.journal);
  s.crashlytics = std::make_shared<CrashlyticsStandIn>(s.journal);
  s.gameAnalytics = std::make_shared<GameAnalyticsStandIn>(s.journal);
  s.facebook = std::make_shared<FacebookStandIn>(s.journal);
  s.singular = std::make_shared<SingularStandIn>(s.journal);
  s.performanceTuner = std::make_shared<PerformanceTunerStandIn>(s.journal);
  s.maxSdk = std::make_shared<MaxSdkStandIn>(s.journal);
  s.review = std::make_shared<ReviewStandIn>(s.journal);
  s.notifications = std::make_shared<NotificationStandIn>(s.journal);
  s.support = std::make_shared<SupportStandIn>(s.journal);
  s.keyStore = std::make_shared<KeyStoreStandIn>(s.journal);
  s.assetDelivery = std::make_shared<AssetDeliveryStandIn>(s.journal);
  return s;
}

StandIns StandIns::MakeHost() {
  StandIns s = Make({kHostJournalLines, true});
  s.firebase->AnswerFromWorker(DependencyStatus::Available);
  s.facebook->CompleteInitAtOnce(true);
  s.performanceTuner->SetStartResult("Ok");
  s.maxSdk->AnswerFromWorker(true);
  s.review->AnswerFromWorker(true);
  s.support->AnswerFromWorker(true);
  s.facebook->AnswerLogin(true, R"({"user_id":"dev-user","access_token":"dev-token"})");
  s.keyStore->UseFiles(true);
  s.assetDelivery->AnswerFromFiles(true);
  return s;
}

SdkSet StandIns::AsSet() const {
  // Filled by position, so the order must follow the fields of SdkSet; a field added there needs
  // its place here too.
  return SdkSet{journal, firebase, crashlytics, gameAnalytics, facebook,      singular,
                performanceTuner, maxSdk, review,     notifications, support, keyStore, assetDelivery};
}

IFirebase& Sdks::Firebase() { return *Current().firebase; }
ICrashlytics& Sdks::Crashlytics() { return *Current().crashlytics; }
IGameAnalytics& Sdks::GameAnalytics() { return *Current().gameAnalytics; }
IFacebook& Sdks::Facebook() { return *Current().facebook; }
ISingular& Sdks::Singular() { return *Current().singular; }
IPerformanceTuner& Sdks::PerformanceTuner() { return *Current().performanceTuner; }
IMaxSdk& Sdks::MaxSdk() { return *Current().maxSdk; }
IReview& Sdks::Review() { return *Current().review; }
INotificationPlatform& Sdks::Notifications() { return *Current().notifications; }
ISupport& Sdks::Support() { return *Current().support; }
IKeyStore& Sdks::KeyStore() { return *Current().keyStore; }
IAssetDelivery& Sdks::AssetDelivery() { return *Current().assetDelivery; }
CallJournal& Sdks::Journal() { return *Current().journal; }
// Answers a shared pointer by value, so the object lives on for its holder even after Install has
// replaced the set.
std::shared_ptr<IMaxSdk> Sdks::MaxSdkHandle() { return Current().maxSdk; }

SdkSet Sdks::Install(SdkSet set) {
  // Tells a deliberately empty set, which is accepted, from a partly filled one. A new SDK field
  // must be added here and in IsComplete.
  const bool empty = !set.journal && !set.firebase && !set.crashlytics && !set.gameAnalytics && !set.facebook &&
                     !set.singular && !set.performanceTuner && !set.maxSdk && !set.review && !set.notifications &&
                     !set.support && !set.keyStore && !set.assetDelivery;
  if (!set.IsComplete() && !empty) {
    engine::Debug::LogError("[SDK] Install refused an incomplete SDK set");
    std::lock_guard lock(g_Mutex);
    return g_Current;
  }
  std::lock_guard lock(g_Mutex);
  SdkSet previous = std::move(g_Current);
  g_Current = std::move(set);
  return previous;
}

}  // namespace sdk
