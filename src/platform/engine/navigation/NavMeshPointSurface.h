#pragma once
// Builds the navigation tiles of the hunting grounds from their point files: every point walkable from a rank
// up to maxRank becomes a horizontal square of side pointInterval x 1.05 around it, so neighbours overlap.
// The tiles join the engine's mesh on Awake and leave it on OnDestroy.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Component.h"

namespace engine {

class NavMeshPointSurface : public Behaviour {
  ENGINE_COMPONENT(NavMeshPointSurface, Behaviour)

  std::vector<std::shared_ptr<TextAsset>> pointFiles;
  float pointInterval = 2.0f;
  int maxRank = 5;

  NavMeshPointSurface() = default;
  // A copy builds its own tiles when it wakes.
  NavMeshPointSurface(const NavMeshPointSurface& other)
      : Behaviour(other), pointFiles(other.pointFiles), pointInterval(other.pointInterval), maxRank(other.maxRank) {}

  void Awake() override;
  void OnDestroy() override;

  int tileCount() const { return static_cast<int>(m_Tiles.size()); }

  static void RegisterTypes();

 private:
  std::vector<std::uint32_t> m_Tiles;
};

}  // namespace engine
