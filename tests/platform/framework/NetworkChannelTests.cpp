/*
 * Exercises a network channel with a small packet format of its own, partly by feeding bytes
 * straight into the receive path and partly over a real loopback connection. The helper turns
 * packets into frames and back, handlers note what arrives, and event subscriptions note
 * connection changes, misses and errors, all in one journal. Packets and headers are pooled, so
 * the helper's methods must release what they take over. Socket work and events advance only with
 * Step, so the tests interleave steps with the server's blocking calls, which are limited by a
 * timeout.
 */
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "FrameworkFixture.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/NetworkComponent.h"
#include "support/LogCapture.h"

namespace {

using namespace framework;
using ::testing::ElementsAre;

// Framing of the tests: u16 id and u16 length (little-endian), then the body.
struct TestHeader : IPacketHeader, IReference {
  int id = 0, length = 0;
  int PacketLength() const override { return length; }
  void Clear() override { id = length = 0; }
};
// An id of 0 is both the cleared state and the mark of a packet that the helper refuses to
// serialize.
struct TestPacket : Packet {
  int id = 0;
  std::vector<std::uint8_t> body;
  int Id() const override { return id; }
  void Clear() override {
    id = 0;
    body.clear();
  }
};

// Id and length must each fit in 16 bits. Id 3 with a body of 300 bytes gives the header 3, 0, 44,
// 1, because 300 is 1 * 256 + 44, and a frame of 304 bytes.
std::vector<std::uint8_t> Frame(int id, std::vector<std::uint8_t> body) {
  std::vector<std::uint8_t> out = {static_cast<std::uint8_t>(id & 0xff), static_cast<std::uint8_t>(id >> 8),
                                   static_cast<std::uint8_t>(body.size() & 0xff),
                                   static_cast<std::uint8_t>(body.size() >> 8)};
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

struct Journal {
  std::vector<std::string> lines;
};

// The channel is created with its helper, so the channel pointer can be filled in only afterwards.
// Initialize runs before that and must not use it.
class TestHelper : public INetworkChannelHelper {
 public:
  explicit TestHelper(Journal& j) : journal(j) {}
  // Must match the four bytes Frame puts before the body, which DeserializePacketHeader indexes
  // without a check.
  int PacketHeaderLength() const override { return 4; }
  void Initialize(NetworkChannel*) override { journal.lines.push_back("init"); }
  void Shutdown() override { journal.lines.push_back("shutdown"); }
  void PrepareForConnecting() override {
    journal.lines.push_back("prepare");
    channel->Socket().ReceiveBufferSize = 65536;
    channel->Socket().SendBufferSize = 65536;
  }
  // A beat is an ordinary packet with id 1 and no body, so it passes through Send and Serialize
  // like the others and reaches the wire as 1, 0, 0, 0.
  bool SendHeartBeat() override {
    auto* p = ReferencePool::Acquire<TestPacket>();
    p->id = 1;
    channel->Send(p);
    return true;
  }
  // Returning true means the helper has released the packet; on false it is untouched and the
  // channel has to give it back.
  bool Serialize(Packet* packet, std::vector<std::uint8_t>& destination) override {
    auto* p = static_cast<TestPacket*>(packet);
    if (p->id == 0) return false;
    // The frame is built before the release, since Release clears the id and body.
    destination = Frame(p->id, p->body);
    ReferencePool::Release(packet);
    return true;
  }
  IPacketHeader* DeserializePacketHeader(std::span<const std::uint8_t> s, UserData&) override {
    auto* h = ReferencePool::Acquire<TestHeader>();
    // The shift binds tighter than the or, and the bytes widen to int first, so 44 and 1 in the
    // length field give 300.
    h->id = s[0] | s[1] << 8;
    h->length = s[2] | s[3] << 8;
    return h;
  }
  Packet* DeserializePacket(IPacketHeader* header, std::span<const std::uint8_t> source, UserData&) override {
    auto* h = static_cast<TestHeader*>(header);
    // Read before the release, which resets the header to 0. The header is released on both paths,
    // including the refusal below.
    const int id = h->id;
    ReferencePool::Release(h);
    if (id == 99) {
      journal.lines.push_back("refused 99");
      return nullptr;
    }
    auto* p = ReferencePool::Acquire<TestPacket>();
    p->id = id;
    // The span only views bytes owned elsewhere, so the packet takes its own copy.
    p->body.assign(source.begin(), source.end());
    return p;
  }

  Journal& journal;
  NetworkChannel* channel = nullptr;
};

class TestHandler : public IPacketHandler {
 public:
  TestHandler(Journal& j, int id) : journal(j), m_Id(id) {}
  int Id() const override { return m_Id; }
  void Handle(const void*, Packet* packet) override {
    auto* p = static_cast<TestPacket*>(packet);
    journal.lines.push_back("packet " + std::to_string(p->id) + ":" + std::to_string(p->body.size()));
  }
  Journal& journal;
  int m_Id;
};

// A listening socket on 127.0.0.1 that accepts one peer at a time.
struct LocalServer {
  // Binds to port 0, left by the zeroed address, so the system picks a free port, and then asks
  // for the number it chose. This avoids clashes with ports already in use.
  LocalServer() {
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listener, 4);
    socklen_t len = sizeof a;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
  }
  ~LocalServer() {
    if (peer >= 0) ::close(peer);
    ::close(listener);
  }
  // Waits at most two seconds, so a connection that never comes fails the test instead of hanging
  // it. It overwrites peer, so an earlier peer must be closed with ClosePeer first.
  bool Accept() {
    pollfd p{listener, POLLIN, 0};
    if (::poll(&p, 1, 2000) <= 0) return false;
    peer = ::accept(listener, nullptr, nullptr);
    return peer >= 0;
  }
  void Write(const std::vector<std::uint8_t>& bytes) { ASSERT_EQ(::send(peer, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size())); }
  // Makes a single recv and returns what it got, which is empty on a timeout, a closed connection
  // or an error. Frames sent close together could come back as one result, so the tests read after
  // one small frame.
  std::vector<std::uint8_t> Read() {
    std::vector<std::uint8_t> out(65536);
    pollfd p{peer, POLLIN, 0};
    if (::poll(&p, 1, 2000) <= 0) return {};
    const ssize_t got = ::recv(peer, out.data(), out.size(), 0);
    out.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return out;
  }
  // Resetting peer to -1 keeps the destructor from closing the descriptor a second time.
  void ClosePeer() { ::close(std::exchange(peer, -1)); }
  int listener = -1, peer = -1, port = 0;
};

struct Channel : fwtest::FrameworkTest {
  void SetUp() override {
    FrameworkTest::SetUp();
    Base();
    events = Add<EventComponent>();
    network = Add<NetworkComponent>();
    auto helper = std::make_unique<TestHelper>(journal);
    // The raw pointer is taken before the move, because the unique_ptr is empty once the channel
    // has the helper.
    TestHelper* h = helper.get();
    channel = network->CreateNetworkChannel("test", std::move(helper));
    h->channel = channel;
    for (int id : {1, 2, 3}) channel->RegisterHandler(std::make_unique<TestHandler>(journal, id));
    Listen<NetworkConnectedEventArgs>("connected");
    Listen<NetworkClosedEventArgs>("closed");
    Listen<NetworkMissHeartBeatEventArgs>("miss");
    Listen<NetworkErrorEventArgs>("error");
  }
  template <class Args>
  void Listen(std::string name) {
    // The name is captured by value because the handler outlives Listen. The constexpr branches
    // let one template serve all four argument types, although only two have a count or error code
    // to append.
    events->Subscribe(Args::EventId, EventHandler([this, name](const void*, GameEventArgs& e) {
      std::string line = name;
      if constexpr (std::is_same_v<Args, NetworkMissHeartBeatEventArgs>)
        line += " " + std::to_string(static_cast<Args&>(e).missCount);
      if constexpr (std::is_same_v<Args, NetworkErrorEventArgs>)
        line += " " + std::string(NetworkErrorCodeName(static_cast<Args&>(e).errorCode));
      journal.lines.push_back(line);
    }));
  }
  // Goes past the socket, so it needs no connection, and the packets are handled before it
  // returns; tests can Take without a Step.
  void Feed(const std::vector<std::uint8_t>& bytes) { channel->Feed(bytes); }
  std::vector<std::string> Take() { return std::exchange(journal.lines, {}); }
  // Connect does not wait for the connection, so the server accepts first and the channel is then
  // stepped until it notices, for at most 50 frames.
  void ConnectTo(LocalServer& server) {
    channel->Connect("127.0.0.1", server.port);
    ASSERT_TRUE(server.Accept());
    ASSERT_TRUE(stepper.StepUntil([&] { return channel->Connected(); }, 50));
    Step();  // the queued Connected event
  }

