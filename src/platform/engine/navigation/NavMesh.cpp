/*
 * Keeps the Detour mesh, query and crowd together in a NavigationWorld and answers the static
 * NavMesh calls through the current engine's world. Tiles enter by AddTiles, which hands back
 * references that RemoveTiles takes. A path query first snaps its two ends to polygons with
 * Nearest, then PathBetween plans between those polygons and turns the result into corners.
 * Without a current engine the static calls answer false, zero or an empty list.
 */
#include "platform/engine/navigation/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/navigation/NavMeshAgent.h"
#include "platform/engine/navigation/NavigationWorld.h"

namespace engine {

// References leave this code as std::uint32_t, with 0 for none; wider ones would lose bits in the
// vectors AddTiles returns.
static_assert(std::is_same_v<dtPolyRef, std::uint32_t> && std::is_same_v<dtTileRef, std::uint32_t>,
              "Debian's Detour uses 32-bit references; DT_POLYREF64 must stay undefined");

namespace ns = navsettings;

namespace detail {

// The mesh comes first because the query and the crowd are both initialized on it. The grid's
// origin stays zero through params{}, so tile (2, 0) starts at x = 2 * kTileSize.
NavigationWorld::NavigationWorld(Engine& engine) : m_Engine(engine) {
  m_Mesh = dtAllocNavMesh();
  dtNavMeshParams params{};
  params.tileWidth = ns::kTileSize;
  params.tileHeight = ns::kTileSize;
  params.maxTiles = ns::kMaxTiles;
  params.maxPolys = ns::kMaxPolysPerTile;
  if (m_Mesh == nullptr || dtStatusFailed(m_Mesh->init(&params))) Debug::LogError("Navigation mesh: init failed");
  m_Query = dtAllocNavMeshQuery();
  if (m_Query == nullptr || dtStatusFailed(m_Query->init(m_Mesh, kQueryNodes)))
    Debug::LogError("Navigation mesh: query init failed");
  m_Crowd = dtAllocCrowd();
  if (m_Crowd == nullptr || !m_Crowd->init(kMaxAgents, kMaxAgentRadius, m_Mesh))
    Debug::LogError("Navigation mesh: crowd init failed");
  // Agents steer and search with filter 0 (PushParams sets queryFilterType to 0), so this one call
  // decides which polygons they may use.
  MakeFilter(NavMesh::AllAreas, *m_Crowd->getEditableFilter(0));
  m_Hook = engine.AddPhaseHook(EFramePhase::NavigationCrowd, 0, "Navigation", [this] { Step(Time::deltaTime()); });
}

// The hook goes first, since it captures this. Agents may outlive the world: with m_World null
// their destructors skip Unregister. The mesh is freed last because crowd and query point into it.
NavigationWorld::~NavigationWorld() {
  m_Engine.RemovePhaseHook(m_Hook);
  for (NavMeshAgent* a : m_Agents) {
    a->m_World = nullptr;
    a->m_CrowdIndex = -1;
  }
  dtFreeCrowd(m_Crowd);
  dtFreeNavMeshQuery(m_Query);
  dtFreeNavMesh(m_Mesh);
}

NavigationWorld* NavigationWorld::Current() {
  Engine* engine = Engine::Current();
  return engine != nullptr ? &engine->Service<NavigationWorld>() : nullptr;
}

// The mask is matched against polygon flags, of which Detour has 16 bits: AllAreas (-1) becomes
// 0xffff. A polygon passes when it shares at least one bit with the mask, so a mask of 0 finds
// nothing.
void NavigationWorld::MakeFilter(int areaMask, dtQueryFilter& filter) {
  filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu));
  filter.setExcludeFlags(0);
}

