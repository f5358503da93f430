/*
 * Answers the cloud-save paths from a table of replies kept by path. The constructor registers one
 * shared kind of handler for every path, starts the server and then fills in the default replies.
 * Tests change the table while server threads read it, so both sides go through the mutex.
 */
#include "support/FakeCloudSaveService.h"

#include <httplib.h>

namespace testsupport {

FakeCloudSaveService::FakeCloudSaveService() {
  auto serve = [this](const std::string& path) {
    return [this, path](const httplib::Request& req, httplib::Response& res) {
      // The body is stored before the reply is chosen, so Uploaded() shows it even when the test
      // sets a failing reply. The lock ends with this block because ReplyFor takes the same mutex.
      if (path == "/storage/put") {
        std::lock_guard lock(m_Mutex);
        m_Uploaded = req.body;
      }
      const Reply reply = ReplyFor(path);
      // Works on a copied reply with no lock held, so other requests go on during the stall.
      if (reply.stall) m_Server.WaitForStop(std::chrono::seconds(10));
      res.status = reply.status;
      res.set_content(reply.body, path == "/storage/get" ? "application/octet-stream" : "application/json");
    };
  };
  m_Server.Get("/v1/upload", serve("/v1/upload"));
  m_Server.Post("/v1/upload/complete", serve("/v1/upload/complete"));
  m_Server.Get("/v1/download", serve("/v1/download"));
  m_Server.Get("/v1/get_info", serve("/v1/get_info"));
  m_Server.Put("/storage/put", serve("/storage/put"));
  m_Server.Get("/storage/get", serve("/storage/get"));
  m_Server.Start();
  // Has to follow Start: the address contains the port, which is known only after binding.
  m_Replies["/v1/upload"] = {200, R"({"code":0,"msg":"ok","res":")" + Url("/storage/put") + "\"}"};
  m_Replies["/v1/download"] = {200, R"({"code":0,"msg":"ok","res":")" + Url("/storage/get") + "\"}"};
  m_Replies["/v1/upload/complete"] = {200, R"({"code":0,"msg":"ok"})"};
  m_Replies["/v1/get_info"] = {200, R"({"code":0,"msg":"ok","res":{"utime":1.5}})"};
  m_Replies["/storage/put"] = {200, ""};
  m_Replies["/storage/get"] = {200, ""};
}

void FakeCloudSaveService::SetReply(const std::string& path, Reply reply) {
  std::lock_guard lock(m_Mutex);
  m_Replies[path] = std::move(reply);
}

void FakeCloudSaveService::SetDownload(std::string bytes) {
  std::lock_guard lock(m_Mutex);
  // Replaces the whole reply, so an earlier error status or stall is gone too.
  m_Replies["/storage/get"] = {200, std::move(bytes)};
}

std::string FakeCloudSaveService::Uploaded() const {
  std::lock_guard lock(m_Mutex);
  return m_Uploaded;
}

FakeCloudSaveService::Reply FakeCloudSaveService::ReplyFor(const std::string& path) const {
  std::lock_guard lock(m_Mutex);
  auto it = m_Replies.find(path);
  return it == m_Replies.end() ? Reply{404, ""} : it->second;
}

std::vector<RecordedRequest> FakeCloudSaveService::RequestsTo(const std::string& path) const {
  std::vector<RecordedRequest> out;
  for (const RecordedRequest& r : m_Server.Requests())
    if (r.path == path) out.push_back(r);
  return out;
}

}  // namespace testsupport
