// Ground 3 with 800 animals under their container and 200 searchers, the list handed to the searches
// directly (the registry keeps none). Hunters: 200 IsSeeAnimal scans in HuntFor with every animal out of
// range, so each scan reads all 800. Dogs: 200 nearest-free picks, each marking its animal; the frame ends by
// clearing the dogs' targets and the marks. Each against a plain loop over the same handles, flags and
// positions with the same reset. The per-pair figure is the 160,000 position reads alone.
// The searches go through the candidate grid, rebuilt every frame; the inline loops stay plain scans.
// Target: within 1.5x each; goal 2 ms a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "hunt/DogTasks.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "sim/AnimalActor.h"
#include "sim/CandidateGrid.h"
#include "sim/HuntDog.h"
#include "sim/HuntGroundRegistry.h"
#include "sim/HunterActor.h"
#include "sim/SightTasks.h"

namespace {

using engine::Vector3;
using HuntSim::AnimalActor;
using HuntSim::HuntActor;
using HuntSim::HuntDog;
using HuntSim::HunterActor;

constexpr int kAnimals = 800;
constexpr int kSearchers = 200;
constexpr float kSightRange = 1.0f;  // nobody is this close: full, failing scans

struct World {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "hunt-bench-search";
  std::unique_ptr<engine::Engine> engine;
  HuntSim::AnimalList animals;
  std::vector<HunterActor*> hunters;
  std::vector<HuntDog*> dogs;

  World() {
    std::filesystem::create_directories(dir);
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{dir, dir, dir, 1});
    auto* ground = engine::GameObject::Create("HG3");
    ground->transform()->SetPosition(Vector3(-100, -0.5f, 0));
    auto container = [&](const char* type) {
      auto* c = engine::GameObject::Create(type);
      c->transform()->SetParent(ground->transform(), false);
      return c->transform();
    };
    engine::Transform* animalRoot = container("Animal");
    engine::Transform* customerRoot = container("Customer");
    engine::Transform* dogRoot = container("Dog");
    // Animals on a 40 × 20 grid at step 3; searchers on a 20 × 10 grid at step 6, 2.5 off the animals' lines.
    for (int i = 0; i < kAnimals; ++i) {
      auto* go = engine::GameObject::Create("hgObj_Animal_UID" + std::to_string(i));
      go->transform()->SetParent(animalRoot, false);
      go->transform()->SetLocalPosition(Vector3(3.0f * (i % 40) - 60, 0, 3.0f * (i / 40) - 30));
      animals.push_back(engine::Ref<HuntActor>(go->AddComponent<AnimalActor>()));
    }
    for (int i = 0; i < kSearchers; ++i) {
      const Vector3 at(6.0f * (i % 20) - 58.5f, 0, 6.0f * (i / 20) - 28.5f);
      auto* h = engine::GameObject::Create("hgObj_Customer_UID" + std::to_string(kAnimals + i));
      h->transform()->SetParent(customerRoot, false);
      h->transform()->SetLocalPosition(at);
      HunterActor* hunter = h->AddComponent<HunterActor>();
      hunter->SetHunterState(HuntSim::EHunterState::HuntFor);
      hunters.push_back(hunter);
      auto* d = engine::GameObject::Create("dog" + std::to_string(i));
      d->transform()->SetParent(dogRoot, false);
      d->transform()->SetLocalPosition(at + Vector3(0.5f, 0, 0));
      HuntDog* dog = d->AddComponent<HuntDog>();
      dog->Hunter = engine::Ref<HunterActor>(hunter);
      dogs.push_back(dog);
    }
    engine->Step(0.125);
    // Every mark warns about the animals' missing highlight; the log would dominate the dogs' figures.
    engine::Debug::SetLogEnabled(false);
  }

