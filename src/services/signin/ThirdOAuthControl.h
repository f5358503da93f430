#pragma once
// The agents by name and which one is signed in ("OAuth.Current", saved at once). Main thread.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/signin/OAuthAgent.h"

namespace HuntGame {

class ThirdOAuthControl {
 public:
  // Two agents with one name throw std::invalid_argument.
  explicit ThirdOAuthControl(std::vector<std::shared_ptr<OAuthAgent>> agents);

  std::map<std::string, std::shared_ptr<OAuthAgent>> Agents;
  std::string CurrentLoggedInAgent;

  bool HasLoggedIn() const { return !CurrentLoggedInAgent.empty(); }
  std::shared_ptr<OAuthAgent> LoggedAgent() const { return GetAgent(CurrentLoggedInAgent); }
  std::shared_ptr<OAuthAgent> GetAgent(const std::string& name) const;
  void OAuth(const std::string& name, std::function<void(std::shared_ptr<OAuthAgent>)> complete,
             std::function<void()> failure);
  void LoginOut(const std::string& name);

  void Save(const std::string& agentName);
  std::string Load() const;
  static std::string GetLoggedInAgentKey() { return "OAuth.Current"; }

 private:
  // A login answered after this control is gone finds it expired.
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

class ThirdOAuthOperation {
 public:
  // Made on first use with a Facebook agent.
  static ThirdOAuthControl& Control();
  static bool HasLoggedIn() { return Control().HasLoggedIn(); }
  static void OAuth(const std::string& name, std::function<void(std::shared_ptr<OAuthAgent>)> complete,
                    std::function<void()> failure) {
    Control().OAuth(name, std::move(complete), std::move(failure));
  }
  static void LoginOut(const std::string& name) { Control().LoginOut(name); }
  static std::shared_ptr<OAuthAgent> LoggedAgent() { return HasLoggedIn() ? Control().LoggedAgent() : nullptr; }
  // Tests: the next use makes a new control from the preferences.
  static void ResetStatics();
};

}  // namespace HuntGame
