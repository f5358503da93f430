#include "sim/NavPathFinder.h"

#include <string>

#include "platform/engine/Debug.h"

namespace HuntSim {

void NavPathFinder::SetHgRank(int hg, int rank) {
  if (hg < 0 || hg >= totalHgCount || rank < 0 || rank > maxRank) {
    engine::Debug::LogError("NavPathFinder.SetHgRank: no ground " + std::to_string(hg) + " or rank " +
                            std::to_string(rank));
    return;
  }
  hgRanks[static_cast<std::size_t>(hg)] = rank;
}

engine::Vector3 NavPathFinder::GetRandomPoint(int, int) { return engine::Vector3::zero(); }

engine::Vector3 NavPathFinder::GetSafeAnglePosInCircleOfHg(int, int, engine::Vector3 center, float, float,
                                                           engine::Vector3, float) {
  return center;
}

}  // namespace HuntSim
