#pragma once
// The game's packets and handlers. A body is Protocol Buffers wire data; the two heartbeats have no
// fields, so whatever a body carries is kept in the packet's extension object and written back from it.
// A received body is kept as bytes (checked, reusing the pooled packet's buffer) and the extension
// object is built from them on first access, so decoding allocates nothing per packet.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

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
  // Empties the extension object and the received body, so a pooled packet never carries an earlier body.
  void Clear() override;
  // Made on first access, from the received body if there is one.
  google::protobuf::UnknownFieldSet& ExtensionObject();
  bool HasExtensionObject() const { return m_Extension != nullptr || !m_Body.empty(); }
  // The body's wire bytes as received (empty for a packet made here); read them with ForEachWireField.
  std::span<const std::uint8_t> ReceivedBody() const { return m_Body; }
  // Keeps a copy of a body that passed IsWellFormedWireBody, as the decoder does.
  void SetReceivedBody(std::span<const std::uint8_t> body);
  // Reads a checked body where it lies, without a copy: the bytes must outlive the packet's use, as the
  // channel's receive buffer does while the handler runs (the packet is cleared right after).
  void ViewReceivedBody(std::span<const std::uint8_t> body) {
    if (m_Extension != nullptr || m_ExtensionBuilt || !m_Received.empty()) DropBody();
    m_Body = body;
  }
  // The body to send: the extension object's fields, or the received bytes when nobody asked for them.
  void WriteBody(std::vector<std::uint8_t>& out) const;
  virtual HuntGame::PacketType GetPacketType() const = 0;
  // Lives while the packet is out of the pool; script wrappers watch it, so a kept one fails after release.
  const std::shared_ptr<void>& Life() {
    if (!m_Life) m_Life = std::make_shared<char>(0);
    return m_Life;
  }

 private:
  void DropBody();

  std::unique_ptr<google::protobuf::UnknownFieldSet> m_Extension;
  std::shared_ptr<void> m_Life;
  std::vector<std::uint8_t> m_Received;  // the copy SetReceivedBody keeps
  std::span<const std::uint8_t> m_Body;   // the received body: m_Received, or bytes viewed in place
  bool m_ExtensionBuilt = false;          // m_Extension holds m_Body's fields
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
