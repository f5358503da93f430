/*
 * Checks the packet layer from single frames up to whole streams. The fixture registers the packet
 * kinds and builds a channel only when a test asks for one; other tests drive a helper directly.
 * The body checker is compared with protobuf's own unknown-field parser, first on a table of edge
 * cases and then on random bodies. The remaining tests count allocations, feed damaged streams in
 * small pieces and follow how long a received packet lives. Pool counts and captured warnings
 * serve as evidence throughout.
 */
#include <google/protobuf/unknown_field_set.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "platform/framework/NetworkChannel.h"
#include "services/net/NetworkChannelHelper.h"
#include "services/net/PacketHeaders.h"
#include "services/net/WireBody.h"
#include "support/AllocationCounter.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"

namespace {

using engine::ELogLevel;
using framework::ReferencePool;
using HuntGame::CSHeartBeat;
using HuntGame::NetworkChannelHelper;
using HuntGame::SCHeartBeat;
using Bytes = std::vector<std::uint8_t>;

// The channel is declared after the stepper and the log, so it is destroyed before them.
struct PacketLayer : ::testing::Test {
  PacketLayer() { HuntGame::RegisterNetPacketTypes(); }
  // Built on first use, so a test can register more packet kinds beforehand, or reset the channel
  // and get a fresh one from the next call. The helper belongs to the channel, and the raw pointer
  // is valid only as long as that channel lives.
  framework::NetworkChannel& Channel() {
    if (!channel) {
      auto owned = std::make_unique<NetworkChannelHelper>();
      helper = owned.get();
      channel = std::make_unique<framework::NetworkChannel>("game", std::move(owned));
    }
    return *channel;
  }
  // Texts keep their logged order, so a comparison with ElementsAre also fails on an extra or
  // missing warning.
  std::vector<std::string> Warnings() const {
    std::vector<std::string> out;
    for (const auto& e : log.Entries(ELogLevel::Warning)) out.push_back(e.text);
    return out;
  }