  Journal journal;
  EventComponent* events = nullptr;
  NetworkComponent* network = nullptr;
  NetworkChannel* channel = nullptr;
  testsupport::LogCapture log;
};

TEST_F(Channel, AssemblesSplitAndBatchedPackets) {
  EXPECT_THAT(Take(), ElementsAre("init"));
  // Header plus the largest length a u16 can hold. The receive buffer is expected to have this
  // size after the traffic, neither grown nor shrunk.
  const std::size_t reserved = 4 + 65535;
  // One byte at a time, a header split across calls, and 500 packets in one call.
  for (std::uint8_t b : Frame(2, {1, 2, 3})) Feed({b});
  auto frame = Frame(3, std::vector<std::uint8_t>(300, 9));
  // Three bytes stop just before the header's last one, so the length is still incomplete at the
  // end of this call.
  Feed({frame.begin(), frame.begin() + 3});
  Feed({frame.begin() + 3, frame.end()});
  std::vector<std::uint8_t> many;
  for (int i = 0; i < 500; ++i) {
    // Bodies cycle through 0 to 6 bytes, which makes frames of 4 to 10 bytes and includes packets
    // that end with their header.
    auto f = Frame(1, std::vector<std::uint8_t>(i % 7, 1));
    many.insert(many.end(), f.begin(), f.end());
  }
  Feed(many);
  const auto lines = Take();
  // One packet with id 2, one with id 3 and the 500 of the batch.
  ASSERT_EQ(lines.size(), 502u);
  EXPECT_EQ(lines[0], "packet 2:3");
  EXPECT_EQ(lines[1], "packet 3:300");
  EXPECT_EQ(lines[501], "packet 1:" + std::to_string(499 % 7));
  EXPECT_EQ(channel->ReceiveCapacity(), reserved);
  // Whole packets are read where they lie and cut ones assembled: every chunk size reads the same packets.
  for (std::size_t chunk : {1, 2, 3, 4, 5, 7, 8, 11, 13, 64}) {
    for (std::size_t at = 0; at < many.size(); at += chunk)
      Feed({many.begin() + at, many.begin() + std::min(many.size(), at + chunk)});
    // The first two lines belong to the packets fed before the batch, which are not fed again.
    // Sizes below 4 cut every header, while 64 holds several whole frames.
    EXPECT_EQ(Take(), std::vector<std::string>(lines.begin() + 2, lines.end())) << "chunk " << chunk;
  }
}

TEST_F(Channel, OverLongAndRefusedPacketsAreSkipped) {
  channel->MaxPacketLength = 16;
  // A claimed length of 40 over a maximum of 16: dropped as it arrives, then the next packet reads.
  std::vector<std::uint8_t> stream = {5, 0, 40, 0};
  stream.resize(stream.size() + 40, 0xEE);
  auto refused = Frame(99, {1, 2});
  auto good = Frame(2, {7});
  stream.insert(stream.end(), refused.begin(), refused.end());
  stream.insert(stream.end(), good.begin(), good.end());
  // The stream has 44 + 6 + 5 = 55 bytes, sent in eleven pieces. The ninth piece carries the last
  // four dropped bytes and the first byte of the next header, so skipping must stop exactly at the
  // packet's end.
  for (std::size_t i = 0; i < stream.size(); i += 5)
    Feed({stream.begin() + i, stream.begin() + std::min(stream.size(), i + 5)});
  // A null packet from the helper costs only that packet; the connection's reading goes on with
  // the next frame.
  EXPECT_THAT(Take(), ElementsAre("init", "refused 99", "packet 2:1"));
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning,
                           "Network channel 'test' received a packet length 40 over the maximum 16; it is dropped."));
  EXPECT_EQ(channel->ReceiveCapacity(), 4u + 16u);  // header + maximum, never grown by a claim
}

