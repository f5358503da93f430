#pragma once
// HTTP transfers over one libcurl multi handle, advanced by Step (once a frame, in the Network phase).
// Only http and https are spoken, also on redirects; certificates are always verified.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Routine.h"

namespace engine {

class Engine;

enum class EHttpResult { InProgress, Success, ConnectionError, ProtocolError };

struct HttpTimeouts {
  std::chrono::milliseconds connect{15'000};
  // A transfer slower than lowSpeedLimit bytes a second for lowSpeedTime is abandoned.
  long lowSpeedLimit = 1;
  std::chrono::seconds lowSpeedTime{30};
  std::chrono::milliseconds total{300'000};
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequestSpec {
  std::string method = "GET";  // GET, POST or PUT
  std::string url;
  HttpHeaders headers;
  std::vector<std::uint8_t> body;  // POST and PUT
  std::string contentType;         // sent when not empty
  HttpTimeouts timeouts;
  long maxRedirects = 5;
  // When set, the body goes here chunk by chunk, inside Step, and is not kept; false aborts the transfer as
  // a ConnectionError, "aborted by the receiver".
  std::function<bool(const std::uint8_t* data, std::size_t size)> onData;
};

class HttpOperation : public AsyncOperation {
 public:
  EHttpResult result() const { return m_Result; }
  // 0 when no answer came.
  long responseCode() const { return m_ResponseCode; }
  const std::vector<std::uint8_t>& body() const { return m_Body; }
  const std::string& error() const { return m_Error; }
  const std::string& url() const { return m_Url; }
  // Body bytes received so far (also those handed to onData); grows while the transfer runs.
  std::uint64_t bytesReceived() const { return m_BytesReceived; }

 private:
  friend class HttpTransport;
  EHttpResult m_Result = EHttpResult::InProgress;
  long m_ResponseCode = 0;
  std::vector<std::uint8_t> m_Body;
  std::string m_Error;
  std::string m_Url;
  std::uint64_t m_BytesReceived = 0;
};

class HttpTransport {
 public:
  HttpTransport();
  // Transfers still running end as connection errors.
  ~HttpTransport();
  HttpTransport(const HttpTransport&) = delete;
  HttpTransport& operator=(const HttpTransport&) = delete;

  // Starts the transfer on the next Step. A request curl refuses completes at once as a connection error.
  std::shared_ptr<HttpOperation> Send(HttpRequestSpec spec);
  // One non-blocking pass: moves every transfer along and completes the finished ones.
  void Step();
  std::size_t activeCount() const;

  // Steps this transport in the engine's Network phase until Detach (or destruction).
  void AttachTo(Engine& engine);
  void Detach();

 private:
  struct Impl;
  static void Finish(HttpOperation& op, EHttpResult result, long status, std::vector<std::uint8_t> body,
                     std::string error);
  static void CountReceived(HttpOperation& op, std::size_t n) { op.m_BytesReceived += n; }
  friend struct HttpTransportAccess;
  std::unique_ptr<Impl> m_Impl;
};

}  // namespace engine
