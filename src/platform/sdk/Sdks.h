#pragma once
// The SDK set the program talks to. Until a set is installed the host's set is made on first use: its
// journal keeps the last 4,096 lines and logs each, Firebase answers its dependency check Available from
// a worker thread, Facebook completes its init at once, the tuner starts "Ok", and MAX answers from
// worker threads, as do review and support; Facebook logs in with a development token, and keys are
// files in the persistent folder; asset packs are read at once from the package folder.
#include <memory>

#include "platform/sdk/AssetDeliveryStandIn.h"
#include "platform/sdk/CallJournal.h"
#include "platform/sdk/CrashlyticsStandIn.h"
#include "platform/sdk/FacebookStandIn.h"
#include "platform/sdk/FirebaseStandIn.h"
#include "platform/sdk/GameAnalyticsStandIn.h"
#include "platform/sdk/KeyStoreStandIn.h"
#include "platform/sdk/MaxSdkStandIn.h"
#include "platform/sdk/NotificationStandIn.h"
#include "platform/sdk/PerformanceTunerStandIn.h"
#include "platform/sdk/ReviewStandIn.h"
#include "platform/sdk/SingularStandIn.h"
#include "platform/sdk/SupportStandIn.h"

namespace sdk {

struct SdkSet {
  std::shared_ptr<CallJournal> journal;
  std::shared_ptr<IFirebase> firebase;
  std::shared_ptr<ICrashlytics> crashlytics;
  std::shared_ptr<IGameAnalytics> gameAnalytics;
  std::shared_ptr<IFacebook> facebook;
  std::shared_ptr<ISingular> singular;
  std::shared_ptr<IPerformanceTuner> performanceTuner;
  std::shared_ptr<IMaxSdk> maxSdk;
  std::shared_ptr<IReview> review;
  std::shared_ptr<INotificationPlatform> notifications;
  std::shared_ptr<ISupport> support;
  std::shared_ptr<IKeyStore> keyStore;
  std::shared_ptr<IAssetDelivery> assetDelivery;

  bool IsComplete() const;
};

// A set of stand-ins sharing one journal, with their test sides in reach.
struct StandIns {
  std::shared_ptr<CallJournal> journal;
  std::shared_ptr<FirebaseStandIn> firebase;
  std::shared_ptr<CrashlyticsStandIn> crashlytics;
  std::shared_ptr<GameAnalyticsStandIn> gameAnalytics;
  std::shared_ptr<FacebookStandIn> facebook;
  std::shared_ptr<SingularStandIn> singular;
  std::shared_ptr<PerformanceTunerStandIn> performanceTuner;
  std::shared_ptr<MaxSdkStandIn> maxSdk;
  std::shared_ptr<ReviewStandIn> review;
  std::shared_ptr<NotificationStandIn> notifications;
  std::shared_ptr<SupportStandIn> support;
  std::shared_ptr<KeyStoreStandIn> keyStore;
  std::shared_ptr<AssetDeliveryStandIn> assetDelivery;

  // Nothing answered until told; keys in memory.
  static StandIns Make(CallJournal::Options journalOptions = {});
  static StandIns MakeHost();
  SdkSet AsSet() const;
};

class Sdks {
 public:
  static IFirebase& Firebase();
  static ICrashlytics& Crashlytics();
  static IGameAnalytics& GameAnalytics();
  static IFacebook& Facebook();
  static ISingular& Singular();
  static IPerformanceTuner& PerformanceTuner();
  static IMaxSdk& MaxSdk();
  static IReview& Review();
  static INotificationPlatform& Notifications();
  static ISupport& Support();
  static IKeyStore& KeyStore();
  static IAssetDelivery& AssetDelivery();
  static CallJournal& Journal();
  // For holders of event subscriptions, which must not outlive the SDK they subscribed to.
  static std::shared_ptr<IMaxSdk> MaxSdkHandle();

  // Answers the previous set (empty when none was installed yet); an empty set brings the host's set
  // back on next use. Only while no SDK thread runs: the accessors hand out references into the current
  // set. A partly filled set is refused with an error and the current one is answered.
  static SdkSet Install(SdkSet set);
};

}  // namespace sdk
