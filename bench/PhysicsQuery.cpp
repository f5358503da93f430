// 1,000 box colliders on a 200 x 200 field. 4,000 rays of 50 units through Physics::Raycast against a slab
// test over the same world boxes (target: at most 0.4x), and OverlapSphereNonAlloc of radius 3 against a
// sphere-box test over them (target: at most 0.6x).
// The hit counts differ a little: the slab test counts a ray starting inside a box, the engine does not.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "BenchRatio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/physics/Physics.h"

namespace {

using engine::Bounds;
using engine::Physics;
using engine::Ray;
using engine::Vector3;

// Compares the engine's raycasts and sphere overlaps with plain loops that test every box. World
// scatters 1,000 box colliders, copies their bounds into an array and prepares 4,000 rays and
// 4,000 sphere centres, which all four benchmarks then share. Each iteration answers every query
// once and publishes its count as a counter, so the two sides' results can be compared beside
// their times.
constexpr int kBoxes = 1000;
constexpr int kQueries = 4000;
constexpr float kField = 200.0f;
constexpr float kRayLength = 50.0f;
constexpr float kRadius = 3.0f;

struct World {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "hunt-bench-physics";
  std::unique_ptr<engine::Engine> engine;
  std::vector<Bounds> boxes;
  std::vector<Ray> rays;
  std::vector<Vector3> centres;

  World() {
    std::filesystem::create_directories(dir);
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{dir, dir, dir, 1});
    // The fixed seed repeats the same field and queries on each run of one build.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> along(-kField / 2, kField / 2);
    std::uniform_real_distribution<float> size(0.5f, 3.0f);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    for (int i = 0; i < kBoxes; ++i) {
      auto* box = engine::GameObject::Create("box")->AddComponent<engine::BoxCollider>();
      const Vector3 s(size(rng), size(rng), size(rng));
      // Half the height puts the base at y = 0. Boxes are at least 0.5 tall, so the rays at y =
      // 0.4 pass through the height range of every one.
      box->transform()->SetPosition({along(rng), s.y / 2, along(rng)});
      box->SetSize(s);
    }
    // Read back from the colliders after placing and sizing them, so the loops test the engine's
    // own world boxes.
    for (auto* c : engine::FindObjectsOfType<engine::BoxCollider>()) boxes.push_back(c->bounds());
    for (int i = 0; i < kQueries; ++i) {
      const float a = angle(rng);
      // The direction has length 1, so Slab's distances are in world units and can be held against
      // kRayLength. Its y is exactly 0.
      rays.emplace_back(Vector3(along(rng), 0.4f, along(rng)), Vector3(std::cos(a), 0.0f, std::sin(a)));
      centres.emplace_back(along(rng), 1.0f, along(rng));
    }
  }
};

World& TheWorld() {
  // Built by whichever benchmark runs first, before its timed loop begins.
  static World world;
  return world;
}

// Nearest entry distance of the ray into an axis-aligned box within maxDistance, or infinity.
float Slab(const Ray& ray, const Bounds& box, float maxDistance) {
  // Starting at 0 makes an origin inside the box return 0, which counts as a hit; starting exit at
  // maxDistance rejects boxes that lie too far away.
  float enter = 0.0f, exit = maxDistance;
  const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  const Vector3 lo = box.min(), hi = box.max();
  const float mn[3] = {lo.x, lo.y, lo.z}, mx[3] = {hi.x, hi.y, hi.z};
  for (int i = 0; i < 3; ++i) {
    // Avoids dividing by zero. A ray parallel to this pair of faces misses if it starts outside
    // them; otherwise the axis sets no limit. Every ray here takes this path for y.
    if (d[i] == 0.0f) {
      if (o[i] < mn[i] || o[i] > mx[i]) return std::numeric_limits<float>::infinity();
      continue;
    }
    const float inv = 1.0f / d[i];
    float t1 = (mn[i] - o[i]) * inv, t2 = (mx[i] - o[i]) * inv;
    // Going in the negative direction meets the far face first: from 20 toward a box spanning 10
    // to 12, t1 is 10 and t2 is 8, so they are swapped.
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    exit = std::min(exit, t2);
    // The ranges of the axes no longer overlap. Equality passes, so a ray that just touches an
    // edge still counts.
    if (enter > exit) return std::numeric_limits<float>::infinity();
  }
  return enter;
}

void BM_RaycastBruteForce(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    int hits = 0;
    for (const Ray& ray : w.rays) {
      float best = std::numeric_limits<float>::infinity();
      // There is no early way out, so one iteration makes 4 million slab tests.
      for (const Bounds& box : w.boxes) best = std::min(best, Slab(ray, box, kRayLength));
      hits += std::isfinite(best) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
    state.counters["hits"] = hits;
  }
}
BENCHMARK(BM_RaycastBruteForce);

void BM_PhysicsRaycast(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    int hits = 0;
    engine::RaycastHit hit;
    for (const Ray& ray : w.rays) hits += Physics::Raycast(ray, hit, kRayLength) ? 1 : 0;
    benchmark::DoNotOptimize(hits);
    state.counters["hits"] = hits;
  }
}
BENCHMARK(BM_PhysicsRaycast);

void BM_OverlapBruteForce(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    int found = 0;
    // Squared distances are compared with 9, which avoids a square root per box.
    for (const Vector3& c : w.centres)
      for (const Bounds& box : w.boxes) found += box.SqrDistance(c) <= kRadius * kRadius ? 1 : 0;
    benchmark::DoNotOptimize(found);
    state.counters["found"] = found;
  }
}
BENCHMARK(BM_OverlapBruteForce);

void BM_PhysicsOverlapSphereNonAlloc(benchmark::State& state) {
  World& w = TheWorld();
  // Room for 64 colliders per query, which is plenty: 1,000 boxes over 40,000 square units put
  // about 0.7 box centres in a circle of radius 3.
  std::array<engine::Collider*, 64> buffer{};
  for (auto _ : state) {
    int found = 0;
    for (const Vector3& c : w.centres) found += Physics::OverlapSphereNonAlloc(c, kRadius, buffer);
    benchmark::DoNotOptimize(found);
    state.counters["found"] = found;
  }
}
BENCHMARK(BM_PhysicsOverlapSphereNonAlloc);

}  // namespace

int main(int argc, char** argv) {
  return benchratio::Main(argc, argv,
                          {{"BM_PhysicsRaycast", "BM_RaycastBruteForce", 0.4},
                           {"BM_PhysicsOverlapSphereNonAlloc", "BM_OverlapBruteForce", 0.6}});
}
