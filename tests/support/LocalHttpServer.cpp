/*
 * Runs an httplib server on a loopback port in its own thread and keeps a copy of each request
 * that reaches a registered handler. Handlers are registered first, then Start binds and listens,
 * and Stop or the destructor ends the thread. One mutex guards both the request list and the stop
 * flag, which lets a handler block in WaitForStop until the test shuts the server down. The TLS
 * variant first writes its own certificate into a temporary folder.
 */
#include "support/LocalHttpServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <stdlib.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {
namespace {

std::filesystem::path MakeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "hunt-tls-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so the pattern then holds the real folder name.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

// A throw-away key and certificate for 127.0.0.1, signed by themselves.
void WriteSelfSigned(const std::filesystem::path& cert, const std::filesystem::path& key) {
  EVP_PKEY* pkey = EVP_EC_gen("P-256");
  X509* x509 = X509_new();
  // The field counts from zero, so 2 means X.509 version 3.
  X509_set_version(x509, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
  // Valid from an hour ago to an hour ahead.
  X509_gmtime_adj(X509_getm_notBefore(x509), -3600);
  X509_gmtime_adj(X509_getm_notAfter(x509), 3600);
  X509_set_pubkey(x509, pkey);
  X509_NAME* name = X509_get_subject_name(x509);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer and subject are the same name, as self-signing requires. The signature covers these
  // fields, so it comes after them.
  X509_set_issuer_name(x509, name);
  X509_sign(x509, pkey, EVP_sha256());
  FILE* c = std::fopen(cert.c_str(), "wb");
  FILE* k = std::fopen(key.c_str(), "wb");
  if (c == nullptr || k == nullptr) throw std::runtime_error("cannot write the test certificate");
  PEM_write_X509(c, x509);
  PEM_write_PrivateKey(k, pkey, nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(c);
  std::fclose(k);
  X509_free(x509);
  EVP_PKEY_free(pkey);
}

}  // namespace

// Ignores case and returns the first match. An absent header and an empty one both give an empty
// string; HasHeader tells them apart.
std::string RecordedRequest::Header(const std::string& name) const {
  for (const auto& [n, v] : headers)
    if (::strcasecmp(n.c_str(), name.c_str()) == 0) return v;
  return {};
}

bool RecordedRequest::HasHeader(const std::string& name) const {
  for (const auto& header : headers)
    if (::strcasecmp(header.first.c_str(), name.c_str()) == 0) return true;
  return false;
}

LocalHttpServer::LocalHttpServer() : m_Server(std::make_unique<httplib::Server>()) {}

LocalHttpServer::LocalHttpServer(SelfSignedTls) : m_TlsDir(MakeTempDir()), m_Tls(true) {
  const auto cert = m_TlsDir / "cert.pem";
  const auto key = m_TlsDir / "key.pem";
  WriteSelfSigned(cert, key);
  m_Server = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
}

LocalHttpServer::~LocalHttpServer() {
  // The thread must be finished before the folder goes. The error code keeps a failed removal from
  // throwing out of the destructor.
  Stop();
  if (!m_TlsDir.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(m_TlsDir, ec);
  }
}

LocalHttpServer::Handler LocalHttpServer::Recorded(Handler handler) {
  return [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
    RecordedRequest r{req.method, req.target, req.path, req.body, {}};
    for (const auto& [n, v] : req.headers) r.headers.emplace_back(n, v);
    {
      // Recorded before the handler runs, so a stalled request is already visible. The lock is
      // released first because the handler may call WaitForStop, which needs the same mutex.
      std::lock_guard lock(m_Mutex);
      m_Requests.push_back(std::move(r));
    }
    handler(req, res);
  };
}

void LocalHttpServer::Get(const std::string& path, Handler handler) { m_Server->Get(path, Recorded(std::move(handler))); }
void LocalHttpServer::Post(const std::string& path, Handler handler) { m_Server->Post(path, Recorded(std::move(handler))); }
void LocalHttpServer::Put(const std::string& path, Handler handler) { m_Server->Put(path, Recorded(std::move(handler))); }

void LocalHttpServer::Start() {
  // One request a connection: a stop never waits for a client's idle kept-alive connection.
  m_Server->set_keep_alive_max_count(1);
  // Binding happens in the caller's thread, so Url() has the right port once Start returns.
  m_Port = m_Server->bind_to_any_port("127.0.0.1");
  if (m_Port <= 0) throw std::runtime_error("cannot bind 127.0.0.1");
  m_Thread = std::thread([this] { m_Server->listen_after_bind(); });
  // Waits at most about a second, 500 times 2 ms, for the listening thread to come up.
  for (int i = 0; i < 500 && !m_Server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

void LocalHttpServer::Stop() {
  {
    std::lock_guard lock(m_Mutex);
    m_Stopping = true;
  }
  // Wakes waiting handlers before the join, which would otherwise wait for them to time out. A
  // second Stop finds no joinable thread and does nothing more.
  m_StopCv.notify_all();
  if (m_Thread.joinable()) {
    m_Server->stop();
    m_Thread.join();
  }
}

// True when the server is stopping, even if that began before the call; false when the limit
// passes first.
bool LocalHttpServer::WaitForStop(std::chrono::milliseconds limit) {
  std::unique_lock lock(m_Mutex);
  return m_StopCv.wait_for(lock, limit, [this] { return m_Stopping; });
}

std::string LocalHttpServer::Url(const std::string& path) const {
  return std::string(m_Tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_Port) + path;
}

std::vector<RecordedRequest> LocalHttpServer::Requests() const {
  std::lock_guard lock(m_Mutex);
  return m_Requests;
}

int LocalHttpServer::ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port, which getsockname then reads back. The socket never
  // listens and is closed before the number is returned.
  addr.sin_port = 0;
  socklen_t size = sizeof addr;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size) != 0)
    throw std::runtime_error("cannot find a free port");
  ::close(fd);
  return ntohs(addr.sin_port);
}

}  // namespace testsupport
