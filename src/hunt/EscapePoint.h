#pragma once
// Where a startled, hurt or fleeing classic animal runs to: a walkable point 0.7 L to L away inside the
// animal's escape cone, from the scene's point sampler. The sampler is looked up once per task run.
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"

namespace HuntSim {

class NavPathFinder;

// The sampler's safe-angle query with the escape cone: point kind 4, ring [0.7 L, L], half-angle
// 0.5 x EscapeArcAngle of the animal id (asked now). Without a sampler: the centre.
engine::Vector3 EscapePoint(NavPathFinder* finder, int huntGroundId, int animalId, const engine::Vector3& centre,
                            float length, const engine::Vector3& direction);

// A task's handle on the sampler: looked up through BehaviorPointFinder until found, and kept. A missing
// sampler logs one error per run (Begin starts a run).
class EscapePointSource {
 public:
  static constexpr const char* kPath = "Game1NavMesh/NavPathFinder";

  explicit EscapePointSource(std::string owner) : m_Owner(std::move(owner)) {}

  // Starts a run: finds the sampler if not yet found, and re-arms the missing-sampler error.
  void Begin();
  NavPathFinder* Finder() const;
  engine::Vector3 Point(int huntGroundId, int animalId, const engine::Vector3& centre, float length,
                        const engine::Vector3& direction);

 private:
  void Find();

  std::string m_Owner;
  engine::Ref<NavPathFinder> m_Finder;
  bool m_Reported = false;
};

}  // namespace HuntSim
