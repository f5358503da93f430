#pragma once
// The program's packet kinds and handlers, registered by hand: the helper registers every
// server-to-client kind by its id and hands the channel one of every handler.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/framework/ReferencePool.h"
#include "services/net/Packets.h"

namespace HuntGame {

class PacketTypes {
 public:
  struct ServerToClientKind {
    std::string name;
    int id = 0;
    PacketBase* (*acquire)() = nullptr;  // from the pool
  };
  struct HandlerKind {
    std::string name;
    std::function<std::unique_ptr<PacketHandlerBase>()> make;
  };

  template <class T>
  static void RegisterServerToClient(std::string name) {
    static_assert(std::is_base_of_v<SCPacketBase, T>);
    ServerToClient().push_back(
        {std::move(name), T().Id(), []() -> PacketBase* { return framework::ReferencePool::Acquire<T>(); }});
  }
  template <class T>
  static void RegisterHandler(std::string name) {
    static_assert(std::is_base_of_v<PacketHandlerBase, T>);
    Handlers().push_back({std::move(name), [] { return std::make_unique<T>(); }});
  }

  static std::vector<ServerToClientKind>& ServerToClient();
  static std::vector<HandlerKind>& Handlers();
  static void Clear();
};

// The heartbeat kind and its handler; once.
void RegisterNetPacketTypes();

}  // namespace HuntGame
