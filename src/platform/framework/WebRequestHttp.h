#pragma once
// The one place where web requests meet the engine's HTTP transport.
#include <memory>
#include <optional>
#include <string>

namespace engine {
class HttpTransport;
}

namespace framework::detail {

struct HttpOutcome {
  bool ok = false;
  std::string bytes;
  std::string error;
};

class HttpCall {
 public:
  virtual ~HttpCall() = default;
  // The outcome once the request has finished.
  virtual std::optional<HttpOutcome> Poll() = 0;
};

// A GET of an http or https address, failing on status >= 400, a transport error or the timeout.
std::unique_ptr<HttpCall> StartHttpGet(engine::HttpTransport& transport, const std::string& uri, float timeoutSeconds);

}  // namespace framework::detail
