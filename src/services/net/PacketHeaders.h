#pragma once
// Packet headers, pooled. On the wire (see docs/packet-framing.md): Id then PacketLength, each an
// unsigned 16-bit little-endian value; PacketLength counts the 4-byte body length and the body.
#include <cstdint>
#include <memory>

#include "platform/framework/NetworkTypes.h"
#include "platform/framework/ReferencePool.h"
#include "services/net/PacketType.h"

namespace HuntGame {

class PacketHeaderBase : public framework::IPacketHeader, public framework::IReference {
 public:
  int Id = 0;
  int m_PacketLength = 0;

  int PacketLength() const override { return m_PacketLength; }
  void SetPacketLength(int length) { m_PacketLength = length; }
  void Clear() override {
    Id = 0;
    m_PacketLength = 0;
    m_Life.reset();
  }
  // Lives while the header is out of the pool; script wrappers watch it.
  const std::shared_ptr<void>& Life() {
    if (!m_Life) m_Life = std::make_shared<char>(0);
    return m_Life;
  }
  virtual HuntGame::PacketType GetPacketType() const = 0;
  bool IsValid() const { return GetPacketType() != HuntGame::PacketType::Undefined && Id > 0 && m_PacketLength >= 0; }

 private:
  std::shared_ptr<void> m_Life;
};

class CSPacketHeader final : public PacketHeaderBase {
 public:
  HuntGame::PacketType GetPacketType() const override { return HuntGame::PacketType::ClientToServer; }
};

class SCPacketHeader final : public PacketHeaderBase {
 public:
  HuntGame::PacketType GetPacketType() const override { return HuntGame::PacketType::ServerToClient; }
};

}  // namespace HuntGame
