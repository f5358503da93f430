/*
 * Runs one non-blocking TCP connection that is polled from Update, without a thread of its own.
 * Connect starts the attempt and StepConnecting completes it; after that each Update receives,
 * sends and checks the heartbeat, in that order. Received bytes pass through Feed, which cuts the
 * stream into header and body, to OnPacketBytes, which has the helper build a packet and gives it
 * to the handler of its id. Send only queues bytes for StepSend. Failures go through Fail, which
 * reports an error event and closes the channel.
 */
#include "platform/framework/NetworkChannel.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEntry.h"
#include "platform/framework/Log.h"

namespace framework {
namespace {

std::string EndPoint(const sockaddr_storage& address) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& a = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &a.sin_addr, text, sizeof text);
    return std::string(text) + ":" + std::to_string(ntohs(a.sin_port));
  }
  const auto& a = reinterpret_cast<const sockaddr_in6&>(address);
  inet_ntop(AF_INET6, &a.sin6_addr, text, sizeof text);
  return std::string(text) + ":" + std::to_string(ntohs(a.sin6_port));
}

}  // namespace

std::string_view NetworkErrorCodeName(NetworkErrorCode code) {
  switch (code) {
    case NetworkErrorCode::Unknown: return "Unknown";
    case NetworkErrorCode::AddressError: return "AddressError";
    case NetworkErrorCode::ConnectError: return "ConnectError";
    case NetworkErrorCode::SendError: return "SendError";
    case NetworkErrorCode::ReceiveError: return "ReceiveError";
  }
  // Reached only by a value outside the enum; the switch has no default so that compilers can warn
  // about an enumerator left out.
  return "Unknown";
}

NetworkChannel::NetworkChannel(std::string name, std::unique_ptr<INetworkChannelHelper> helper)
    : m_Name(std::move(name)), m_Helper(std::move(helper)) {
  if (m_Helper) m_Helper->Initialize(this);
}

NetworkChannel::~NetworkChannel() {
  // Closes the socket directly instead of through Close, so no closed event is fired with a
  // pointer to a channel being destroyed. ResetBuffers must come before the helper's Shutdown,
  // since it may hand a pending header back to the helper.
  CloseSocket();
  ResetBuffers();
  if (m_Helper) m_Helper->Shutdown();
}

// Takes over e: the event component receives it, or, when none is registered, it goes back to the
// reference pool here.
void NetworkChannel::Fire(GameEventArgs* e) {
  if (auto* events = FrameworkEntry::GetComponent<EventComponent>()) events->Fire(this, e);
  else ReferencePool::Release(e);
}

void NetworkChannel::RegisterHandler(std::unique_ptr<IPacketHandler> handler) {
  if (!handler) return;
  const int id = handler->Id();
  // The first handler of an id stays and the new one is destroyed on return, so a second
  // registration does not invalidate the pointer cached in m_LastHandler.
  if (m_Handlers.contains(id)) {
    Log::Warning("Already exist packet handler '{0}'.", id);
    return;
  }
  m_Handlers.emplace(id, std::move(handler));
}

void NetworkChannel::ResetBuffers() {
  // A header is held here when the last connection ended between a header and the rest of its
  // body.
  if (m_Header != nullptr) m_Helper->DropReceivedHeader(std::exchange(m_Header, nullptr));
  const std::size_t headerLength = m_Helper ? static_cast<std::size_t>(std::max(0, m_Helper->PacketHeaderLength())) : 0;
  const std::size_t reserve = headerLength + static_cast<std::size_t>(std::max(0, MaxPacketLength));
  if (m_Receive.capacity() < reserve) m_Receive.reserve(reserve);
  // Room for one header plus the longest accepted body, so a packet cut between reads fits whole.
  // MaxPacketLength is read at this point and should therefore be set before Connect.
  m_Receive.resize(reserve);
  m_Filled = 0;
  // The stream starts with a header, so the first goal is headerLength bytes; TakeHeader raises it
  // once the body length is known.
  m_Target = headerLength;
  m_Discarding = 0;
  m_Unsent.clear();
  m_UnsentStart = 0;
  m_HeartBeatElapsed = 0;
  m_ReceivedSinceHeartBeat = false;
  m_MissHeartBeatCount = 0;
}

void NetworkChannel::CloseSocket() {
  if (m_Fd >= 0) ::close(std::exchange(m_Fd, -1));
}

