/*
 * Turns point files into navigation tiles when the component wakes and takes them out again when
 * it is destroyed. Awake gathers the squares of all readable files into one triangle list and
 * builds once, so ground from different files joins within a tile. The refs kept in m_Tiles link
 * the two ends.
 */
#include "platform/engine/navigation/NavMeshPointSurface.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/navigation/NavMeshAgent.h"
#include "platform/engine/navigation/NavMeshBuilder.h"
#include "platform/engine/navigation/NavigationWorld.h"
#include "platform/engine/navigation/PointFile.h"

namespace engine {

namespace {
// At an interval of 2 the side is 2.1, so neighbouring squares overlap by 0.1 instead of just
// touching.
constexpr float kSquareOverlap = 1.05f;
}  // namespace

void NavMeshPointSurface::Awake() {
  detail::NavigationWorld* world = detail::NavigationWorld::Current();
  if (world == nullptr) return;
  const std::string who = "NavMeshPointSurface \"" + gameObject()->name + "\": ";
  NavMeshTriangles triangles;
  for (std::size_t i = 0; i < pointFiles.size(); ++i) {
    const std::shared_ptr<TextAsset>& file = pointFiles[i];
    // A missing or unreadable file is logged and skipped; the others still give ground.
    if (file == nullptr) {
      Debug::LogError(who + "pointFiles[" + std::to_string(i) + "] is empty");
      continue;
    }
    const std::string name = file->path().empty() ? file->name : file->path();
    PointFileResult read = PointFile::Parse(file->text(), name);
    if (!read.ok()) {
      Debug::LogError(who + read.error);
      continue;
    }
    for (const NavPoint& p : read.points)
      if (PointFile::WalkableFromRank(p.w) <= maxRank) triangles.AddSquare(p.position, pointInterval * kSquareOverlap);
  }
  NavMeshBuildResult built = NavMeshBuilder::Build(triangles);
  // AddTiles can append errors of its own, so logging waits until after it.
  m_Tiles = world->AddTiles(built.tiles, built.errors);
  for (const std::string& error : built.errors) Debug::LogError(who + error);
}

void NavMeshPointSurface::OnDestroy() {
  // Also ends a repeated call, since the list is cleared below.
  if (m_Tiles.empty()) return;
  if (detail::NavigationWorld* world = detail::NavigationWorld::Current()) world->RemoveTiles(m_Tiles);
  m_Tiles.clear();
}

void NavMeshPointSurface::RegisterTypes() {
  ComponentTypes::Register<NavMeshPointSurface>("engine.NavMeshPointSurface")
      .Field("pointFiles", &NavMeshPointSurface::pointFiles)
      .Field("pointInterval", &NavMeshPointSurface::pointInterval)
      .Field("maxRank", &NavMeshPointSurface::maxRank);
}

namespace detail {
void RegisterNavigationComponentTypes() {
  NavMeshAgent::RegisterTypes();
  NavMeshPointSurface::RegisterTypes();
}
}  // namespace detail

}  // namespace engine
