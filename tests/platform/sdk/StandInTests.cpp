#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "platform/sdk/Sdks.h"
#include "platform/engine/Application.h"
#include "support/SdkStandInScope.h"
#include "support/TempDir.h"

namespace {

using sdk::DependencyStatus;
using ::testing::ElementsAre;

// In the initial mode the callback is held. Completing returns the number of callbacks run, 1 and
// then 0, so the second status reaches nobody. Completion adds no journal line, only the request
// does.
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

  // In this mode the callback runs inside the call, on the caller's thread, so the result can be
  // read on the next line.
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
  // The callback writes plain variables from another thread, so they may be read only after this
  // join.
  s.firebase->JoinWorkers();
  EXPECT_EQ(fromWorker, DependencyStatus::Available);
  EXPECT_NE(workerThread, caller);

  // Passing nullopt goes back to holding requests and also ends the worker mode set above, which
  // is why the next check stays pending.
  s.firebase->AnswerAtOnce(std::nullopt);
  s.firebase->CheckAndFixDependenciesAsync([](DependencyStatus) {});
  EXPECT_EQ(s.firebase->PendingChecks(), 1);
}

TEST(FacebookStandIn, CompletionSeesTheSdkInitialised) {
  sdk::StandIns s = sdk::StandIns::Make();
  std::vector<bool> seen;
  // The handler asks for the state from inside the callback. It must see true, so the flag has to
  // be set before the callbacks run.
  s.facebook->Init([&] { seen.push_back(s.facebook->IsInitialized()); });
  EXPECT_FALSE(s.facebook->IsInitialized());
  EXPECT_EQ(s.facebook->CompleteInit(), 1);
  EXPECT_EQ(s.facebook->CompleteInit(), 0);
  EXPECT_THAT(seen, ElementsAre(true));

  // Clears the flag left by the first half; otherwise the second true could be a leftover and
  // prove nothing.
  s.facebook->SetInitialized(false);
  s.facebook->CompleteInitAtOnce(true);
  s.facebook->Init([&] { seen.push_back(s.facebook->IsInitialized()); });
  EXPECT_THAT(seen, ElementsAre(true, true));
  EXPECT_THAT(s.journal->Lines(), ElementsAre("Facebook.Init()", "Facebook.Init()"));
}

TEST(FacebookStandIn, LoginAnswersKeptAndLaterCalls) {
  sdk::StandIns s = sdk::StandIns::Make();
  int answered = 0;
  s.facebook->LogInWithReadPermissions({"public_profile", "email"}, [&] { ++answered; });
  EXPECT_EQ(s.facebook->PendingLogins(), 1);
  // Answers the one waiting login and returns how many were answered. On success the JSON is kept
  // as the current token until LogOut empties it.
  EXPECT_EQ(s.facebook->AnswerLogin(true, R"({"user_id":"u","access_token":"t"})"), 1);
  EXPECT_EQ(answered, 1);
  EXPECT_TRUE(s.facebook->IsLoggedIn());
  EXPECT_EQ(s.facebook->CurrentAccessTokenJson(), R"({"user_id":"u","access_token":"t"})");
  s.facebook->LogOut();
  EXPECT_FALSE(s.facebook->IsLoggedIn());
  EXPECT_EQ(s.facebook->CurrentAccessTokenJson(), "");
  // No login is waiting now, so this answer serves the call that follows, which is answered before
  // it returns. That brings the count to 2, and a refused login leaves the user logged out.
  s.facebook->AnswerLogin(false, "ignored");
  s.facebook->LogInWithReadPermissions({}, [&] { ++answered; });
  EXPECT_EQ(answered, 2);
  EXPECT_FALSE(s.facebook->IsLoggedIn());
  EXPECT_THAT(s.journal->Lines(), ElementsAre(R"(Facebook.LogInWithReadPermissions(["public_profile", "email"]))",
                                              "Facebook.LogOut()", "Facebook.LogInWithReadPermissions([])"));
}

