/*
 * Draws the range as a red wire sphere around the object and a marker sphere at height arrowH.
 */
#include "sim/TowerRangeShow.h"

#include "platform/engine/Transform.h"

namespace HuntSim {

void TowerRangeShow::OnDrawGizmos() {
  const engine::Vector3 at = transform()->position();
  engine::Gizmos::color = engine::Color::red();
  engine::Gizmos::DrawWireSphere(at, range);
  engine::Gizmos::DrawSphere({at.x, arrowH, at.z}, 1);
}

}  // namespace HuntSim
