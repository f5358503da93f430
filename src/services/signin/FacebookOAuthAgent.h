#pragma once
// Sign-in through the Facebook SDK.
#include <string>
#include <vector>

#include "services/signin/OAuthAgent.h"

namespace HuntGame {

class FacebookOAuthAgent : public OAuthAgent {
 public:
  static inline const std::vector<std::string> Permissions = {"public_profile", "email"};

  FacebookOAuthAgent() : OAuthAgent("Facebook") {}

  void OAuth(Complete complete, Failure failure) override;
  // The stored record stays.
  void LoginOut() override;
  std::string GetUserId() override;
  std::string GetToken() override;
};

}  // namespace HuntGame
