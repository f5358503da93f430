// 200 actors with MoveAgent on a 100 x 100 point ground (step 2), each sent on to the next target of a fixed
// list by its arrival callback: one Engine::Step (the movers' arrival polls in Update, the crowd step, the
// transform sync) against dtCrowd::update alone on a second crowd over the same tiles, with the same agents
// and targets, the two stepped in turn. Target: at most 1.3x.
#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/navigation/NavMesh.h"
#include "platform/engine/navigation/NavMeshAgent.h"
#include "platform/engine/navigation/NavMeshBuilder.h"
#include "sim/MoveAgent.h"

namespace {

using engine::Vector3;
namespace ns = engine::navsettings;

constexpr int kAgents = 200;
constexpr int kSide = 100;
constexpr int kTargets = 64;
constexpr float kSpeed = 3.5f;
constexpr float kArrive = 0.5f;  // MoveAgent's arrival distance at this speed
constexpr float kDt = 1.0f / 30.0f;

Vector3 GridPoint(int col, int row) { return {-99.0f + 2.0f * col, -0.5f, -99.0f + 2.0f * row}; }

// The ground as the point surface builds it: a square of 2 x 1.05 per walkable point, a pond left out.
const std::vector<engine::NavMeshTile>& GroundTiles() {
  static const std::vector<engine::NavMeshTile> tiles = [] {
    engine::NavMeshTriangles t;
    for (int row = 0; row < kSide; ++row)
      for (int col = 0; col < kSide; ++col) {
        const Vector3 p = GridPoint(col, row);
        if (p.x > 40 && p.x < 50 && p.z > -10 && p.z < 0) continue;
        t.AddSquare(p, 2.0f * 1.05f);
      }
    return engine::NavMeshBuilder::Build(t).tiles;
  }();
  return tiles;
}

struct Plan {
  std::vector<Vector3> starts;
  std::vector<Vector3> targets;
  Plan() {
    std::mt19937 rng(17);
    std::uniform_int_distribution<int> cell(5, kSide - 6);
    for (int i = 0; i < kAgents; ++i) starts.push_back(GridPoint(cell(rng), cell(rng)));
    for (int i = 0; i < kTargets; ++i) targets.push_back(GridPoint(cell(rng), cell(rng)));
  }
  // Agent i walks the list from entry i.
  const Vector3& Target(int agent, int leg) const { return targets[(agent + leg) % kTargets]; }
};

const Plan& ThePlan() {
  static const Plan plan;
  return plan;
}

struct EngineWalk {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "hunt-bench-move-agents";
  std::unique_ptr<engine::Engine> engine;
  std::vector<HuntSim::MoveAgent*> movers;
  std::vector<int> legs;
  long arrivals = 0;

  EngineWalk() {
    std::filesystem::create_directories(dir);
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{dir, dir, dir, 1});
    std::vector<engine::NavMeshTile> tiles = GroundTiles();
    engine::NavMesh::AddTiles(tiles);
    legs.assign(kAgents, 0);
    for (int i = 0; i < kAgents; ++i) {
      auto* go = engine::GameObject::Create("actor");
      go->transform()->SetPosition(ThePlan().starts[i]);
      go->AddComponent<engine::NavMeshAgent>();
      movers.push_back(go->AddComponent<HuntSim::MoveAgent>());
    }
    engine->Step(kDt);
    for (int i = 0; i < kAgents; ++i) {
      movers[i]->ChangeSpeed(kSpeed);
      SendOn(i);
    }
  }
  void SendOn(int i) {
    movers[i]->MoveTo(ThePlan().Target(i, legs[i]++), "bench", [this, i] {
      ++arrivals;
      SendOn(i);
    });
  }
  void Frame() { engine->Step(kDt); }
};

struct RawWalk {
  dtNavMesh* mesh = dtAllocNavMesh();
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  dtCrowd* crowd = dtAllocCrowd();
  std::vector<int> agents;
  std::vector<int> legs;
  std::vector<Vector3> goals;

