/*
 * Draws the overlay: a red line to the target point, a yellow one to the look point, and the range
 * sphere with the forward line, green while tarInRange holds and otherwise red.
 */
#include "sim/EscapeAnimalHelicoperRangeShow.h"

#include "platform/engine/Transform.h"

namespace HuntSim {

void EscapeAnimalHelicoperRangeShow::OnDrawGizmos() {
  using engine::Gizmos;
  const engine::Vector3 at = transform()->position();
  Gizmos::color = engine::Color::red();
  Gizmos::DrawLine(at, tarPos);
  Gizmos::color = engine::Color::yellow();
  Gizmos::DrawLine(at, flyLookPos);
  Gizmos::color = tarInRange ? engine::Color::green() : engine::Color::red();
  Gizmos::DrawWireSphere(at, range);
  Gizmos::DrawLine(at, at + transform()->forward());
}

}  // namespace HuntSim
