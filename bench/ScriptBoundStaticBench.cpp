// A script loop calling host.HuntGame.TSBridge.CheckGunShotRange(1, 2) with the slot unset. Target: under
// 100 ns a call. Same-run baseline: the same loop calling a hand-written C++ function bound the same way,
// which leaves the bridge's own share.
#include <memory>
#include <stdexcept>
#include <string>

#include "BenchRatio.h"
#include "bridge/Bindings.h"
#include "bridge/TSBridge.h"
#include "platform/script/Binder.h"
#include "platform/script/Engine.h"
#include "platform/script/EngineBindings.h"
#include "platform/script/ScriptEnv.h"

namespace {

// Times script-to-C++ calls by keeping the loop in script: World evaluates two script loops into
// the static delegates of Loops, and Run enters one of them once per iteration for 10,000 calls,
// which spreads the cost of entry thin. The two loops differ only in the bound function they call.
// The delegates are shared by every World, so each World clears them before its environment goes.
constexpr int kCallsPerRun = 10000;

class NoModules : public script::ILoader {
 public:
  bool FileExists(const std::string&) override { return false; }
  std::string ReadFile(const std::string& path, std::string&) override {
    throw std::runtime_error("no module " + path);
  }
};

struct Loops {
  static inline script::Delegate<double(int)> bridge;
  static inline script::Delegate<double(int)> native;
  static float HandWritten(int, int) { return 12.0f; }
};

struct World {
  script::BindingTable table;
  std::unique_ptr<script::ScriptEnv> env;

  World() {
    script::RegisterEngineBindings(table);
    HuntGame::RegisterBridgeBindings(table);
    script::Class<Loops>(table, "bench.Loops", script::ByRef)
        .StaticField("bridge", &Loops::bridge)
        .StaticField("native", &Loops::native)
        .Function("HandWritten", &Loops::HandWritten);
    // The environment is built from the table, so all bindings are registered first; the script
    // below looks up host.bench.Loops.
    env = std::make_unique<script::ScriptEnv>(std::make_shared<NoModules>(), -1, table);
    env->Eval(R"(
      const L = host.bench.Loops;
      L.bridge = (n) => { const B = host.HuntGame.TSBridge; let s = 0; for (let i = 0; i < n; i++) s += B.CheckGunShotRange(1, 2); return s; };
      L.native = (n) => { const H = host.bench.Loops; let s = 0; for (let i = 0; i < n; i++) s += H.HandWritten(1, 2); return s; };
    )");
  }
  // The delegates hold script functions of this environment and are static, so they are released
  // while it still exists.
  ~World() {
    Loops::bridge.Reset();
    Loops::native.Reset();
    env.reset();
  }
};

void Run(benchmark::State& state, const script::Delegate<double(int)>& loop) {
  for (auto _ : state) {
    double sum = loop(kCallsPerRun);
    benchmark::DoNotOptimize(sum);
  }
  // With n = 1 the sum is one return value, so both the unset bridge slot and HandWritten must
  // give 12.
  if (loop(1) != 12.0) state.SkipWithError("wrong answer");
  state.SetItemsProcessed(state.iterations() * kCallsPerRun);
  // kIsRate gives calls per second and kInvert turns that into seconds per call: 1,000,000 calls
  // in 0.05 s show as 50n.
  state.counters["ns_per_call"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kCallsPerRun,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::OneK::kIs1000);
}

void BM_BoundStatic_CheckGunShotRange(benchmark::State& state) {
  World world;
  Run(state, Loops::bridge);
}
BENCHMARK(BM_BoundStatic_CheckGunShotRange);

void BM_HandWrittenNative(benchmark::State& state) {
  World world;
  Run(state, Loops::native);
}
BENCHMARK(BM_HandWrittenNative);

}  // namespace

int main(int argc, char** argv) {
  const int rc = benchratio::Main(argc, argv, {{"BM_BoundStatic_CheckGunShotRange", "BM_HandWrittenNative", 1.3}});
  // Runs after the benchmarks have returned, when each World and its environment is already
  // destroyed.
  script::Engine::Shutdown();
  return rc;
}