  testsupport::FrameStepper stepper;
  testsupport::LogCapture log;
  std::unique_ptr<framework::NetworkChannel> channel;
  NetworkChannelHelper* helper = nullptr;
};

TEST_F(PacketLayer, SerializeWritesTheFramingOfTheDoc) {
  NetworkChannelHelper h;
  Bytes out;
  ASSERT_TRUE(h.Serialize(ReferencePool::Acquire<CSHeartBeat>(), out));
  // Two bytes of id, two bytes of packet length and four bytes of body length, low byte first. The
  // packet length counts the body length field too, so an empty body gives 4.
  EXPECT_EQ(out, (Bytes{0x01, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00}));
  // The doc's example: a body carrying field 1 = 150 is kept and written back.
  auto* beat = ReferencePool::Acquire<CSHeartBeat>();
  // Varint 150 is written as 0x96 0x01, since 0x16 + (1 << 7) = 22 + 128. With the tag 0x08 (field
  // 1, type 0) the body has 3 bytes, so the packet length becomes 4 + 3 = 7.
  beat->ExtensionObject().AddVarint(1, 150);
  ASSERT_TRUE(h.Serialize(beat, out));
  // The same buffer is used again, so equality also shows that Serialize replaces the old contents
  // instead of appending.
  EXPECT_EQ(out, (Bytes{0x01, 0x00, 0x07, 0x00, 0x03, 0x00, 0x00, 0x00, 0x08, 0x96, 0x01}));
  // Serialize has given both packets back to the pool; the caller must not release them again.
  EXPECT_EQ(ReferencePool::UsingCount<CSHeartBeat>(), 0u);
  // A pooled packet comes back empty.
  auto* again = ReferencePool::Acquire<CSHeartBeat>();
  EXPECT_EQ(again->ExtensionObject().field_count(), 0);
  ReferencePool::Release(again);

  auto* wrong = ReferencePool::Acquire<SCHeartBeat>();
  // A server packet is refused on the send path. Ownership stays with the caller here, which is
  // why the release follows.
  EXPECT_FALSE(h.Serialize(wrong, out));
  ReferencePool::Release(wrong);
  EXPECT_THAT(Warnings(), ::testing::ElementsAre("Send packet invalid."));
}

// Each row: the bytes after the 4-byte header (Id, PacketLength), and what comes of them.
TEST_F(PacketLayer, DeserializeTable) {
  struct Row {
    int id;
    Bytes rest;
    bool packet;
    std::string warning;
  };
  const std::vector<Row> rows = {
      {2, {0, 0, 0, 0}, true, ""},
      {2, {3, 0, 0, 0, 0x08, 0x96, 0x01}, true, ""},
      {0, {0, 0, 0, 0}, false, "Packet header is invalid."},
      {7, {0, 0, 0, 0}, false, "Can not deserialize packet for packet id '7'."},
      {2, {}, false, "Packet '2' body is invalid."},
      {2, {0, 0, 0, 0x80}, false, "Packet '2' body is invalid."},  // claims 2^31
      {2, {2, 0, 0, 0, 0x08}, false, "Packet '2' body is invalid."},
      {2, {1, 0, 0, 0, 0x08}, false, "Packet '2' body is invalid."},  // a varint cut off
  };
  NetworkChannelHelper h;
  h.Initialize(nullptr);
  for (const Row& row : rows) {
    log.Clear();
    // The header states the true size of the remaining bytes, so a refusal comes from the id or
    // from the body length inside them. Ids and sizes in the table fit in one byte, which leaves
    // the high bytes 0.
    Bytes head = {static_cast<std::uint8_t>(row.id), 0, static_cast<std::uint8_t>(row.rest.size()), 0};
    framework::UserData custom;
    framework::IPacketHeader* header = h.DeserializePacketHeader(head, custom);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->PacketLength(), static_cast<int>(row.rest.size()));
    // This call takes over the header and returns it to the pool on success and on refusal alike;
    // the count at the end of the loop checks that for each row.
    framework::Packet* packet = h.DeserializePacket(header, row.rest, custom);
    EXPECT_EQ(packet != nullptr, row.packet) << row.id;
    if (packet) {
      EXPECT_EQ(packet->Id(), 2);
      ReferencePool::Release(packet);
    }
    EXPECT_EQ(Warnings(), row.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.warning});
    EXPECT_EQ(ReferencePool::UsingCount<HuntGame::SCPacketHeader>(), 0u);
  }
}

TEST_F(PacketLayer, ChannelHandsHeartBeatsToTheirHandler) {
  Bytes stream = {2, 0, 4, 0, 0, 0, 0, 0};
  // A claim of 2^31 inside a packet, then a good heartbeat: the first is dropped, the second read.
  const Bytes bad = {2, 0, 4, 0, 0, 0, 0, 0x80};
  // The bad packet goes in front. Its header still gives a correct length of 4, so the channel can
  // find the start of the next packet although it drops this body.
  stream.insert(stream.begin(), bad.begin(), bad.end());
  Channel().Feed(stream);
  EXPECT_EQ(log.Count(ELogLevel::Info, "Receive packet '2'."), 1u);
  EXPECT_THAT(Warnings(), ::testing::ElementsAre("Packet '2' body is invalid."));
}

TEST_F(PacketLayer, SecondKindWithOneIdIsWarnedAbout) {
  // Inherits its Id from SCHeartBeat, so both kinds answer to 2.
  struct OtherBeat : SCHeartBeat {};
  HuntGame::PacketTypes::RegisterServerToClient<OtherBeat>("HuntGame.OtherBeat");
  NetworkChannelHelper h;
  h.Initialize(nullptr);
  // The list of kinds is shared by the whole process, so the extra entry must go or later tests
  // would meet it. It may go only after Initialize has read it.
  HuntGame::PacketTypes::ServerToClient().pop_back();
  EXPECT_THAT(Warnings(), ::testing::ElementsAre(
                              "Already exist packet type '2', check 'HuntGame.SCHeartBeat' or 'HuntGame.OtherBeat'?."));
  // The kind registered first keeps the id; the later one is only reported.
  EXPECT_EQ(h.GetServerToClientPacketType(2)->name, "HuntGame.SCHeartBeat");
}

