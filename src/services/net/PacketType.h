/*
 * Says which way a packet travels; Serialize accepts only ClientToServer.
 */
#pragma once
#include <cstdint>

namespace HuntGame {

enum class PacketType : std::uint8_t { Undefined = 0, ClientToServer = 1, ServerToClient = 2 };

}  // namespace HuntGame