TEST(ReviewStandIn, OperationsFinishInOrderWithTheirError) {
  sdk::StandIns s = sdk::StandIns::Make();
  auto first = s.review->RequestReviewFlow();
  auto second = s.review->RequestReviewFlow();
  EXPECT_FALSE(first->IsDone());
  // Finishes the oldest open request, so first is done while second is still waiting. The return
  // value tells whether there was a request to finish, which is why the third completion gives
  // false.
  EXPECT_TRUE(s.review->CompleteRequest(sdk::ReviewErrorCode::NoError));
  EXPECT_TRUE(first->IsDone());
  EXPECT_FALSE(second->IsDone());
  EXPECT_TRUE(s.review->CompleteRequest(sdk::ReviewErrorCode::PlayStoreNotFound));
  EXPECT_EQ(sdk::ReviewErrorCodeName(second->Error()), "PlayStoreNotFound");
  EXPECT_FALSE(s.review->CompleteRequest(sdk::ReviewErrorCode::NoError));
  // Launching uses the result of the first request, the one that finished with NoError.
  auto launch = s.review->LaunchReviewFlow(first->GetResult());
  EXPECT_TRUE(s.review->CompleteLaunch(sdk::ReviewErrorCode::InvalidRequest));
  EXPECT_EQ(launch->Error(), sdk::ReviewErrorCode::InvalidRequest);

  // From here a worker completes requests, and the test makes no CompleteRequest call. The join is
  // needed before looking at the operation.
  s.review->AnswerFromWorker(true);
  auto hosted = s.review->RequestReviewFlow();
  s.review->JoinWorkers();
  EXPECT_TRUE(hosted->IsDone());
  EXPECT_EQ(hosted->Error(), sdk::ReviewErrorCode::NoError);
}

TEST(NotificationStandIn, CancelDropsEarlierRunsToo) {
  sdk::StandIns s = sdk::StandIns::Make();
  sdk::PlatformNotification old;
  old.title = "old";
  // Puts a notification in place without going through SendNotification, to stand for one left by
  // an earlier run.
  s.notifications->AddScheduled(old, "c");
  sdk::NotificationChannel channel;
  channel.id = "c";
  channel.name = "first";
  s.notifications->RegisterNotificationChannel(channel);
  // The same id is registered again under a new name. The entry is replaced, so one channel
  // remains and it carries the later name.
  channel.name = "second";
  s.notifications->RegisterNotificationChannel(channel);
  ASSERT_EQ(s.notifications->Channels().size(), 1u);
  EXPECT_EQ(s.notifications->Channels()[0].name, "second");
  s.notifications->CancelAllNotifications();
  sdk::PlatformNotification fresh;
  fresh.title = "new";
  fresh.number = 1;
  s.notifications->SendNotification(fresh, "c");
  // Had the cancel missed the old entry there would be two here. The size is asserted first
  // because the lines below index element 0.
  ASSERT_EQ(s.notifications->Scheduled().size(), 1u);
  EXPECT_EQ(s.notifications->Scheduled()[0].notification.title, "new");
  EXPECT_EQ(s.notifications->Scheduled()[0].channelId, "c");
}

TEST(SupportStandIn, HostAnswersOnceBothInitAndCallbackExist) {
  // A capacity of 0 does not mean that nothing is stored: the test reads a line back from this
  // journal at the end.
  auto journal = std::make_shared<sdk::CallJournal>(sdk::CallJournal::Options{0, true});
  sdk::SupportStandIn support(journal);
  support.AnswerFromWorker(true);
  // Atomic, because the callback may run on a worker while the test thread owns the counter.
  std::atomic<int> answers{0};
  support.RegisterInitializationCallback([&](bool ok, std::string message) {
    if (ok && message == "ok") ++answers;
  });
  // With the callback registered but Init not yet called, joining shows that no answer was already
  // on its way. The count becomes 1 only after Init.
  support.JoinWorkers();
  EXPECT_EQ(answers.load(), 0);
  support.Init("acct_app_secret", "acct.example", "acct_platform_secret", "en");
  support.JoinWorkers();
  EXPECT_EQ(answers.load(), 1);
  // Index 1, because an earlier line precedes the one for Init.
  EXPECT_EQ(journal->Lines()[1], R"(Support.Init("acct_app_secret", "acct.example", "acct_platform_secret", "en"))");
}

