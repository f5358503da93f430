/*
 * Builds Identifier in Awake, so later renames or moves leave it unchanged; a "Point" whose parent
 * "Area" has no parent gets "_Area_Point".
 */
#include "sim/UpgradeFocusPoint.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace HuntSim {

void UpgradeFocusPoint::Awake() {
  engine::Transform* parent = transform()->parent();
  engine::Transform* grandparent = parent != nullptr ? parent->parent() : nullptr;
  const auto nameOf = [](engine::Transform* t) { return t != nullptr ? t->gameObject()->name : std::string(); };
  Identifier = nameOf(grandparent) + "_" + nameOf(parent) + "_" + gameObject()->name;
}

}  // namespace HuntSim
