// StartHg2Behavior on a pooled behaviour (pop, ReInit, rename, the first tick of a 10-task tree), then Finish
// back into the pool. Target: under 5 us for the pair.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BenchRatio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "sim/BTManager.h"
#include "sim/BehaviorInfo.h"
#include "sim/HuntActor.h"
#include "sim/SimTasks.h"
#include "platform/framework/ResourceComponent.h"
#include "util/AssetUtility.h"

namespace {

// Sequence [SetCompletedResultAction, Parallel [7 x Idle]]: ten tasks, all started in the first tick.
std::string TreeText() {
  // The first entry goes in without a comma and the loop adds six more, which makes seven. With
  // the Sequence, the action and the Parallel that is ten tasks.
  std::string idles = "{\"type\":\"Idle\"}";
  for (int i = 1; i < 7; ++i) idles += ",{\"type\":\"Idle\"}";
  return "{\"format\":\"hunt-bt/1\",\"root\":{\"type\":\"Sequence\",\"children\":["
         "{\"type\":\"SetCompletedResultAction\",\"fields\":{\"CompletedResult\":\"Dead\"}},"
         "{\"type\":\"Parallel\",\"children\":[" + idles + "]}]}}";
}

// A scene with one behaviour type, "Bench". That name ties three things together: the tree file,
// the node under the manager and the record's behaviorTypeActing; they have to match for a start
// to find its tree.
struct World {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "hunt-bench-bt-start";
  std::unique_ptr<engine::Engine> engine;
  HuntSim::BTManager* manager = nullptr;
  std::shared_ptr<HuntSim::BehaviorInfo> info = std::make_shared<HuntSim::BehaviorInfo>();

  World() {
    const auto file = dir / "content" / HuntGame::AssetUtility::GetBehaviorTreeAsset("Bench");
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the engine reads it.
    std::ofstream(file) << TreeText();
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{dir, dir, dir, 1});
    HuntSim::RegisterSimTasks();
    auto* resources = engine::GameObject::Create("Framework")->AddComponent<framework::ResourceComponent>();
    resources->SetPaths((dir / "content").string(), (dir / "content").string());
    auto* managerObject = engine::GameObject::Create("BTManager");
    auto* node = engine::GameObject::Create("BenchNode");
    // The node is parented and given its type before the manager component is added, so the
    // manager finds it complete from the beginning.
    node->transform()->SetParent(managerObject->transform(), false);
    node->AddComponent<HuntSim::BehaviorNode>()->BehaviorType = "Bench";
    manager = managerObject->AddComponent<HuntSim::BTManager>();
    info->behaviorTypeActing = "Bench";
    info->player = engine::GameObject::Create("hgObj_Animal_UID0")->AddComponent<HuntSim::HuntActor>();
    // The first start builds the behaviour; every later one is served from the pool.
    manager->StartHg2Behavior(info, HuntSim::HgState::Acting);
    // Puts the behaviour back, so the first timed start already takes the pooled path.
    info->behaviorActing.Finish();
  }
};

void BM_StartAndFinishPooled(benchmark::State& state) {
  World world;
  for (auto _ : state) {
    world.manager->StartHg2Behavior(world.info, HuntSim::HgState::Acting);
    // Has to be inside the loop: without it the pool would be empty at the next start, which would
    // then build a new behaviour.
    world.info->behaviorActing.Finish();
  }
  // The tree's first action writes "Dead" into the record, so another value means its tick never
  // got that far.
  if (world.info->CompletedResult != "Dead") state.SkipWithError("the first tick did not run");
}
BENCHMARK(BM_StartAndFinishPooled)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchratio::Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double ns = reporter.TimeOf("BM_StartAndFinishPooled");
  // The target is an absolute time, so there is no baseline to divide by. The figure is printed as
  // ns because the benchmark is registered in nanoseconds; the two must change together.
  if (ns > 0) std::printf("start+finish (pooled): %.0f ns per pair (target under 5000 ns)\n", ns);
  benchmark::Shutdown();
  return 0;
}
