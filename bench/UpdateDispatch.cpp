// Engine::Step over 10,000 objects with one Update behaviour each, against a plain virtual-call loop
// over the same behaviours. Target: at most 2x the baseline.
#include "BenchRatio.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"

namespace {

constexpr int kObjects = 10000;

// The smallest useful Update: one memory write per call, so the time measured is nearly all
// dispatch.
class Ticker : public engine::Behaviour {
  ENGINE_COMPONENT(Ticker, engine::Behaviour)
  void Update() override { ++ticks; }
  int ticks = 0;
};

struct World {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "hunt-bench-update";
  std::unique_ptr<engine::Engine> engine;
  std::vector<Ticker*> tickers;

  World() {
    std::filesystem::create_directories(dir);
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{dir, dir, dir, 1});
    for (int i = 0; i < kObjects; ++i)
      tickers.push_back(engine::GameObject::Create("ticker")->AddComponent<Ticker>());
    // The first step happens before timing, so one-time work on new objects stays out of the
    // results. 0.015625 is 1/64, exact in binary.
    engine->Step(0.015625);
  }
};

void BM_VirtualLoopBaseline(benchmark::State& state) {
  World world;
  // Held as base pointers, so the loop calls through Behaviour's virtual Update just as a
  // dispatcher would.
  std::vector<engine::Behaviour*> list(world.tickers.begin(), world.tickers.end());
  for (auto _ : state) {
    for (engine::Behaviour* b : list) b->Update();
    // Makes the compiler treat the counters as read here, so it cannot fold the increments of
    // several passes into one.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_VirtualLoopBaseline)->Unit(benchmark::kMicrosecond);

void BM_EngineStep(benchmark::State& state) {
  World world;
  for (auto _ : state) world.engine->Step(0.015625);
}
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return benchratio::Main(argc, argv, {{"BM_EngineStep", "BM_VirtualLoopBaseline", 2.0}});
}
