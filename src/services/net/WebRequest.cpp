/*
 * Turns GET, POST and PUT calls into HTTP operations that run as coroutines. Get, Post and Put
 * wrap a text callback and go through Request, which reduces the outcome to a body or none, and
 * then SendRequest, which starts the GetRequest routine. That routine builds the spec, sends it
 * and waits for the answer. Awake has to run before the first request, because it creates the
 * transport that the routine uses without a null check.
 */
#include "services/net/WebRequest.h"

#include <stdexcept>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/Sdks.h"
#include "util/Utf16.h"

namespace HuntGame {
namespace {

// Serves both the query string of a GET and the body of a POST, so the two encode alike. Order and
// duplicate names are kept: the pairs a, 1 and b, "x y" give a=1&b=x%20y.
std::string FormBody(const WebParameters& parameters) {
  std::string body;
  for (const auto& [name, value] : parameters) {
    // Even a pair with an empty name and value adds "=", so a non-empty body is a reliable sign
    // that a pair came before.
    if (!body.empty()) body += '&';
    body += WebRequest::PercentEncode(name) + "=" + WebRequest::PercentEncode(value);
  }
  return body;
}

// None stays none, so a text callback can tell a failed request from a successful one whose body
// is empty.
std::optional<std::string> TextOf(const std::optional<WebResponseBody>& body) {
  return body ? std::optional<std::string>(body->text()) : std::nullopt;
}

}  // namespace

std::string WebResponseBody::text() const {
  // The length comes from the vector, so a zero byte inside the body does not cut the text short.
  return Utf16::ValidUtf8(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

void WebRequest::Awake() {
  m_Transport = std::make_shared<engine::HttpTransport>();
  // With no current engine the transport still exists, but it stays unattached.
  if (engine::Engine* e = engine::Engine::Current()) m_Transport->AttachTo(*e);
}

void WebRequest::Start() { StartCoroutine(StartAndroidPerformence()); }

void WebRequest::OnDestroy() {
  // The pointer is null if Awake never ran. It is kept after detaching, and whoever took it
  // through transport() shares this same object.
  if (m_Transport) m_Transport->Detach();
}

std::string WebRequest::PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // The byte has to be unsigned: where char is signed, a value from 0x80 up would be negative and
  // c >> 4 would index before kHex. The two UTF-8 bytes C3 A9 become %C3%A9.
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string WebRequest::JointParametersWithUrl(const std::string& url, const std::optional<WebParameters>& parameters) {
  if (!parameters) return url;
  // A list that is present but empty still adds the "?"; only a missing list leaves the url as it
  // was.
  return url + "?" + FormBody(*parameters);
}

engine::HttpRequestSpec WebRequest::CreateRequest(RequestMethod method, const std::string& url,
                                                  const std::optional<WebParameters>& parameters,
                                                  const std::optional<WebParameters>& header,
                                                  const std::vector<std::uint8_t>& data) const {
  engine::HttpRequestSpec spec;
  // Copied into each spec, so a later change to the member reaches only requests built after it.
  spec.timeouts = timeouts;
  switch (method) {
    // PUT sends data as it is and ignores parameters; GET and POST use parameters and ignore data.
    case RequestMethod::Put:
      spec.method = "PUT";
      spec.url = url;
      spec.body = data;
      spec.contentType = "application/octet-stream";
      break;
    case RequestMethod::Post: {
      spec.method = "POST";
      spec.url = url;
      const std::string body = parameters ? FormBody(*parameters) : std::string();
      spec.body.assign(body.begin(), body.end());
      spec.contentType = "application/x-www-form-urlencoded";
      break;
    }
    case RequestMethod::Get:
      spec.method = "GET";
      spec.url = JointParametersWithUrl(url, parameters);
      break;
    default:
      // An enum with a fixed underlying type can hold any int32 value through a cast, so this case
      // can be reached. GetRequest catches the exception.
      throw std::out_of_range("WebRequest method out of range: method=" + std::to_string(static_cast<std::int32_t>(method)));
  }
  if (header) spec.headers = *header;
  return spec;
}

// The arguments are taken by value because the routine outlives the call that made it; references
// to the caller's strings could dangle once it suspends.
engine::Routine WebRequest::GetRequest(RequestMethod method, std::string url, std::optional<WebParameters> parameters,
                                       std::optional<WebParameters> header, std::vector<std::uint8_t> data,
                                       RequestHandler callback) {
  engine::HttpRequestSpec spec;
  try {
    spec = CreateRequest(method, url, parameters, header, data);
  } catch (const std::out_of_range& e) {
    engine::Debug::LogError(e.what());
    // Nothing has been sent at this point, and the callback is not called, not even with a
    // failure.
    co_return;
  }
  // This local pointer keeps the operation alive across the wait and during the callback. The
  // handler gets only a reference, so it should copy what it needs beyond its own return.
  std::shared_ptr<engine::HttpOperation> op = m_Transport->Send(std::move(spec));
  co_await *op;
  if (callback) callback(*op);
}

void WebRequest::SendRequest(RequestMethod method, const std::string& url, const std::optional<WebParameters>& parameters,
                             const std::optional<WebParameters>& header, std::vector<std::uint8_t> data,
                             RequestHandler requestHandler) {
  StartCoroutine(GetRequest(method, url, parameters, header, std::move(data), std::move(requestHandler)));
}

void WebRequest::Request(RequestMethod method, const std::string& url, const std::optional<WebParameters>& parameters,
                         const std::optional<WebParameters>& header, std::vector<std::uint8_t> data,
                         ResultCallback callback) {
  SendRequest(method, url, parameters, header, std::move(data), [callback = std::move(callback)](const engine::HttpOperation& op) {
    if (!callback) return;
    // Only these two results count as failure. A body that came with an error status is dropped
    // here; a caller that needs it can use SendRequest, whose handler sees the operation itself.
    const bool failed = op.result() == engine::EHttpResult::ConnectionError || op.result() == engine::EHttpResult::ProtocolError;
    if (failed) callback(std::nullopt);
    else callback(WebResponseBody{op.body()});
  });
}

void WebRequest::Get(const std::string& url, const std::optional<WebParameters>& parameters,
                     const std::optional<WebParameters>& header, TextCallback callback) {
  Request(RequestMethod::Get, url, parameters, header, {}, [callback = std::move(callback)](const auto& body) {
    // The lambda given to Request is never empty, so the check there cannot notice a missing text
    // callback. Without this one, calling an empty std::function would throw.
    if (callback) callback(TextOf(body));
  });
}

void WebRequest::Get(const std::string& url, const std::optional<WebParameters>& parameters, TextCallback callback) {
  Get(url, parameters, std::nullopt, std::move(callback));
}

void WebRequest::Get(const std::string& url, TextCallback callback) {
  // Passes no parameters rather than an empty list, so the url goes out without a trailing "?".
  Get(url, std::nullopt, std::nullopt, std::move(callback));
}

void WebRequest::Post(const std::string& url, const std::optional<WebParameters>& parameters,
                      const std::optional<WebParameters>& header, TextCallback callback) {
  Request(RequestMethod::Post, url, parameters, header, {}, [callback = std::move(callback)](const auto& body) {
    if (callback) callback(TextOf(body));
  });
}

void WebRequest::Put(const std::string& url, std::vector<std::uint8_t> data, TextCallback callback) {
  Request(RequestMethod::Put, url, std::nullopt, std::nullopt, std::move(data), [callback = std::move(callback)](const auto& body) {
    if (callback) callback(TextOf(body));
  });
}

engine::Routine WebRequest::StartAndroidPerformence() {
  co_await engine::WaitForEndOfFrame{};
  sdk::IPerformanceTuner& tuner = sdk::Sdks::PerformanceTuner();
  engine::Debug::Log("Android Performance Tuner started with code: " + tuner.Start());
  // The handler captures nothing, so it does not depend on this component still being alive when
  // telemetry is uploaded.
  tuner.OnUploadTelemetry().Subscribe(
      [](const std::string& name) { engine::Debug::Log("Telemetry uploaded with request name: " + name); });
}

}  // namespace HuntGame