// The in-place check must accept exactly what the library's unknown-field parse accepts, and the kept
// bytes must build the same extension object.
bool LibraryAccepts(const Bytes& body) {
  google::protobuf::UnknownFieldSet set;
  return set.ParseFromArray(body.data(), static_cast<int>(body.size()));
}

// The library holds a group as one field with its contents inside, and the wire walk reports the
// same group by its start tag, hence TYPE_GROUP maps to StartGroup. The value after the switch
// stands for no type the library stores.
HuntGame::WireType WireTypeOf(google::protobuf::UnknownField::Type type) {
  using google::protobuf::UnknownField;
  using HuntGame::WireType;
  switch (type) {
    case UnknownField::TYPE_VARINT: return WireType::Varint;
    case UnknownField::TYPE_FIXED32: return WireType::Fixed32;
    case UnknownField::TYPE_FIXED64: return WireType::Fixed64;
    case UnknownField::TYPE_LENGTH_DELIMITED: return WireType::LengthDelimited;
    case UnknownField::TYPE_GROUP: return WireType::StartGroup;
  }
  return WireType::EndGroup;
}

// Groups(2) gives 0b 0b 08 01 0c 0c: two groups around one varint, closed in reverse order.
Bytes Groups(int depth) {
  Bytes b;
  for (int i = 0; i < depth; ++i) b.push_back(0x0b);  // field 1, start group
  b.insert(b.end(), {0x08, 0x01});
  for (int i = 0; i < depth; ++i) b.push_back(0x0c);  // field 1, end group
  return b;
}

