/*
 * Turns a fleeing animal's place, direction and distance into a point to run to, by asking the
 * scene's sampler. Begin looks the sampler up and must come first in a run, since Point uses only
 * what is already stored; without a sampler Point gives back the centre.
 */
#include "hunt/EscapePoint.h"

#include "bridge/TSBridge.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "sim/BehaviorPointFinder.h"
#include "sim/NavPathFinder.h"

namespace HuntSim {

engine::Vector3 EscapePoint(NavPathFinder* finder, int huntGroundId, int animalId, const engine::Vector3& centre,
                            float length, const engine::Vector3& direction) {
  if (finder == nullptr) return centre;
  const float halfAngle = 0.5f * HuntGame::TSBridge::EscapeArcAngle(animalId);
  // A length of 10 gives a ring from 7 to 10, and an arc angle of 60 gives a half-angle of 30.
  return finder->GetSafeAnglePosInCircleOfHg(huntGroundId, NavPathFinder::AnimalType, centre, length, 0.7f * length,
                                             direction.normalized(), halfAngle);
}

void EscapePointSource::Find() {
  // A sampler once found is kept; the lookup is repeated only when the reference gives null.
  if (m_Finder.Get() != nullptr) return;
  if (engine::GameObject* go = BehaviorPointFinder::instance().FindPoint(kPath).Get())
    m_Finder = engine::Ref<NavPathFinder>(go->GetComponent<NavPathFinder>());
}

void EscapePointSource::Begin() {
  m_Reported = false;
  Find();
}

NavPathFinder* EscapePointSource::Finder() const { return m_Finder.Get(); }

engine::Vector3 EscapePointSource::Point(int huntGroundId, int animalId, const engine::Vector3& centre, float length,
                                         const engine::Vector3& direction) {
  NavPathFinder* finder = m_Finder.Get();
  if (finder == nullptr && !m_Reported) {
    m_Reported = true;
    engine::Debug::LogError(m_Owner + ": no NavPathFinder at " + kPath + ", escaping in place");
  }
  return EscapePoint(finder, huntGroundId, animalId, centre, length, direction);
}

}  // namespace HuntSim
