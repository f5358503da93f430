#pragma once
// What the network channel is made of: its packets, their handlers, the helper that frames them, its
// error codes and the five events it fires through the event component.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/EventIds.h"
#include "platform/framework/GameEventArgs.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/UserData.h"

namespace framework {

class NetworkChannel;

enum class NetworkErrorCode { Unknown, AddressError, ConnectError, SendError, ReceiveError };
std::string_view NetworkErrorCodeName(NetworkErrorCode code);

class IPacketHeader {
 public:
  virtual ~IPacketHeader() = default;
  // Bytes after the header.
  virtual int PacketLength() const = 0;
};

class Packet : public IReference {
 public:
  virtual int Id() const = 0;
};

class IPacketHandler {
 public:
  virtual ~IPacketHandler() = default;
  virtual int Id() const = 0;
  virtual void Handle(const void* sender, Packet* packet) = 0;
};

// The channel's side of the game's packet format.
class INetworkChannelHelper {
 public:
  virtual ~INetworkChannelHelper() = default;
  virtual int PacketHeaderLength() const = 0;
  virtual void Initialize(NetworkChannel* networkChannel) = 0;
  virtual void Shutdown() = 0;
  virtual void PrepareForConnecting() = 0;
  virtual bool SendHeartBeat() = 0;
  // Writes the packet's bytes and gives the packet back to the pool; on false the channel gives it back.
  virtual bool Serialize(Packet* packet, std::vector<std::uint8_t>& destination) = 0;
  virtual IPacketHeader* DeserializePacketHeader(std::span<const std::uint8_t> source, UserData& customErrorData) = 0;
  // Takes the header back (to its pool) in every case.
  virtual Packet* DeserializePacket(IPacketHeader* packetHeader, std::span<const std::uint8_t> source,
                                    UserData& customErrorData) = 0;
  // The channel's own receive path. The channel holds one header at a time and hands it back, to
  // DeserializePacket or DropReceivedHeader, before it reads the next, so a helper may answer with one
  // header it keeps and refills per packet; other callers still get pooled headers. By default, pooled.
  virtual IPacketHeader* ReceivePacketHeader(std::span<const std::uint8_t> source, UserData& customErrorData) {
    return DeserializePacketHeader(source, customErrorData);
  }
  // A header from ReceivePacketHeader whose packet is not read (over-long, or the channel reset).
  virtual void DropReceivedHeader(IPacketHeader* packetHeader) {
    if (auto* pooled = dynamic_cast<IReference*>(packetHeader)) ReferencePool::Release(pooled);
  }
  // A packet read from a ReceivePacketHeader header, once its handler returned. The channel reads one such
  // packet at a time, so a helper may answer with one it keeps per kind and clears here, and read the body
  // where it lies in the channel's buffer; other callers still get pooled packets. By default, pooled.
  virtual void ReleaseReceivedPacket(Packet* packet) { ReferencePool::Release(packet); }
};

// The events name their channel by pointer: compare it, never keep it past the dispatch.
class NetworkConnectedEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = EventIdFromName("NetworkConnectedEventArgs");
  int Id() const override { return EventId; }
  NetworkChannel* networkChannel = nullptr;
  UserData userData;
  static NetworkConnectedEventArgs* Create(NetworkChannel* channel, UserData data) {
    auto* e = ReferencePool::Acquire<NetworkConnectedEventArgs>();
    e->networkChannel = channel;
    e->userData = std::move(data);
    return e;
  }
  void Clear() override {
    networkChannel = nullptr;
    userData = {};
  }
};

class NetworkClosedEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = EventIdFromName("NetworkClosedEventArgs");
  int Id() const override { return EventId; }
  NetworkChannel* networkChannel = nullptr;
  static NetworkClosedEventArgs* Create(NetworkChannel* channel) {
    auto* e = ReferencePool::Acquire<NetworkClosedEventArgs>();
    e->networkChannel = channel;
    return e;
  }
  void Clear() override { networkChannel = nullptr; }
};

class NetworkMissHeartBeatEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = EventIdFromName("NetworkMissHeartBeatEventArgs");
  int Id() const override { return EventId; }
  NetworkChannel* networkChannel = nullptr;
  int missCount = 0;
  static NetworkMissHeartBeatEventArgs* Create(NetworkChannel* channel, int count) {
    auto* e = ReferencePool::Acquire<NetworkMissHeartBeatEventArgs>();
    e->networkChannel = channel;
    e->missCount = count;
    return e;
  }
  void Clear() override {
    networkChannel = nullptr;
    missCount = 0;
  }
};

class NetworkErrorEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = EventIdFromName("NetworkErrorEventArgs");
  int Id() const override { return EventId; }
  NetworkChannel* networkChannel = nullptr;
  NetworkErrorCode errorCode = NetworkErrorCode::Unknown;
  std::string errorMessage;
  static NetworkErrorEventArgs* Create(NetworkChannel* channel, NetworkErrorCode code, std::string message) {
    auto* e = ReferencePool::Acquire<NetworkErrorEventArgs>();
    e->networkChannel = channel;
    e->errorCode = code;
    e->errorMessage = std::move(message);
    return e;
  }
  void Clear() override {
    networkChannel = nullptr;
    errorCode = NetworkErrorCode::Unknown;
    errorMessage.clear();
  }
};

class NetworkCustomErrorEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = EventIdFromName("NetworkCustomErrorEventArgs");
  int Id() const override { return EventId; }
  NetworkChannel* networkChannel = nullptr;
  UserData customErrorData;
  static NetworkCustomErrorEventArgs* Create(NetworkChannel* channel, UserData data) {
    auto* e = ReferencePool::Acquire<NetworkCustomErrorEventArgs>();
    e->networkChannel = channel;
    e->customErrorData = std::move(data);
    return e;
  }
  void Clear() override {
    networkChannel = nullptr;
    customErrorData = {};
  }
};

}  // namespace framework
