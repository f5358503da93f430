/*
 * Runs HTTP requests on one curl multi handle, moved forward by Step in the engine's Network
 * phase. Send sets up an easy handle and keeps its Transfer in a map; during Step curl's callbacks
 * fill or drain that Transfer, and Step then takes out the finished ones and completes their
 * operations through Finish. The caller and the Transfer share the operation, so the caller's
 * pointer stays good after the Transfer is gone.
 */
#include "platform/engine/HttpTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/engine/Engine.h"

namespace engine {

// Lets OnWrite, a plain function outside the class, reach HttpTransport::CountReceived.
struct HttpTransportAccess {
  static void CountReceived(HttpOperation& op, std::size_t n) { HttpTransport::CountReceived(op, n); }
};

namespace {

// curl's global set-up has to come before its other calls; call_once keeps it to a single run even
// when transports are made on several threads.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Holds what curl points into while the request runs: the body, the error buffer, the header list
// and the Transfer itself as callback data. It must therefore stay at one address, which is why it
// lives behind a unique_ptr.
struct Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpRequestSpec spec;
  std::size_t uploadOffset = 0;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  std::vector<std::uint8_t> received;
  std::shared_ptr<HttpOperation> op;
  bool abortedByReceiver = false;

  // The handle goes first because it refers to the header list until it is cleaned up.
  ~Transfer() {
    if (easy != nullptr) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }
};

// Called once per chunk, so possibly many times for one response. Returning n accepts the chunk.
// With an onData receiver the body is streamed and received stays empty.
std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  HttpTransportAccess::CountReceived(*t->op, n);
  if (t->spec.onData) {
    if (!t->spec.onData(reinterpret_cast<const std::uint8_t*>(data), n)) {
      // Lets Step tell a refusal by the receiver from a network failure, as curl reports both as
      // an error code.
      t->abortedByReceiver = true;
      return CURL_WRITEFUNC_ERROR;
    }
    return n;
  }
  t->received.insert(t->received.end(), data, data + n);
  return n;
}

// Copies the next piece of the body. With 10 bytes, offset 8 and room for 16 it copies 2; the next
// call returns 0, which tells curl that the body has ended.
std::size_t OnRead(char* buffer, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t left = t->spec.body.size() - t->uploadOffset;
  const std::size_t n = std::min(left, size * count);
  std::memcpy(buffer, t->spec.body.data() + t->uploadOffset, n);
  t->uploadOffset += n;
  return n;
}

// curl uses this to rewind the body when it has to send it again, for example after a redirect.
// Only absolute offsets within the body are accepted, its end included.
int OnSeek(void* user, curl_off_t offset, int origin) {
  auto* t = static_cast<Transfer*>(user);
  if (origin != SEEK_SET || offset < 0 || static_cast<std::size_t>(offset) > t->spec.body.size())
    return CURL_SEEKFUNC_CANTSEEK;
  t->uploadOffset = static_cast<std::size_t>(offset);
  return CURL_SEEKFUNC_OK;
}

void AddHeader(Transfer& t, const std::string& line) { t.headers = curl_slist_append(t.headers, line.c_str()); }

// Leaves the reason in `error` when curl refuses an option.
void Configure(Transfer& t, std::string& error) {
  CURL* e = t.easy;
  const HttpRequestSpec& s = t.spec;
  // After the first refused option set does nothing more, so rc still holds that first error at
  // the end.
  CURLcode rc = CURLE_OK;
  auto set = [&](CURLoption option, auto value) {
    if (rc == CURLE_OK) rc = curl_easy_setopt(e, option, value);
  };
  set(CURLOPT_URL, s.url.c_str());
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, s.maxRedirects);
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(s.timeouts.connect.count()));
  set(CURLOPT_LOW_SPEED_LIMIT, s.timeouts.lowSpeedLimit);
  set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(s.timeouts.lowSpeedTime.count()));
  set(CURLOPT_TIMEOUT_MS, static_cast<long>(s.timeouts.total.count()));
  set(CURLOPT_ERRORBUFFER, t.errorBuffer);
  set(CURLOPT_WRITEFUNCTION, &OnWrite);
  set(CURLOPT_WRITEDATA, static_cast<void*>(&t));
  // Method names are case-sensitive. A POST body is handed over by pointer and not copied by curl,
  // while a PUT body is pulled through OnRead.
  if (s.method == "GET") {
    set(CURLOPT_HTTPGET, 1L);
  } else if (s.method == "POST") {
    set(CURLOPT_POST, 1L);
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(s.body.size()));
    set(CURLOPT_POSTFIELDS, reinterpret_cast<const char*>(s.body.data()));
  } else if (s.method == "PUT") {
    set(CURLOPT_UPLOAD, 1L);
    set(CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(s.body.size()));
    set(CURLOPT_READFUNCTION, &OnRead);
    set(CURLOPT_READDATA, static_cast<void*>(&t));
    set(CURLOPT_SEEKFUNCTION, &OnSeek);
    set(CURLOPT_SEEKDATA, static_cast<void*>(&t));
    // A header with nothing after the colon removes curl's own, so an upload does not wait for a
    // "100 Continue" answer.
    AddHeader(t, "Expect:");
  } else {
    error = "unsupported method " + s.method;
    return;
  }
  if (!s.contentType.empty()) AddHeader(t, "Content-Type: " + s.contentType);
  for (const auto& [name, value] : s.headers) AddHeader(t, name + ": " + value);
  // Set only once the list is complete; curl keeps the pointer and does not copy the list.
  if (t.headers != nullptr) set(CURLOPT_HTTPHEADER, t.headers);
  if (rc != CURLE_OK) error = curl_easy_strerror(rc);
}

}  // namespace

