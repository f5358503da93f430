// Adds 1,000 records with actors to a ground, then removes each by UID. Baseline: the same records, names and
// reparenting, with a std::vector using push_back, and std::erase_if on the UID into a second vector.
// Target: within 1.5x.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "sim/BehaviorInfo.h"
#include "sim/HuntActor.h"
#include "sim/HuntGroundRegistry.h"

namespace {

// Compares the registry's add and remove with the same job done on plain vectors. Both benchmarks
// build a World with an engine, a registry and a fixed set of records, then reuse those records in
// every iteration. A round therefore has to start by emptying its lists and end with each record
// still holding its actor.
constexpr int kRecords = 1000;
using InfoPtr = std::shared_ptr<HuntSim::BehaviorInfo>;

struct World {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "hunt-bench-hunt-ground";
  std::unique_ptr<engine::Engine> engine;
  std::vector<InfoPtr> records;
  engine::Transform* container = nullptr;

  World() {
    std::filesystem::create_directories(dir);
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{dir, dir, dir, 1});
    engine::GameObject::Create("HuntGroundRegistry")->AddComponent<HuntSim::HuntGroundRegistry>();
    for (int i = 0; i < kRecords; ++i) {
      auto info = std::make_shared<HuntSim::BehaviorInfo>();
      info->actorType = "Animal";
      info->HuntGroundId = 1;
      info->player = engine::GameObject::Create("actor")->AddComponent<HuntSim::HuntActor>();
      records.push_back(std::move(info));
    }
    // The ground number and type match those set on the records, so the baseline reparents its
    // actors under the container the registry returns for them.
    container = HuntSim::HuntGroundRegistry::GetContainerParentPath(1, "Animal");
    engine->Step(0.015625);
  }
};

void BM_VectorBaseline(benchmark::State& state) {
  World world;
  std::vector<InfoPtr> hunting;
  std::vector<InfoPtr> ended;
  // Not reset between iterations: the first round uses 0 to 999, the second 1000 to 1999. The UIDs
  // within a round stay unique, so each erase below removes exactly one record.
  int uid = 0;
  for (auto _ : state) {
    hunting.clear();
    ended.clear();
    for (const InfoPtr& info : world.records) {
      info->UID = uid;
      info->player.Get()->gameObject()->name = "hgObj_" + info->actorType + "_UID" + std::to_string(info->UID);
      ++uid;
      hunting.push_back(info);
      info->player.Get()->transform()->SetParent(world.container, true);
    }
    for (const InfoPtr& info : world.records) {
      const int id = info->UID;
      // Tests every record still in the list, 1000 for the first removal and 1 for the last,
      // 500,500 tests a round. The predicate runs once per element, before that element is moved
      // over, so copying it to ended from inside is sound.
      std::erase_if(hunting, [&](const InfoPtr& r) {
        if (r->UID != id) return false;
        ended.push_back(r);
        return true;
      });
    }
    benchmark::DoNotOptimize(ended.data());
  }
}
BENCHMARK(BM_VectorBaseline)->Unit(benchmark::kMicrosecond);

void BM_RegistryAddRemove(benchmark::State& state) {
  World world;
  using R = HuntSim::HuntGroundRegistry;
  for (auto _ : state) {
    // These lists are static and keep their contents between rounds; without the clearing, the
    // ended list would grow by 1000 each time and the size check at the end would fail.
    R::huntingList[1].clear();
    R::huntEndList[1].clear();
    for (const InfoPtr& info : world.records) R::AddActorToHuntGroundNoStartBehavior(info, HuntSim::HgState::Acting);
    for (const InfoPtr& info : world.records) {
      const auto player = info->player;
      // The UID is read here, after all the adds, so it is the one the record carries while in the
      // ground.
      R::RemoveActorByUidFromHuntGround(1, info->UID);
      info->player = player;  // the removal clears it; the next round adds the same actors again
    }
    benchmark::DoNotOptimize(R::huntEndList[1].data());
  }
  // Checked once, outside the timing, and covers the last round only, since each round clears the
  // list first. A mismatch marks the benchmark as failed.
  if (R::huntEndList[1].size() != kRecords) state.SkipWithError("not every record was removed");
}
BENCHMARK(BM_RegistryAddRemove)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchratio::Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double registry = reporter.TimeOf("BM_RegistryAddRemove");
  const double baseline = reporter.TimeOf("BM_VectorBaseline");
  if (registry > 0 && baseline > 0)
    std::printf("hunt ground add+remove of %d: registry %.0f us, vector %.0f us, ratio %.2fx (target within 1.5x)\n",
                kRecords, registry, baseline, registry / baseline);
  benchmark::Shutdown();
  return 0;
}