TEST(KeyStoreStandIn, KeysStayPerAliasInMemoryAndInFiles) {
  sdk::StandIns s = sdk::StandIns::Make();
  const auto a = s.keyStore->GetOrCreateKey("OAuth");
  // Keys are 32 bytes long. Asking again for the same alias gives the same key, and another alias
  // gives a different one.
  EXPECT_EQ(a.size(), 32u);
  EXPECT_EQ(s.keyStore->GetOrCreateKey("OAuth"), a);
  EXPECT_NE(s.keyStore->GetOrCreateKey("Other"), a);

  testsupport::TempDir dir;
  // The data path is global to the process, so it is remembered here and set back at the end of
  // the test.
  const std::string previous = engine::Application::persistentDataPath();
  engine::Application::SetPersistentDataPath(dir.path().string());
  std::vector<std::uint8_t> fromFile;
  {
    // The inner block destroys this store before another is made, so a matching key later can only
    // have come from the file. The result is kept outside the block for that comparison.
    sdk::KeyStoreStandIn store(std::make_shared<sdk::CallJournal>());
    store.UseFiles(true);
    fromFile = store.GetOrCreateKey("OAuth");
    // An alias that would lead out of the key folder gets an empty key, so callers must be ready
    // for an empty result.
    EXPECT_TRUE(store.GetOrCreateKey("../x").empty());
  }
  const auto file = dir.path() / "keystore" / "OAuth.key";
  ASSERT_TRUE(std::filesystem::exists(file));
  // Reading and writing by the owner must be the exact set of permission bits. The mask drops file
  // type and unknown bits before the comparison.
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  sdk::KeyStoreStandIn again(std::make_shared<sdk::CallJournal>());
  again.UseFiles(true);
  EXPECT_EQ(again.GetOrCreateKey("OAuth"), fromFile);  // a restart reads the same key
  engine::Application::SetPersistentDataPath(previous);
}

