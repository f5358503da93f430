#pragma once
// Web requests by address: http and https through the engine's HTTP transport, "file://" and
// "jar:file://<archive>!/<entry>" (an entry of a zip archive, or the file under <archive> when it is a
// folder, as our package is). File addresses must lie under the package, data or cache folder. Each request
// ends with a WebRequestSuccessEventArgs or WebRequestFailureEventArgs fired on a later frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/FrameworkComponent.h"
#include "platform/framework/UserData.h"

namespace engine {
class HttpTransport;
}

namespace framework {

namespace detail {
class HttpCall;
}

class WebRequestComponent : public FrameworkComponent {
  ENGINE_COMPONENT(WebRequestComponent, FrameworkComponent)

  WebRequestComponent();
  WebRequestComponent(const WebRequestComponent& other);
  ~WebRequestComponent() override;

  // The serial id that the finishing event carries.
  int AddWebRequest(std::string webRequestUri, UserData userData = {});
  // False when no such request is waiting; its event is then never fired.
  bool RemoveWebRequest(int serialId);
  std::size_t WaitingCount() const { return m_Tasks.size(); }

  // Seconds an http(s) request may take.
  float Timeout() const { return m_Timeout; }
  void SetTimeout(float seconds) { m_Timeout = seconds; }

  int UpdateOrder() const override { return kOrderWebRequests; }
  void OnFrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;
  void OnShutdown() override;

  static void RegisterType();

 private:
  struct Task {
    int serialId;
    std::string uri;
    UserData userData;
    std::int64_t addedFrame;
    std::unique_ptr<detail::HttpCall> http;
  };
  struct Outcome {
    bool ok = false;
    std::string bytes;
    std::string error;
  };

  static Outcome ReadLocal(const std::string& uri);
  void Finish(Task& task, Outcome outcome);

  float m_Timeout = 30;
  int m_NextSerial = 1;
  std::vector<Task> m_Tasks;
  std::unique_ptr<engine::HttpTransport> m_Http;  // made with the first http(s) request
};

}  // namespace framework
