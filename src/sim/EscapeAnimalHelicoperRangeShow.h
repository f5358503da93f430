#pragma once
// The chase range of the helicopter that follows escaping animals, for the scripts; the editor overlay shows
// it with its target and look points.
#include "platform/engine/Component.h"
#include "platform/engine/Gizmos.h"
#include "platform/engine/Vector.h"

namespace HuntSim {

class EscapeAnimalHelicoperRangeShow : public engine::Behaviour, public engine::IGizmoDrawer {
  ENGINE_COMPONENT(EscapeAnimalHelicoperRangeShow, engine::Behaviour)

  EscapeAnimalHelicoperRangeShow() = default;
  EscapeAnimalHelicoperRangeShow(const EscapeAnimalHelicoperRangeShow& other) = default;

  float range = 30;
  float arrowH = 5;
  engine::Vector3 tarPos = engine::Vector3::zero();
  engine::Vector3 flyLookPos = engine::Vector3::zero();
  bool tarInRange = false;

  void OnDrawGizmos() override;
};

}  // namespace HuntSim