TEST_F(Channel, ConnectsReceivesAndReconnects) {
  LocalServer server;
  Take();
  ConnectTo(server);
  EXPECT_THAT(Take(), ElementsAre("prepare", "connected"));
  EXPECT_EQ(channel->Socket().RemoteEndPoint, "127.0.0.1:" + std::to_string(server.port));
  EXPECT_TRUE(channel->Socket().LocalEndPoint.starts_with("127.0.0.1:"));
  EXPECT_EQ(channel->Socket().ReceiveBufferSize, 65536);

  // One byte per frame.
  for (std::uint8_t b : Frame(2, {4, 5})) {
    server.Write({b});
    Step();
  }
  Step();
  EXPECT_THAT(Take(), ElementsAre("packet 2:2"));

  // Sending: only the written bytes go out.
  auto* p = ReferencePool::Acquire<TestPacket>();
  p->id = 3;
  p->body = {1, 2, 3};
  channel->Send(p);
  // Send only queues the frame; it leaves for the socket during the step.
  Step();
  EXPECT_EQ(server.Read(), Frame(3, {1, 2, 3}));

  // The peer closes: Closed; a reconnect starts empty and gets its heartbeat out.
  server.Write({2, 0});  // half a header, lost with the connection
  server.ClosePeer();
  ASSERT_TRUE(stepper.StepUntil([&] { return !channel->Connected(); }, 50));
  Step();
  EXPECT_THAT(Take(), ElementsAre("closed"));
  channel->HeartBeatInterval = 0.375f;  // the packet of the third step comes before the first beat
  ConnectTo(server);
  // If the stale bytes 2, 0 were kept, the parser would see 2, 0, 2, 0 as a header with length 2
  // and record "packet 2:2" instead of "packet 2:0".
  server.Write(Frame(2, {}));
  Step(2);
  EXPECT_THAT(Take(), ElementsAre("prepare", "connected", "packet 2:0"));
  // ConnectTo's two steps and the two above make 0.5 seconds, enough for one beat at 0.375 but not
  // for a second at 0.75.
  EXPECT_EQ(server.Read(), Frame(1, {}));
}

