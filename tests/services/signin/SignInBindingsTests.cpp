/*
 * Builds an agent and a control from script and compares one joined string, so a single evaluation
 * covers the constructors, the static members and the calls on both.
 */
#include <gtest/gtest.h>

#include "platform/script/EngineBindings.h"
#include "platform/script/ScriptFixture.h"
#include "services/signin/Bindings.h"
#include "services/signin/ThirdOAuthControl.h"
#include "support/SdkStandInScope.h"

namespace {

struct SignInScripts : scripttest::ScriptFixture {
  SignInScripts() {
    script::RegisterEngineBindings(table);
    HuntGame::RegisterSignInBindings(table);
    // The sign-in operation keeps static state that outlives a test, so it is reset on the way in
    // and on the way out.
    HuntGame::ThirdOAuthOperation::ResetStatics();
  }
  ~SignInScripts() override { HuntGame::ThirdOAuthOperation::ResetStatics(); }
  testsupport::SdkStandInScope sdks;
};

TEST_F(SignInScripts, AgentsControlAndOperationAreReached) {
  auto out = env().EvalAs<std::string>(R"(
    const H = host.HuntGame;
    const agent = new H.FacebookOAuthAgent();
    const control = new H.ThirdOAuthControl([agent]);
    [agent.name, H.FacebookOAuthAgent.Permissions.join('+'), agent.GetDataKey(), control.HasLoggedIn(),
     control.GetAgent('Facebook').name, H.ThirdOAuthControl.GetLoggedInAgentKey(), H.ThirdOAuthOperation.HasLoggedIn(),
     H.ThirdOAuthOperation.LoggedAgent() === null].join(','))");
  // An empty result means the script itself failed, and the message then carries the script error.
  ASSERT_TRUE(out.has_value()) << env().LastError();
  EXPECT_EQ(*out, "Facebook,public_profile+email,OAuth.Facebook,false,Facebook,OAuth.Current,false,true");
}

}  // namespace