  void ClearDogs() {
    for (HuntDog* dog : dogs)
      if (AnimalActor* a = dog->Target()) {
        a->RemoveAllMark();
        dog->SetTarget(nullptr);
      }
  }
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_HuntersSearch(benchmark::State& state) {
  World& w = TheWorld();
  int found = 0;
  for (auto _ : state) {
    HuntSim::CandidateGrid::Reset();  // a new frame: the first search builds the grid again
    for (HunterActor* h : w.hunters) found += HuntSim::IsSeeAnimal::Pick(*h, kSightRange, w.animals);
  }
  benchmark::DoNotOptimize(found);
  if (found != 0) state.SkipWithError("a hunter found game");
}
BENCHMARK(BM_HuntersSearch)->Unit(benchmark::kMillisecond);

void BM_HuntersInline(benchmark::State& state) {
  World& w = TheWorld();
  int found = 0;
  for (auto _ : state) {
    for (HunterActor* h : w.hunters) {
      const Vector3 from = h->transform()->position();
      for (const engine::Ref<HuntActor>& entry : w.animals) {
        auto* a = dynamic_cast<AnimalActor*>(entry.Get());
        if (a == nullptr || a->IsMarked || a->state == HuntSim::AnimalState::Dead ||
            a->state == HuntSim::AnimalState::Dying)
          continue;
        if (Vector3::Distance(from, a->transform()->position()) < kSightRange) {
          ++found;
          break;
        }
      }
    }
  }
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_HuntersInline)->Unit(benchmark::kMillisecond);

void BM_DogsSearch(benchmark::State& state) {
  World& w = TheWorld();
  int picked = 0;
  for (auto _ : state) {
    HuntSim::CandidateGrid::Reset();
    for (HuntDog* dog : w.dogs) picked += HuntSim::CheckClosestAnimalAction::Pick(*dog, w.animals) != nullptr;
    w.ClearDogs();
  }
  benchmark::DoNotOptimize(picked);
}
BENCHMARK(BM_DogsSearch)->Unit(benchmark::kMillisecond);

void BM_DogsInline(benchmark::State& state) {
  World& w = TheWorld();
  int picked = 0;
  for (auto _ : state) {
    for (HuntDog* dog : w.dogs) {
      const Vector3 from = dog->transform()->position();
      AnimalActor* best = nullptr;
      float bestDistance = std::numeric_limits<float>::infinity();
      for (const engine::Ref<HuntActor>& entry : w.animals) {
        HuntActor* actor = entry.Get();
        if (actor == nullptr || !actor->IsA<AnimalActor>()) continue;
        auto* a = static_cast<AnimalActor*>(actor);
        if (a->IsMarked || a->IsBornInBox || a->isCollectedMeat ||
            (a->meatObjs && !a->meatObjs->empty()) || a->state == HuntSim::AnimalState::Dead ||
            a->state == HuntSim::AnimalState::Dying)
          continue;
        const float d = Vector3::Distance(from, a->transform()->position());
        if (d < bestDistance) {
          bestDistance = d;
          best = a;
        }
      }
      if (best != nullptr) {
        best->BeingTrack(dog);
        dog->SetTarget(best);
        dog->IsStanoff = false;
        ++picked;
      }
    }
    w.ClearDogs();
  }
  benchmark::DoNotOptimize(picked);
}
BENCHMARK(BM_DogsInline)->Unit(benchmark::kMillisecond);

void BM_PerPairReads(benchmark::State& state) {
  World& w = TheWorld();
  float sum = 0;
  for (auto _ : state)
    for (int s = 0; s < kSearchers; ++s)
      for (const engine::Ref<HuntActor>& entry : w.animals) sum += entry.Get()->transform()->position().x;
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PerPairReads)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchratio::Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Reported in milliseconds, as the benchmarks' unit.
  const double hunters = reporter.TimeOf("BM_HuntersSearch");
  const double dogs = reporter.TimeOf("BM_DogsSearch");
  const double huntersInline = reporter.TimeOf("BM_HuntersInline");
  const double dogsInline = reporter.TimeOf("BM_DogsInline");
  const double reads = reporter.TimeOf("BM_PerPairReads");
  if (hunters > 0 && dogs > 0 && huntersInline > 0 && dogsInline > 0) {
    const double worst = std::max(hunters, dogs);
    char goal[64];
    if (worst <= 2.0)
      std::snprintf(goal, sizeof goal, "met");
    else
      std::snprintf(goal, sizeof goal, "missed by %.3f ms", worst - 2.0);
    std::printf(
        "hunt search %dx%d: hunters %.3f ms, dogs %.3f ms | inline %.3f ms, %.3f ms | per-pair reads %.3f ms | "
        "ratio %.2fx, %.2fx | goal 2 ms: %s\n",
        kSearchers, kAnimals, hunters, dogs, huntersInline, dogsInline, reads, hunters / huntersInline,
        dogs / dogsInline, goal);
  }
  benchmark::Shutdown();
  return 0;
}
