// 10,000 Ref<T> reads against raw pointer reads of the same components. Target: at most 3x.
#include <filesystem>
#include <memory>
#include <vector>

#include "BenchRatio.h"
#include "platform/engine/Engine.h"

namespace {

// Sums one int from each of the same 10,000 components, through stored raw pointers in one
// benchmark and through engine::Ref handles in the other, and main hands the pair to benchratio
// with the limit 3.0. Each benchmark builds its own World before its timed loop, so creating
// objects is not measured.
constexpr int kObjects = 10000;

class Payload : public engine::Behaviour {
  ENGINE_COMPONENT(Payload, engine::Behaviour)
  int value = 1;
};

struct World {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "hunt-bench-handles";
  // Declared before refs, so destruction runs in reverse: the handles go first and the engine
  // after them.
  std::unique_ptr<engine::Engine> engine;
  std::vector<Payload*> raw;
  std::vector<engine::Ref<Payload>> refs;

  World() {
    std::filesystem::create_directories(dir);
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{dir, dir, dir, 1});
    for (int i = 0; i < kObjects; ++i) {
      Payload* p = engine::GameObject::Create("payload")->AddComponent<Payload>();
      raw.push_back(p);
      refs.emplace_back(p);
    }
  }
};

void BM_RawPointerBaseline(benchmark::State& state) {
  World world;
  for (auto _ : state) {
    long sum = 0;
    for (Payload* p : world.raw) sum += p->value;
    // Without this the compiler could drop the loop, since nothing else reads sum.
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_RawPointerBaseline);

void BM_RefDeref(benchmark::State& state) {
  World world;
  for (auto _ : state) {
    long sum = 0;
    for (const auto& r : world.refs)
      if (Payload* p = r.Get()) sum += p->value;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_RefDeref);

}  // namespace

int main(int argc, char** argv) { return benchratio::Main(argc, argv, {{"BM_RefDeref", "BM_RawPointerBaseline", 3.0}}); }
