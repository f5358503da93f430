#pragma once
// A TCP channel on plain POSIX sockets, stepped on the main thread: non-blocking, polled without
// waiting each step. Connects to numeric IPv4 or IPv6 addresses only (a name lookup would block), with
// a 10 s real-time limit. Received bytes assemble in one buffer reserved at header + MaxPacketLength
// that never grows; a packet longer than that is warned about and its bytes dropped as they arrive.
// Events go through the event component, queued.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/framework/NetworkTypes.h"

namespace framework {

struct NetworkSocketInfo {
  int ReceiveBufferSize = 0;  // asked sizes, applied before connecting; 0 keeps the system's
  int SendBufferSize = 0;
  std::string LocalEndPoint;  // "ip:port" once connected
  std::string RemoteEndPoint;
};

class NetworkChannel {
 public:
  static constexpr std::size_t kMaxUnsentBytes = 1 << 20;
  static constexpr double kConnectTimeoutSeconds = 10;

  NetworkChannel(std::string name, std::unique_ptr<INetworkChannelHelper> helper);
  ~NetworkChannel();
  NetworkChannel(const NetworkChannel&) = delete;
  NetworkChannel& operator=(const NetworkChannel&) = delete;

  const std::string& Name() const { return m_Name; }
  bool Connected() const { return m_State == State::Connected; }
  float HeartBeatInterval = 30;
  int MissHeartBeatCount() const { return m_MissHeartBeatCount; }
  int MaxPacketLength = 65535;
  NetworkSocketInfo& Socket() { return m_Socket; }
  INetworkChannelHelper* Helper() const { return m_Helper.get(); }
  // Lives as long as the channel; script wrappers watch it, so one kept past DestroyNetworkChannel throws.
  const std::shared_ptr<void>& Life() const { return m_Life; }

  void Connect(const std::string& ip, int port, UserData userData = {});
  // Raises Closed when it was connected.
  void Close();
  void RegisterHandler(std::unique_ptr<IPacketHandler> handler);
  // Always consumes the packet.
  void Send(Packet* packet);
  // The receive path without a socket.
  void Feed(std::span<const std::uint8_t> bytes);
  void Update(float elapseSeconds, float realElapseSeconds);

  // Tests: bytes waiting to go out, and the receive buffer's reservation.
  std::size_t UnsentBytes() const { return m_Unsent.size() - m_UnsentStart; }
  std::size_t ReceiveCapacity() const { return m_Receive.capacity(); }

 private:
  enum class State { Closed, Connecting, Connected };

  void Fail(NetworkErrorCode code, const std::string& message);
  void Fire(GameEventArgs* e);
  void StepConnecting(float realElapseSeconds);
  void StepReceive();
  void StepSend();
  void StepHeartBeat(float realElapseSeconds);
  void ResetBuffers();
  // Reads a header; false when the channel failed. Leaves m_Header null for a packet being dropped.
  bool TakeHeader(std::span<const std::uint8_t> headerBytes);
  void OnPacketBytes(std::span<const std::uint8_t> body);
  void CloseSocket();

  std::string m_Name;
  std::unique_ptr<INetworkChannelHelper> m_Helper;
  std::map<int, std::unique_ptr<IPacketHandler>> m_Handlers;
  IPacketHandler* m_LastHandler = nullptr;  // packets mostly come in runs of one kind
  int m_LastHandlerId = 0;
  NetworkSocketInfo m_Socket;
  State m_State = State::Closed;
  int m_Fd = -1;
  double m_ConnectElapsed = 0;
  UserData m_UserData;

  std::vector<std::uint8_t> m_Receive;  // header, then body
  std::size_t m_Filled = 0;
  std::size_t m_Target = 0;              // bytes wanted in m_Receive before the next step
  IPacketHeader* m_Header = nullptr;     // read, waiting for its body
  std::size_t m_Discarding = 0;          // bytes of an over-long packet still to drop
  UserData m_CustomError;                // the deserialisers' out value, kept so no packet builds one

  std::vector<std::uint8_t> m_Unsent;
  std::size_t m_UnsentStart = 0;
  std::vector<std::uint8_t> m_Scratch;

  float m_HeartBeatElapsed = 0;
  bool m_ReceivedSinceHeartBeat = false;
  int m_MissHeartBeatCount = 0;
  std::shared_ptr<void> m_Life = std::make_shared<char>(0);
};

}  // namespace framework
