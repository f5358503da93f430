#include "platform/framework/WebRequestHttp.h"

namespace framework::detail {
namespace {

// Until the engine's HTTP transport is in the build, every http(s) request fails with this reason.
class Unavailable : public HttpCall {
 public:
  explicit Unavailable(std::string uri) : m_Uri(std::move(uri)) {}
  std::optional<HttpOutcome> Poll() override {
    return HttpOutcome{false, {}, "http(s) is not available in this build (no engine HTTP transport): " + m_Uri};
  }

 private:
  std::string m_Uri;
};

}  // namespace

std::unique_ptr<HttpCall> StartHttpGet(const std::string& uri, float /*timeoutSeconds*/) {
  return std::make_unique<Unavailable>(uri);
}

}  // namespace framework::detail
