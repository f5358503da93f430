#pragma once
// Firebase core and Analytics, as the game calls them.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace sdk {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavilableMissing,  // sic: the SDK's own spelling
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};
std::string_view DependencyStatusName(DependencyStatus status);

struct FirebaseParameter {
  std::string name;
  std::variant<std::string, std::int64_t, double> value;
};

struct FirebaseApp {
  std::string name;
};

class IFirebase {
 public:
  virtual ~IFirebase() = default;
  // The continuation may run on any thread, later or at once.
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) = 0;
  virtual FirebaseApp DefaultInstance() = 0;
  virtual void LogEvent(std::string_view name, std::span<const FirebaseParameter> parameters) = 0;
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
};

}  // namespace sdk
