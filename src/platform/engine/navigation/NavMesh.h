#pragma once
// Queries on the engine's one navigation mesh, which every ground's tiles join. docs/navigation.md states the
// rules.
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/engine/Vector.h"
#include "platform/engine/navigation/NavMeshBuilder.h"

namespace engine {

struct NavMeshHit {
  Vector3 position = Vector3::positiveInfinity();
  float distance = std::numeric_limits<float>::infinity();
  bool hit = false;
};

enum class NavMeshPathStatus : int { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

class NavMeshPath {
 public:
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

  void ClearCorners() { corners.clear(); }
};

class NavMesh {
 public:
  static constexpr int AllAreas = -1;

  // The nearest mesh point within maxDistance of p (a box of half size maxDistance, then the straight
  // distance). A miss leaves the hit at infinity with `hit` false.
  static bool SamplePosition(const Vector3& p, NavMeshHit& hit, float maxDistance, int areaMask);
  // Corners from source to target. Partial when the target cannot be reached (the path ends as near as it
  // gets); Invalid, without corners, when either end is not on the mesh. Answers whether a path was found.
  static bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path);

  // Tiles built in code join the current engine's mesh (a tile that cannot is logged and left out); the
  // answered refs take them out again.
  static std::vector<std::uint32_t> AddTiles(std::vector<NavMeshTile>& tiles);
  static void RemoveTiles(const std::vector<std::uint32_t>& refs);
  // Tiles on the current engine's mesh.
  static int tileCount();
};

}  // namespace engine
