#include "platform/framework/NetworkComponent.h"

#include <vector>

#include "platform/framework/Log.h"

namespace framework {

NetworkChannel* NetworkComponent::CreateNetworkChannel(const std::string& name,
                                                       std::unique_ptr<INetworkChannelHelper> helper) {
  if (!helper) {
    Log::Error("Network channel helper is invalid.");
    return nullptr;
  }
  if (m_Channels.contains(name)) {
    Log::Error("Already exist network channel '{0}'.", name);
    return nullptr;
  }
  auto channel = std::make_unique<NetworkChannel>(name, std::move(helper));
  NetworkChannel* raw = channel.get();
  m_Channels.emplace(name, std::move(channel));
  return raw;
}

NetworkChannel* NetworkComponent::GetNetworkChannel(const std::string& name) const {
  auto it = m_Channels.find(name);
  return it == m_Channels.end() ? nullptr : it->second.get();
}

bool NetworkComponent::DestroyNetworkChannel(const std::string& name) {
  auto it = m_Channels.find(name);
  if (it == m_Channels.end()) return false;
  // Out of the map first: the helper's shutdown may look the channel up.
  std::unique_ptr<NetworkChannel> channel = std::move(it->second);
  m_Channels.erase(it);
  channel->Close();
  return true;
}

void NetworkComponent::OnFrameworkUpdate(float elapseSeconds, float realElapseSeconds) {
  // A channel may be destroyed by an event handler; events are queued, so none runs in this loop.
  std::vector<NetworkChannel*> channels;
  for (auto& [name, channel] : m_Channels) channels.push_back(channel.get());
  for (NetworkChannel* channel : channels) channel->Update(elapseSeconds, realElapseSeconds);
}

void NetworkComponent::OnShutdown() { m_Channels.clear(); }

}  // namespace framework
