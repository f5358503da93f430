/*
 * Looks up sign-in agents by name and keeps the name of the signed-in one, both in memory and in
 * the preferences. A successful login sets and saves the name before the caller hears of it; an
 * empty name means signed out. ThirdOAuthOperation shares one control, built on demand.
 */
#include "services/signin/ThirdOAuthControl.h"

#include <stdexcept>

#include "platform/engine/Preferences.h"
#include "services/signin/FacebookOAuthAgent.h"

namespace HuntGame {
namespace {
std::unique_ptr<ThirdOAuthControl>& Shared() {
  static std::unique_ptr<ThirdOAuthControl> control;
  return control;
}
}  // namespace

ThirdOAuthControl::ThirdOAuthControl(std::vector<std::shared_ptr<OAuthAgent>> agents) : CurrentLoggedInAgent(Load()) {
  for (auto& agent : agents) {
    if (!agent) continue;
    // Copied before the agent is moved into the map, so the exception text does not depend on an
    // agent that may be gone.
    const std::string name = agent->name();
    if (!Agents.emplace(name, std::move(agent)).second)
      throw std::invalid_argument("two sign-in agents named " + name);
  }
}

std::shared_ptr<OAuthAgent> ThirdOAuthControl::GetAgent(const std::string& name) const {
  auto it = Agents.find(name);
  return it == Agents.end() ? nullptr : it->second;
}

void ThirdOAuthControl::OAuth(const std::string& name, std::function<void(std::shared_ptr<OAuthAgent>)> complete,
                              std::function<void()> failure) {
  std::shared_ptr<OAuthAgent> agent = GetAgent(name);
  if (!agent) return;
  agent->OAuth(
      [this, alive = std::weak_ptr<bool>(m_Alive), agent, complete] {
        if (alive.expired()) return;
        CurrentLoggedInAgent = agent->name();
        Save(CurrentLoggedInAgent);
        if (complete) complete(agent);
      },
      [failure] {
        if (failure) failure();
      });
}

void ThirdOAuthControl::LoginOut(const std::string& name) {
  std::shared_ptr<OAuthAgent> agent = GetAgent(name);
  if (!agent) return;
  agent->LoginOut();
  CurrentLoggedInAgent.clear();
  Save(CurrentLoggedInAgent);
}

void ThirdOAuthControl::Save(const std::string& agentName) {
  engine::Preferences::SetString(GetLoggedInAgentKey(), agentName);
  engine::Preferences::Save();
}

std::string ThirdOAuthControl::Load() const { return engine::Preferences::GetString(GetLoggedInAgentKey()); }

ThirdOAuthControl& ThirdOAuthOperation::Control() {
  if (!Shared()) Shared() = std::make_unique<ThirdOAuthControl>(std::vector<std::shared_ptr<OAuthAgent>>{
                     std::make_shared<FacebookOAuthAgent>()});
  return *Shared();
}

// Destroying the control expires m_Alive, and references taken from Control() end with it.
void ThirdOAuthOperation::ResetStatics() { Shared().reset(); }

}  // namespace HuntGame
