// 200 animals of one ground, half holding feeding points, each running FeedAnimalCheckWillGoToEat under a
// repeater, so every animal walks the ground's preparing list every tick; the unlocked count comes from a
// native slot. Baseline: a plain loop doing the same slot calls, tag reads and writes and draws.
// Target: within 1.5x.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "bridge/TSBridge.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/framework/ResourceComponent.h"
#include "sim/BTManager.h"
#include "sim/BehaviorInfo.h"
#include "sim/BehaviorNode.h"
#include "sim/HuntActor.h"
#include "sim/HuntGroundRegistry.h"
#include "sim/SimTasks.h"
#include "util/AssetUtility.h"

namespace {

// Times one tick of the feeding check done two ways and prints the ratio. Each benchmark builds
// its own World before its timed loop: a one-task tree file, an engine, the manager objects and
// the animal records. The tree side then only steps the engine, while the plain side walks the
// records and the static preparing list by hand. main reads both times back by benchmark name.
constexpr int kAnimals = 200;
constexpr int kUnlocked = 150;  // above the 100 holders, so the check keeps succeeding and drawing
using InfoPtr = std::shared_ptr<HuntSim::BehaviorInfo>;

struct World {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "hunt-bench-feed-check";
  std::unique_ptr<engine::Engine> engine;
  std::vector<InfoPtr> records;

  World() {
    const auto file = dir / "content" / HuntGame::AssetUtility::GetBehaviorTreeAsset("Feed");
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before there is an engine to load it.
    std::ofstream(file) << "{\"format\":\"hunt-bt/1\",\"root\":{\"type\":\"Repeater\",\"fields\":{\"Forever\":true},"
                           "\"children\":[{\"type\":\"FeedAnimalCheckWillGoToEat\"}]}}";
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{dir, dir, dir, 1});
    HuntSim::RegisterSimTasks();
    HuntGame::TSBridge::GetFeedAnimalEatPointUnlockedCount = [](int) { return kUnlocked; };
    auto* resources = engine::GameObject::Create("Framework")->AddComponent<framework::ResourceComponent>();
    resources->SetPaths((dir / "content").string(), (dir / "content").string());
    engine::GameObject::Create("HuntGroundRegistry")->AddComponent<HuntSim::HuntGroundRegistry>();
    auto* managerObject = engine::GameObject::Create("BTManager");
    auto* node = engine::GameObject::Create("FeedNode");
    node->transform()->SetParent(managerObject->transform(), false);
    node->AddComponent<HuntSim::BehaviorNode>()->BehaviorType = "Feed";
    // Added last, so the child node and its BehaviorType are already in place when the manager
    // component first runs.
    auto* manager = managerObject->AddComponent<HuntSim::BTManager>();
    for (int i = 0; i < kAnimals; ++i) {
      auto info = std::make_shared<HuntSim::BehaviorInfo>();
      info->behaviorTypePreparing = "Feed";
      info->HuntGroundId = 1;
      info->UID = i;
      // Even indexes start with point 0 and odd ones with -1, which the plain loop counts as
      // holding none, so 100 of the 200 hold a point.
      info->SetTag<int>("CurEatingPos", i % 2 == 0 ? 0 : -1);
      info->player = engine::GameObject::Create("hgObj_Animal_UID" + std::to_string(1000 + i))
                         ->AddComponent<HuntSim::HuntActor>();
      HuntSim::HuntGroundRegistry::preparingList[1].push_back(info);
      records.push_back(std::move(info));
    }
    // A separate loop, so the first check to run already finds all 200 records in the list.
    for (const InfoPtr& info : records) manager->StartHg2Behavior(info, HuntSim::HgState::Preparing);
    for (int i = 0; i < 4; ++i) engine->Step(0.125);
  }
  // The slot is static and outlives the World. This body runs before the members are destroyed, so
  // the engine goes down with the slot already empty.
  ~World() { HuntGame::TSBridge::GetFeedAnimalEatPointUnlockedCount = nullptr; }
};

void BM_FeedCheckTree(benchmark::State& state) {
  World world;
  for (auto _ : state) world.engine->Step(0.125);
}
BENCHMARK(BM_FeedCheckTree)->Unit(benchmark::kMicrosecond);

void BM_FeedCheckPlain(benchmark::State& state) {
  World world;
  auto& list = HuntSim::HuntGroundRegistry::preparingList[1];
  for (auto _ : state) {
    for (const InfoPtr& self : world.records) {
      const int n = HuntGame::TSBridge::GetFeedAnimalEatPointUnlockedCount(self->HuntGroundId);
      int holding = 0;
      for (const InfoPtr& b : list) holding += b->GetTag<int>("CurEatingPos", -1) >= 0;
      // Written at once, so animals later in the same pass count the new value. With n = 150 and
      // 100 holders, 100 < 151 and a point is drawn; at 151 holders the tag becomes -1.
      self->SetTag<int>("CurEatingPos", holding < n + 1 ? engine::Random::Range(0, n) : -1);
    }
  }
}
BENCHMARK(BM_FeedCheckPlain)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchratio::Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double tree = reporter.TimeOf("BM_FeedCheckTree");
  const double plain = reporter.TimeOf("BM_FeedCheckPlain");
  // Both times must be positive, which also keeps the division valid. The printed µs relies on
  // both benchmarks being registered with kMicrosecond.
  if (tree > 0 && plain > 0)
    std::printf("feed check: tree %.0f µs, plain %.0f µs, ratio %.2fx (target within 1.5x)\n", tree, plain,
                tree / plain);
  benchmark::Shutdown();
  return 0;
}