void NetworkChannel::Connect(const std::string& ip, int port, UserData userData) {
  // Leaves the old connection first, with a closed event if it was connected, so that ResetBuffers
  // cannot mix bytes of two connections.
  if (m_State != State::Closed) Close();
  ResetBuffers();
  m_UserData = std::move(userData);
  sockaddr_storage address{};
  socklen_t length = 0;
  auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
  if (port < 0 || port > 65535) {
    Fail(NetworkErrorCode::AddressError, "port out of range");
    return;
  }
  // Only numeric addresses are accepted; no name lookup takes place, which could block the frame.
  if (inet_pton(AF_INET, ip.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(static_cast<std::uint16_t>(port));
    length = sizeof(sockaddr_in);
  } else if (inet_pton(AF_INET6, ip.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(static_cast<std::uint16_t>(port));
    length = sizeof(sockaddr_in6);
  } else {
    Fail(NetworkErrorCode::AddressError, "not a numeric IPv4 or IPv6 address");
    return;
  }
  if (m_Helper) m_Helper->PrepareForConnecting();
  m_Fd = ::socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (m_Fd < 0) {
    Fail(NetworkErrorCode::ConnectError, std::strerror(errno));
    return;
  }
  // Buffer sizes are set before connect because TCP agrees on window scaling during the handshake.
  // Zero or less keeps the system's default.
  if (m_Socket.ReceiveBufferSize > 0)
    ::setsockopt(m_Fd, SOL_SOCKET, SO_RCVBUF, &m_Socket.ReceiveBufferSize, sizeof(int));
  if (m_Socket.SendBufferSize > 0) ::setsockopt(m_Fd, SOL_SOCKET, SO_SNDBUF, &m_Socket.SendBufferSize, sizeof(int));
  // Turns off Nagle's algorithm, so small packets are not held back while earlier data awaits
  // acknowledgement.
  const int noDelay = 1;
  ::setsockopt(m_Fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
  // EINPROGRESS is the normal answer of a non-blocking socket. Even an immediate success goes on
  // to Connecting, so the connected event comes from Update and not from inside Connect.
  if (::connect(m_Fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 && errno != EINPROGRESS) {
    Fail(NetworkErrorCode::ConnectError, std::strerror(errno));
    return;
  }
  m_State = State::Connecting;
  m_ConnectElapsed = 0;
}

void NetworkChannel::Close() {
  // Noted before the state changes: the closed event is for connections that were established, so
  // a failed attempt yields only the error event and a second Close yields nothing.
  const bool wasConnected = m_State == State::Connected;
  CloseSocket();
  m_State = State::Closed;
  m_Socket.LocalEndPoint.clear();
  m_Socket.RemoteEndPoint.clear();
  if (wasConnected) Fire(NetworkClosedEventArgs::Create(this));
}

void NetworkChannel::Fail(NetworkErrorCode code, const std::string& message) {
  // The error is fired before Close, so it precedes the closed event and is created while the end
  // points are still filled in.
  Fire(NetworkErrorEventArgs::Create(this, code, message));
  Close();
}

void NetworkChannel::Send(Packet* packet) {
  if (packet == nullptr) return;
  if (m_State != State::Connected || !m_Helper) {
    Log::Warning("Network channel '{0}' is not connected, the packet is dropped.", m_Name);
    ReferencePool::Release(packet);
    return;
  }
  m_Scratch.clear();
  if (!m_Helper->Serialize(packet, m_Scratch)) {
    ReferencePool::Release(packet);
    return;
  }
  // Checked before appending, so the queue never exceeds the limit; reaching it exactly is still
  // allowed. A peer that stops reading thus ends in a SendError instead of growing memory.
  if (UnsentBytes() + m_Scratch.size() > kMaxUnsentBytes) {
    Fail(NetworkErrorCode::SendError, "more than 1 MiB waits to be sent");
    return;
  }
  m_Unsent.insert(m_Unsent.end(), m_Scratch.begin(), m_Scratch.end());
}

void NetworkChannel::Update(float, float realElapseSeconds) {
  if (m_State == State::Connecting) StepConnecting(realElapseSeconds);
  // A connection completed by the line above goes straight on to receiving in the same frame. The
  // state is tested again after each step because a step, or a handler it calls, may close the
  // channel.
  if (m_State != State::Connected) return;
  StepReceive();
  if (m_State == State::Connected) StepSend();
  if (m_State == State::Connected) StepHeartBeat(realElapseSeconds);
}

void NetworkChannel::StepConnecting(float realElapseSeconds) {
  pollfd p{m_Fd, POLLOUT, 0};
  // A zero timeout keeps the frame from waiting. The socket becomes writable when the attempt
  // ends, whether it succeeded or failed, so SO_ERROR has to tell which.
  if (::poll(&p, 1, 0) <= 0) {
    m_ConnectElapsed += realElapseSeconds;
    if (m_ConnectElapsed >= kConnectTimeoutSeconds) Fail(NetworkErrorCode::ConnectError, "connect timed out");
    return;
  }
  int error = 0;
  socklen_t len = sizeof error;
  ::getsockopt(m_Fd, SOL_SOCKET, SO_ERROR, &error, &len);
  if (error != 0) {
    Fail(NetworkErrorCode::ConnectError, std::strerror(error));
    return;
  }
  sockaddr_storage local{}, remote{};
  socklen_t localLen = sizeof local, remoteLen = sizeof remote;
  ::getsockname(m_Fd, reinterpret_cast<sockaddr*>(&local), &localLen);
  ::getpeername(m_Fd, reinterpret_cast<sockaddr*>(&remote), &remoteLen);
  m_Socket.LocalEndPoint = EndPoint(local);
  m_Socket.RemoteEndPoint = EndPoint(remote);
  m_State = State::Connected;
  Fire(NetworkConnectedEventArgs::Create(this, m_UserData));
}

void NetworkChannel::StepReceive() {
  // Feed works directly on this stack buffer, so spans into it are valid only until the next recv.
  std::array<std::uint8_t, 16384> chunk;
  for (;;) {
    pollfd p{m_Fd, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0) return;
    const ssize_t got = ::recv(m_Fd, chunk.data(), chunk.size(), 0);
    // Zero bytes mean the peer ended its side in an orderly way; that is a plain close without an
    // error event.
    if (got == 0) {
      Close();
      return;
    }
    if (got < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
      Fail(NetworkErrorCode::ReceiveError, std::strerror(errno));
      return;
    }
    Feed({chunk.data(), static_cast<std::size_t>(got)});
    // A handler may have closed the channel during Feed, after which m_Fd is no longer usable.
    if (m_State != State::Connected) return;
  }
}

// Cuts the stream into packets however it was split. With an 8-byte header and a 20-byte body,
// m_Target becomes 28. If 18 bytes arrive, the header is read in place, copied to the buffer, and
// 10 body bytes follow, making m_Filled 18. The next 10 bytes reach 28 and the packet is
// delivered.
void NetworkChannel::Feed(std::span<const std::uint8_t> bytes) {
  if (!m_Helper) return;
  if (m_Receive.size() == 0) ResetBuffers();
  const std::size_t headerLength = static_cast<std::size_t>(m_Helper->PacketHeaderLength());
  while (!bytes.empty()) {
    // Skips the body of an over-long packet, possibly over several reads, so that the next header
    // is found at its right place.
    if (m_Discarding > 0) {
      const std::size_t drop = std::min(m_Discarding, bytes.size());
      m_Discarding -= drop;
      bytes = bytes.subspan(drop);
      continue;
    }
    // A header at the start of the bytes is read where it lies, and so is a packet that is whole there;
    // only a packet cut by the chunk's end is assembled in the buffer.
    if (m_Filled == 0 && bytes.size() >= headerLength) {
      if (!TakeHeader(bytes.first(headerLength))) return;
      bytes = bytes.subspan(headerLength);
      if (m_Header == nullptr) continue;  // over-long: being dropped
      // TakeHeader has set m_Target to header plus body, so the difference is the body length.
      const std::size_t length = m_Target - headerLength;
      if (bytes.size() >= length) {
        OnPacketBytes(bytes.first(length));
        bytes = bytes.subspan(length);
        m_Target = headerLength;
        continue;
      }
      // Cut: the header goes to the buffer so the body lands at its usual place.
      std::memcpy(m_Receive.data(), bytes.data() - headerLength, headerLength);
      m_Filled = headerLength;
      continue;
    }
    const std::size_t take = std::min(m_Target - m_Filled, bytes.size());
    std::memcpy(m_Receive.data() + m_Filled, bytes.data(), take);
    m_Filled += take;
    bytes = bytes.subspan(take);
    if (m_Filled < m_Target) return;
    if (m_Header == nullptr) {
      // Cleared before TakeHeader so that after a dropped packet the next header is collected from
      // the buffer's start; an accepted header restores the count below.
      m_Filled = 0;
      if (!TakeHeader({m_Receive.data(), headerLength})) return;
      if (m_Header == nullptr) continue;
      m_Filled = headerLength;
      // A packet without a body is already complete here and falls through to delivery.
      if (m_Filled < m_Target) continue;
    }
    OnPacketBytes({m_Receive.data() + headerLength, m_Target - headerLength});
    m_Filled = 0;
    m_Target = headerLength;
  }
}

// Returns false only when the channel has failed. True with m_Header null means that the packet is
// over-long and Feed must skip its body.
bool NetworkChannel::TakeHeader(std::span<const std::uint8_t> headerBytes) {
  m_Header = m_Helper->ReceivePacketHeader(headerBytes, m_CustomError);
  if (m_Header == nullptr) {
    // Nothing tells where the next packet starts.
    Fail(NetworkErrorCode::ReceiveError, "packet header refused");
    return false;
  }
  const int length = m_Header->PacketLength();
  if (length < 0 || length > MaxPacketLength) {
    Log::Warning("Network channel '{0}' received a packet length {1} over the maximum {2}; it is dropped.", m_Name,
                 length, MaxPacketLength);
    m_Helper->DropReceivedHeader(std::exchange(m_Header, nullptr));
    // The stream is still in step because the length is known, so only this packet is lost and the
    // connection stays. A negative length leaves nothing to skip.
    m_Discarding = length > 0 ? static_cast<std::size_t>(length) : 0;
    m_Target = headerBytes.size();
    return true;
  }
  m_Target = headerBytes.size() + static_cast<std::size_t>(length);
  return true;
}

void NetworkChannel::OnPacketBytes(std::span<const std::uint8_t> body) {
  // m_Header is cleared before the helper gets the header, so a ResetBuffers during the handler
  // cannot drop it a second time.
  IPacketHeader* header = std::exchange(m_Header, nullptr);
  Packet* packet = m_Helper->DeserializePacket(header, body, m_CustomError);
  if (packet == nullptr) return;  // refused and logged by the helper; its bytes are already consumed
  // Only a packet the helper could build counts as a sign of life; a refused one leaves the
  // heartbeat state untouched.
  m_MissHeartBeatCount = 0;
  m_ReceivedSinceHeartBeat = true;
  const int id = packet->Id();
  // Runs of packets with the same id reuse the last handler and skip the map lookup.
  IPacketHandler* handler = m_LastHandler != nullptr && m_LastHandlerId == id ? m_LastHandler : nullptr;
  if (handler == nullptr) {
    auto it = m_Handlers.find(id);
    if (it != m_Handlers.end()) {
      handler = m_LastHandler = it->second.get();
      m_LastHandlerId = id;
    }
  }
  if (handler == nullptr) Log::Warning("Can not handle packet '{0}'.", id);
  else handler->Handle(this, packet);
  // The packet is given back once Handle returns, so a handler must copy whatever it wants to
  // keep.
  m_Helper->ReleaseReceivedPacket(packet);
}

void NetworkChannel::StepSend() {
  while (UnsentBytes() > 0) {
    const ssize_t sent =
        ::send(m_Fd, m_Unsent.data() + m_UnsentStart, UnsentBytes(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) break;
      Fail(NetworkErrorCode::SendError, std::strerror(errno));
      return;
    }
    // A partial send only moves the start: of 5000 queued bytes with 3000 taken, the next call
    // begins at 3000. The vector is emptied once all is sent, which avoids shifting the rest each
    // time.
    m_UnsentStart += static_cast<std::size_t>(sent);
  }
  if (m_UnsentStart > 0 && UnsentBytes() == 0) {
    m_Unsent.clear();
    m_UnsentStart = 0;
  }
}

void NetworkChannel::StepHeartBeat(float realElapseSeconds) {
  if (HeartBeatInterval <= 0) return;
  m_HeartBeatElapsed += realElapseSeconds;
  if (m_HeartBeatElapsed < HeartBeatInterval) return;
  m_HeartBeatElapsed = 0;
  // A full interval passed without a packet. The count covers consecutive misses, as OnPacketBytes
  // sets it back to 0; acting on it is left to whoever receives the event.
  if (!m_ReceivedSinceHeartBeat) {
    ++m_MissHeartBeatCount;
    Fire(NetworkMissHeartBeatEventArgs::Create(this, m_MissHeartBeatCount));
  }
  m_ReceivedSinceHeartBeat = false;
  // Runs after StepSend, so bytes queued through Send here leave with the next Update.
  if (m_Helper) m_Helper->SendHeartBeat();
}

}  // namespace framework
