#pragma once
// The AIHelp customer-support SDK. The initialisation callback may run on any thread.
#include <functional>
#include <string>
#include <string_view>

namespace sdk {

class ISupport {
 public:
  using InitCallback = std::function<void(bool isSuccess, std::string message)>;
  virtual ~ISupport() = default;
  virtual void EnableLogging(bool enable) = 0;
  virtual void Init(std::string_view appKey, std::string_view domain, std::string_view appId,
                    std::string_view language) = 0;
  virtual void RegisterInitializationCallback(InitCallback callback) = 0;
  virtual void Show(std::string_view entranceId) = 0;
};

}  // namespace sdk
