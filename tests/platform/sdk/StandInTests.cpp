#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "platform/sdk/Sdks.h"
#include "support/SdkStandInScope.h"

namespace {

using sdk::DependencyStatus;
using ::testing::ElementsAre;

TEST(FirebaseStandIn, KeptCheckRunsOnceWhenCompleted) {
  sdk::StandIns s = sdk::StandIns::Make();
  std::vector<DependencyStatus> answers;
  s.firebase->CheckAndFixDependenciesAsync([&](DependencyStatus st) { answers.push_back(st); });
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(s.firebase->PendingChecks(), 1);
  EXPECT_EQ(s.firebase->CompleteDependencyCheck(DependencyStatus::UnavailableOther), 1);
  EXPECT_EQ(s.firebase->CompleteDependencyCheck(DependencyStatus::Available), 0);
  EXPECT_THAT(answers, ElementsAre(DependencyStatus::UnavailableOther));
  EXPECT_THAT(s.journal->Lines(), ElementsAre("Firebase.CheckAndFixDependenciesAsync()"));
  EXPECT_EQ(sdk::DependencyStatusName(DependencyStatus::UnavilableMissing), "UnavilableMissing");
}

TEST(FirebaseStandIn, AnswersAtOnceOrFromItsOwnWorker) {
  sdk::StandIns s = sdk::StandIns::Make();
  const auto caller = std::this_thread::get_id();

  s.firebase->AnswerAtOnce(DependencyStatus::UnavailableUpdating);
  std::optional<DependencyStatus> atOnce;
  std::thread::id atOnceThread;
  s.firebase->CheckAndFixDependenciesAsync([&](DependencyStatus st) {
    atOnce = st;
    atOnceThread = std::this_thread::get_id();
  });
  EXPECT_EQ(atOnce, DependencyStatus::UnavailableUpdating);
  EXPECT_EQ(atOnceThread, caller);

  s.firebase->AnswerFromWorker(DependencyStatus::Available);
  std::optional<DependencyStatus> fromWorker;
  std::thread::id workerThread;
  s.firebase->CheckAndFixDependenciesAsync([&](DependencyStatus st) {
    fromWorker = st;
    workerThread = std::this_thread::get_id();
  });
  s.firebase->JoinWorkers();
  EXPECT_EQ(fromWorker, DependencyStatus::Available);
  EXPECT_NE(workerThread, caller);

  s.firebase->AnswerAtOnce(std::nullopt);
  s.firebase->CheckAndFixDependenciesAsync([](DependencyStatus) {});
  EXPECT_EQ(s.firebase->PendingChecks(), 1);
}

TEST(FacebookStandIn, CompletionSeesTheSdkInitialised) {
  sdk::StandIns s = sdk::StandIns::Make();
  std::vector<bool> seen;
  s.facebook->Init([&] { seen.push_back(s.facebook->IsInitialized()); });
  EXPECT_FALSE(s.facebook->IsInitialized());
  EXPECT_EQ(s.facebook->CompleteInit(), 1);
  EXPECT_EQ(s.facebook->CompleteInit(), 0);
  EXPECT_THAT(seen, ElementsAre(true));

  s.facebook->SetInitialized(false);
  s.facebook->CompleteInitAtOnce(true);
  s.facebook->Init([&] { seen.push_back(s.facebook->IsInitialized()); });
  EXPECT_THAT(seen, ElementsAre(true, true));
  EXPECT_THAT(s.journal->Lines(), ElementsAre("Facebook.Init()", "Facebook.Init()"));
}

TEST(PerformanceTunerStandIn, StartAnswersTheSetResult) {
  sdk::StandIns s = sdk::StandIns::Make();
  EXPECT_EQ(s.performanceTuner->Start(), "Ok");
  s.performanceTuner->SetStartResult("NoFidelityParams");
  EXPECT_EQ(s.performanceTuner->Start(), "NoFidelityParams");
  std::vector<std::string> uploads;
  const int id = s.performanceTuner->OnUploadTelemetry().Subscribe([&](std::string name) { uploads.push_back(name); });
  s.performanceTuner->OnUploadTelemetry().Raise("req1");
  s.performanceTuner->OnUploadTelemetry().Unsubscribe(id);
  s.performanceTuner->OnUploadTelemetry().Raise("req2");
  EXPECT_THAT(uploads, ElementsAre("req1"));
}

TEST(Sdks, ScopeInstallsAFreshSetAndRestoresThePreviousOne) {
  sdk::IFirebase* outer = nullptr;
  {
    testsupport::SdkStandInScope first;
    outer = &sdk::Sdks::Firebase();
    EXPECT_EQ(outer, &first.firebase());
    {
      testsupport::SdkStandInScope second;
      EXPECT_EQ(&sdk::Sdks::Firebase(), &second.firebase());
      sdk::Sdks::Singular().Event("inner");
      EXPECT_THAT(second.Lines(), ElementsAre(R"(Singular.Event("inner"))"));
    }
    EXPECT_EQ(&sdk::Sdks::Firebase(), outer);
    EXPECT_TRUE(first.Lines().empty());
  }
}

TEST(Sdks, PartlyFilledSetIsRefused) {
  testsupport::SdkStandInScope scope;
  sdk::SdkSet partial;
  partial.journal = std::make_shared<sdk::CallJournal>();
  sdk::Sdks::Install(partial);
  EXPECT_EQ(&sdk::Sdks::Journal(), &scope.journal());
}

TEST(Sdks, HostSetAnswersOnItsOwn) {
  testsupport::SdkStandInScope scope;  // restores whatever was current after the test
  sdk::Sdks::Install({});
  std::atomic<bool> firebaseReady{false};
  bool facebookDone = false;
  sdk::Sdks::Firebase().CheckAndFixDependenciesAsync(
      [&](DependencyStatus st) { firebaseReady = st == DependencyStatus::Available; });
  sdk::Sdks::Facebook().Init([&] { facebookDone = true; });
  EXPECT_TRUE(facebookDone);
  EXPECT_EQ(sdk::Sdks::PerformanceTuner().Start(), "Ok");
  // The host set joins its worker when it goes; installing the scope's set back drops it.
  sdk::SdkSet host = sdk::Sdks::Install(sdk::StandIns::Make().AsSet());
  static_cast<sdk::FirebaseStandIn&>(*host.firebase).JoinWorkers();
  EXPECT_TRUE(firebaseReady.load());
}

}  // namespace
