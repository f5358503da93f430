// 1,000 pooled events fired and dispatched through the event component, against calling the same subscribed
// handler directly 1,000 times with a stack argument. Target: at most 4x the baseline.
#include "BenchRatio.h"

#include <filesystem>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/EventIds.h"
#include "platform/framework/FrameworkEntry.h"

namespace {

constexpr int kEvents = 1000;

// Clear puts ground back to its initial -1, so a reused object need not carry an old value.
class ShotArgs : public framework::GameEventArgs {
 public:
  static constexpr int EventId = framework::EventIds::FromName("BenchShotArgs");
  int Id() const override { return EventId; }
  void Clear() override { ground = -1; }
  int ground = -1;
};

class Listener {
 public:
  // Kept out of line so both benchmarks pay for a real call. The cast is unchecked and relies on
  // this handler being subscribed under ShotArgs::EventId only.
  [[gnu::noinline]] void OnShot(const void*, framework::GameEventArgs& e) { sum += static_cast<ShotArgs&>(e).ground; }
  long sum = 0;
};

struct World {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "hunt-bench-events";
  std::unique_ptr<engine::Engine> engine;
  framework::EventComponent* events = nullptr;
  Listener listener;

  World() {
    std::filesystem::create_directories(dir);
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{dir, dir, dir, 1});
    events = engine::GameObject::Create("Framework")->AddComponent<framework::EventComponent>();
    // The handler holds the address of the listener member, so this World has to stay in place
    // while subscribed.
    events->Subscribe(ShotArgs::EventId, framework::EventHandler::Of(&listener, &Listener::OnShot));
  }
  // Runs before the members are destroyed, so the engine and the listener still exist during the
  // shutdown.
  ~World() { framework::FrameworkEntry::Shutdown(); }
};

void BM_DirectCallsBaseline(benchmark::State& state) {
  World world;
  ShotArgs args;
  const framework::EventHandler handler = framework::EventHandler::Of(&world.listener, &Listener::OnShot);
  for (auto _ : state) {
    for (int i = 0; i < kEvents; ++i) {
      args.ground = i;
      // Lets the address escape, so the compiler must really store ground before the call.
      benchmark::DoNotOptimize(&args);
      handler(nullptr, args);
    }
  }
  benchmark::DoNotOptimize(world.listener.sum);
}
BENCHMARK(BM_DirectCallsBaseline)->Unit(benchmark::kMicrosecond);

void BM_PooledFireAndDispatch(benchmark::State& state) {
  World world;
  for (auto _ : state) {
    for (int i = 0; i < kEvents; ++i) {
      // Each event needs its own object, since all 1,000 are fired before the one update below.
      // The loop does not touch e again after Fire.
      auto* e = framework::ReferencePool::Acquire<ShotArgs>();
      e->ground = i;
      world.events->Fire(nullptr, e);
    }
    // Called by hand with zero elapsed times, which leaves the rest of an engine frame out of the
    // measurement.
    world.events->OnFrameworkUpdate(0, 0);
  }
  benchmark::DoNotOptimize(world.listener.sum);
}
BENCHMARK(BM_PooledFireAndDispatch)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return benchratio::Main(argc, argv, {{"BM_PooledFireAndDispatch", "BM_DirectCallsBaseline", 4.0}});
}
