/*
 * Frames outgoing packets, checks and decodes incoming ones, and reacts to the events of one
 * network channel. On the channel's path ReceivePacketHeader fills one member header,
 * DeserializePacket lends out a kept packet that views the receive buffer, and
 * ReleaseReceivedPacket ends that loan. Other callers use DeserializePacketHeader and get pooled
 * headers and packets with their own copy of the body. Initialize has to come first, since it
 * loads the packet kinds decoding looks up, and Shutdown undoes its event subscriptions.
 */
#include "services/net/NetworkChannelHelper.h"

#include <google/protobuf/unknown_field_set.h>

#include <string>
#include <typeinfo>

#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEntry.h"
#include "platform/framework/Log.h"
#include "services/net/PacketHeaders.h"
#include "services/net/WireBody.h"

namespace HuntGame {
namespace {

using framework::Log;
using framework::ReferencePool;

// The low byte comes first: 04 01 reads as 0x0104, 260.
std::uint32_t ReadU16(const std::uint8_t* p) { return p[0] | (std::uint32_t{p[1]} << 8); }
// Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or more
// would be shifted into the sign bit.
std::uint32_t ReadU32(const std::uint8_t* p) {
  return p[0] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}
// Keeps the low 16 bits only, so callers check the range or split the value beforehand.
void PutU16(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

// A null header, or one that isn't an IReference, is left alone.
void GiveBack(framework::IPacketHeader* header) {
  if (auto* pooled = dynamic_cast<framework::IReference*>(header)) ReferencePool::Release(pooled);
}

// The event component delivers events by id, whichever channel they come from, so handlers filter
// here. Null means another event type or another channel.
template <class Args>
Args* Concerning(framework::NetworkChannel* channel, framework::GameEventArgs& e) {
  auto* args = dynamic_cast<Args*>(&e);
  return args != nullptr && args->networkChannel == channel ? args : nullptr;
}

}  // namespace

// Typical packets then fit without growth; a larger one grows the buffer, and the capacity stays
// for later packets.
NetworkChannelHelper::NetworkChannelHelper() { m_CachedStream.reserve(8192); }

// Unsubscribes first, so no event can reach a destroyed helper. The kept packets go back here and
// not in Shutdown, so they outlast a shutdown and serve again after another Initialize.
NetworkChannelHelper::~NetworkChannelHelper() {
  Shutdown();
  for (auto& [id, packet] : m_KeptPackets) ReferencePool::Release(packet);
}

void NetworkChannelHelper::Initialize(framework::NetworkChannel* networkChannel) {
  m_NetworkChannel = networkChannel;
  for (const auto& kind : PacketTypes::ServerToClient()) {
    // emplace keeps the first kind on a duplicate id; the later one is only named in the warning.
    auto [it, added] = m_ServerToClientPacketTypes.emplace(kind.id, kind);
    if (!added)
      Log::Warning("Already exist packet type '{0}', check '{1}' or '{2}'?.", kind.id, it->second.name, kind.name);
  }
  // Without a channel, as the scripts call it, the kinds are still loaded and decoding works, but
  // no handlers are made.
  if (networkChannel != nullptr)
    for (const auto& kind : PacketTypes::Handlers()) networkChannel->RegisterHandler(kind.make());
  if (auto* events = framework::FrameworkEntry::GetComponent<framework::EventComponent>()) {
    using framework::EventHandler;
    events->Subscribe(framework::NetworkConnectedEventArgs::EventId,
                      EventHandler::Of(this, &NetworkChannelHelper::OnNetworkConnected));
    events->Subscribe(framework::NetworkClosedEventArgs::EventId,
                      EventHandler::Of(this, &NetworkChannelHelper::OnNetworkClosed));
    events->Subscribe(framework::NetworkMissHeartBeatEventArgs::EventId,
                      EventHandler::Of(this, &NetworkChannelHelper::OnNetworkMissHeartBeat));
    events->Subscribe(framework::NetworkErrorEventArgs::EventId,
                      EventHandler::Of(this, &NetworkChannelHelper::OnNetworkError));
    events->Subscribe(framework::NetworkCustomErrorEventArgs::EventId,
                      EventHandler::Of(this, &NetworkChannelHelper::OnNetworkCustomError));
    // Stays false when there is no event component, so Shutdown then has nothing to undo.
    m_Subscribed = true;
  }
}

// Can be called again without effect, as the destructor does after an explicit shutdown. The list
// below must match the one in Initialize, or a handler would stay subscribed with a dangling
// helper.
void NetworkChannelHelper::Shutdown() {
  if (m_Subscribed) {
    if (auto* events = framework::FrameworkEntry::GetComponent<framework::EventComponent>()) {
      using framework::EventHandler;
      events->Unsubscribe(framework::NetworkConnectedEventArgs::EventId,
                          EventHandler::Of(this, &NetworkChannelHelper::OnNetworkConnected));
      events->Unsubscribe(framework::NetworkClosedEventArgs::EventId,
                          EventHandler::Of(this, &NetworkChannelHelper::OnNetworkClosed));
      events->Unsubscribe(framework::NetworkMissHeartBeatEventArgs::EventId,
                          EventHandler::Of(this, &NetworkChannelHelper::OnNetworkMissHeartBeat));
      events->Unsubscribe(framework::NetworkErrorEventArgs::EventId,
                          EventHandler::Of(this, &NetworkChannelHelper::OnNetworkError));
      events->Unsubscribe(framework::NetworkCustomErrorEventArgs::EventId,
                          EventHandler::Of(this, &NetworkChannelHelper::OnNetworkCustomError));
    }
    m_Subscribed = false;
  }
  // From here SendHeartBeat and PrepareForConnecting do nothing.
  m_NetworkChannel = nullptr;
}

void NetworkChannelHelper::PrepareForConnecting() {
  if (m_NetworkChannel == nullptr) return;
  m_NetworkChannel->Socket().ReceiveBufferSize = 65536;
  m_NetworkChannel->Socket().SendBufferSize = 65536;
}

// Answers true even when there is no channel and nothing was sent.
bool NetworkChannelHelper::SendHeartBeat() {
  if (m_NetworkChannel != nullptr) m_NetworkChannel->Send(ReferencePool::Acquire<CSHeartBeat>());
  return true;
}

// Writes Id, PacketLength and the body length, then the body. A heartbeat with Id 1 and no body
// becomes 01 00 04 00 00 00 00 00; a 10-byte body gives a PacketLength of 14 and a body length of
// 10. On success the packet goes back to the pool and must not be used again; on false it stays
// with the caller and the destination is untouched.
bool NetworkChannelHelper::Serialize(framework::Packet* packet, std::vector<std::uint8_t>& destination) {
  auto* base = dynamic_cast<PacketBase*>(packet);
  if (base == nullptr) {
    Log::Warning("Packet is invalid.");
    return false;
  }
  // The body goes after room for the header and its length, which are filled once its size is known.
  m_CachedStream.assign(8, 0);
  base->WriteBody(m_CachedStream);
  const std::size_t bodySize = m_CachedStream.size() - 8;
  // Id has 16 bits on the wire and 0 is refused on decoding. The body limit of 65531 leaves room
  // for the 4 length bytes within PacketLength's maximum of 65535.
  if (base->GetPacketType() != HuntGame::PacketType::ClientToServer || base->Id() < 1 || base->Id() > 65535 ||
      bodySize > static_cast<std::size_t>(kMaxBodyLength)) {
    Log::Warning("Send packet invalid.");
    return false;
  }
  auto* header = ReferencePool::Acquire<CSPacketHeader>();
  header->Id = base->Id();
  header->SetPacketLength(static_cast<int>(4 + bodySize));
  PutU16(m_CachedStream.data(), static_cast<std::uint32_t>(header->Id));
  PutU16(m_CachedStream.data() + 2, static_cast<std::uint32_t>(header->PacketLength()));
  // The 32-bit body length is written as two halves, low half first, which gives the little-endian
  // order ReadU32 expects.
  PutU16(m_CachedStream.data() + 4, static_cast<std::uint32_t>(bodySize & 0xffff));
  PutU16(m_CachedStream.data() + 6, static_cast<std::uint32_t>(bodySize >> 16));
  ReferencePool::Release(header);
  ReferencePool::Release(packet);
  // Copied, not moved, so the scratch buffer keeps its capacity.
  destination.assign(m_CachedStream.begin(), m_CachedStream.end());
  return true;
}

// Bytes 02 00 04 00 give Id 2 and PacketLength 4. The values aren't judged here; DecodePacket does
// that. The caller owns the header until it passes it to DeserializePacket or releases it.
framework::IPacketHeader* NetworkChannelHelper::DeserializePacketHeader(std::span<const std::uint8_t> source,
                                                                        framework::UserData& customErrorData) {
  if (!customErrorData.empty()) customErrorData = {};
  if (source.size() < 4) return nullptr;
  auto* header = ReferencePool::Acquire<SCPacketHeader>();
  header->Id = static_cast<int>(ReadU16(source.data()));
  header->SetPacketLength(static_cast<int>(ReadU16(source.data() + 2)));
  return header;
}

// Reads the same four bytes into the member header. The next call overwrites it, so the packet
// must be decoded before another header is read.
framework::IPacketHeader* NetworkChannelHelper::ReceivePacketHeader(std::span<const std::uint8_t> source,
                                                                    framework::UserData& customErrorData) {
  if (!customErrorData.empty()) customErrorData = {};
  if (source.size() < 4) return nullptr;
  m_ReceiveHeader.Id = static_cast<int>(ReadU16(source.data()));
  m_ReceiveHeader.SetPacketLength(static_cast<int>(ReadU16(source.data() + 2)));
  return &m_ReceiveHeader;
}

void NetworkChannelHelper::DropReceivedHeader(framework::IPacketHeader* packetHeader) {
  // The member header was never acquired, so it must not be released to the pool.
  if (packetHeader != &m_ReceiveHeader) GiveBack(packetHeader);
}

framework::Packet* NetworkChannelHelper::DeserializePacket(framework::IPacketHeader* packetHeader,
                                                           std::span<const std::uint8_t> source,
                                                           framework::UserData& customErrorData) {
  if (!customErrorData.empty()) customErrorData = {};
  // The address alone marks the channel's path, the only one that may view the source in place.
  if (packetHeader == &m_ReceiveHeader) return DecodePacket(m_ReceiveHeader, source, true);
  // Ours in all but odd cases: the exact type is a cheaper test than a cast through the hierarchy.
  auto* header = packetHeader != nullptr && typeid(*packetHeader) == typeid(SCPacketHeader)
                     ? static_cast<SCPacketHeader*>(packetHeader)
                     : dynamic_cast<SCPacketHeader*>(packetHeader);
  if (header == nullptr) {
    Log::Warning("Packet header is invalid.");
    // A header of a foreign type is still taken back, so the caller never has to release it after
    // this call.
    GiveBack(packetHeader);
    return nullptr;
  }
  framework::Packet* result = DecodePacket(*header, source, false);
  // Released whether or not decoding worked, and only after DecodePacket has finished reading it.
  ReferencePool::Release(header);
  return result;
}

// Null means refused, with a warning logged. For a PacketLength of 14 the source must hold exactly
// 14 bytes and its prefix must say 10. The length tests run before ReadU32 and subspan, which need
// at least four bytes.
framework::Packet* NetworkChannelHelper::DecodePacket(const SCPacketHeader& header,
                                                      std::span<const std::uint8_t> source, bool received) {
  // IsValid() with the type known: a server-to-client header, so no virtual call per packet.
  const int length = header.m_PacketLength;
  if (header.Id <= 0 || length < 0) {
    Log::Warning("Packet header is invalid.");
    return nullptr;
  }
  const auto* kind = GetServerToClientPacketType(header.Id);
  if (kind == nullptr) {
    Log::Warning("Can not deserialize packet for packet id '{0}'.", header.Id);
    return nullptr;
  }
  // Checked in place, bounded by the header's length: nothing is allocated from a claim inside the body.
  if (length < 4 || source.size() != static_cast<std::size_t>(length) ||
      ReadU32(source.data()) != static_cast<std::uint32_t>(length - 4) ||
      !IsWellFormedWireBody(source.subspan(4))) {
    Log::Warning("Packet '{0}' body is invalid.", header.Id);
    return nullptr;
  }
  // A kept packet still in hand can't be reused: viewing new bytes would change it under the
  // handler holding it.
  if (received && m_KeptInHand == nullptr) {
    PacketBase* packet = m_LastKept != nullptr && m_LastKeptId == kind->id ? m_LastKept : KeptPacket(*kind);
    packet->ViewReceivedBody(source.subspan(4));
    // Set until ReleaseReceivedPacket gets this same packet back.
    m_KeptInHand = packet;
    return packet;
  }
  PacketBase* packet = kind->acquire();
  // Copies the body, so this packet doesn't depend on the source's lifetime.
  packet->SetReceivedBody(source.subspan(4));
  return packet;
}

// The first packet of a kind is acquired, later ones reuse it. m_LastKept can't dangle while the
// helper lives, since map entries stay until the destructor.
PacketBase* NetworkChannelHelper::KeptPacket(const PacketTypes::ServerToClientKind& kind) {
  auto it = m_KeptPackets.find(kind.id);
  if (it == m_KeptPackets.end()) it = m_KeptPackets.emplace(kind.id, kind.acquire()).first;
  m_LastKeptId = kind.id;
  return m_LastKept = it->second;
}

// A kept packet is only cleared, which frees it for the next receive and drops its view before the
// receive buffer is refilled. Others, such as the copies made for nested receives, go to the pool.
void NetworkChannelHelper::ReleaseReceivedPacket(framework::Packet* packet) {
  if (packet != nullptr && packet == m_KeptInHand) {
    // As the pool would: the body view, the extension object and script wrappers' life end here.
    m_KeptInHand = nullptr;
    packet->Clear();
    return;
  }
  ReferencePool::Release(packet);
}

// The slow half of GetServerToClientPacketType. The cached pointer stays valid because std::map
// doesn't move its nodes and none are erased; a miss leaves the cache as it was.
const PacketTypes::ServerToClientKind* NetworkChannelHelper::FindServerToClientPacketType(int id) const {
  auto it = m_ServerToClientPacketTypes.find(id);
  if (it == m_ServerToClientPacketTypes.end()) return nullptr;
  return m_LastKind = &it->second;
}

void NetworkChannelHelper::OnNetworkConnected(const void*, framework::GameEventArgs& e) {
  if (auto* args = Concerning<framework::NetworkConnectedEventArgs>(m_NetworkChannel, e))
    Log::Info("Network channel '{0}' connected, local address '{1}', remote address '{2}'.",
              args->networkChannel->Name(), args->networkChannel->Socket().LocalEndPoint,
              args->networkChannel->Socket().RemoteEndPoint);
}

void NetworkChannelHelper::OnNetworkClosed(const void*, framework::GameEventArgs& e) {
  if (auto* args = Concerning<framework::NetworkClosedEventArgs>(m_NetworkChannel, e))
    Log::Info("Network channel '{0}' closed.", args->networkChannel->Name());
}

void NetworkChannelHelper::OnNetworkMissHeartBeat(const void*, framework::GameEventArgs& e) {
  auto* args = Concerning<framework::NetworkMissHeartBeatEventArgs>(m_NetworkChannel, e);
  if (args == nullptr) return;
  Log::Info("Network channel '{0}' miss heart beat '{1}' times.", args->networkChannel->Name(), args->missCount);
  // The first miss is only logged, the second closes the channel.
  if (args->missCount >= 2) args->networkChannel->Close();
}

void NetworkChannelHelper::OnNetworkError(const void*, framework::GameEventArgs& e) {
  auto* args = Concerning<framework::NetworkErrorEventArgs>(m_NetworkChannel, e);
  if (args == nullptr) return;
  Log::Info("Network channel '{0}' error, error code is '{1}', error message is '{2}'.", args->networkChannel->Name(),
            std::string(framework::NetworkErrorCodeName(args->errorCode)), args->errorMessage);
  // Any error reported for this channel closes it, after the log has used its name.
  args->networkChannel->Close();
}

// Custom errors neither log nor close the channel.
void NetworkChannelHelper::OnNetworkCustomError(const void*, framework::GameEventArgs&) {}

}  // namespace HuntGame