// The answer holds a reference for each tile that joined, so it can be shorter than the input and
// its indexes need not match.
std::vector<std::uint32_t> NavigationWorld::AddTiles(std::vector<NavMeshTile>& tiles,
                                                     std::vector<std::string>& errors) {
  std::vector<std::uint32_t> refs;
  for (NavMeshTile& tile : tiles) {
    // Data too short for a header, empty data included, is skipped without an error; the layer is
    // written into that header below.
    if (tile.data.size() < sizeof(dtMeshHeader)) continue;
    // Detour refuses a second tile at the same x, y and layer, so tiles sharing a place are
    // stacked: with layers 0 and 1 taken, the next gets 2.
    int layer = 0;
    while (m_Mesh->getTileAt(tile.x, tile.y, layer) != nullptr) ++layer;
    const int size = static_cast<int>(tile.data.size());
    // DT_TILE_FREE_DATA makes Detour free the data with dtFree once the tile is accepted, so it
    // must come from dtAlloc. On failure ownership stays here, hence the dtFree below. The layer
    // is set in this copy; the caller's tile keeps its own.
    auto* data = static_cast<unsigned char*>(dtAlloc(tile.data.size(), DT_ALLOC_PERM));
    std::memcpy(data, tile.data.data(), tile.data.size());
    reinterpret_cast<dtMeshHeader*>(data)->layer = layer;
    dtTileRef ref = 0;
    const dtStatus status = m_Mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, &ref);
    if (dtStatusFailed(status)) {
      dtFree(data);
      errors.push_back("tile (" + std::to_string(tile.x) + ", " + std::to_string(tile.y) +
                       ") could not join the mesh" +
                       ((status & DT_OUT_OF_MEMORY) != 0 ? std::string(": no free tile") : std::string()));
      continue;
    }
    refs.push_back(ref);
    ++m_TileCount;
  }
  // Agents that found no polygon before try again at the next step.
  if (!refs.empty())
    for (NavMeshAgent* a : m_Agents)
      if (a->m_CrowdIndex < 0) a->m_SyncedStamp = ~std::uint64_t{0};
  return refs;
}

// The count drops only when Detour accepts the removal, so a reference listed twice is not counted
// twice.
void NavigationWorld::RemoveTiles(const std::vector<std::uint32_t>& refs) {
  for (std::uint32_t ref : refs)
    if (dtStatusSucceed(m_Mesh->removeTile(ref, nullptr, nullptr))) --m_TileCount;
}

// Answers the polygon's reference, or 0 on a miss, and then leaves out as it was. The search box
// reaches half to each side of p.
std::uint32_t NavigationWorld::Nearest(const Vector3& p, const Vector3& half, const dtQueryFilter& filter,
                                       Vector3& out) {
  const float center[3] = {p.x, p.y, p.z};
  const float extents[3] = {half.x, half.y, half.z};
  float nearest[3] = {0, 0, 0};
  dtPolyRef ref = 0;
  // Detour can report success with no polygon found: the ref decides.
  if (dtStatusFailed(m_Query->findNearestPoly(center, extents, &filter, &ref, nearest)) || ref == 0) return 0;
  out = Vector3(nearest[0], nearest[1], nearest[2]);
  return ref;
}

// Both references must be polygons found beforehand, with start and end on them. The path is set
// invalid first, so each early return leaves that status and no corners.
bool NavigationWorld::PathBetween(std::uint32_t startRef, const Vector3& start, std::uint32_t endRef,
                                  const Vector3& end, const dtQueryFilter& filter, NavMeshPath& path) {
  path.corners.clear();
  path.status = NavMeshPathStatus::PathInvalid;
  const float s[3] = {start.x, start.y, start.z};
  float e[3] = {end.x, end.y, end.z};
  dtPolyRef polys[kMaxPathPolys];
  int count = 0;
  const dtStatus status = m_Query->findPath(startRef, endRef, s, e, &filter, polys, &count, kMaxPathPolys);
  if (dtStatusFailed(status) || count == 0) return false;
  // Detour also reports success for a corridor that stops short. Comparing the last polygon with
  // endRef catches one cut off at kMaxPathPolys too.
  const bool partial = (status & DT_PARTIAL_RESULT) != 0 || polys[count - 1] != endRef;
  if (partial) {
    // The end moves to the reached polygon's point nearest the target, so the last corner is a
    // place the path gets to.
    float closest[3];
    if (dtStatusSucceed(m_Query->closestPointOnPoly(polys[count - 1], e, closest, nullptr)))
      std::memcpy(e, closest, sizeof(e));
  }
  float straight[kMaxPathPolys * 3];
  int corners = 0;
  if (dtStatusFailed(
          m_Query->findStraightPath(s, e, polys, count, straight, nullptr, nullptr, &corners, kMaxPathPolys)))
    return false;
  path.corners.reserve(static_cast<std::size_t>(corners));
  for (int i = 0; i < corners; ++i)
    path.corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
  path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return true;
}

}  // namespace detail

