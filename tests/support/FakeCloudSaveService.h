#pragma once
// The cloud-save service on a local server: hands out its own storage addresses for uploads and
// downloads, keeps what is put there, and answers each path as the test sets it.
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "support/LocalHttpServer.h"

namespace testsupport {

class FakeCloudSaveService {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    bool stall = false;  // answers only when the server stops
  };

  // Paths: "/v1/upload", "/v1/upload/complete", "/v1/download", "/v1/get_info", and the storage
  // "/storage/put" (PUT) and "/storage/get" (GET).
  FakeCloudSaveService();

  // The service base address, for SaveSettings::CloudSaveHost.
  std::string Host() const { return "http://127.0.0.1:" + std::to_string(m_Server.port()); }
  std::string Url(const std::string& path) const { return m_Server.Url(path); }

  void SetReply(const std::string& path, Reply reply);
  // What the download address serves.
  void SetDownload(std::string bytes);
  // The body of the last PUT to the storage.
  std::string Uploaded() const;

  std::vector<RecordedRequest> Requests() const { return m_Server.Requests(); }
  std::vector<RecordedRequest> RequestsTo(const std::string& path) const;

 private:
  Reply ReplyFor(const std::string& path) const;

  mutable std::mutex m_Mutex;
  std::map<std::string, Reply> m_Replies;
  std::string m_Uploaded;
  LocalHttpServer m_Server;
};

}  // namespace testsupport
