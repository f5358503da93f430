// TSBridge::CheckGunShotRange(1, 2) with its slot set to a script function, against a raw
// JS_CallFunctionValue of the same function. Target: at most 1.3x. The one file outside the facade that
// calls the engine's API directly.
#include <cstdio>

#if !__has_include(<jsapi.h>)
// The engine's headers reach this target only through PkgConfig::MOZJS; without it the run fails loudly.
int main() {
  std::fprintf(stderr, "ScriptSlotCallBench: built without the SpiderMonkey include path (link PkgConfig::MOZJS)\n");
  return 1;
}
#else
#include <js/PropertyAndElement.h>
#include <js/ValueArray.h>
#include <jsapi.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "BenchRatio.h"
#include "bridge/Bindings.h"
#include "bridge/TSBridge.h"
#include "platform/script/Engine.h"
#include "platform/script/EngineBindings.h"
#include "platform/script/ScriptEnv.h"

namespace {

class NoModules : public script::ILoader {
 public:
  bool FileExists(const std::string&) override { return false; }
  std::string ReadFile(const std::string& path, std::string&) override {
    throw std::runtime_error("no module " + path);
  }
};

struct World {
  script::BindingTable table;
  std::unique_ptr<script::ScriptEnv> env;

  World() {
    script::RegisterEngineBindings(table);
    HuntGame::RegisterBridgeBindings(table);
    env = std::make_unique<script::ScriptEnv>(std::make_shared<NoModules>(), -1, table);
    env->Eval("globalThis.f = (hg, id) => hg * 0.5 + id; host.HuntGame.TSBridge.GetCheckGunShotRange = f;");
  }
  ~World() {
    HuntGame::TSBridge::GetCheckGunShotRange.Set({});
    env.reset();
  }
};

void BM_RawCallFunctionValue(benchmark::State& state) {
  World world;
  JSContext* cx = world.env->Context();
  JSAutoRealm realm(cx, world.env->Global());
  JS::RootedObject global(cx, world.env->Global());
  JS::RootedValue fn(cx);
  JS_GetProperty(cx, global, "f", &fn);
  for (auto _ : state) {
    JS::RootedValueArray<2> args(cx);
    args[0].setInt32(1);
    args[1].setInt32(2);
    JS::RootedValue result(cx);
    if (!JS_CallFunctionValue(cx, nullptr, fn, args, &result)) state.SkipWithError("call failed");
    float range = static_cast<float>(result.toNumber());
    benchmark::DoNotOptimize(range);
  }
}
BENCHMARK(BM_RawCallFunctionValue);

void BM_SlotCall(benchmark::State& state) {
  World world;
  for (auto _ : state) {
    float range = HuntGame::TSBridge::CheckGunShotRange(1, 2);
    benchmark::DoNotOptimize(range);
  }
  if (HuntGame::TSBridge::CheckGunShotRange(1, 2) != 2.5f) state.SkipWithError("wrong answer");
}
BENCHMARK(BM_SlotCall);

}  // namespace

int main(int argc, char** argv) {
  const int rc = benchratio::Main(argc, argv, {{"BM_SlotCall", "BM_RawCallFunctionValue", 1.3}});
  script::Engine::Shutdown();
  return rc;
}
#endif
