#include <google/protobuf/unknown_field_set.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "platform/framework/NetworkChannel.h"
#include "services/net/NetworkChannelHelper.h"
#include "services/net/PacketHeaders.h"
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

struct PacketLayer : ::testing::Test {
  PacketLayer() { HuntGame::RegisterNetPacketTypes(); }
  framework::NetworkChannel& Channel() {
    if (!channel) {
      auto owned = std::make_unique<NetworkChannelHelper>();
      helper = owned.get();
      channel = std::make_unique<framework::NetworkChannel>("game", std::move(owned));
    }
    return *channel;
  }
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
  EXPECT_EQ(out, (Bytes{0x01, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00}));
  // The doc's example: a body carrying field 1 = 150 is kept and written back.
  auto* beat = ReferencePool::Acquire<CSHeartBeat>();
  beat->ExtensionObject().AddVarint(1, 150);
  ASSERT_TRUE(h.Serialize(beat, out));
  EXPECT_EQ(out, (Bytes{0x01, 0x00, 0x07, 0x00, 0x03, 0x00, 0x00, 0x00, 0x08, 0x96, 0x01}));
  EXPECT_EQ(ReferencePool::UsingCount<CSHeartBeat>(), 0u);
  // A pooled packet comes back empty.
  auto* again = ReferencePool::Acquire<CSHeartBeat>();
  EXPECT_EQ(again->ExtensionObject().field_count(), 0);
  ReferencePool::Release(again);

  auto* wrong = ReferencePool::Acquire<SCHeartBeat>();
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
    Bytes head = {static_cast<std::uint8_t>(row.id), 0, static_cast<std::uint8_t>(row.rest.size()), 0};
    framework::UserData custom;
    framework::IPacketHeader* header = h.DeserializePacketHeader(head, custom);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->PacketLength(), static_cast<int>(row.rest.size()));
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
  stream.insert(stream.begin(), bad.begin(), bad.end());
  Channel().Feed(stream);
  EXPECT_EQ(log.Count(ELogLevel::Info, "Receive packet '2'."), 1u);
  EXPECT_THAT(Warnings(), ::testing::ElementsAre("Packet '2' body is invalid."));
}

TEST_F(PacketLayer, SecondKindWithOneIdIsWarnedAbout) {
  struct OtherBeat : SCHeartBeat {};
  HuntGame::PacketTypes::RegisterServerToClient<OtherBeat>("HuntGame.OtherBeat");
  NetworkChannelHelper h;
  h.Initialize(nullptr);
  HuntGame::PacketTypes::ServerToClient().pop_back();
  EXPECT_THAT(Warnings(), ::testing::ElementsAre(
                              "Already exist packet type '2', check 'HuntGame.SCHeartBeat' or 'HuntGame.OtherBeat'?."));
  EXPECT_EQ(h.GetServerToClientPacketType(2)->name, "HuntGame.SCHeartBeat");
}

// Random and mutated streams: nothing crashes, every refusal is a warning, the buffer keeps its
// reservation, and a crafted length claim allocates nothing.
TEST_F(PacketLayer, FuzzedStreams) {
  std::mt19937 random(15);
  Channel();
  const std::size_t capacity = 4 + 65535;
  Channel().Feed(Bytes{2, 0, 4, 0, 0, 0, 0, 0});
  const Bytes good = {2, 0, 7, 0, 3, 0, 0, 0, 0x08, 0x96, 0x01};
  for (int round = 0; round < 2000; ++round) {
    Bytes stream;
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
      const std::size_t n = std::min<std::size_t>(1 + random() % 9, stream.size() - at);
      Channel().Feed({stream.data() + at, n});
      at += n;
    }
    ASSERT_EQ(Channel().ReceiveCapacity(), capacity);
  }
  EXPECT_TRUE(log.Entries(ELogLevel::Error).empty());
  // A header claiming the maximum length, on a fresh channel whose pools are warm, allocates nothing.
  channel.reset();
  Channel().Feed(Bytes{2, 0, 4, 0, 0, 0, 0, 0});
  static constexpr std::uint8_t kClaim[] = {2, 0, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f};
  testsupport::AllocationCounter counter;
  Channel().Feed({kClaim, 4});
  Channel().Feed({kClaim + 4, 4});
  EXPECT_EQ(counter.Count(), 0);
}

}  // namespace
