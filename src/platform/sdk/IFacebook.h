#pragma once
// The Facebook SDK's app events, as the game calls them.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sdk {

struct FacebookParameter {
  std::string name;
  std::variant<std::string, std::int32_t, float> value;
};
// Sent in this order.
using FacebookParameters = std::vector<FacebookParameter>;

class IFacebook {
 public:
  virtual ~IFacebook() = default;
  // The completion may run on any thread, later or at once.
  virtual void Init(std::function<void()> onInitComplete) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void ActivateApp() = 0;
  virtual void LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                           const FacebookParameters& parameters) = 0;

  // Sign-in. The callback may run on any thread; it learns the outcome from IsLoggedIn.
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                        std::function<void()> callback) = 0;
  virtual bool IsLoggedIn() const = 0;
  // The SDK's JSON form of the current access token: an object of texts with "user_id" and
  // "access_token"; empty while logged out.
  virtual std::string CurrentAccessTokenJson() const = 0;
  virtual void LogOut() = 0;
};

}  // namespace sdk
