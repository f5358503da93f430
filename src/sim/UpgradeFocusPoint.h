#pragma once
// A camera focus point of an upgrade area, named after its grandparent, parent and itself.
#include <string>

#include "platform/engine/Component.h"

namespace HuntSim {

class UpgradeFocusPoint : public engine::Behaviour {
  ENGINE_COMPONENT(UpgradeFocusPoint, engine::Behaviour)

  UpgradeFocusPoint() = default;
  UpgradeFocusPoint(const UpgradeFocusPoint& other) = default;

  // Grandparent_Parent_Self; a missing ancestor gives an empty part.
  std::string Identifier;
  float TargetSize = 20;

  void Awake() override;
};

}  // namespace HuntSim
