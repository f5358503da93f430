#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"
#include "services/queue/MessageManager.h"
#include "services/signin/FacebookOAuthAgent.h"
#include "services/signin/ThirdOAuthControl.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"
#include "support/SdkStandInScope.h"
#include "util/Base64.h"

namespace {

using engine::ELogLevel;
using engine::Preferences;
using HuntGame::FacebookOAuthAgent;
using HuntGame::OAuthAgent;
using HuntGame::ThirdOAuthControl;
using HuntGame::ThirdOAuthOperation;

const std::string kToken = R"({"user_id":"u1","access_token":"secret-token-1"})";

struct SignIn : ::testing::Test {
  SignIn() {
    // Statics and the manager are set up before each test, since a login answer needs a manager to
    // be delivered.
    ThirdOAuthOperation::ResetStatics();
    engine::GameObject::Create("MessageManager")->AddComponent<HuntGame::MessageManager>();
  }
  ~SignIn() override { ThirdOAuthOperation::ResetStatics(); }
  // Lets the posted SDK answers run.
  void Drain() { stepper.StepFrames(2); }

  testsupport::FrameStepper stepper;
  testsupport::SdkStandInScope sdks;
  testsupport::LogCapture log;
};

TEST_F(SignIn, FirstLaunchIsSignedOut) {
  EXPECT_FALSE(ThirdOAuthOperation::HasLoggedIn());
  EXPECT_EQ(ThirdOAuthOperation::LoggedAgent(), nullptr);
  EXPECT_EQ(ThirdOAuthOperation::Control().GetAgent("Facebook")->GetToken(), "");
  EXPECT_EQ(ThirdOAuthOperation::Control().GetAgent("Facebook")->GetUserId(), "");
}

TEST_F(SignIn, LoginStoresTheSealedRecordAndSurvivesARestart) {
  // The answer is prepared before the request here; another test gives it afterwards, while the
  // login is pending.
  sdks.facebook().AnswerLogin(true, kToken);
  std::shared_ptr<OAuthAgent> completed;
  bool failed = false;
  ThirdOAuthOperation::OAuth("Facebook", [&](std::shared_ptr<OAuthAgent> a) { completed = a; }, [&] { failed = true; });
  EXPECT_EQ(completed, nullptr);  // answered on the main thread, a frame later
  Drain();
  ASSERT_NE(completed, nullptr);
  EXPECT_FALSE(failed);
  EXPECT_EQ(completed->name(), "Facebook");
  EXPECT_EQ(Preferences::GetString("OAuth.Current"), "Facebook");
  EXPECT_EQ(completed->GetToken(), "secret-token-1");
  EXPECT_EQ(completed->GetUserId(), "u1");
  const std::string raw = Preferences::GetString("OAuth.Facebook");
  // The stored text carries the sealed prefix, and the token must not be readable in it.
  EXPECT_TRUE(raw.starts_with("gcm1:"));
  EXPECT_EQ(raw.find("secret-token"), std::string::npos);
  EXPECT_THAT(sdks.Lines(), ::testing::Contains(R"(Facebook.LogInWithReadPermissions(["public_profile", "email"]))"));

  // A restart: a new control reads both preferences.
  ThirdOAuthOperation::ResetStatics();
  // The new control has seen no login, so the signed-in state can only come from the stored
  // preferences.
  EXPECT_TRUE(ThirdOAuthOperation::HasLoggedIn());
  EXPECT_EQ(ThirdOAuthOperation::LoggedAgent()->GetToken(), "secret-token-1");

  // Signing out keeps the record.
  ThirdOAuthOperation::LoginOut("Facebook");
  EXPECT_EQ(Preferences::GetString("OAuth.Current"), "");
  EXPECT_FALSE(ThirdOAuthOperation::HasLoggedIn());
  EXPECT_EQ(ThirdOAuthOperation::Control().GetAgent("Facebook")->GetToken(), "secret-token-1");
  EXPECT_EQ(sdks.Lines().back(), "Facebook.LogOut()");
}

TEST_F(SignIn, RefusedOrUnknownLogins) {
  sdks.facebook().AnswerLogin(false, "");
  int completes = 0, failures = 0;
  ThirdOAuthOperation::OAuth("Facebook", [&](auto) { ++completes; }, [&] { ++failures; });
  ThirdOAuthOperation::OAuth("Google", [&](auto) { ++completes; }, [&] { ++failures; });
  ThirdOAuthOperation::LoginOut("Google");
  Drain();
  EXPECT_EQ(completes, 0);
  // Only the refused Facebook login reports a failure. An unknown agent name calls neither
  // callback, and signing it out does nothing visible.
  EXPECT_EQ(failures, 1);
  EXPECT_FALSE(Preferences::HasKey("OAuth.Facebook"));
  EXPECT_FALSE(Preferences::HasKey("OAuth.Current"));
}

// A control dropped before the SDK answers is not reached.
TEST_F(SignIn, AnswerAfterTheControlIsGone) {
  int completes = 0;
  // Holding the agent keeps it alive when the reset drops the control, so the answer still has a
  // receiver.
  std::shared_ptr<OAuthAgent> kept = ThirdOAuthOperation::Control().GetAgent("Facebook");
  ThirdOAuthOperation::OAuth("Facebook", [&](auto) { ++completes; }, nullptr);
  ThirdOAuthOperation::ResetStatics();
  sdks.facebook().AnswerLogin(true, kToken);
  Drain();
  EXPECT_EQ(completes, 0);
  // Marking the current agent is the control's part, so without the control the key stays empty
  // although the record is stored.
  EXPECT_EQ(Preferences::GetString("OAuth.Current"), "");
  EXPECT_EQ(kept->GetToken(), "secret-token-1");  // the agent itself still took its record
}

// Writing the record drops the parsed form, so a second login's token is the one answered.
TEST_F(SignIn, SecondLoginRefreshesTheToken) {
  auto agent = std::make_shared<FacebookOAuthAgent>();
  sdks.facebook().AnswerLogin(true, kToken);
  // Both callbacks may be null; the record is written all the same.
  agent->OAuth(nullptr, nullptr);
  Drain();
  EXPECT_EQ(agent->GetToken(), "secret-token-1");
  sdks.facebook().AnswerLogin(true, R"({"user_id":"u1","access_token":"secret-token-2"})");
  agent->OAuth(nullptr, nullptr);
  Drain();
  EXPECT_EQ(agent->GetToken(), "secret-token-2");
}

TEST_F(SignIn, OlderAndDamagedRecords) {
  // An older plain record reads, and is sealed at the next write.
  Preferences::SetString("OAuth.Facebook", kToken);
  auto legacy = std::make_shared<FacebookOAuthAgent>();
  EXPECT_EQ(legacy->GetToken(), "secret-token-1");
  legacy->SetJsonData(kToken);
  EXPECT_TRUE(Preferences::GetString("OAuth.Facebook").starts_with("gcm1:"));

  // A changed byte, a record moved to another key, and broken Base64 all read as none.
  const std::string sealed = Preferences::GetString("OAuth.Facebook");
  // Five characters are skipped because that is the length of the prefix "gcm1:"; the rest is
  // Base64.
  std::vector<std::uint8_t> bytes = HuntGame::Base64::Decode(sealed.substr(5));
  bytes[20] ^= 1;
  // The rows are a record with one altered byte, text that is not Base64, and a prefix with
  // nothing behind it.
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"OAuth.Facebook", "gcm1:" + HuntGame::Base64::Encode(bytes)},
      {"OAuth.Facebook", "gcm1:!!"},
      {"OAuth.Facebook", "gcm1:"},
  };
  for (const auto& [key, value] : rows) {
    log.Clear();
    Preferences::SetString(key, value);
    // A new agent per row makes sure the value is read from preferences and not taken from a form
    // parsed earlier.
    auto agent = std::make_shared<FacebookOAuthAgent>();
    EXPECT_EQ(agent->jsonData(), "") << value;
    EXPECT_EQ(agent->GetToken(), "");
    EXPECT_TRUE(log.Contains(ELogLevel::Error, "OAuth record unreadable: OAuth.Facebook"));
  }
  // The associated data ties a record to its key.
  Preferences::SetString("OAuth.Facebook", sealed);
  // A minimal agent whose only difference that matters is its name, and with it its key,
  // OAuth.Other.
  class Renamed : public OAuthAgent {
   public:
    Renamed() : OAuthAgent("Other") {}
    void OAuth(Complete, Failure) override {}
    void LoginOut() override {}
    std::string GetUserId() override { return {}; }
    std::string GetToken() override { return {}; }
  };
  Preferences::SetString("OAuth.Other", sealed);
  // The same bytes open under OAuth.Facebook, so the empty result comes from the key alone.
  EXPECT_EQ(std::make_shared<Renamed>()->jsonData(), "");
}

TEST_F(SignIn, MalformedRecordsFailTheLookup) {
  auto agent = std::make_shared<FacebookOAuthAgent>();
  agent->SetJsonData(R"({"user_id":"u1"})");
  EXPECT_EQ(agent->GetUserId(), "u1");
  // A well-formed record without the field throws out_of_range, while the field that is present
  // still reads.
  EXPECT_THROW(agent->GetToken(), std::out_of_range);
  // An array instead of an object, a number instead of a string and cut-off text all raise
  // runtime_error.
  for (const char* bad : {"[1]", R"({"access_token":3})", "{"}) {
    agent->SetJsonData(bad);
    EXPECT_THROW(agent->GetToken(), std::runtime_error) << bad;
  }
  // Agents are looked up by name, so two with the same name are refused at construction.
  EXPECT_THROW(ThirdOAuthControl({std::make_shared<FacebookOAuthAgent>(), std::make_shared<FacebookOAuthAgent>()}),
               std::invalid_argument);
}

}  // namespace
