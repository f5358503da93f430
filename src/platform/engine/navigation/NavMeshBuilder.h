#pragma once
// Turns walkable triangles into navigation-mesh tiles on the engine's one tile grid. docs/navigation.md lists
// the settings; they are fixed so that every ground's tiles fit the same mesh.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Vector.h"

namespace engine {

class Mesh;

namespace navsettings {
constexpr float kCellSize = 0.25f;
constexpr float kCellHeight = 0.125f;  // the points' height grid
constexpr float kAgentHeight = 2.0f;
constexpr float kAgentRadius = 0.5f;
constexpr float kAgentClimb = 1.0f;
constexpr float kAgentSlope = 50.0f;  // degrees
constexpr int kTileCells = 128;
constexpr float kTileSize = kTileCells * kCellSize;  // 32 m
constexpr unsigned short kPolyFlags = 1;
constexpr float kEdgeMaxLength = 12.0f;
constexpr float kEdgeMaxError = 1.3f;
constexpr int kRegionMinCells = 2;     // per side: smaller islands are dropped
constexpr int kRegionMergeCells = 20;  // per side: smaller regions merge into a neighbour
constexpr int kMaxVertsPerPoly = 6;
constexpr float kDetailSampleDistance = 6.0f * kCellSize;
constexpr float kDetailSampleMaxError = 1.0f * kCellHeight;
// dtPolyRef is 32 bits: tile and poly bits share 22 of them and the salt keeps the other 10.
constexpr int kTileBits = 11;
constexpr int kPolyBits = 11;
constexpr int kMaxTiles = 1 << kTileBits;
constexpr int kMaxPolysPerTile = 1 << kPolyBits;
static_assert(kTileBits + kPolyBits <= 22);
}  // namespace navsettings

// Triangles in world space, wound like a Mesh: the front side, where (v1 - v0) x (v2 - v0) points, must face
// up for a triangle to be walkable.
struct NavMeshTriangles {
  std::vector<Vector3> vertices;
  std::vector<int> indices;  // three per triangle

  // A horizontal square of side `size` centred on `centre`, facing up.
  void AddSquare(const Vector3& centre, float size);
};

// One tile's Detour data, ready for the engine's mesh.
struct NavMeshTile {
  int x = 0;
  int y = 0;
  int polyCount = 0;
  std::vector<std::uint8_t> data;
};

struct NavMeshBuildResult {
  std::vector<NavMeshTile> tiles;  // by tile row, then column
  std::vector<std::string> errors;  // tiles that could not be built, each left out
};

class NavMeshBuilder {
 public:
  static NavMeshBuildResult Build(const NavMeshTriangles& triangles);
  // The mesh's vertices are taken as world positions.
  static NavMeshBuildResult Build(const Mesh& mesh);
};

}  // namespace engine
