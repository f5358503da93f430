/*
 * Holds the lists of packet kinds and handlers that NetworkChannelHelper::Initialize reads, so
 * registration has to come before it.
 */
#include "services/net/PacketTypes.h"

namespace HuntGame {

std::vector<PacketTypes::ServerToClientKind>& PacketTypes::ServerToClient() {
  static std::vector<ServerToClientKind> kinds;
  return kinds;
}

std::vector<PacketTypes::HandlerKind>& PacketTypes::Handlers() {
  static std::vector<HandlerKind> kinds;
  return kinds;
}

void PacketTypes::Clear() {
  ServerToClient().clear();
  Handlers().clear();
}

void RegisterNetPacketTypes() {
  // A static's initialiser runs once, so repeated calls add no duplicate ids.
  static const bool once = [] {
    PacketTypes::RegisterServerToClient<SCHeartBeat>("HuntGame.SCHeartBeat");
    PacketTypes::RegisterHandler<SCHeartBeatHandler>("HuntGame.SCHeartBeatHandler");
    return true;
  }();
  (void)once;
}

}  // namespace HuntGame
