/*
 * Keeps a packet's body as raw bytes, a parsed field set or both, and decides which one is written
 * back.
 */
#include "services/net/Packets.h"

#include <google/protobuf/unknown_field_set.h>

#include "platform/framework/Log.h"

namespace HuntGame {

PacketBase::PacketBase() = default;
PacketBase::~PacketBase() = default;

// The field set and the byte buffer are emptied, not freed, so a reused packet keeps their memory.
void PacketBase::Clear() {
  m_Life.reset();
  if (m_Extension) m_Extension->Clear();
  m_Received.clear();
  m_Body = {};
  m_ExtensionBuilt = false;
}

google::protobuf::UnknownFieldSet& PacketBase::ExtensionObject() {
  if (!m_Extension) m_Extension = std::make_unique<google::protobuf::UnknownFieldSet>();
  if (!m_ExtensionBuilt && !m_Body.empty()) {
    // The decoder checked the bytes with the library's own rules, so this parse succeeds.
    if (!m_Extension->ParseFromArray(m_Body.data(), static_cast<int>(m_Body.size())))
      framework::Log::Warning("Packet '{0}' body is invalid.", Id());
  }
  // Set without a body too: from now on WriteBody trusts the field set, which the caller may
  // change.
  m_ExtensionBuilt = true;
  return *m_Extension;
}

void PacketBase::SetReceivedBody(std::span<const std::uint8_t> body) {
  if (m_Extension) m_Extension->Clear();
  m_ExtensionBuilt = false;
  m_Received.assign(body.begin(), body.end());
  // Taken after assign, which may move the buffer.
  m_Body = m_Received;
}

void PacketBase::DropBody() {
  if (m_Extension) m_Extension->Clear();
  m_ExtensionBuilt = false;
  m_Received.clear();
  m_Body = {};
}

// Bytes nobody parsed are copied unchanged. Once the field set was handed out, it wins, and
// emptying it sends an empty body.
void PacketBase::WriteBody(std::vector<std::uint8_t>& out) const {
  if (m_ExtensionBuilt || m_Body.empty()) {
    if (m_Extension == nullptr || m_Extension->empty()) return;
    std::string body;
    m_Extension->SerializeToString(&body);
    out.insert(out.end(), body.begin(), body.end());
    return;
  }
  out.insert(out.end(), m_Body.begin(), m_Body.end());
}

void SCHeartBeatHandler::Handle(const void*, framework::Packet* packet) {
  framework::Log::Info("Receive packet '{0}'.", packet->Id());
}

}  // namespace HuntGame
