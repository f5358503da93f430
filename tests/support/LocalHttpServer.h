#pragma once
// A real HTTP (or self-signed HTTPS) server on 127.0.0.1 and a port of the system's choosing, serving
// the handlers a test registers and recording every request. It stops when the object goes; handlers
// that wait (a stalled server) are woken first.
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace testsupport {

struct RecordedRequest {
  std::string method;
  std::string target;  // path and raw query as sent
  std::string path;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;

  // The value of the first header of that name (any case), or "" when absent.
  std::string Header(const std::string& name) const;
  bool HasHeader(const std::string& name) const;
};

class LocalHttpServer {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  // Plain HTTP.
  LocalHttpServer();
  // HTTPS with a self-signed certificate made for this server.
  struct SelfSignedTls {};
  explicit LocalHttpServer(SelfSignedTls);
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // Register before Start.
  void Get(const std::string& path, Handler handler);
  void Post(const std::string& path, Handler handler);
  void Put(const std::string& path, Handler handler);

  void Start();
  void Stop();
  int port() const { return m_Port; }
  // "http://127.0.0.1:port" + path (https for the TLS server).
  std::string Url(const std::string& path) const;

  std::vector<RecordedRequest> Requests() const;

  // For stalling handlers: waits until `limit` passes or the server stops; true when it stopped.
  bool WaitForStop(std::chrono::milliseconds limit);

  // A port on 127.0.0.1 that nothing listens on (bound once, then released).
  static int ClosedPort();

 private:
  Handler Recorded(Handler handler);

  std::unique_ptr<httplib::Server> m_Server;
  std::filesystem::path m_TlsDir;
  std::thread m_Thread;
  int m_Port = 0;
  bool m_Tls = false;
  mutable std::mutex m_Mutex;
  std::condition_variable m_StopCv;
  bool m_Stopping = false;
  std::vector<RecordedRequest> m_Requests;
};

}  // namespace testsupport