TEST(WireBody, AcceptsWhatTheLibraryAccepts) {
  struct Row {
    const char* what;
    Bytes body;
    bool accepted;
  };
  // A tag is (field number << 3) | wire type, itself a varint. So 0x14 ends group 2 and cannot
  // close the group opened by 0x0b, which is field 1. The tag 80 80 80 80 08 is 8 << 28 = 2^31, a
  // varint of field 2^28, and is accepted. With 0x10 as its last byte it is 2^32, whose low 32
  // bits are 0, and it is refused like field number 0.
  const std::vector<Row> rows = {
      {"empty", {}, true},
      {"varint", {0x08, 0x96, 0x01}, true},
      {"ten-byte varint", {0x08, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01}, true},
      {"ten-byte varint past 64 bits", {0x08, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f}, true},
      {"eleven-byte varint", {0x08, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01}, false},
      {"varint cut off", {0x08, 0x96}, false},
      {"fixed64", {0x09, 1, 2, 3, 4, 5, 6, 7, 8}, true},
      {"fixed64 short", {0x09, 1, 2, 3, 4, 5, 6, 7}, false},
      {"fixed32", {0x0d, 1, 2, 3, 4}, true},
      {"fixed32 short", {0x0d, 1, 2, 3}, false},
      {"bytes", {0x12, 0x02, 'h', 'i'}, true},
      {"bytes past the end", {0x12, 0x03, 'h', 'i'}, false},
      {"length claiming 2^31", {0x12, 0x80, 0x80, 0x80, 0x80, 0x08}, false},
      {"field number 0", {0x00, 0x01}, false},
      {"zero byte", {0x08, 0x01, 0x00}, false},
      {"field number 0, varint", {0x02, 0x00}, false},
      {"wire type 6", {0x0e, 0x01}, false},
      {"wire type 7", {0x0f, 0x01}, false},
      {"end group alone", {0x0c}, false},
      {"group", {0x0b, 0x08, 0x01, 0x0c}, true},
      {"group closed by another number", {0x0b, 0x08, 0x01, 0x14}, false},
      {"group never closed", {0x0b, 0x08, 0x01}, false},
      {"groups 100 deep", Groups(100), true},
      {"groups 101 deep", Groups(101), false},
      {"long tag", {0x80, 0x80, 0x80, 0x80, 0x08, 0x01}, true},
      {"tag whose low 32 bits are 0", {0x80, 0x80, 0x80, 0x80, 0x10, 0x01}, false},
      {"four short varints", {0x08, 1, 0x10, 2, 0x18, 3, 0x20, 4}, true},
      {"four short varints, one of field 0", {0x08, 1, 0x10, 2, 0x00, 3, 0x20, 4}, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(HuntGame::IsWellFormedWireBody(row.body), row.accepted) << row.what;
    // The table itself is held against the library, so a wrong expectation in a row cannot pass
    // unnoticed.
    EXPECT_EQ(LibraryAccepts(row.body), row.accepted) << row.what << " (the library)";
  }
}

TEST(WireBody, AgreesWithTheLibraryOnMutatedBodies) {
  // The fixed seed makes each run draw the same bodies, so a failure can be repeated.
  std::mt19937 random(23);
  const std::vector<Bytes> seeds = {{0x08, 0x96, 0x01, 0x12, 0x02, 'h', 'i', 0x0d, 1, 2, 3, 4},
                                    {0x0b, 0x08, 0x01, 0x1b, 0x10, 0x02, 0x1c, 0x0c, 0x09, 1, 2, 3, 4, 5, 6, 7, 8},
                                    {0x08, 1, 0x10, 2, 0x18, 3, 0x20, 4, 0x28, 5}};
  int accepted = 0;
  for (int round = 0; round < 20000; ++round) {
    Bytes body = seeds[round % seeds.size()];
    // One round in four is pure noise of 0 to 23 bytes, most of which fails early. The others
    // damage a valid seed, which reaches deeper into the checker. Seeds rotate by 3 and kinds by
    // 4, so each seed gets its share of mutations.
    if (round % 4 == 0) {
      body.resize(random() % 24);
      for (auto& b : body) b = static_cast<std::uint8_t>(random());
    } else {
      // One to three bytes are overwritten. The seeds are not empty, so the modulo never divides
      // by zero; the cut below may leave the body empty or at full length.
      for (int m = 1 + static_cast<int>(random() % 3); m > 0; --m) body[random() % body.size()] = random();
      if (random() % 3 == 0) body.resize(random() % (body.size() + 1));
    }
    const bool ours = HuntGame::IsWellFormedWireBody(body);
    // Stops at the first disagreement and prints the bytes, which are enough to turn it into a
    // table row.
    ASSERT_EQ(ours, LibraryAccepts(body)) << ::testing::PrintToString(body);
    if (!ours) continue;
    ++accepted;
    google::protobuf::UnknownFieldSet expected;
    ASSERT_TRUE(expected.ParseFromArray(body.data(), static_cast<int>(body.size())));
    SCHeartBeat packet;
    packet.SetReceivedBody(body);
    int fields = 0;
    // Visits top-level fields in order, so the counter also indexes the library's set. The
    // assertion leaves only the lambda, yet it keeps the index within the set when too many fields
    // are reported.
    EXPECT_TRUE(HuntGame::ForEachWireField(packet.ReceivedBody(), [&](const HuntGame::WireField& f) {
      ASSERT_LT(fields, expected.field_count());
      EXPECT_EQ(f.number, expected.field(fields).number());
      EXPECT_EQ(f.type, WireTypeOf(expected.field(fields).type()));
      if (expected.field(fields).type() == google::protobuf::UnknownField::TYPE_VARINT) {
        EXPECT_EQ(f.value, expected.field(fields).varint());
      }
      ++fields;
    }));
    EXPECT_EQ(fields, expected.field_count());
    // The loop compares values for varints only. Comparing the written bytes also covers
    // fixed-width values, strings and the contents of groups.
    std::string a, b;
    expected.SerializeToString(&a);
    packet.ExtensionObject().SerializeToString(&b);
    EXPECT_EQ(a, b);
  }
  // Without this lower bound the test would still pass if nearly all bodies were refused and the
  // field comparison hardly ran.
  EXPECT_GT(accepted, 1000);
}

TEST_F(PacketLayer, DecodingAWarmPacketAllocatesNothing) {
  NetworkChannelHelper h;
  h.Initialize(nullptr);
  // Length 12 is the 4-byte body length plus 8 body bytes, which hold four small varints.
  const Bytes head = {2, 0, 12, 0};
  const Bytes rest = {8, 0, 0, 0, 0x08, 0x01, 0x10, 0x02, 0x18, 0x03, 0x20, 0x04};
  auto decode = [&] {
    framework::UserData custom;
    framework::Packet* packet = h.DeserializePacket(h.DeserializePacketHeader(head, custom), rest, custom);
    ASSERT_NE(packet, nullptr);
    ReferencePool::Release(packet);
  };
  // The first decode fills the pools. The counter is created only afterwards, so it sees just the
  // repeat.
  decode();
  testsupport::AllocationCounter counter;
  decode();
  EXPECT_EQ(counter.Count(), 0);
}

// Random and mutated streams: nothing crashes, every refusal is a warning, the buffer keeps its
// reservation, and a crafted length claim allocates nothing.
TEST_F(PacketLayer, FuzzedStreams) {
  std::mt19937 random(15);
  Channel();
  // A 4-byte header plus the largest length two bytes can state, 65539 in all; no packet can need
  // more, so the buffer never has reason to grow.
  const std::size_t capacity = 4 + 65535;
  Channel().Feed(Bytes{2, 0, 4, 0, 0, 0, 0, 0});
  const Bytes good = {2, 0, 7, 0, 3, 0, 0, 0, 0x08, 0x96, 0x01};
  for (int round = 0; round < 2000; ++round) {
    Bytes stream;
    // One stream in three is random bytes. The others are four good 11-byte packets with up to
    // three bytes changed. The channel is kept between rounds, so an unfinished packet from one
    // stream runs on into the next.
    const int kind = round % 3;
    if (kind == 0) {
      stream.resize(random() % 64);
      for (auto& b : stream) b = static_cast<std::uint8_t>(random());
    } else {
      for (int i = 0; i < 4; ++i) stream.insert(stream.end(), good.begin(), good.end());
      for (int m = 0; m < 3; ++m) stream[random() % stream.size()] = static_cast<std::uint8_t>(random());
    }
    std::size_t at = 0;
    while (at < stream.size()) {
      // Pieces of 1 to 9 bytes, capped by what is left, split headers and bodies at many different
      // places.
      const std::size_t n = std::min<std::size_t>(1 + random() % 9, stream.size() - at);
      Channel().Feed({stream.data() + at, n});
      at += n;
    }
    ASSERT_EQ(Channel().ReceiveCapacity(), capacity);
  }
  // Bad input from the peer is expected and may be logged as a warning, never as an error.
  EXPECT_TRUE(log.Entries(ELogLevel::Error).empty());
  // A header claiming the maximum length, on a fresh channel whose pools are warm, allocates nothing.
  channel.reset();
  // One good packet through the fresh channel gets its one-time allocations done before the
  // counter starts.
  Channel().Feed(Bytes{2, 0, 4, 0, 0, 0, 0, 0});
  // Packet length 0xffff is 65535 and body length 0x7fffffff is 2^31 - 1. Only these 8 bytes
  // arrive, so the packet stays incomplete.
  static constexpr std::uint8_t kClaim[] = {2, 0, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f};
  testsupport::AllocationCounter counter;
  // Header and length claim come in separate feeds, so a buffer sized from either one would show
  // in the count.
  Channel().Feed({kClaim, 4});
  Channel().Feed({kClaim + 4, 4});
  EXPECT_EQ(counter.Count(), 0);
}

}  // namespace