TEST_F(Channel, MissedHeartBeatsCountUntilAPacketArrives) {
  LocalServer server;
  channel->HeartBeatInterval = 0.5f;
  ConnectTo(server);  // two steps
  Take();
  Step(2);  // the first interval passed with nothing received
  EXPECT_EQ(channel->MissHeartBeatCount(), 1);
  // Four more steps of 0.125 seconds complete a second interval of 0.5.
  Step(4);
  EXPECT_EQ(channel->MissHeartBeatCount(), 2);
  server.Write(Frame(2, {}));
  Step();
  EXPECT_EQ(channel->MissHeartBeatCount(), 0);
  Step();
  EXPECT_THAT(Take(), ElementsAre("miss 1", "miss 2", "packet 2:0"));
}

TEST_F(Channel, ConnectFailures) {
  Take();
  // The address is rejected before the helper is asked to prepare, so no "prepare" line comes
  // ahead of AddressError.
  channel->Connect("localhost", 80);  // names would need a blocking lookup
  Step();
  int refusedPort = 0;
  {
    // The server lives just long enough to obtain a port; its destructor closes the listener,
    // which leaves a port where the connection is refused.
    LocalServer gone;
    refusedPort = gone.port;
  }
  channel->Connect("127.0.0.1", refusedPort);
  stepper.StepUntil([&] { return journal.lines.size() >= 3; }, 50);
  EXPECT_THAT(Take(), ElementsAre("error AddressError", "prepare", "error ConnectError"));
  EXPECT_FALSE(channel->Connected());
}

TEST_F(Channel, SendingRefusalsAndBacklog) {
  auto* p = ReferencePool::Acquire<TestPacket>();
  p->id = 3;
  channel->Send(p);  // not connected: given back
  EXPECT_EQ(ReferencePool::UsingCount<TestPacket>(), 0u);
  LocalServer server;
  ConnectTo(server);
  Take();
  auto* refused = ReferencePool::Acquire<TestPacket>();  // id 0: the helper refuses it
  channel->Send(refused);
  // Serialize returned false without releasing, so a count of 0 shows that the channel gave the
  // packet back.
  EXPECT_EQ(ReferencePool::UsingCount<TestPacket>(), 0u);
  // More than 1 MiB queued before a step: a send error, and the channel closes.
  for (int i = 0; i < 20 && channel->Connected(); ++i) {
    auto* big = ReferencePool::Acquire<TestPacket>();
    big->id = 3;
    big->body.assign(60000, 1);
    // Each frame takes 60004 bytes. Seventeen make 1020068, still under 1048576, and the
    // eighteenth brings the total to 1080072, so the limit of 20 rounds is enough to cross it.
    channel->Send(big);
  }
  Step();
  EXPECT_THAT(Take(), ElementsAre("error SendError", "closed"));
  EXPECT_TRUE(network->DestroyNetworkChannel("test"));
  EXPECT_FALSE(network->HasNetworkChannel("test"));
}

}  // namespace