namespace {
// Where a path's ends look for the mesh: the placement box of an agent of the default size.
const Vector3 kPathEndExtents(2 * ns::kAgentRadius, ns::kAgentHeight, 2 * ns::kAgentRadius);
constexpr float kMaxSampleExtent = 4096.0f;
}  // namespace

bool NavMesh::SamplePosition(const Vector3& p, NavMeshHit& hit, float maxDistance, int areaMask) {
  hit = NavMeshHit{};
  detail::NavigationWorld* world = detail::NavigationWorld::Current();
  // Written as a negated >= so that NaN is refused along with negative distances. Infinity passes
  // and is capped below.
  if (world == nullptr || !(maxDistance >= 0.0f) || !std::isfinite(p.x) || !std::isfinite(p.y) ||
      !std::isfinite(p.z))
    return false;
  dtQueryFilter filter;
  detail::NavigationWorld::MakeFilter(areaMask, filter);
  Vector3 nearest;
  // Detour visits every tile place the box covers, so the box stops growing at kMaxSampleExtent.
  const float d = std::min(maxDistance, kMaxSampleExtent);
  if (world->Nearest(p, Vector3(d, d, d), filter, nearest) == 0) return false;
  const float distance = Vector3::Distance(p, nearest);
  // The box's corners lie farther out than maxDistance: with 1, a point offset by (0.9, 0.9, 0) is
  // in the box but about 1.27 away.
  if (distance > maxDistance) return false;
  hit.position = nearest;
  hit.distance = distance;
  hit.hit = true;
  return true;
}

// The corners run between the snapped ends, not source and target themselves. The path is reset
// here as well because a missing world or polygon returns before PathBetween.
bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) {
  path.corners.clear();
  path.status = NavMeshPathStatus::PathInvalid;
  detail::NavigationWorld* world = detail::NavigationWorld::Current();
  if (world == nullptr) return false;
  dtQueryFilter filter;
  detail::NavigationWorld::MakeFilter(areaMask, filter);
  Vector3 start, end;
  const std::uint32_t startRef = world->Nearest(source, kPathEndExtents, filter, start);
  const std::uint32_t endRef = world->Nearest(target, kPathEndExtents, filter, end);
  if (startRef == 0 || endRef == 0) return false;
  return world->PathBetween(startRef, start, endRef, end, filter, path);
}

std::vector<std::uint32_t> NavMesh::AddTiles(std::vector<NavMeshTile>& tiles) {
  detail::NavigationWorld* world = detail::NavigationWorld::Current();
  if (world == nullptr) return {};
  std::vector<std::string> errors;
  std::vector<std::uint32_t> refs = world->AddTiles(tiles, errors);
  for (const std::string& e : errors) Debug::LogError("Navigation mesh: " + e);
  return refs;
}

// A reference has meaning just for the mesh that issued it, so the engine that was current in
// AddTiles must be current here too.
void NavMesh::RemoveTiles(const std::vector<std::uint32_t>& refs) {
  if (detail::NavigationWorld* world = detail::NavigationWorld::Current()) world->RemoveTiles(refs);
}

int NavMesh::tileCount() {
  detail::NavigationWorld* world = detail::NavigationWorld::Current();
  return world != nullptr ? world->tileCount() : 0;
}

}  // namespace engine
