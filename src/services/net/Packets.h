#pragma once
// The game's packets and handlers. A body is Protocol Buffers wire data; the two heartbeats have no
// fields, so whatever a body carries is kept in the packet's extension object and written back from it.
#include <memory>
#include <string>

#include "platform/framework/NetworkTypes.h"
#include "services/net/PacketType.h"

namespace google::protobuf {
class UnknownFieldSet;
}

namespace HuntGame {

class PacketBase : public framework::Packet {
 public:
  PacketBase();
  ~PacketBase() override;
  // Empties the extension object, so a pooled packet never carries an earlier body.
  void Clear() override;
  // Made on first access.
  google::protobuf::UnknownFieldSet& ExtensionObject();
  bool HasExtensionObject() const { return m_Extension != nullptr; }
  virtual HuntGame::PacketType GetPacketType() const = 0;

 private:
  std::unique_ptr<google::protobuf::UnknownFieldSet> m_Extension;
};

class CSPacketBase : public PacketBase {
 public:
  HuntGame::PacketType GetPacketType() const override { return HuntGame::PacketType::ClientToServer; }
};

class SCPacketBase : public PacketBase {
 public:
  HuntGame::PacketType GetPacketType() const override { return HuntGame::PacketType::ServerToClient; }
};

class CSHeartBeat : public CSPacketBase {
 public:
  int Id() const override { return 1; }
};

class SCHeartBeat : public SCPacketBase {
 public:
  int Id() const override { return 2; }
};

class PacketHandlerBase : public framework::IPacketHandler {};

class SCHeartBeatHandler : public PacketHandlerBase {
 public:
  int Id() const override { return 2; }
  void Handle(const void* sender, framework::Packet* packet) override;
};

}  // namespace HuntGame
