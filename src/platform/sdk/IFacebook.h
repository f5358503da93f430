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
};

}  // namespace sdk
