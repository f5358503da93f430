#pragma once
// The range of a watchtower, for the scripts; the editor overlay shows it.
#include "platform/engine/Component.h"
#include "platform/engine/Gizmos.h"

namespace HuntSim {

class TowerRangeShow : public engine::Behaviour, public engine::IGizmoDrawer {
  ENGINE_COMPONENT(TowerRangeShow, engine::Behaviour)

  TowerRangeShow() = default;
  TowerRangeShow(const TowerRangeShow& other) = default;

  float range = 30;
  // An absolute height.
  float arrowH = 5;

  void OnDrawGizmos() override;
};

}  // namespace HuntSim
