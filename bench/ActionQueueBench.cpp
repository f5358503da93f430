// Four threads post 250,000 trivial actions each to the update queue while the benchmark thread drains it
// one RunOne at a time, against the same load on a bare mutex and deque that runs each action outside
// the lock. Targets: at least 1,000,000 drained per second, and at least 0.5x the baseline.
#include "BenchRatio.h"

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "services/queue/ActionQueues.h"

namespace {

constexpr int kProducers = 4;
constexpr int kPerProducer = 250000;
constexpr std::int64_t kTotal = std::int64_t{kProducers} * kPerProducer;

template <class PostFn, class DrainFn>
void RunLoad(benchmark::State& state, PostFn post, DrainFn drainOne) {
  for (auto _ : state) {
    std::int64_t ran = 0;
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p)
      producers.emplace_back([&] {
        for (int i = 0; i < kPerProducer; ++i) post([&ran] { ++ran; });
      });
    while (ran < kTotal) drainOne();
    for (auto& t : producers) t.join();
    benchmark::DoNotOptimize(ran);
  }
  state.SetItemsProcessed(state.iterations() * kTotal);
}

void BM_ActionQueues_FourProducers(benchmark::State& state) {
  HuntGame::ActionQueues queues;
  RunLoad(state, [&](std::function<void()> action) { queues.Post(std::move(action), 0); },
          [&] { queues.RunOne(0); });
}
BENCHMARK(BM_ActionQueues_FourProducers)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Baseline_MutexDeque_FourProducers(benchmark::State& state) {
  std::mutex mutex;
  std::deque<std::function<void()>> queue;
  RunLoad(state,
          [&](std::function<void()> action) {
            std::lock_guard lock(mutex);
            queue.push_back(std::move(action));
          },
          [&] {
            std::function<void()> action;
            {
              std::lock_guard lock(mutex);
              if (queue.empty()) return;
              action = std::move(queue.front());
              queue.pop_front();
            }
            action();
          });
}
BENCHMARK(BM_Baseline_MutexDeque_FourProducers)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return benchratio::Main(argc, argv,
                          {{"BM_ActionQueues_FourProducers/iterations:1/real_time",
                            "BM_Baseline_MutexDeque_FourProducers/iterations:1/real_time", 0.5, true}});
}
