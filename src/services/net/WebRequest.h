#pragma once
// The HTTP helper: GET with query parameters, POST with form fields, PUT with raw bytes. Each request
// runs as a routine of this component and calls back on the main thread, inside the frame step; a
// failed request (no answer, or a status of 400 and above) calls back with none.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/HttpTransport.h"
#include "platform/engine/Routine.h"
#include "util/Singleton.h"

namespace HuntGame {

enum class RequestMethod : std::int32_t { Get = 0, Post = 1, Put = 2 };

// Name/value pairs in the order they were added.
using WebParameters = std::vector<std::pair<std::string, std::string>>;

struct WebResponseBody {
  std::vector<std::uint8_t> data;
  // The body read as UTF-8; bad sequences become U+FFFD.
  std::string text() const;
};

class WebRequest : public Singleton<WebRequest> {
  ENGINE_COMPONENT(WebRequest, Singleton<WebRequest>)

  using TextCallback = std::function<void(const std::optional<std::string>&)>;
  using ResultCallback = std::function<void(const std::optional<WebResponseBody>&)>;
  using RequestHandler = std::function<void(const engine::HttpOperation&)>;

  WebRequest() = default;
  WebRequest(const WebRequest& other) : Singleton<WebRequest>(other), timeouts(other.timeouts) {}

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool) override {}
  void OnBack() {}
  void OnStayDaysChange(int) {}

  void Get(const std::string& url, const std::optional<WebParameters>& parameters,
           const std::optional<WebParameters>& header, TextCallback callback);
  void Get(const std::string& url, const std::optional<WebParameters>& parameters, TextCallback callback);
  void Get(const std::string& url, TextCallback callback);
  void Post(const std::string& url, const std::optional<WebParameters>& parameters,
            const std::optional<WebParameters>& header, TextCallback callback);
  void Put(const std::string& url, std::vector<std::uint8_t> data, TextCallback callback);
  void Request(RequestMethod method, const std::string& url, const std::optional<WebParameters>& parameters,
               const std::optional<WebParameters>& header, std::vector<std::uint8_t> data, ResultCallback callback);
  void SendRequest(RequestMethod method, const std::string& url, const std::optional<WebParameters>& parameters,
                   const std::optional<WebParameters>& header, std::vector<std::uint8_t> data,
                   RequestHandler requestHandler);

  // The request routine, not started.
  engine::Routine GetRequest(RequestMethod method, std::string url, std::optional<WebParameters> parameters,
                             std::optional<WebParameters> header, std::vector<std::uint8_t> data,
                             RequestHandler callback);
  // Throws std::out_of_range for a method outside the enumeration.
  engine::HttpRequestSpec CreateRequest(RequestMethod method, const std::string& url,
                                        const std::optional<WebParameters>& parameters,
                                        const std::optional<WebParameters>& header,
                                        const std::vector<std::uint8_t>& data) const;
  // url, then "?" and the pairs joined by "&", names and values percent-encoded; no map: url unchanged.
  static std::string JointParametersWithUrl(const std::string& url, const std::optional<WebParameters>& parameters);
  // RFC 3986: unreserved characters stay, everything else (space too) becomes %XX.
  static std::string PercentEncode(std::string_view text);

  engine::Routine StartAndroidPerformence();

  // Shared with the framework's web requests.
  const std::shared_ptr<engine::HttpTransport>& transport() const { return m_Transport; }

  engine::HttpTimeouts timeouts;

 private:
  std::shared_ptr<engine::HttpTransport> m_Transport;
};

}  // namespace HuntGame
