/*
 * Wraps a transport operation as an HttpCall: StartHttpGet sends the request, and Poll translates
 * the finished operation into an HttpOutcome.
 */
#include "platform/framework/WebRequestHttp.h"

#include <chrono>

#include "platform/engine/HttpTransport.h"

namespace framework::detail {
namespace {

class TransportCall : public HttpCall {
 public:
  explicit TransportCall(std::shared_ptr<engine::HttpOperation> op) : m_Op(std::move(op)) {}
  std::optional<HttpOutcome> Poll() override {
    if (!m_Op->isDone()) return std::nullopt;
    HttpOutcome outcome;
    outcome.ok = m_Op->result() == engine::EHttpResult::Success;
    if (outcome.ok) {
      outcome.bytes.assign(m_Op->body().begin(), m_Op->body().end());
    } else {
      // A failure carries a text even when the transport gives none.
      outcome.error = m_Op->error().empty() ? "request failed" : m_Op->error();
    }
    return outcome;
  }

 private:
  std::shared_ptr<engine::HttpOperation> m_Op;
};

}  // namespace

std::unique_ptr<HttpCall> StartHttpGet(engine::HttpTransport& transport, const std::string& uri, float timeoutSeconds) {
  engine::HttpRequestSpec spec;
  spec.url = uri;
  // Parts of a millisecond are cut off: 2.5 seconds become 2500 ms.
  const auto total = std::chrono::milliseconds(static_cast<long long>(timeoutSeconds * 1000.0f));
  spec.timeouts.total = total;
  // The connect limit is lowered to the total when it is longer, so a short timeout also bounds
  // connecting.
  if (spec.timeouts.connect > total) spec.timeouts.connect = total;
  return std::make_unique<TransportCall>(transport.Send(std::move(spec)));
}

}  // namespace framework::detail
