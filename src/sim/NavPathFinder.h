#pragma once
// The scene's sampler of walkable points per hunting ground ("Game1NavMesh/NavPathFinder"). Only the ground
// ranks and the queries the actors call are here; the point files and the ring sampling come with the
// navigation point sets. Until then a ground has no points: queries answer their fall-backs.
#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

namespace HuntSim {

class NavPathFinder : public engine::Behaviour {
  ENGINE_COMPONENT(NavPathFinder, engine::Behaviour)

  static constexpr int totalHgCount = 7;
  static constexpr int maxRank = 5;
  static constexpr int HumanType = 2;
  static constexpr int AnimalType = 4;

  std::array<int, totalHgCount> hgRanks{};

  // A ground or rank out of range is refused with an error.
  void SetHgRank(int hg, int rank);
  // With no walkable point: the origin.
  engine::Vector3 GetRandomPoint(int hgId, int type);
  // With no walkable point in the ring: the centre.
  engine::Vector3 GetSafeAnglePosInCircleOfHg(int hgId, int type, engine::Vector3 center, float radiusMax,
                                              float radiusMin, engine::Vector3 direction, float angle);
};

}  // namespace HuntSim
