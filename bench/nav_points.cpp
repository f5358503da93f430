// The point finder's queries on a 100 x 100 ground (10,000 points) read through the resource loader as the game
// reads it, each against a brute-force scan in the same run. Targets: a random point within 0.01x of
// collecting the walkable points and picking one; the nearest point within 1.2x of a plain loop over packed
// points; the safe cone (ring 10-20, 30 degrees) within 0.25x of collecting every candidate and picking one.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/navigation/PointFile.h"
#include "platform/framework/ResourceComponent.h"
#include "sim/NavPathFinder.h"
#include "util/AssetUtility.h"

namespace {

constexpr int kSide = 100;
constexpr int kGround = 1;
const engine::Vector3 kCenter(30, -0.5f, 20);
const engine::Vector3 kDirection(1, 0, 0);

struct World {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "hunt-bench-nav-points";
  std::unique_ptr<engine::Engine> engine;
  HuntSim::NavPathFinder* finder = nullptr;
  std::vector<engine::NavPoint> packed;  // the baselines' copy of the same points

  World() {
    std::filesystem::create_directories(dir);
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{dir, dir, dir, 1});
    // Ranks in rings of 30 around the centre, quadrant buckets, a pond that never walks.
    std::string text = "{\"points\":[";
    for (int row = 0; row < kSide; ++row)
      for (int col = 0; col < kSide; ++col) {
        const float x = -99.0f + 2.0f * col, z = -99.0f + 2.0f * row;
        int rank = std::min(3, static_cast<int>(std::hypot(x, z) / 30.0f));
        if (x > 40 && x < 50 && z > -10 && z < 0) rank = 15;
        const int w = rank | ((x > 0 ? 1 : 0) + (z > 0 ? 2 : 0)) << 4;
        text += (row || col ? ",\n" : "\n") + std::string("{\"x\":") + std::to_string(x) + ",\"y\":-0.5,\"z\":" +
                std::to_string(z) + ",\"w\":" + std::to_string(w) + "}";
      }
    text += "\n]}\n";
    for (int hg = 0; hg < HuntSim::NavPathFinder::totalHgCount; ++hg) {
      const std::filesystem::path file =
          dir / HuntGame::AssetUtility::GetJsonAsset(HuntSim::NavPathFinder::GetPointsFilePathAB(hg));
      std::filesystem::create_directories(file.parent_path());
      std::ofstream(file, std::ios::binary) << (hg == kGround ? text : std::string("{\"points\":[]}"));
    }
    auto* resources = engine::GameObject::Create("Framework")->AddComponent<framework::ResourceComponent>();
    resources->SetPaths(dir.string(), dir.string());
    finder = engine::GameObject::Create("NavPathFinder")->AddComponent<HuntSim::NavPathFinder>();
    finder->EnsureLoaded();
    finder->SetHgRank(kGround, 2);
    packed = engine::PointFile::Parse(text).points;
  }
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_GetRandomPoint(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) benchmark::DoNotOptimize(w.finder->GetRandomPoint(kGround, HuntSim::NavPathFinder::AnimalType));
}
BENCHMARK(BM_GetRandomPoint);

void BM_CollectWalkableAndPick(benchmark::State& state) {
  World& w = TheWorld();
  const int rank = w.finder->hgRanks[kGround];
  std::vector<engine::Vector3> walkable;
  for (auto _ : state) {
    walkable.clear();
    for (const engine::NavPoint& p : w.packed)
      if (rank >= (p.w & 15)) walkable.push_back(p.position);
    benchmark::DoNotOptimize(walkable[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(walkable.size())))]);
  }
}
BENCHMARK(BM_CollectWalkableAndPick);

void BM_GetNearestWalkablePoint(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) benchmark::DoNotOptimize(w.finder->GetNearestWalkablePoint(kGround, kCenter));
}
BENCHMARK(BM_GetNearestWalkablePoint);

void BM_PlainNearestLoop(benchmark::State& state) {
  World& w = TheWorld();
  const int rank = w.finder->hgRanks[kGround];
  for (auto _ : state) {
    int best = -1;
    float bestSqr = 0;
    for (std::size_t i = 0; i < w.packed.size(); ++i) {
      const engine::NavPoint& p = w.packed[i];
      if (rank < (p.w & 15)) continue;
      const float sqr = (p.position - kCenter).sqrMagnitude();
      if (best < 0 || sqr < bestSqr) best = static_cast<int>(i), bestSqr = sqr;
    }
    benchmark::DoNotOptimize(w.packed[static_cast<std::size_t>(best)].position);
  }
}
BENCHMARK(BM_PlainNearestLoop);

void BM_GetSafeAnglePosInCircleOfHg(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state)
    benchmark::DoNotOptimize(w.finder->GetSafeAnglePosInCircleOfHg(kGround, HuntSim::NavPathFinder::AnimalType,
                                                                   kCenter, 20, 10, kDirection, 30));
}
BENCHMARK(BM_GetSafeAnglePosInCircleOfHg);

void BM_CollectConeAndPick(benchmark::State& state) {
  World& w = TheWorld();
  const int rank = w.finder->hgRanks[kGround];
  std::vector<engine::Vector3> candidates;
  for (auto _ : state) {
    candidates.clear();
    for (const engine::NavPoint& p : w.packed) {
      if (rank < (p.w & 15)) continue;
      const float d = engine::Vector3::Distance(kCenter, p.position);
      if (d < 10 || d > 20 || engine::Vector3::Angle(p.position - kCenter, kDirection) > 30) continue;
      candidates.push_back(p.position);
    }
    benchmark::DoNotOptimize(
        candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))]);
  }
}
BENCHMARK(BM_CollectConeAndPick);

}  // namespace

int main(int argc, char** argv) {
  return benchratio::Main(argc, argv,
                          {{"BM_GetRandomPoint", "BM_CollectWalkableAndPick", 0.01},
                           {"BM_GetNearestWalkablePoint", "BM_PlainNearestLoop", 1.2},
                           {"BM_GetSafeAnglePosInCircleOfHg", "BM_CollectConeAndPick", 0.25}});
}