  RawWalk() {
    dtNavMeshParams params{};
    params.tileWidth = params.tileHeight = ns::kTileSize;
    params.maxTiles = ns::kMaxTiles;
    params.maxPolys = ns::kMaxPolysPerTile;
    mesh->init(&params);
    for (const engine::NavMeshTile& tile : GroundTiles()) {
      auto* data = static_cast<unsigned char*>(dtAlloc(tile.data.size(), DT_ALLOC_PERM));
      std::memcpy(data, tile.data.data(), tile.data.size());
      mesh->addTile(data, static_cast<int>(tile.data.size()), DT_TILE_FREE_DATA, 0, nullptr);
    }
    query->init(mesh, 2048);
    crowd->init(512, 2.0f, mesh);
    crowd->getEditableFilter(0)->setIncludeFlags(0xffff);
    // The engine's agent defaults at the movers' speed.
    dtCrowdAgentParams ap{};
    ap.radius = 0.5f;
    ap.height = 2.0f;
    ap.maxAcceleration = 8.0f;
    ap.maxSpeed = kSpeed;
    ap.collisionQueryRange = ap.radius * 12.0f;
    ap.pathOptimizationRange = ap.radius * 30.0f;
    ap.separationWeight = 2.0f;
    ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                     DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    legs.assign(kAgents, 0);
    goals.resize(kAgents);
    for (int i = 0; i < kAgents; ++i) {
      const Vector3 p = ThePlan().starts[i];
      const float pos[3] = {p.x, p.y, p.z};
      agents.push_back(crowd->addAgent(pos, &ap));
      SendOn(i);
    }
  }
  ~RawWalk() {
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
  void SendOn(int i) {
    const Vector3 p = ThePlan().Target(i, legs[i]++);
    const float pos[3] = {p.x, p.y, p.z};
    const float half[3] = {1.0f, 2.0f, 1.0f};
    float nearest[3];
    dtPolyRef ref = 0;
    query->findNearestPoly(pos, half, crowd->getFilter(0), &ref, nearest);
    goals[i] = {nearest[0], nearest[1], nearest[2]};
    if (ref != 0) crowd->requestMoveTarget(agents[i], ref, nearest);
  }
  // The same sending-on, by straight distance; not part of the timed update.
  int Arrivals() {
    int sent = 0;
    for (int i = 0; i < kAgents; ++i) {
      const float* n = crowd->getAgent(agents[i])->npos;
      if (std::hypot(n[0] - goals[i].x, n[2] - goals[i].z) <= kArrive) {
        SendOn(i);
        ++sent;
      }
    }
    return sent;
  }
};

// Thread CPU time: both sides run on this thread, and a loaded machine stretches the wall clock of either.
double CpuNow() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// Both walks step frame by frame in turn, so they cover the same game time (the same arrivals and
// re-plans) under the same machine load; each side's time is summed on its own.
double g_frameNs = 0, g_crowdNs = 0;
long g_frames = 0;

void BM_EngineStepAgainstCrowdUpdate(benchmark::State& state) {
  static EngineWalk walk;
  static RawWalk raw;
  long rawArrivals = 0;
  for (auto _ : state) {
    const double t0 = CpuNow();
    walk.Frame();
    const double t1 = CpuNow();
    raw.crowd->update(kDt, nullptr);
    const double t2 = CpuNow();
    g_frameNs += t1 - t0;
    g_crowdNs += t2 - t1;
    ++g_frames;
    rawArrivals += raw.Arrivals();
  }
  state.counters["engine_arrivals"] = static_cast<double>(walk.arrivals);
  state.counters["crowd_arrivals"] = static_cast<double>(rawArrivals);
}
// 50 s of game time.
BENCHMARK(BM_EngineStepAgainstCrowdUpdate)->Iterations(1500);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  if (g_frames > 0 && g_crowdNs > 0)
    std::printf("%d agents: frame %.1f µs, crowd %.1f µs (CPU), ratio %.2fx (target <= 1.3x)\n", kAgents,
                g_frameNs / g_frames / 1000.0, g_crowdNs / g_frames / 1000.0, g_frameNs / g_crowdNs);
  benchmark::Shutdown();
  return 0;
}
