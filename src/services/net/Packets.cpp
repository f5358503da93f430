#include "services/net/Packets.h"

#include <google/protobuf/unknown_field_set.h>

#include "platform/framework/Log.h"

namespace HuntGame {

PacketBase::PacketBase() = default;
PacketBase::~PacketBase() = default;

void PacketBase::Clear() {
  if (m_Extension) m_Extension->Clear();
}

google::protobuf::UnknownFieldSet& PacketBase::ExtensionObject() {
  if (!m_Extension) m_Extension = std::make_unique<google::protobuf::UnknownFieldSet>();
  return *m_Extension;
}

void SCHeartBeatHandler::Handle(const void*, framework::Packet* packet) {
  framework::Log::Info("Receive packet '{0}'.", packet->Id());
}

}  // namespace HuntGame
