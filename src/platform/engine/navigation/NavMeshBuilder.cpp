/*
 * Cuts triangles into square tiles and takes each through Recast (voxels, regions, contours,
 * polygons, height detail) and then Detour's tile format. Build checks the indices, flattens the
 * vertices, derives the range of tiles from their bounds and calls BuildTile for each. BuildTile
 * answers in two ways: a non-empty string is an error, while an empty string with no bytes in
 * out.data means the tile has nothing to walk on. A failed tile costs only itself, so a result can
 * hold both tiles and errors.
 */
#include "platform/engine/navigation/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/engine/Mesh.h"

namespace engine {

namespace ns = navsettings;

// Indices are offset by the vertices already present, so squares can be added one after another.
// For the first triangle, 0-3-2, the edges (0, 0, s) and (s, 0, s) cross to (0, s*s, 0), which
// points up.
void NavMeshTriangles::AddSquare(const Vector3& c, float size) {
  const float h = size * 0.5f;
  const int base = static_cast<int>(vertices.size());
  vertices.emplace_back(c.x - h, c.y, c.z - h);
  vertices.emplace_back(c.x + h, c.y, c.z - h);
  vertices.emplace_back(c.x + h, c.y, c.z + h);
  vertices.emplace_back(c.x - h, c.y, c.z + h);
  // Clockwise seen from above, so both face up.
  for (int i : {0, 3, 2, 0, 2, 1}) indices.push_back(base + i);
}

namespace {

// Recast objects must go back through their own free functions; with these deleters each early
// return in BuildTile releases what it holds.
struct HeightfieldFree { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct CompactFree { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct ContourFree { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct PolyMeshFree { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct DetailFree { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };

// Converts metres to cells, rounding towards the stricter limit: height 2.0 / 0.125 = 16 and
// radius 0.5 / 0.25 = 2 round up, climb 1.0 / 0.125 = 8 rounds down. The bounds stay zero until
// BuildTile sets them.
rcConfig TileConfig() {
  rcConfig cfg{};
  cfg.cs = ns::kCellSize;
  cfg.ch = ns::kCellHeight;
  cfg.walkableSlopeAngle = ns::kAgentSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(ns::kAgentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(ns::kAgentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(ns::kAgentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(ns::kEdgeMaxLength / cfg.cs);
  cfg.maxSimplificationError = ns::kEdgeMaxError;
  cfg.minRegionArea = ns::kRegionMinCells * ns::kRegionMinCells;
  cfg.mergeRegionArea = ns::kRegionMergeCells * ns::kRegionMergeCells;
  cfg.maxVertsPerPoly = ns::kMaxVertsPerPoly;
  cfg.tileSize = ns::kTileCells;
  // 2 + 3 = 5 cells of margin per side, making the grid 128 + 10 = 138 cells wide. Erosion also
  // eats inwards from the grid's own edge, and the margin keeps that outside the tile.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  cfg.detailSampleDist = ns::kDetailSampleDistance;
  cfg.detailSampleMaxError = ns::kDetailSampleMaxError;
  return cfg;
}

// One tile over the triangles that reach into it (border included); an empty tile answers no data.
std::string BuildTile(const std::vector<float>& verts, const std::vector<int>& tris, int tx, int ty, float minY,
                      float maxY, NavMeshTile& out) {
  rcConfig cfg = TileConfig();
  const float border = cfg.borderSize * cfg.cs;
  // Tile 0 covers 0 to 32, widened by 5 * 0.25 = 1.25 to run from -1.25 to 33.25. The tile's y
  // index runs along world z.
  cfg.bmin[0] = tx * ns::kTileSize - border;
  cfg.bmin[1] = minY;
  cfg.bmin[2] = ty * ns::kTileSize - border;
  cfg.bmax[0] = (tx + 1) * ns::kTileSize + border;
  // On flat ground minY equals maxY; the agent's height on top still gives the grid a volume.
  cfg.bmax[1] = maxY + ns::kAgentHeight;
  cfg.bmax[2] = (ty + 1) * ns::kTileSize + border;

  std::vector<int> picked;
  const int nt = static_cast<int>(tris.size() / 3);
  for (int t = 0; t < nt; ++t) {
    // Slot 0 holds x and slot 1 holds z, hence the comparison with bmin[2] and bmax[2] below. This
    // box test can pick a triangle that misses the tile; rasterizing clips it.
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (int k = 0; k < 3; ++k) {
      const float* v = &verts[static_cast<std::size_t>(tris[t * 3 + k]) * 3];
      lo[0] = std::min(lo[0], v[0]);
      hi[0] = std::max(hi[0], v[0]);
      lo[1] = std::min(lo[1], v[2]);
      hi[1] = std::max(hi[1], v[2]);
    }
    if (hi[0] < cfg.bmin[0] || lo[0] > cfg.bmax[0] || hi[1] < cfg.bmin[2] || lo[1] > cfg.bmax[2]) continue;
    picked.insert(picked.end(), {tris[t * 3], tris[t * 3 + 1], tris[t * 3 + 2]});
  }
  if (picked.empty()) return {};

  rcContext ctx(false);
  const int nv = static_cast<int>(verts.size() / 3);
  const int np = static_cast<int>(picked.size() / 3);
  const auto where = " at tile (" + std::to_string(tx) + ", " + std::to_string(ty) + ")";

  std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return "heightfield failed" + where;
  // Area 0 is Recast's unwalkable area, and marking only raises triangles within the slope limit.
  // Steep or downward ones keep 0 but are still rasterized, so they can block.
  std::vector<unsigned char> areas(static_cast<std::size_t>(np), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, picked.data(), np, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts.data(), nv, picked.data(), areas.data(), np, *solid, cfg.walkableClimb))
    return "rasterizing failed" + where;
  // This filter comes before the ledge filter because it turns spans walkable again and would undo
  // the ledge filter's work.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return "compact heightfield failed" + where;
  solid.reset();
  // Shrinks the ground by 2 cells, the agent's radius, so that an agent's centre can follow a
  // polygon edge. It must precede the distance field, which the regions are then grown from.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return "erosion failed" + where;
  if (!rcBuildDistanceField(&ctx, *chf)) return "distance field failed" + where;
  if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
    return "regions failed" + where;

  std::unique_ptr<rcContourSet, ContourFree> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
    return "contours failed" + where;
  // Erosion or the region minimum can leave nothing; that is an empty tile, not an error.
  if (cset->nconts == 0) return {};
  std::unique_ptr<rcPolyMesh, PolyMeshFree> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return "polygons failed" + where;
  std::unique_ptr<rcPolyMeshDetail, DetailFree> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh ||
      !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return "detail mesh failed" + where;
  if (pmesh->npolys == 0) return {};
  // A polygon's index has 11 bits in its reference, so 2048 is the most a tile can address.
  if (pmesh->npolys > ns::kMaxPolysPerTile)
    return std::to_string(pmesh->npolys) + " polygons, more than " + std::to_string(ns::kMaxPolysPerTile) + where;
  // Detour stores vertex indices in 16 bits and refuses this many; checking first gives the error
  // a clear reason.
  if (pmesh->nverts >= 0xffff) return "too many vertices" + where;

  // Recast puts a surface on top of the cell it lies in, one cell height above a floor on the height grid;
  // the tile is lowered by that cell so that the mesh lies at the floor's height.
  for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= cfg.ch;
  // Polygon vertices are whole cells counted from bmin, so moving the bounds moves them all; the
  // detail vertices above are world floats and had to be moved singly.
  pmesh->bmin[1] -= cfg.ch;
  pmesh->bmax[1] -= cfg.ch;

  // One area (0, so area masks read bit 0) and one flag for every polygon.
  for (int i = 0; i < pmesh->npolys; ++i) {
    pmesh->areas[i] = 0;
    // Detour's default filter test passes a polygon only when it shares a flag bit with the
    // filter, so flag 0 would make it unreachable.
    pmesh->flags[i] = ns::kPolyFlags;
  }

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.walkableHeight = ns::kAgentHeight;
  params.walkableRadius = ns::kAgentRadius;
  params.walkableClimb = ns::kAgentClimb;
  params.tileX = tx;
  params.tileY = ty;
  params.tileLayer = 0;
  std::memcpy(params.bmin, pmesh->bmin, sizeof(params.bmin));
  std::memcpy(params.bmax, pmesh->bmax, sizeof(params.bmax));
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return "tile data failed" + where;
  out.x = tx;
  out.y = ty;
  out.polyCount = pmesh->npolys;
  // Detour allocated the buffer, so it is copied into the tile's own vector and handed back to
  // dtFree.
  out.data.assign(data, data + size);
  dtFree(data);
  return {};
}

}  // namespace

NavMeshBuildResult NavMeshBuilder::Build(const NavMeshTriangles& triangles) {
  NavMeshBuildResult result;
  const auto& vs = triangles.vertices;
  const auto& is = triangles.indices;
  if (is.size() % 3 != 0) {
    result.errors.push_back(std::to_string(is.size()) + " indices are not whole triangles");
    return result;
  }
  // BuildTile indexes the vertices unchecked, so one bad index refuses the whole input here.
  for (std::size_t i = 0; i < is.size(); ++i) {
    if (is[i] < 0 || static_cast<std::size_t>(is[i]) >= vs.size()) {
      result.errors.push_back("index " + std::to_string(i) + " (" + std::to_string(is[i]) +
                              ") is outside the vertices");
      return result;
    }
  }
  // Without triangles there may be no vertices either, and the bounds would stay at 1e30, far
  // outside int when turned into tile numbers.
  if (is.empty()) return result;

  std::vector<float> verts;
  verts.reserve(vs.size() * 3);
  float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
  for (const Vector3& v : vs) {
    const float c[3] = {v.x, v.y, v.z};
    for (int k = 0; k < 3; ++k) {
      verts.push_back(c[k]);
      lo[k] = std::min(lo[k], c[k]);
      hi[k] = std::max(hi[k], c[k]);
    }
  }
  // floor, not a plain cast: x = -0.1 belongs to tile -1, where truncation would give 0.
  const int tx0 = static_cast<int>(std::floor(lo[0] / ns::kTileSize));
  const int tx1 = static_cast<int>(std::floor(hi[0] / ns::kTileSize));
  const int ty0 = static_cast<int>(std::floor(lo[2] / ns::kTileSize));
  const int ty1 = static_cast<int>(std::floor(hi[2] / ns::kTileSize));
  for (int ty = ty0; ty <= ty1; ++ty) {
    for (int tx = tx0; tx <= tx1; ++tx) {
      NavMeshTile tile;
      std::string error = BuildTile(verts, is, tx, ty, lo[1], hi[1], tile);
      if (!error.empty())
        result.errors.push_back(std::move(error));
      else if (!tile.data.empty())
        result.tiles.push_back(std::move(tile));
    }
  }
  return result;
}

NavMeshBuildResult NavMeshBuilder::Build(const Mesh& mesh) {
  NavMeshTriangles triangles{mesh.vertices(), mesh.triangles()};
  return Build(triangles);
}

}  // namespace engine
