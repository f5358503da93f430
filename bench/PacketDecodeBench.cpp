// 100,000 packets of a bench-only kind with 32-byte bodies, fed in 1,460-byte chunks through the
// channel, both deserialisers, the pools and a handler summing the body, against the same chunks with
// headers and bodies memcpy'd out, a switch on the id and the same sum. Target: within 2x, with no
// allocation or log per packet. Prints "packet decode: layer … ns, baseline … ns, ratio …x", per packet.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "BenchRatio.h"
#include "platform/framework/NetworkChannel.h"
#include "services/net/NetworkChannelHelper.h"
#include "services/net/WireBody.h"

namespace {

constexpr int kPackets = 100000;
constexpr std::size_t kChunk = 1460;
constexpr int kBenchId = 9;

class SCBench : public HuntGame::SCPacketBase {
 public:
  int Id() const override { return kBenchId; }
};

std::int64_t g_Sum = 0;

class SCBenchHandler : public HuntGame::PacketHandlerBase {
 public:
  int Id() const override { return kBenchId; }
  void Handle(const void*, framework::Packet* packet) override {
    std::int64_t sum = 0;
    HuntGame::ForEachWireField(static_cast<SCBench*>(packet)->ReceivedBody(), [&](const HuntGame::WireField& field) {
      if (field.type == HuntGame::WireType::Varint) sum += static_cast<std::int64_t>(field.value);
    });
    g_Sum += sum;
  }
};

// 16 varint fields of one byte each: 32 bytes of body.
const std::vector<std::uint8_t>& Stream() {
  static const std::vector<std::uint8_t> stream = [] {
    std::vector<std::uint8_t> out;
    for (int p = 0; p < kPackets; ++p) {
      const std::uint8_t head[8] = {kBenchId, 0, 36, 0, 32, 0, 0, 0};
      out.insert(out.end(), head, head + 8);
      for (int f = 0; f < 16; ++f) {
        out.push_back(0x08);
        out.push_back(static_cast<std::uint8_t>((p + f) & 0x7f));
      }
    }
    return out;
  }();
  return stream;
}

void FeedChunks(framework::NetworkChannel& channel) {
  const auto& s = Stream();
  for (std::size_t at = 0; at < s.size(); at += kChunk)
    channel.Feed({s.data() + at, std::min(kChunk, s.size() - at)});
}

void RegisterBenchKind() {
  static const bool once = [] {
    HuntGame::RegisterNetPacketTypes();
    HuntGame::PacketTypes::RegisterServerToClient<SCBench>("HuntGame.SCBench");
    HuntGame::PacketTypes::RegisterHandler<SCBenchHandler>("HuntGame.SCBenchHandler");
    return true;
  }();
  (void)once;
}

void BM_PacketLayer(benchmark::State& state) {
  RegisterBenchKind();
  framework::NetworkChannel channel("bench", std::make_unique<HuntGame::NetworkChannelHelper>());
  FeedChunks(channel);  // warms the pools
  std::int64_t expected = 0;
  for (int p = 0; p < kPackets; ++p)
    for (int f = 0; f < 16; ++f) expected += (p + f) & 0x7f;
  for (auto _ : state) {
    g_Sum = 0;
    FeedChunks(channel);
    benchmark::DoNotOptimize(g_Sum);
  }
  if (g_Sum != expected) state.SkipWithError("the handler's sum is wrong: packets were lost");
  state.SetItemsProcessed(state.iterations() * kPackets);
}
BENCHMARK(BM_PacketLayer)->Unit(benchmark::kMillisecond);

void BM_Baseline_Memcpy(benchmark::State& state) {
  const auto& s = Stream();
  std::vector<std::uint8_t> buffer(4 + 65535);
  for (auto _ : state) {
    std::int64_t sum = 0;
    std::size_t filled = 0, target = 4;
    bool haveHeader = false;
    int id = 0;
    for (std::size_t at = 0; at < s.size(); at += kChunk) {
      const std::uint8_t* p = s.data() + at;
      std::size_t n = std::min(kChunk, s.size() - at);
      while (n > 0) {
        const std::size_t take = std::min(target - filled, n);
        std::memcpy(buffer.data() + filled, p, take);
        filled += take;
        p += take;
        n -= take;
        if (filled < target) break;
        if (!haveHeader) {
          id = buffer[0] | buffer[1] << 8;
          target = 4 + static_cast<std::size_t>(buffer[2] | buffer[3] << 8);
          haveHeader = true;
          continue;
        }
        switch (id) {
          case kBenchId:
            for (std::size_t i = 8 + 1; i < target; i += 2) sum += buffer[i];
            break;
          default: break;
        }
        filled = 0;
        target = 4;
        haveHeader = false;
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kPackets);
}
BENCHMARK(BM_Baseline_Memcpy)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchratio::Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Reported in ms per pass of all packets; printed per packet.
  const double layer = reporter.TimeOf("BM_PacketLayer") * 1e6 / kPackets;
  const double baseline = reporter.TimeOf("BM_Baseline_Memcpy") * 1e6 / kPackets;
  if (layer > 0 && baseline > 0)
    std::printf("packet decode: layer %.1f ns, baseline %.1f ns, ratio %.2fx\n", layer, baseline, layer / baseline);
  benchmark::Shutdown();
  return 0;
}