// The channel reads a packet's body where it lies and keeps one packet per kind: the handler sees the
// right fields, nothing of a packet outlives its handler, a handler feeding the channel again gets a
// packet of its own, and the kept packets go back to the pool with the channel.
struct EchoBeat : HuntGame::SCPacketBase {
  int Id() const override { return 9; }
};

TEST_F(PacketLayer, ReceivedPacketsLiveForTheirHandlerOnly) {
  struct Seen {
    HuntGame::PacketBase* packet;
    std::vector<std::uint64_t> values;
    int extensionFields;
  };
  struct Handler : HuntGame::PacketHandlerBase {
    // The handler is moved into the channel, so it reports through pointers to vectors owned by
    // the test. They must outlive the handler, which the reset at the end of the test ensures.
    std::vector<Seen>* seen = nullptr;
    std::vector<std::weak_ptr<void>>* lives = nullptr;
    framework::NetworkChannel* channel = nullptr;
    Bytes nested;
    int Id() const override { return 9; }
    void Handle(const void*, framework::Packet* p) override {
      auto* packet = static_cast<EchoBeat*>(p);
      lives->push_back(packet->Life());
      Seen s{packet, {}, 0};
      // The body is read here and again after the nested feed, so an intact packet records its
      // values twice: 5, 6, 5, 6.
      HuntGame::ForEachWireField(packet->ReceivedBody(), [&](const HuntGame::WireField& f) { s.values.push_back(f.value); });
      // Fed from inside the handler: the outer packet must keep its own body.
      if (!nested.empty()) channel->Feed(std::exchange(nested, {}));
      // Asked for only after the nested feed, so it also fails if that feed disturbed the bytes
      // the object is built from.
      s.extensionFields = packet->ExtensionObject().field_count();
      HuntGame::ForEachWireField(packet->ReceivedBody(), [&](const HuntGame::WireField& f) { s.values.push_back(f.value); });
      seen->push_back(s);
    }
  };
  HuntGame::PacketTypes::RegisterServerToClient<EchoBeat>("HuntGame.EchoBeat");
  Channel();
  // The channel must be created between the registration and this removal: it picks up the kind,
  // and the shared list is then as other tests expect it.
  HuntGame::PacketTypes::ServerToClient().pop_back();
  std::vector<Seen> seen;
  std::vector<std::weak_ptr<void>> lives;
  auto handler = std::make_unique<Handler>();
  Handler* h = handler.get();
  h->seen = &seen;
  h->lives = &lives;
  h->channel = &Channel();
  Channel().RegisterHandler(std::move(handler));

  // Length 8 is 4 plus a 4-byte body with field 1 = 5 and field 2 = 6. The second packet has
  // length 6 and carries only field 1 = 7.
  const Bytes first = {9, 0, 8, 0, 4, 0, 0, 0, 0x08, 0x05, 0x10, 0x06};
  const Bytes second = {9, 0, 6, 0, 2, 0, 0, 0, 0x08, 0x07};
  h->nested = second;
  Bytes stream = first;
  stream.insert(stream.end(), first.begin(), first.end());
  // Cut in the second packet's body, so it is assembled in the channel's buffer.
  Channel().Feed({stream.data(), 18});
  // The first feed held the whole 12-byte packet and 6 bytes of the next: its header and half of
  // its body length. This feed completes it.
  Channel().Feed({stream.data() + 18, stream.size() - 18});

  // Handlers finish inner first: the nested packet, then the first, then the second outer one.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].values, (std::vector<std::uint64_t>{7, 7}));
  EXPECT_EQ(seen[0].extensionFields, 1);
  EXPECT_EQ(seen[1].values, (std::vector<std::uint64_t>{5, 6, 5, 6}));
  EXPECT_EQ(seen[1].extensionFields, 2);
  EXPECT_EQ(seen[2].values, (std::vector<std::uint64_t>{5, 6, 5, 6}));
  // The outer packet was still in its handler when the nested one arrived, so the nested one
  // needed another object.
  EXPECT_NE(seen[0].packet, seen[1].packet);
  EXPECT_EQ(seen[1].packet, seen[2].packet);  // the kept one, reused
  for (const auto& life : lives) EXPECT_TRUE(life.expired());
  // The object itself is still held by the channel, so the pointer can be read, but its body and
  // fields were cleared once the handler returned.
  EXPECT_TRUE(seen[1].packet->ReceivedBody().empty());
  EXPECT_EQ(seen[1].packet->ExtensionObject().field_count(), 0);
  EXPECT_TRUE(Warnings().empty());
  // One packet is still out of the pool, the one the channel keeps for this kind. The nested extra
  // has already been returned.
  EXPECT_EQ(ReferencePool::UsingCount<EchoBeat>(), 1u);
  channel.reset();
  EXPECT_EQ(ReferencePool::UsingCount<EchoBeat>(), 0u);
}
