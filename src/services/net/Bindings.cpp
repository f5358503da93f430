/*
 * Registers the packet, header, buffer and codec classes with the script binding table. A script
 * fills a ByteBuffer, has the helper read a header from it, then hands that header and a body
 * buffer back to get a packet; Serialize goes the other way, from a packet to a buffer. Packets
 * and headers belong to ReferencePool, so scripts hold them through wrappers tied to a life token,
 * while buffers are shared by shared_ptr.
 */
#include "services/net/Bindings.h"

#include <google/protobuf/unknown_field_set.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/framework/ReferencePool.h"
#include "platform/script/Binder.h"
#include "platform/script/Value.h"
#include "services/net/NetworkChannelHelper.h"
#include "services/net/PacketHeaders.h"
#include "services/net/Packets.h"

// Pooled objects cross by pointer, watched by their time out of the pool.
#define HUNT_LATE_BOUND(T)                                   \
  template <>                                                \
  struct script::LateBound<HuntGame::T> {                    \
    static constexpr const char* name = "HuntGame." #T;      \
  };
// Each name equals the one its class is registered under below. The specialisations stand outside
// HuntGame because a template can only be specialised in a namespace that encloses its own.
HUNT_LATE_BOUND(PacketBase)
HUNT_LATE_BOUND(CSHeartBeat)
HUNT_LATE_BOUND(SCHeartBeat)
HUNT_LATE_BOUND(PacketHeaderBase)
HUNT_LATE_BOUND(CSPacketHeader)
HUNT_LATE_BOUND(SCPacketHeader)
#undef HUNT_LATE_BOUND

