#pragma once
// The framework's network channels by name, stepped in the framework update after web requests.
#include <map>
#include <memory>
#include <string>

#include "platform/framework/FrameworkComponent.h"
#include "platform/framework/NetworkChannel.h"

namespace framework {

class NetworkComponent : public FrameworkComponent {
  ENGINE_COMPONENT(NetworkComponent, FrameworkComponent)

  NetworkComponent() = default;
  NetworkComponent(const NetworkComponent& other) : FrameworkComponent(other) {}

  // A name in use, or no helper, is logged and answers none.
  NetworkChannel* CreateNetworkChannel(const std::string& name, std::unique_ptr<INetworkChannelHelper> helper);
  NetworkChannel* GetNetworkChannel(const std::string& name) const;
  bool HasNetworkChannel(const std::string& name) const { return GetNetworkChannel(name) != nullptr; }
  bool DestroyNetworkChannel(const std::string& name);
  std::size_t NetworkChannelCount() const { return m_Channels.size(); }

  int UpdateOrder() const override { return kOrderNetwork; }
  void OnFrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;
  void OnShutdown() override;

 private:
  std::map<std::string, std::unique_ptr<NetworkChannel>> m_Channels;
};

}  // namespace framework
