/*
 * Registers the sign-in agents, the control that holds them and its static counterpart with the
 * script binding table. Script delegates pass through Callback to become std::function objects,
 * and BindAgentOperations gives the base agent and the Facebook agent the same set of members.
 * Agents cross the boundary as shared pointers, so scripts and C++ work on the same objects.
 */
#include "services/signin/Bindings.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/script/Binder.h"
#include "services/signin/FacebookOAuthAgent.h"
#include "services/signin/OAuthAgent.h"
#include "services/signin/ThirdOAuthControl.h"

namespace HuntGame {
namespace {

using script::Delegate;
using AgentPtr = std::shared_ptr<OAuthAgent>;

// An unset delegate becomes an empty std::function, not a wrapper that does nothing, so the
// receiver can still test whether a callback was given. The argument types are deduced: a
// Delegate<void(AgentPtr)> gives a std::function<void(AgentPtr)>.
template <class... A>
std::function<void(A...)> Callback(Delegate<void(A...)> fn) {
  if (!fn.IsSet()) return {};
  return [fn = std::move(fn)](A... args) {
    // Sign-in may finish long after the delegate was wrapped, so it is tested again at the moment
    // of the call.
    if (fn.IsSet()) fn(args...);
  };
}

// A template, so that each lambda takes the registered type itself as self. A member added here
// appears on both agent classes.
template <class T>
void BindAgentOperations(script::Class<T>& c) {
  c.Property("name", [](const T& self) { return self.name(); })
      .Property("jsonData", [](const T& self) { return self.jsonData(); },
                [](T& self, const std::string& json) { self.SetJsonData(json); })
      .Method("OAuth",
              [](T& self, Delegate<void()> complete, Delegate<void()> failure) {
                self.OAuth(Callback(std::move(complete)), Callback(std::move(failure)));
              })
      .Method("LoginOut", [](T& self) { self.LoginOut(); })
      .Method("GetUserId", [](T& self) { return self.GetUserId(); })
      .Method("GetToken", [](T& self) { return self.GetToken(); })
      .Method("GetDataKey", [](const T& self) { return self.GetDataKey(); })
      .Method("GetData", [](const T& self) { return self.GetData(); })
      .Method("SaveData", [](const T& self, const std::string& data) { self.SaveData(data); });
}

}  // namespace

void RegisterSignInBindings(script::BindingTable& table) {
  // Registered without a constructor, unlike the Facebook agent below, so this table gives scripts
  // no way to create a plain OAuthAgent.
  script::Class<OAuthAgent> agent(table, "HuntGame.OAuthAgent", script::ByRef);
  BindAgentOperations(agent);

  script::Class<FacebookOAuthAgent> facebook(table, "HuntGame.FacebookOAuthAgent", script::ByRef);
  facebook.Base<OAuthAgent>().Ctor<>().StaticProperty("Permissions", [] { return FacebookOAuthAgent::Permissions; });
  BindAgentOperations(facebook);

  using OnAgent = Delegate<void(AgentPtr)>;
  using OnFailure = Delegate<void()>;
  // Scripts build the control from their own list of agents. CurrentLoggedInAgent is bound as a
  // field, directly to the member, with no getter or setter in between.
  script::Class<ThirdOAuthControl>(table, "HuntGame.ThirdOAuthControl", script::ByRef)
      .Ctor<std::vector<AgentPtr>>()
      .Field("CurrentLoggedInAgent", &ThirdOAuthControl::CurrentLoggedInAgent)
      .Method("HasLoggedIn", &ThirdOAuthControl::HasLoggedIn)
      .Method("LoggedAgent", &ThirdOAuthControl::LoggedAgent)
      .Method("GetAgent", &ThirdOAuthControl::GetAgent)
      .Method("OAuth",
              [](ThirdOAuthControl& self, const std::string& name, OnAgent complete, OnFailure failure) {
                // Either delegate may be unset; the control then receives an empty function for
                // it.
                self.OAuth(name, Callback(std::move(complete)), Callback(std::move(failure)));
              })
      .Method("LoginOut", &ThirdOAuthControl::LoginOut)
      .Method("Save", &ThirdOAuthControl::Save)
      .Method("Load", &ThirdOAuthControl::Load)
      .Function("GetLoggedInAgentKey", [] { return ThirdOAuthControl::GetLoggedInAgentKey(); });

  // Every entry is a Function that calls a static member, so scripts use this class without
  // creating an instance.
  script::Class<ThirdOAuthOperation>(table, "HuntGame.ThirdOAuthOperation", script::ByRef)
      .Function("HasLoggedIn", [] { return ThirdOAuthOperation::HasLoggedIn(); })
      .Function("OAuth",
                [](const std::string& name, OnAgent complete, OnFailure failure) {
                  ThirdOAuthOperation::OAuth(name, Callback(std::move(complete)), Callback(std::move(failure)));
                })
      .Function("LoginOut", [](const std::string& name) { ThirdOAuthOperation::LoginOut(name); })
      .Function("LoggedAgent", [] { return ThirdOAuthOperation::LoggedAgent(); });
}

}  // namespace HuntGame