namespace HuntGame {
namespace {

using framework::ReferencePool;

// Bytes of a stream, for the codec's calls.
struct ByteBuffer {
  std::vector<std::uint8_t> bytes;
};

// Registers T by reference and replaces how a raw pointer becomes a script object: the box takes
// the object's address, its type key and its Life() token. Clear() drops that token, so an old
// wrapper can't pass for the object's next use after the pool hands the same address out again.
template <class T>
script::Class<T> Watched(script::BindingTable& table, const char* name) {
  script::Class<T> c(table, name, script::ByRef);
  c.info().fromRaw = [](void* p) -> script::detail::Box* {
    auto* box = new script::detail::WeakBox();
    box->ptr = p;
    box->typeKey = script::detail::TypeKey<T>();
    // Life() makes the token on first request, so objects that never reach a script don't allocate
    // one.
    box->life = static_cast<T*>(p)->Life();
    return box;
  };
  return c;
}

// Scripts pass bytes as ints. Values of 0 and 255 pass, -1 and 256 throw instead of being cut to
// eight bits. The result is built apart, so a throw leaves SetBytes' buffer as it was.
std::vector<std::uint8_t> BytesFrom(const std::vector<int>& values) {
  std::vector<std::uint8_t> out;
  out.reserve(values.size());
  for (int v : values) {
    if (v < 0 || v > 255) throw std::range_error("a byte is 0 to 255, got " + std::to_string(v));
    out.push_back(static_cast<std::uint8_t>(v));
  }
  return out;
}

// Gives null for a null header, which is what a source under four bytes yields.
PacketHeaderBase* AsHeader(framework::IPacketHeader* header) { return dynamic_cast<PacketHeaderBase*>(header); }

}  // namespace

void RegisterNetBindings(script::BindingTable& table) {
  script::Enum<PacketType>(table, "HuntGame.PacketType")
      .Value("Undefined", PacketType::Undefined)
      .Value("ClientToServer", PacketType::ClientToServer)
      .Value("ServerToClient", PacketType::ServerToClient);

  script::Class<ByteBuffer>(table, "HuntGame.ByteBuffer", script::ByRef)
      .Ctor<>()
      .Property("Length", [](const ByteBuffer& self) { return static_cast<int>(self.bytes.size()); })
      .Method("ToArray", [](const ByteBuffer& self) { return std::vector<int>(self.bytes.begin(), self.bytes.end()); })
      .Method("SetBytes", [](ByteBuffer& self, const std::vector<int>& values) { self.bytes = BytesFrom(values); });

  auto packet = Watched<PacketBase>(table, "HuntGame.PacketBase");
  // FieldCount asks HasExtensionObject first, so an empty packet answers 0 without building a
  // field set. With a body, the first read parses it, which is why the lambda takes a non-const
  // packet.
  packet.Property("Id", [](const PacketBase& self) { return self.Id(); })
      .Method("GetPacketType", [](const PacketBase& self) { return self.GetPacketType(); })
      .Property("FieldCount",
                [](PacketBase& self) { return self.HasExtensionObject() ? self.ExtensionObject().field_count() : 0; })
      .Method("Release", [](PacketBase& self) { ReferencePool::Release(&self); });
  Watched<CSHeartBeat>(table, "HuntGame.CSHeartBeat")
      .Base<PacketBase>()
      .Function("Acquire", [] { return ReferencePool::Acquire<CSHeartBeat>(); });
  Watched<SCHeartBeat>(table, "HuntGame.SCHeartBeat")
      .Base<PacketBase>()
      .Function("Acquire", [] { return ReferencePool::Acquire<SCHeartBeat>(); });

  // Headers have no Acquire for scripts; they get one from DeserializePacketHeader and end it with
  // Release or by passing it to DeserializePacket, not both.
  auto header = Watched<PacketHeaderBase>(table, "HuntGame.PacketHeaderBase");
  header.Property("Id", [](const PacketHeaderBase& self) { return self.Id; })
      .Property("PacketLength", [](const PacketHeaderBase& self) { return self.PacketLength(); })
      .Method("GetPacketType", [](const PacketHeaderBase& self) { return self.GetPacketType(); })
      .Method("IsValid", [](const PacketHeaderBase& self) { return self.IsValid(); })
      .Method("Release", [](PacketHeaderBase& self) { ReferencePool::Release(&self); });
  Watched<CSPacketHeader>(table, "HuntGame.CSPacketHeader").Base<PacketHeaderBase>();
  Watched<SCPacketHeader>(table, "HuntGame.SCPacketHeader").Base<PacketHeaderBase>();

  script::Class<NetworkChannelHelper>(table, "HuntGame.NetworkChannelHelper", script::ByRef)
      .Ctor<>()
      // Takes the registered packet kinds, without a channel.
      .Method("Initialize", [](NetworkChannelHelper& self) { self.Initialize(nullptr); })
      .Method("PacketHeaderLength", [](const NetworkChannelHelper& self) { return self.PacketHeaderLength(); })
      // Consumes the packet, as the channel's Send does.
      .Method("Serialize",
              [](NetworkChannelHelper& self, PacketBase* packet, std::shared_ptr<ByteBuffer> destination) {
                if (packet == nullptr || !destination) throw std::invalid_argument("Serialize: a packet and a buffer");
                // The packet returns to the pool only when this answers true; after false the
                // script still holds it and has to release it. The buffer's old bytes are replaced
                // on success and kept on failure.
                return self.Serialize(packet, destination->bytes);
              })
      .Method("DeserializePacketHeader",
              [](NetworkChannelHelper& self, std::shared_ptr<ByteBuffer> source) -> PacketHeaderBase* {
                if (!source) throw std::invalid_argument("DeserializePacketHeader: a buffer");
                framework::UserData custom;
                // The codec only empties the custom error data, so the local is dropped.
                return AsHeader(self.DeserializePacketHeader(source->bytes, custom));
              })
      // Takes the header back to its pool.
      .Method("DeserializePacket",
              [](NetworkChannelHelper& self, PacketHeaderBase* header, std::shared_ptr<ByteBuffer> source) -> PacketBase* {
                if (header == nullptr || !source) throw std::invalid_argument("DeserializePacket: a header and a buffer");
                framework::UserData custom;
                // A header from the pool takes the copying path, so the packet stays valid when
                // the buffer is refilled or freed. The script owns the packet until it calls
                // Release; null means the header or body was refused, and the header is gone then
                // too.
                return dynamic_cast<PacketBase*>(self.DeserializePacket(header, source->bytes, custom));
              });
}

}  // namespace HuntGame