TEST(AssetDeliveryStandIn, HoldsReadsUntilAnsweredAndForgetsDroppedOnes) {
  sdk::StandIns s = sdk::StandIns::Make();
  // The three reads stay open after the call, and the address is the handle by which they are
  // answered later.
  auto a = s.assetDelivery->Read("jar:file:///pkg!/a.dat");
  auto b = s.assetDelivery->Read("jar:file:///pkg!/b.dat");
  auto c = s.assetDelivery->Read("jar:file:///pkg!/c.dat");
  EXPECT_THAT(s.journal->Lines(), ElementsAre(R"(AssetDelivery.Read("jar:file:///pkg!/a.dat"))",
                                              R"(AssetDelivery.Read("jar:file:///pkg!/b.dat"))",
                                              R"(AssetDelivery.Read("jar:file:///pkg!/c.dat"))"));
  EXPECT_FALSE(a->isDone());
  EXPECT_EQ(s.assetDelivery->OpenReads(), 3);

  EXPECT_TRUE(s.assetDelivery->Answer("jar:file:///pkg!/a.dat", "abc"));
  EXPECT_TRUE(a->isDone() && a->ok());
  EXPECT_EQ(a->bytes(), "abc");
  EXPECT_EQ(a->declaredSize(), 3u);
  // Delivers two bytes while declaring five, so that a reader can be shown a transfer that ended
  // early. A plain answer declares the true length, 3 for "abc".
  EXPECT_TRUE(s.assetDelivery->AnswerShort("jar:file:///pkg!/b.dat", "ab", 5));
  EXPECT_EQ(b->declaredSize(), 5u);
  // Dropping the last reference closes the read. With a and b already answered the open count
  // falls to 0, and a late failure finds nothing to act on.
  c.reset();  // the reader went away
  EXPECT_EQ(s.assetDelivery->OpenReads(), 0);
  EXPECT_FALSE(s.assetDelivery->Fail("jar:file:///pkg!/c.dat", "late"));
  // An address answered once is no longer open, so a second answer is refused and the bytes of a
  // are left as they were.
  EXPECT_FALSE(s.assetDelivery->Answer("jar:file:///pkg!/a.dat", "again"));
}

TEST(AssetDeliveryStandIn, HostSetReadsThePackageFolderOnly) {
  testsupport::TempDir dir;
  // The length is passed explicitly because the text contains a zero byte; without it the string
  // would end after "x". The read must return all three bytes.
  dir.Write("pkg/assets/assetpack/Prefabs/A.1.dat", std::string("x\0y", 3));
  // This file really exists beside the package folder, so the row that climbs out fails because it
  // is refused and not because nothing is there.
  dir.Write("secret.txt", "no");
  const std::string previous = engine::Application::dataPath();
  const std::string pkg = (dir.path() / "pkg").string();
  engine::Application::SetDataPath(pkg);
  sdk::AssetDeliveryStandIn delivery(std::make_shared<sdk::CallJournal>());
  delivery.AnswerFromFiles(true);
  struct Row {
    std::string address;
    bool ok;
    std::string bytes;
  };
  const Row rows[] = {
      {"jar:file://" + pkg + "!/assets/assetpack/Prefabs/A.1.dat", true, std::string("x\0y", 3)},
      {"jar:file://" + pkg + "!/assets/assetpack/Prefabs/B.1.dat", false, ""},  // missing
      {"jar:file://" + pkg + "!/assets/assetpack/Prefabs", false, ""},          // a folder
      {"jar:file://" + pkg + "!/../secret.txt", false, ""},                     // climbs out
      {"jar:file://" + pkg + "/assets/assetpack/Prefabs/A.1.dat", false, ""},   // no "!/"
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.address);
    auto read = delivery.Read(row.address);
    // Files are read during the call, so a read is finished when it is returned, whether it
    // succeeded or not.
    ASSERT_TRUE(read->isDone());
    EXPECT_EQ(read->ok(), row.ok);
    EXPECT_EQ(read->bytes(), row.bytes);
    // The error text is empty exactly when the read succeeded, so failures always carry a message.
    EXPECT_EQ(read->error().empty(), row.ok);
  }
  EXPECT_EQ(delivery.OpenReads(), 0);
  engine::Application::SetDataPath(previous);
}

TEST(PerformanceTunerStandIn, StartAnswersTheSetResult) {
  sdk::StandIns s = sdk::StandIns::Make();
  EXPECT_EQ(s.performanceTuner->Start(), "Ok");
  s.performanceTuner->SetStartResult("NoFidelityParams");
  EXPECT_EQ(s.performanceTuner->Start(), "NoFidelityParams");
  std::vector<std::string> uploads;
  const int id = s.performanceTuner->OnUploadTelemetry().Subscribe([&](std::string name) { uploads.push_back(name); });
  s.performanceTuner->OnUploadTelemetry().Raise("req1");
  // The id from Subscribe is what removes the handler. The raise after it goes unheard, so req2 is
  // not recorded.
  s.performanceTuner->OnUploadTelemetry().Unsubscribe(id);
  s.performanceTuner->OnUploadTelemetry().Raise("req2");
  EXPECT_THAT(uploads, ElementsAre("req1"));
}

TEST(Sdks, ScopeInstallsAFreshSetAndRestoresThePreviousOne) {
  sdk::IFirebase* outer = nullptr;
  {
    // A scope puts its own set in place on construction and the earlier one back on destruction.
    // Scopes must therefore end in reverse order, which nested blocks guarantee.
    testsupport::SdkStandInScope first;
    outer = &sdk::Sdks::Firebase();
    EXPECT_EQ(outer, &first.firebase());
    {
      testsupport::SdkStandInScope second;
      EXPECT_EQ(&sdk::Sdks::Firebase(), &second.firebase());
      // The call goes through the global access point and lands in the innermost set. The outer
      // journal stays empty, as checked after the inner block.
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
  // A set with a journal but no SDKs is not taken over, and the current one stays. Callers cannot
  // install a few members and expect the rest to be filled in.
  sdk::Sdks::Install(partial);
  EXPECT_EQ(&sdk::Sdks::Journal(), &scope.journal());
}

TEST(Sdks, HostSetAnswersOnItsOwn) {
  testsupport::SdkStandInScope scope;  // restores whatever was current after the test
  // An entirely empty set is treated differently from a partly filled one: it brings in the host
  // set, whose members answer without help from the test.
  sdk::Sdks::Install({});
  std::atomic<bool> firebaseReady{false};
  bool facebookDone = false;
  sdk::Sdks::Firebase().CheckAndFixDependenciesAsync(
      [&](DependencyStatus st) { firebaseReady = st == DependencyStatus::Available; });
  // Facebook answers inside the call, so a plain bool is enough. The Firebase flag is atomic
  // because its answer comes from a worker.
  sdk::Sdks::Facebook().Init([&] { facebookDone = true; });
  EXPECT_TRUE(facebookDone);
  EXPECT_EQ(sdk::Sdks::PerformanceTuner().Start(), "Ok");
  // The host set joins its worker when it goes; installing the scope's set back drops it.
  sdk::SdkSet host = sdk::Sdks::Install(sdk::StandIns::Make().AsSet());
  // The cast is unchecked and relies on the host set using FirebaseStandIn. After the join the
  // answer has arrived and the flag can be tested.
  static_cast<sdk::FirebaseStandIn&>(*host.firebase).JoinWorkers();
  EXPECT_TRUE(firebaseReady.load());
}

}  // namespace
