#pragma once
// Downloads of http(s) addresses to files, at most m_AgentCount at a time and the rest queued in order. The
// body streams into "<path>.download" while it is hashed; a body longer than maxLength or with another
// SHA-256 than the one asked for fails, and only a passing file is renamed to path. A failed download leaves
// no file behind. Events (fired through the event component): start, at most one update per download per
// framework update, and success (length and SHA-256) or failure.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/framework/FrameworkComponent.h"
#include "platform/framework/UserData.h"

namespace engine {
class HttpTransport;
}

namespace framework {

class DownloadComponent : public FrameworkComponent {
  ENGINE_COMPONENT(DownloadComponent, FrameworkComponent)

  DownloadComponent();
  DownloadComponent(const DownloadComponent& other);
  ~DownloadComponent() override;

  // The serial id that the events carry. maxLength < 0: no bound; sha256 "": not checked.
  int AddDownload(std::string downloadPath, std::string downloadUri, UserData userData = {},
                  std::int64_t maxLength = -1, std::string sha256 = "");
  // False when no such download is queued or running; it fires nothing more and leaves no file.
  bool RemoveDownload(int serialId);
  void RemoveAllDownloads();

  std::size_t TotalAgentCount() const { return static_cast<std::size_t>(m_AgentCount); }
  std::size_t WorkingAgentCount() const;
  std::size_t WaitingTaskCount() const;
  // Bytes received over the last second of real time.
  float CurrentSpeed() const;

  int AgentCount() const { return m_AgentCount; }
  void SetAgentCount(int count) { m_AgentCount = count < 1 ? 1 : count; }
  // Seconds one download may take.
  float Timeout() const { return m_Timeout; }
  void SetTimeout(float seconds) { m_Timeout = seconds; }

  int UpdateOrder() const override { return kOrderWebRequests; }
  void OnFrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;
  void OnShutdown() override;

  static void RegisterType();

 private:
  struct Task;
  void Start(Task& task);
  void Finish(Task& task);
  void Record(double now, std::int64_t bytes);

  int m_AgentCount = 3;
  float m_Timeout = 30;
  int m_NextSerial = 1;
  std::vector<std::shared_ptr<Task>> m_Tasks;  // running first, then waiting, in order asked
  std::unique_ptr<engine::HttpTransport> m_Http;
  std::int64_t m_Received = 0;  // body bytes of every download, for the speed
  std::deque<std::pair<double, std::int64_t>> m_Samples;  // (real time, bytes received then)
};

}  // namespace framework