// The results are stored before Complete, so whatever reacts to the completion finds them in
// place.
void HttpTransport::Finish(HttpOperation& op, EHttpResult result, long status, std::vector<std::uint8_t> body,
                           std::string error) {
  op.m_Result = result;
  op.m_ResponseCode = status;
  op.m_Body = std::move(body);
  op.m_Error = std::move(error);
  op.Complete();
}

struct HttpTransport::Impl {
  CURLM* multi = nullptr;
  // Keyed by the easy handle because that is how curl names a finished transfer in its messages.
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;
  Engine* engine = nullptr;
  int hook = 0;
};

HttpTransport::HttpTransport() : m_Impl(std::make_unique<Impl>()) {
  GlobalInit();
  m_Impl->multi = curl_multi_init();
}

// Unhooks from the engine first, then ends each open request as "aborted" so that no operation
// stays pending. Handles leave the multi handle before clear() destroys them, and the multi handle
// goes last.
HttpTransport::~HttpTransport() {
  Detach();
  for (auto& [easy, transfer] : m_Impl->transfers) {
    curl_multi_remove_handle(m_Impl->multi, easy);
    Finish(*transfer->op, EHttpResult::ConnectionError, 0, {}, "aborted");
  }
  m_Impl->transfers.clear();
  curl_multi_cleanup(m_Impl->multi);
}

// The result is never null. If the set-up fails, the operation comes back already completed with
// ConnectionError and status 0; otherwise data starts to move in a later Step.
std::shared_ptr<HttpOperation> HttpTransport::Send(HttpRequestSpec spec) {
  auto op = std::make_shared<HttpOperation>();
  op->m_Url = spec.url;
  auto transfer = std::make_unique<Transfer>();
  transfer->spec = std::move(spec);
  transfer->op = op;
  transfer->easy = curl_easy_init();
  std::string error;
  if (transfer->easy == nullptr) error = "curl_easy_init failed";
  else Configure(*transfer, error);
  if (error.empty()) {
    curl_easy_setopt(transfer->easy, CURLOPT_PRIVATE, transfer.get());
    const CURLMcode mc = curl_multi_add_handle(m_Impl->multi, transfer->easy);
    if (mc != CURLM_OK) error = curl_multi_strerror(mc);
  }
  if (!error.empty()) {
    Finish(*op, EHttpResult::ConnectionError, 0, {}, error);
    return op;
  }
  // Read before the move below empties transfer.
  CURL* easy = transfer->easy;
  m_Impl->transfers.emplace(easy, std::move(transfer));
  return op;
}

void HttpTransport::Step() {
  if (m_Impl->transfers.empty()) return;
  int running = 0;
  // Does the work that is possible now and returns without waiting for the network.
  curl_multi_perform(m_Impl->multi, &running);
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(m_Impl->multi, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* easy = msg->easy_handle;
    // Copied now because the message does not survive curl_multi_remove_handle.
    const CURLcode code = msg->data.result;
    auto it = m_Impl->transfers.find(easy);
    if (it == m_Impl->transfers.end()) continue;
    // Out of the map before Finish, so code run by the completion no longer sees it in
    // activeCount. The local pointer keeps the easy handle usable for the status query and frees
    // it at the end of this round.
    std::unique_ptr<Transfer> transfer = std::move(it->second);
    m_Impl->transfers.erase(it);
    curl_multi_remove_handle(m_Impl->multi, easy);
    HttpOperation& op = *transfer->op;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // Tested before the code, since a refused chunk also makes curl report an error.
    if (transfer->abortedByReceiver) {
      Finish(op, EHttpResult::ConnectionError, status, {}, "aborted by the receiver");
    } else if (code != CURLE_OK) {
      std::string error = curl_easy_strerror(code);
      // The buffer adds details to curl's general message when curl has filled it in.
      if (transfer->errorBuffer[0] != '\0') error += ": " + std::string(transfer->errorBuffer);
      Finish(op, EHttpResult::ConnectionError, status, std::move(transfer->received), std::move(error));
    } else if (status >= 400) {
      // The body is kept for the caller: a 404 gives ProtocolError with "HTTP 404" and the
      // server's error page. Statuses below 400, such as 304, count as success.
      Finish(op, EHttpResult::ProtocolError, status, std::move(transfer->received), "HTTP " + std::to_string(status));
    } else {
      Finish(op, EHttpResult::Success, status, std::move(transfer->received), {});
    }
  }
}

std::size_t HttpTransport::activeCount() const { return m_Impl->transfers.size(); }

// Detaches first, so a transport has at most one hook. The hook captures this, which is why the
// destructor must detach as well.
void HttpTransport::AttachTo(Engine& engine) {
  Detach();
  m_Impl->engine = &engine;
  m_Impl->hook = engine.AddPhaseHook(EFramePhase::Network, 0, "HttpTransport", [this] { Step(); });
}

void HttpTransport::Detach() {
  // Only the engine that is still current can be told; a finished engine took its hooks along.
  if (m_Impl->engine != nullptr && m_Impl->engine == Engine::Current()) m_Impl->engine->RemovePhaseHook(m_Impl->hook);
  m_Impl->engine = nullptr;
  m_Impl->hook = 0;
}

}  // namespace engine
