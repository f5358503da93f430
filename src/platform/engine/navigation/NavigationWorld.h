#pragma once
// Inside the navigation folder only: the engine's one tiled mesh, its query and its crowd.
#include <cstdint>
#include <vector>

#include <string>

#include "platform/engine/Vector.h"
#include "platform/engine/navigation/NavMeshBuilder.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;

namespace engine {

class Engine;
class NavMeshAgent;
class NavMeshPath;

namespace detail {

class NavigationWorld {
 public:
  static constexpr int kMaxAgents = 512;
  static constexpr float kMaxAgentRadius = 2.0f;
  static constexpr int kQueryNodes = 2048;
  static constexpr int kMaxPathPolys = 256;

  explicit NavigationWorld(Engine& engine);
  ~NavigationWorld();
  NavigationWorld(const NavigationWorld&) = delete;
  NavigationWorld& operator=(const NavigationWorld&) = delete;

  // The current engine's world, made on first use; nullptr without an engine.
  static NavigationWorld* Current();

  dtNavMesh& mesh() { return *m_Mesh; }
  dtNavMeshQuery& query() { return *m_Query; }
  dtCrowd& crowd() { return *m_Crowd; }
  // Areas are poly flag bits: every polygon is area 0 with flag 1.
  static void MakeFilter(int areaMask, dtQueryFilter& filter);

  // Answers the refs of the tiles added; a tile whose place is taken goes to the next free layer there.
  std::vector<std::uint32_t> AddTiles(std::vector<NavMeshTile>& tiles, std::vector<std::string>& errors);
  void RemoveTiles(const std::vector<std::uint32_t>& refs);
  int tileCount() const { return m_TileCount; }

  // The polygon nearest p within the half extents (0 when none) and the point on it.
  std::uint32_t Nearest(const Vector3& p, const Vector3& halfExtents, const dtQueryFilter& filter, Vector3& out);
  // Corners between two points on polygons; answers whether a path was found.
  bool PathBetween(std::uint32_t startRef, const Vector3& start, std::uint32_t endRef, const Vector3& end,
                   const dtQueryFilter& filter, NavMeshPath& path);

  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);

  // The NavigationCrowd phase: re-place agents whose transform moved while they stood, step the crowd, write
  // the moving agents' transforms.
  void Step(float dt);

 private:
  Engine& m_Engine;
  int m_Hook = 0;
  dtNavMesh* m_Mesh = nullptr;
  dtNavMeshQuery* m_Query = nullptr;
  dtCrowd* m_Crowd = nullptr;
  int m_TileCount = 0;
  std::vector<NavMeshAgent*> m_Agents;  // in the order they were enabled
};

}  // namespace detail
}  // namespace engine
