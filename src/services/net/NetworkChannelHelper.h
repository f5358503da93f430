#pragma once
// The game's side of a framework network channel: 4-byte headers, Protocol Buffers bodies with a 4-byte
// little-endian length prefix, the heartbeat, and logs of the channel's events. Main thread, like the
// channel; Serialize uses one scratch buffer.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/framework/EventHandler.h"
#include "platform/framework/NetworkChannel.h"
#include "services/net/PacketHeaders.h"
#include "services/net/PacketTypes.h"

namespace HuntGame {

class NetworkChannelHelper : public framework::INetworkChannelHelper {
 public:
  static constexpr int kMaxBodyLength = 65535 - 4;

  NetworkChannelHelper();
  ~NetworkChannelHelper() override;

  int PacketHeaderLength() const override { return 4; }
  void Initialize(framework::NetworkChannel* networkChannel) override;
  void Shutdown() override;
  void PrepareForConnecting() override;
  bool SendHeartBeat() override;
  bool Serialize(framework::Packet* packet, std::vector<std::uint8_t>& destination) override;
  framework::IPacketHeader* DeserializePacketHeader(std::span<const std::uint8_t> source,
                                                    framework::UserData& customErrorData) override;
  framework::Packet* DeserializePacket(framework::IPacketHeader* packetHeader, std::span<const std::uint8_t> source,
                                       framework::UserData& customErrorData) override;
  // The channel's path reads into m_ReceiveHeader, which never enters the pool.
  framework::IPacketHeader* ReceivePacketHeader(std::span<const std::uint8_t> source,
                                                framework::UserData& customErrorData) override;
  void DropReceivedHeader(framework::IPacketHeader* packetHeader) override;
  // The channel's packets are kept, one per kind, and cleared here instead of going through the pool.
  void ReleaseReceivedPacket(framework::Packet* packet) override;
  const PacketTypes::ServerToClientKind* GetServerToClientPacketType(int id) const {
    return m_LastKind != nullptr && m_LastKind->id == id ? m_LastKind : FindServerToClientPacketType(id);
  }

  void OnNetworkConnected(const void* sender, framework::GameEventArgs& e);
  void OnNetworkClosed(const void* sender, framework::GameEventArgs& e);
  void OnNetworkMissHeartBeat(const void* sender, framework::GameEventArgs& e);
  void OnNetworkError(const void* sender, framework::GameEventArgs& e);
  void OnNetworkCustomError(const void* sender, framework::GameEventArgs& e);

  framework::NetworkChannel* Channel() const { return m_NetworkChannel; }

 private:
  // The checks and the packet of a header already known to be ours; the header stays with the caller.
  // On the channel's path (received) the packet is the kind's kept one viewing the source in place, unless
  // one is already out (a handler feeding the channel again): then a pooled copy.
  framework::Packet* DecodePacket(const SCPacketHeader& header, std::span<const std::uint8_t> source, bool received);
  PacketBase* KeptPacket(const PacketTypes::ServerToClientKind& kind);
  const PacketTypes::ServerToClientKind* FindServerToClientPacketType(int id) const;

  std::map<int, PacketTypes::ServerToClientKind> m_ServerToClientPacketTypes;
  mutable const PacketTypes::ServerToClientKind* m_LastKind = nullptr;  // packets mostly come in runs of one kind
  std::vector<std::uint8_t> m_CachedStream;
  framework::NetworkChannel* m_NetworkChannel = nullptr;
  SCPacketHeader m_ReceiveHeader;  // the channel's one header in flight, refilled per packet
  std::map<int, PacketBase*> m_KeptPackets;  // by id; taken from the pool once, given back at the end
  PacketBase* m_LastKept = nullptr;
  int m_LastKeptId = 0;
  PacketBase* m_KeptInHand = nullptr;  // the kept packet the channel's handler holds
  bool m_Subscribed = false;
};

}  // namespace HuntGame
