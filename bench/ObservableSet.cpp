// One write to an ObservableInt with 10 listeners summing into a sink, values alternating, against a loop
// that stores, compares and calls the same 10 lambdas from a vector of std::function. Target: within 1.5x.
#include "BenchRatio.h"

#include <cstdio>
#include <functional>
#include <vector>

#include "observable/ObservableTypes.h"

namespace {

constexpr int kListeners = 10;
long g_Sink = 0;

void BM_ObservableSet(benchmark::State& state) {
  auto property = HuntGame::ObservableInt::Create(0);
  for (int i = 0; i < kListeners; ++i) property->AddObserver([](int v) { g_Sink += v; });
  int value = 0;
  for (auto _ : state) {
    value ^= 1;
    property->Value(value);
  }
  benchmark::DoNotOptimize(g_Sink);
}
BENCHMARK(BM_ObservableSet);

void BM_PlainSet(benchmark::State& state) {
  std::vector<std::function<void(int)>> listeners;
  for (int i = 0; i < kListeners; ++i) listeners.emplace_back([](int v) { g_Sink += v; });
  int stored = 0;
  int value = 0;
  for (auto _ : state) {
    value ^= 1;
    benchmark::DoNotOptimize(value);
    if (stored == value) continue;
    stored = value;
    for (const auto& fn : listeners) fn(stored);
  }
  benchmark::DoNotOptimize(g_Sink);
}
BENCHMARK(BM_PlainSet);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchratio::Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double property = reporter.TimeOf("BM_ObservableSet");
  const double plain = reporter.TimeOf("BM_PlainSet");
  if (property > 0 && plain > 0)
    std::printf("observable set: property %.1f ns, plain %.1f ns, ratio %.2fx (target 1.5x)\n", property, plain,
                property / plain);
  benchmark::Shutdown();
  return 0;
}
