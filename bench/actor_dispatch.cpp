// One dispatcher walk over 500 idle actors (250 animals, 250 hunters, made from the demo's documented
// templates), against a plain loop calling OnUpdate() through HuntActor* on the same actors. Target: within 1.5x.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "BenchRatio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/framework/FrameworkTypes.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/packages/PackageTypes.h"
#include "sim/AnimalActor.h"
#include "sim/HuntableObjectEventDispatcher.h"
#include "sim/HunterActor.h"
#include "sim/SimTasks.h"
#include "sim/SimTypes.h"
#include "util/AssetUtility.h"
#include "util/ResourceLoader.h"

namespace {

constexpr int kEach = 250;

// A populated engine scene. Each benchmark builds its own and keeps it alive for the whole
// function, since the actor pointers and the dispatcher belong to it.
struct World {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "hunt-bench-actor-dispatch";
  std::unique_ptr<engine::Engine> engine;
  std::vector<HuntSim::HuntActor*> actors;

  World() {
    std::filesystem::create_directories(dir);
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{dir, dir, dir, 1});
    // Types and tasks are registered before the templates are loaded and instantiated, because the
    // templates are built from them.
    framework::RegisterFrameworkTypes();
    pkg::RegisterPackageTypes();
    HuntSim::RegisterSimTypes();
    HuntSim::RegisterSimTasks();
    auto* resources = engine::GameObject::Create("Framework")->AddComponent<framework::ResourceComponent>();
    resources->SetPaths(HUNT_DEMO_CONTENT, HUNT_DEMO_CONTENT);
    using HuntGame::AssetUtility;
    using HuntGame::ResourceLoader;
    auto deer = ResourceLoader::LoadAsset<engine::ObjectTemplate>(AssetUtility::GetPrefabAsset("Animals/Deer"));
    auto hunter = ResourceLoader::LoadAsset<engine::ObjectTemplate>(AssetUtility::GetPrefabAsset("Hunters/Hunter"));
    // A failed load leaves the actor list empty instead of throwing. Both benchmarks check their
    // counts before timing and report an error, so an empty world is never measured.
    if (!deer || !hunter) return;
    for (int i = 0; i < kEach; ++i) {
      // Animals and hunters alternate in the list, so the plain loop changes the concrete type at
      // every call.
      actors.push_back(engine::Instantiate(*deer)->GetComponent<HuntSim::AnimalActor>());
      actors.push_back(engine::Instantiate(*hunter)->GetComponent<HuntSim::HunterActor>());
    }
    // Lets the new actors go through their first frame before anything is timed.
    engine->Step(0.015625);
  }
};

void BM_PlainLoop(benchmark::State& state) {
  World world;
  if (world.actors.size() != 2 * kEach) return state.SkipWithError("the demo templates did not load");
  for (auto _ : state) {
    // The same per-actor work as the walk, without the dispatcher's bookkeeping around it.
    for (HuntSim::HuntActor* a : world.actors) a->OnUpdate();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kNanosecond);

void BM_DispatcherWalk(benchmark::State& state) {
  // Not used by name below, but it has to come first and stay alive: the dispatcher is reached
  // through a static reference that its scene fills.
  World world;
  HuntSim::HuntableObjectEventDispatcher* dispatcher = HuntSim::HuntableObjectEventDispatcher::sInstance.Get();
  // The null test comes first. The count must be exactly 500, since a walk over fewer actors would
  // look faster than it is.
  if (dispatcher == nullptr || HuntSim::HuntableObjectEventDispatcher::Count() != 2 * kEach)
    return state.SkipWithError("the actors are not all registered");
  for (auto _ : state) {
    // Called directly instead of through an engine step, so the rest of the frame is not in the
    // time.
    dispatcher->Update();
    benchmark::ClobberMemory();
  }
}
// The unit belongs to the report: main prints these times as ns, so a change here needs the same
// change there and in the plain loop.
BENCHMARK(BM_DispatcherWalk)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchratio::Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double dispatcher = reporter.TimeOf("BM_DispatcherWalk");
  const double plain = reporter.TimeOf("BM_PlainLoop");
  if (dispatcher > 0 && plain > 0)
    std::printf("actor update: dispatcher %.0f ns, plain %.0f ns, ratio %.2fx (target within 1.5x)\n", dispatcher,
                plain, dispatcher / plain);
  benchmark::Shutdown();
  return 0;
}
