// 200 agents on a 100 x 100 plane with new random destinations every 50 frames: the engine's NavigationCrowd
// phase (crowd step and transform sync, through Engine::Step) against dtCrowd::update on an identical crowd
// over the same tiles (target: at most 1.25x).
#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "BenchRatio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/navigation/NavMesh.h"
#include "platform/engine/navigation/NavMeshAgent.h"
#include "platform/engine/navigation/NavMeshBuilder.h"

namespace {

using engine::Vector3;
namespace ns = engine::navsettings;

// Runs the same 200-agent crowd twice, through engine components stepped by Engine::Step and
// through a hand-built Detour crowd, with one frame per benchmark iteration. Both sides build
// their tiles with PlaneTiles and draw starts and destinations from equally seeded generators, so
// they get the same inputs in the same order. The ratio of the two frame times is held against
// 1.25.
constexpr int kAgents = 200;
constexpr int kRetarget = 50;
constexpr float kHalf = 50.0f;
constexpr float kDt = 1.0f / 30.0f;

std::vector<engine::NavMeshTile> PlaneTiles() {
  engine::NavMeshTriangles t;
  t.vertices = {{-kHalf, 0, -kHalf}, {kHalf, 0, -kHalf}, {kHalf, 0, kHalf}, {-kHalf, 0, kHalf}};
  // Both triangles are wound to face up: for 0, 3, 2 the edges (0, 0, 100) and (100, 0, 100) have
  // the cross product (0, 10000, 0).
  t.indices = {0, 3, 2, 0, 2, 1};
  return engine::NavMeshBuilder::Build(t).tiles;
}

struct Targets {
  // The fixed seed gives both crowds the same destinations; changing it on one side only would
  // make the paths differ.
  std::mt19937 rng{11};
  // Keeps points within -48 to 48, two units inside the plane's edge.
  std::uniform_real_distribution<float> along{-kHalf + 2, kHalf - 2};
  Vector3 Next() {
    const float x = along(rng);
    return {x, 0, along(rng)};
  }
};

struct EngineCrowd {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "hunt-bench-navcrowd";
  std::unique_ptr<engine::Engine> engine;
  std::vector<engine::NavMeshAgent*> agents;
  Targets targets;
  int frame = 0;

  EngineCrowd() {
    std::filesystem::create_directories(dir);
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{dir, dir, dir, 1});
    std::vector<engine::NavMeshTile> tiles = PlaneTiles();
    engine::NavMesh::AddTiles(tiles);
    Targets starts;
    // Starts use their own generator, so they take nothing from the destination sequence. RawCrowd
    // must keep the same seed.
    starts.rng.seed(5);
    for (int i = 0; i < kAgents; ++i) {
      auto* go = engine::GameObject::Create("agent");
      go->transform()->SetPosition(starts.Next());
      agents.push_back(go->AddComponent<engine::NavMeshAgent>());
    }
  }
  void Frame() {
    // True on frames 0, 50, 100 and so on, so agents have destinations from the first step.
    if (frame++ % kRetarget == 0)
      for (auto* a : agents) a->SetDestination(targets.Next());
    engine->Step(kDt);
  }
};

struct RawCrowd {
  dtNavMesh* mesh = dtAllocNavMesh();
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  dtCrowd* crowd = dtAllocCrowd();
  std::vector<int> agents;
  Targets targets;
  int frame = 0;

  RawCrowd() {
    dtNavMeshParams params{};
    params.tileWidth = params.tileHeight = ns::kTileSize;
    params.maxTiles = ns::kMaxTiles;
    params.maxPolys = ns::kMaxPolysPerTile;
    mesh->init(&params);
    for (engine::NavMeshTile& tile : PlaneTiles()) {
      // DT_TILE_FREE_DATA makes the mesh free this block with Detour's allocator, so the bytes
      // must be copied out of the vector into dtAlloc memory.
      auto* data = static_cast<unsigned char*>(dtAlloc(tile.data.size(), DT_ALLOC_PERM));
      std::memcpy(data, tile.data.data(), tile.data.size());
      mesh->addTile(data, static_cast<int>(tile.data.size()), DT_TILE_FREE_DATA, 0, nullptr);
    }
    query->init(mesh, 2048);
    // Room for 512 agents with radii up to 2.0, above the 200 agents of radius 0.5 added below.
    crowd->init(512, 2.0f, mesh);
    // A polygon passes if it shares at least one flag bit with this mask, so all but those with no
    // flags set are walkable here.
    crowd->getEditableFilter(0)->setIncludeFlags(0xffff);
    // The engine's agent defaults.
    dtCrowdAgentParams ap{};
    ap.radius = 0.5f;
    ap.height = 2.0f;
    ap.maxAcceleration = 8.0f;
    ap.maxSpeed = 3.5f;
    // With radius 0.5 this is 6 units, and the path optimization range below is 15.
    ap.collisionQueryRange = ap.radius * 12.0f;
    ap.pathOptimizationRange = ap.radius * 30.0f;
    ap.separationWeight = 2.0f;
    ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                     DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    Targets starts;
    starts.rng.seed(5);
    for (int i = 0; i < kAgents; ++i) {
      const Vector3 p = starts.Next();
      const float pos[3] = {p.x, p.y, p.z};
      agents.push_back(crowd->addAgent(pos, &ap));
    }
  }
  ~RawCrowd() {
    // The crowd and the query both point into the mesh, so the mesh goes last.
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
  void Frame() {
    if (frame++ % kRetarget == 0) {
      const float half[3] = {1.0f, 2.0f, 1.0f};
      for (int idx : agents) {
        const Vector3 p = targets.Next();
        const float pos[3] = {p.x, p.y, p.z};
        float nearest[3];
        dtPolyRef ref = 0;
        query->findNearestPoly(pos, half, crowd->getFilter(0), &ref, nearest);
        // A ref of 0 means no polygon was found in the search box around the point; the agent then
        // keeps its earlier target.
        if (ref != 0) crowd->requestMoveTarget(idx, ref, nearest);
      }
    }
    crowd->update(kDt, nullptr);
  }
};

void BM_RawCrowdUpdate(benchmark::State& state) {
  // Static because the library may call this function several times with different iteration
  // counts; the crowd and its frame counter carry on between calls.
  static RawCrowd raw;
  for (auto _ : state) raw.Frame();
}
BENCHMARK(BM_RawCrowdUpdate);

void BM_EngineNavigationCrowd(benchmark::State& state) {
  static EngineCrowd crowd;
  for (auto _ : state) crowd.Frame();
}
BENCHMARK(BM_EngineNavigationCrowd);

}  // namespace

int main(int argc, char** argv) {
  return benchratio::Main(argc, argv, {{"BM_EngineNavigationCrowd", "BM_RawCrowdUpdate", 1.25}});
}
